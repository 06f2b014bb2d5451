# The road to the shop and the garden played by keys alone, as at the keyboard: W/A/S/D walk (the view
# keeps facing +z, so A is west and S south), LeftShift held sprints, Space jumps. Only the shop's buy
# buttons are tapped. window_keys.cmake plays the same script in the window.
#
# From the spawn point (0, -6) south-west and then west to the shop at (-14, -10): two seeds bought.
# North-east and then north to (-12, 2), left of the first garden; then east along its front at a
# sprint, and a jump at the end, caught in the air.
set(GARDEN_KEYS_ROAD "0.5 keydown A|0.5 keydown S|3.33 keyup S|8.33 keyup A|8.8 tap ${GARDEN_SHOP_BUY_CARROT}|9.1 tap ${GARDEN_SHOP_BUY_RADISH}|10.0 keydown W|10.0 keydown D|11.41 keyup D|16.41 keyup W|17.0 keydown LeftShift|17.0 keydown D|18.0 keyup D|18.0 keyup LeftShift|18.3 key Space")
set(GARDEN_KEYS_ROAD_SECONDS 18.6)
# Where the avatar is at the end, in the air east of (-12, 2): at a walk it would be near x -9.6 and on the
# ground.
set(GARDEN_KEYS_ROAD_END "position of Player: \\(-6\\.88, 1\\.11, 2\\.16\\)")
garden_scenario(keys_walk_to_the_shop_and_the_garden ARGS --headless --scene Play --seconds ${GARDEN_KEYS_ROAD_SECONDS} --seed 1
  --print-position Player
  PREPARE ${CMAKE_CURRENT_SOURCE_DIR}/support/data/scenarios/road
  SCRIPT "${GARDEN_KEYS_ROAD}"
  EXPECT "SeedIsBought, \\{\"WhatSeed\":\"Carrot Seed\"\\}\n(.*\n)*SeedIsBought, \\{\"WhatSeed\":\"Radish Seed\"\\}"
         "${GARDEN_KEYS_ROAD_END}"
  CHECK_FILE preferences.json CHECK_FILE_CONTENT "\"Money\": .\n *\"type\": \"int\",\n *\"value\": 12\n")
