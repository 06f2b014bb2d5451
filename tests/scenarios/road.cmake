# The main road of a play-through, played by input: the shop, the gardens and the sell point. The stick's centre
# is at (200, 520) and its reach 100 pixels; the avatar walks 2 m a second and the view keeps facing +z, so a
# stick direction is a walking direction on the ground.

# From the spawn point (0, -6) to the shop at (-14, -10): left and a little back for 7.3 seconds.
set(GARDEN_WALK_TO_SHOP "0.5 down 0 200 520|0.6 move 0 104 547|7.9 up 0 104 547")
# The shop screen's buy buttons at 1280 x 720, by row.
set(GARDEN_SHOP_BUY_CARROT "785 234")
set(GARDEN_SHOP_BUY_RADISH "785 304")
set(GARDEN_SHOP_BUY_CORN "785 442")
# The sell screen's buttons, the first cell of the inventory panel and the panel's close button.
set(GARDEN_SELL_ALL "353 47")
set(GARDEN_SELL_ONE_BY_ONE "353 93")
set(GARDEN_INVENTORY_FIRST_CELL "410 198")
set(GARDEN_INVENTORY_CLOSE "983 676")
# The first cell of the HUD's hot-swap bar.
set(GARDEN_BAR_FIRST_CELL "445 640")

# garden_scenario_check(SCENARIO NAME FILE [DUMP] [WINDOW] EXPECT regex...): after scenario.SCENARIO (or
# scenario.window.SCENARIO), its data directory's FILE (a save file through garden-save's dump with DUMP) must
# match every regex.
function(garden_scenario_check scenario name file)
  cmake_parse_arguments(S "DUMP;WINDOW" "" "EXPECT" ${ARGN})
  if(S_WINDOW)
    set(test scenario.window.${scenario})
    set(path ${CMAKE_CURRENT_BINARY_DIR}/window-data/${scenario}/${file})
    set(fixture window-${scenario})
  else()
    set(test scenario.${scenario})
    set(path ${GARDEN_SCENARIO_DATA}/${scenario}/${file})
    set(fixture scenario-${scenario})
    set_tests_properties(${test} PROPERTIES FIXTURES_SETUP ${fixture})
  endif()
  if(S_DUMP)
    set(program ${GARDEN_RUN_GARDEN_SAVE})
    set(args "dump|${path}")
  else()
    set(program ${CMAKE_COMMAND})
    set(args "-E|cat|${path}")
  endif()
  string(REPLACE ";" "|" expect "${S_EXPECT}")
  add_test(NAME ${test}.${name} COMMAND ${CMAKE_COMMAND} -DPROGRAM=${program} "-DARGS=${args}"
    -DEXPECT_RC=0 "-DEXPECT_OUTPUT=${expect}" -P ${CMAKE_CURRENT_SOURCE_DIR}/support/RunProgram.cmake)
  set_tests_properties(${test}.${name} PROPERTIES FIXTURES_REQUIRED ${fixture})
endfunction()

# The game scene's review object asks the store once for its prompt when the chosen seed (corn) is bought;
# the stand-in answers on a later frame.
garden_scenario(buying_the_chosen_seed_asks_for_a_review ARGS --headless --scene Play --seconds 10 --seed 1
  PREPARE ${CMAKE_CURRENT_SOURCE_DIR}/support/data/scenarios/buy-garden
  SCRIPT "${GARDEN_WALK_TO_SHOP}|8.5 tap ${GARDEN_SHOP_BUY_CORN}"
  EXPECT "ReviewAsked\n(.*\n)?SeedIsBought, \\{\"WhatSeed\":\"Corn Seed\"\\}\n(.*\n)*Review prompt shown"
  CHECK_FILE preferences.json CHECK_FILE_CONTENT "\"Money\": .\n *\"type\": \"int\",\n *\"value\": 65\n")

