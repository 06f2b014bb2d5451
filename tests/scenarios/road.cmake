# The main road of a play-through, played by input: the shop, the gardens and the sell point. The stick's centre
# is at (200, 520) and its reach 100 pixels; the avatar walks 2 m a second and the view keeps facing +z, so a
# stick direction is a walking direction on the ground.

# From the spawn point (0, -6) to the shop at (-14, -10): left and a little back for 7.3 seconds.
set(GARDEN_WALK_TO_SHOP "0.5 down 0 200 520|0.6 move 0 104 547|7.9 up 0 104 547")
# The shop screen's buy buttons at 1280 x 720, by row.
set(GARDEN_SHOP_BUY_CARROT "785 234")
set(GARDEN_SHOP_BUY_CORN "785 442")
# The sell screen's buttons, the first cell of the inventory panel and the panel's close button.
set(GARDEN_SELL_ALL "1166 320")
set(GARDEN_SELL_ONE_BY_ONE "1166 387")
set(GARDEN_INVENTORY_FIRST_CELL "410 185")
set(GARDEN_INVENTORY_CLOSE "640 666")

# garden_scenario_check(SCENARIO NAME FILE [DUMP] EXPECT regex...): after scenario.SCENARIO, its data
# directory's FILE (a save file through garden-save's dump with DUMP) must match every regex.
function(garden_scenario_check scenario name file)
  cmake_parse_arguments(S "DUMP" "" "EXPECT" ${ARGN})
  set(path ${GARDEN_SCENARIO_DATA}/${scenario}/${file})
  if(S_DUMP)
    set(program $<TARGET_FILE:garden-save>)
    set(args "dump|${path}")
  else()
    set(program ${CMAKE_COMMAND})
    set(args "-E|cat|${path}")
  endif()
  string(REPLACE ";" "|" expect "${S_EXPECT}")
  add_test(NAME scenario.${scenario}.${name} COMMAND ${CMAKE_COMMAND} -DPROGRAM=${program} "-DARGS=${args}"
    -DEXPECT_RC=0 "-DEXPECT_OUTPUT=${expect}" -P ${CMAKE_CURRENT_SOURCE_DIR}/support/RunProgram.cmake)
  set_tests_properties(scenario.${scenario} PROPERTIES FIXTURES_SETUP scenario-${scenario})
  set_tests_properties(scenario.${scenario}.${name} PROPERTIES FIXTURES_REQUIRED scenario-${scenario})
endfunction()

# The game scene's review object asks the store once for its prompt when the chosen seed (corn) is bought;
# the stand-in answers on a later frame.
garden_scenario(buying_the_chosen_seed_asks_for_a_review ARGS --headless --scene Play --seconds 10 --seed 1
  PREPARE ${CMAKE_CURRENT_SOURCE_DIR}/support/data/scenarios/buy-garden
  SCRIPT "${GARDEN_WALK_TO_SHOP}|8.5 tap ${GARDEN_SHOP_BUY_CORN}"
  EXPECT "ReviewAsked\n(.*\n)?SeedIsBought, \\{\"WhatSeed\":\"Corn Seed\"\\}\n(.*\n)*Review prompt shown"
  CHECK_FILE preferences.json CHECK_FILE_CONTENT "\"Money\": .\n *\"type\": \"int\",\n *\"value\": 65\n")

# The main road from a fresh start with the tutorial record present, 20 to spend: the shop, a carrot seed
# bought, over to the sell point, and the seed sold back one by one from the inventory panel (5 * 0.75
# rounds to 4).
set(GARDEN_ROAD_TO_SHOP "${GARDEN_WALK_TO_SHOP}|8.5 tap ${GARDEN_SHOP_BUY_CARROT}")
# From the shop (-14, -10) to the sell point (14, -10): right for 14 seconds.
set(GARDEN_ROAD_TO_SELL_POINT "9.0 down 0 200 520|9.1 move 0 300 520|23.1 up 0 300 520")
set(GARDEN_ROAD_SELL "24.0 tap ${GARDEN_SELL_ONE_BY_ONE}|24.5 tap ${GARDEN_INVENTORY_FIRST_CELL}|25.5 tap ${GARDEN_INVENTORY_CLOSE}")
garden_scenario(main_road ARGS --headless --scene Play --seconds 27 --seed 1 --print-position Player
  PREPARE ${CMAKE_CURRENT_SOURCE_DIR}/support/data/scenarios/road
  SCRIPT "${GARDEN_ROAD_TO_SHOP}|${GARDEN_ROAD_TO_SELL_POINT}|${GARDEN_ROAD_SELL}"
  EXPECT "SeedIsBought, \\{\"WhatSeed\":\"Carrot Seed\"\\}" "position of Player: \\(1[34]\\.[0-9]+, 0\\.0[0-9], -9\\.9[0-9]\\)"
  CHECK_FILE preferences.json CHECK_FILE_CONTENT "\"Money\": .\n *\"type\": \"int\",\n *\"value\": 19\n")
garden_scenario_check(main_road analytics analytics.jsonl
  EXPECT "^\\{\"event\":\"SpawnedOnMap\"\\}\n\\{\"event\":\"SeedIsBought\",\"parameters\":\\{\"WhatSeed\":\"Carrot Seed\"\\}\\}\n$")
garden_scenario_check(main_road inventory inventoryItems.b DUMP
  EXPECT "\"plantItemsNames\": \\[\\]" "\"seedItemsNames\": \\[\\]")
