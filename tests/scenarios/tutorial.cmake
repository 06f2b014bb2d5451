# The tutorial of a first play-through, by input from a fresh data directory opened on Play (the road's walks
# and taps from road.cmake): a carrot seed bought at the shop, the walk to the first garden, the seed chosen on
# the hot-swap bar and planted, watered, harvested, and sold at the sell point. Each step reports its marker;
# the end stores "Tutorial" and builds what comes after the tutorial (the bots, the skin pads).
set(GARDEN_TUTORIAL_ROAD "${GARDEN_WALK_TO_SHOP}|8.3 tap ${GARDEN_SHOP_BUY_CARROT}|${GARDEN_ROAD_TO_GARDEN}|16.5 tap ${GARDEN_BAR_FIRST_CELL}|16.8 tap 760 437|${GARDEN_ROAD_WATER}|${GARDEN_ROAD_HARVEST}|${GARDEN_ROAD_TO_SELL_POINT}|${GARDEN_ROAD_SELL}")
garden_scenario(tutorial_by_input ARGS --headless --scene Play --seconds ${GARDEN_ROAD_SECONDS} --seed 1
    --print-position SkinArea
  SCRIPT "${GARDEN_TUTORIAL_ROAD}"
  EXPECT "Tutorial, \\{\"WhatStep\":\"Sale\"\\}" "position of SkinArea: \\(8\\.00, 0\\.00, -17\\.00\\)"
  CHECK_FILE preferences.json CHECK_FILE_CONTENT "\"Tutorial\": .\n *\"type\": \"int\",\n *\"value\": 1\n")
# The six steps in order, each once, among the road's own events.
garden_scenario_check(tutorial_by_input analytics analytics.jsonl
  EXPECT "^\\{\"event\":\"SpawnedOnMap\"\\}
\\{\"event\":\"SeedIsBought\",\"parameters\":\\{\"WhatSeed\":\"Carrot Seed\"\\}\\}
\\{\"event\":\"Tutorial\",\"parameters\":\\{\"WhatStep\":\"Shop\"\\}\\}
\\{\"event\":\"Tutorial\",\"parameters\":\\{\"WhatStep\":\"Garden\"\\}\\}
\\{\"event\":\"Tutorial\",\"parameters\":\\{\"WhatStep\":\"Planting\"\\}\\}
\\{\"event\":\"SeedIsPlanted\",\"parameters\":\\{\"WhatSeed\":\"Carrot Seed\"\\}\\}
\\{\"event\":\"Tutorial\",\"parameters\":\\{\"WhatStep\":\"Watering\"\\}\\}
\\{\"event\":\"Tutorial\",\"parameters\":\\{\"WhatStep\":\"Harvest\"\\}\\}
\\{\"event\":\"Tutorial\",\"parameters\":\\{\"WhatStep\":\"Sale\"\\}\\}
\\{\"event\":\"PlantsAreSold\"\\}
$")
# Nothing was saved while the record was absent; the end writes the bag (empty after the sale), which no quit
# writes, and the first garden (its row empty after the carrot's harvest).
garden_scenario_check(tutorial_by_input inventory inventoryItems.b DUMP EXPECT "\"plantItemsNames\": \\[\\]")
garden_scenario_check(tutorial_by_input garden 0Items.b DUMP EXPECT "\"type\": \"GardenSaveData\"")
# What comes with the end of the tutorial, in place after the sale and not before it (the same play without
# its last tap): a bot walking its errands, the boss countdown on the HUD, the defenders' hire menu and the skin
# pads.
string(REPLACE "|${GARDEN_ROAD_SELL}" "" tutorial_road_unsold "${GARDEN_TUTORIAL_ROAD}")
foreach(object Bot BossTimerText DefendersMenu SkinArea)
  garden_scenario(tutorial_ends_with_${object} ARGS --headless --scene Play --seconds ${GARDEN_ROAD_SECONDS} --seed 1
      --print-position ${object}
    SCRIPT "${GARDEN_TUTORIAL_ROAD}"
    EXPECT "Tutorial, \\{\"WhatStep\":\"Sale\"\\}" "position of ${object}: \\(-?[0-9]+\\.[0-9]+, ")
  garden_scenario(tutorial_unsold_has_no_${object} ARGS --headless --scene Play --seconds ${GARDEN_ROAD_SECONDS}
      --seed 1 --print-position ${object}
    SCRIPT "${tutorial_road_unsold}"
    EXPECT "Tutorial, \\{\"WhatStep\":\"Harvest\"\\}" "position of ${object}: no such object")
endforeach()