# The main road from a fresh start with the tutorial record present, 20 to spend. At the shop: a carrot seed
# (5) and two radish seeds (3 each). To the left of the free garden, the carrot and then one radish are
# chosen on the hot-swap bar and planted by taps on the front row, which stands on the look pad. A finger
# held on the carrot waters it for five seconds, so it ripens long before its 20 s are up and a tap
# harvests it while the radish, ripe too, is left in its row; over at the sell point all plants are sold
# (the carrot's 0.2 to 0.6 kg at 15 a kilo, truncated: 3 to 9). A radish seed stays in the bag.
set(GARDEN_ROAD_SHOP "${GARDEN_WALK_TO_SHOP}|8.3 tap ${GARDEN_SHOP_BUY_CARROT}|8.6 tap ${GARDEN_SHOP_BUY_RADISH}|8.9 tap ${GARDEN_SHOP_BUY_RADISH}")
# From the shop (-14, -10) to (-12, 2), left of the first garden: forward and a little right for 6.1 s.
set(GARDEN_ROAD_TO_GARDEN "9.8 down 0 200 520|9.9 move 0 216 421|15.98 up 0 216 421")
set(GARDEN_ROAD_PLANT "16.5 tap ${GARDEN_BAR_FIRST_CELL}|16.8 tap 760 437|17.5 tap ${GARDEN_BAR_FIRST_CELL}|17.8 tap 900 437")
set(GARDEN_ROAD_WATER "18.5 down 2 760 425|23.5 up 2 760 425")
# Unwatered, the carrot would ripen only at about 37 s.
set(GARDEN_ROAD_HARVEST "30.5 tap 760 410")
# From (-12, 2) to the sell point (14, -10): right and back for 14.3 s.
set(GARDEN_ROAD_TO_SELL_POINT "31.5 down 0 200 520|31.6 move 0 291 562|45.95 up 0 291 562")
set(GARDEN_ROAD_SELL "47.0 tap ${GARDEN_SELL_ALL}")
set(GARDEN_ROAD "${GARDEN_ROAD_SHOP}|${GARDEN_ROAD_TO_GARDEN}|${GARDEN_ROAD_PLANT}|${GARDEN_ROAD_WATER}|${GARDEN_ROAD_HARVEST}|${GARDEN_ROAD_TO_SELL_POINT}|${GARDEN_ROAD_SELL}")
set(GARDEN_ROAD_SECONDS 48.5)
garden_scenario(main_road ARGS --headless --scene Play --seconds ${GARDEN_ROAD_SECONDS} --seed 1 --print-position Player
  PREPARE ${CMAKE_CURRENT_SOURCE_DIR}/support/data/scenarios/road
  SCRIPT "${GARDEN_ROAD}"
  EXPECT "SeedIsPlanted, \\{\"WhatSeed\":\"Carrot Seed\"\\}\n(.*\n)*PlantsAreSold\n"
         "position of Player: \\(1[34]\\.[0-9]+, 0\\.0[0-9], -[19][0-9.]+\\)"
  CHECK_FILE preferences.json
  CHECK_FILE_CONTENT "\"Money\": .\n *\"type\": \"int\",\n *\"value\": 1[2-8]\n" "\"PlantsAreSold\"")
# Each event once, in the order of the road.
garden_scenario_check(main_road analytics analytics.jsonl
  EXPECT "^\\{\"event\":\"SpawnedOnMap\"\\}
\\{\"event\":\"SeedIsBought\",\"parameters\":\\{\"WhatSeed\":\"Carrot Seed\"\\}\\}
\\{\"event\":\"SeedIsBought\",\"parameters\":\\{\"WhatSeed\":\"Radish Seed\"\\}\\}
\\{\"event\":\"SeedIsPlanted\",\"parameters\":\\{\"WhatSeed\":\"Carrot Seed\"\\}\\}
\\{\"event\":\"PlantsAreSold\"\\}
$")
# The files the game wrote: the bag holds the radish seed left and no plant; the first garden's front row
# holds the radish planted in play, ripe (its counter at the radish's 10 s), where the tap put it.
garden_scenario_check(main_road inventory inventoryItems.b DUMP
  EXPECT "\"plantItemsNames\": \\[\\]" "\"seedItemsNames\": .\n *\"RadishSeed\"\n *.,\n" "\"seedItemsAmount\": .\n *1\n")
garden_scenario_check(main_road garden 0Items.b DUMP
  EXPECT "\"PlantNames\": .\n *\"Radish\",\n *null," "\"PlantXPosition\": .\n *-8\\.[0-9]+,"
         "\"PlantZPosition\": .\n *4\\.[0-9]+," "\"PlantGrowProgress\": .\n *10,")
