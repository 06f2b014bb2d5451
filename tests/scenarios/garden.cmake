# Whole runs of the `garden` program.
set(GARDEN_SCENARIO_DATA "${CMAKE_CURRENT_BINARY_DIR}/scenario-data")

function(garden_scenario name)
  cmake_parse_arguments(S "HOLD_DATA_DIR" "RC;SCRIPT;CHECK_FILE;PREPARE;DUMP;BEFORE_RUN;AFTER_RUN"
    "ARGS;EXPECT;CHECK_FILE_CONTENT;DUMP_CONTENT" ${ARGN})
  if(NOT DEFINED S_RC)
    set(S_RC 0)
  endif()
  # Lists cross to the script with | between items: a ; would split the command line.
  list(APPEND S_ARGS --data-dir ${GARDEN_SCENARIO_DATA}/${name})
  string(REPLACE ";" "|" args "${S_ARGS}")
  string(REPLACE ";" "|" expect "${S_EXPECT}")
  string(REPLACE ";" "|" content "${S_CHECK_FILE_CONTENT}")
  string(REPLACE ";" "|" dump "${S_DUMP_CONTENT}")
  set(defs -DPROGRAM=${GARDEN_RUN_GARDEN} "-DARGS=${args}"
    -DDATA_DIR=${GARDEN_SCENARIO_DATA}/${name} -DEXPECT_RC=${S_RC} "-DEXPECT_OUTPUT=${expect}"
    -DTEST_NAME=${name} "-DCHECK_FILE=${S_CHECK_FILE}" "-DCHECK_FILE_CONTENT=${content}"
    -DSAVE_TOOL=${GARDEN_RUN_GARDEN_SAVE} "-DPREPARE_DIR=${S_PREPARE}" "-DDUMP_FILE=${S_DUMP}" "-DDUMP_CONTENT=${dump}")
  if(DEFINED S_SCRIPT)
    list(APPEND defs "-DINPUT_SCRIPT_TEXT=${S_SCRIPT}")
  endif()
  if(S_HOLD_DATA_DIR)
    list(APPEND defs -DHOLD_DATA_DIR=1)
  endif()
  list(APPEND defs "-DBEFORE_RUN=${S_BEFORE_RUN}" "-DAFTER_RUN=${S_AFTER_RUN}")
  add_test(NAME scenario.${name} COMMAND ${CMAKE_COMMAND} ${defs} -P ${CMAKE_CURRENT_SOURCE_DIR}/support/RunProgram.cmake)
  set_tests_properties(scenario.${name} PROPERTIES TIMEOUT 180)
endfunction()

garden_scenario(headless_ten_frames ARGS --headless --frames 10)
garden_scenario(broken_content_names_file_and_field RC 2
  ARGS --headless --frames 1 --content ${CMAKE_CURRENT_SOURCE_DIR}/support/data/content-broken
  EXPECT "Scenes/Start.json: \\$scene\\[0\\]\\.positon: unknown field")
garden_scenario(bad_argument_is_one_line RC 2 ARGS --frames ten EXPECT "--frames takes a whole number")
# Numbers are checked in the type they are used in: 1e-300 s is 0 as a float, 1e18 s more frames than a count holds.
garden_scenario(dt_too_small_for_a_float RC 2 ARGS --headless --frames 1 --dt 1e-300 EXPECT "--dt takes seconds above 0")
garden_scenario(seconds_past_any_frame_count RC 2 ARGS --headless --seconds 1e18
  EXPECT "--seconds 1e18 at this --dt is more frames than a run can count")
garden_scenario(input_script_that_is_a_folder RC 2 ARGS --headless --frames 1 --input-script ${CMAKE_CURRENT_SOURCE_DIR}
  EXPECT "garden: input script [^ ]* is a folder, not a file")
garden_scenario(bad_input_script_names_its_line RC 2 ARGS --headless --frames 2
  SCRIPT "0 tap 10 10|0.5 jump" EXPECT "input script line 2: unknown action 'jump'")
garden_scenario(script_quit_ends_the_run ARGS --headless SCRIPT "0.1 key B|0.2 quit")
garden_scenario(screenshot_in_a_script_needs_its_file RC 2 ARGS --headless --frames 2
  SCRIPT "0.1 screenshot" EXPECT "input script line 1: expected 'screenshot FILE'")
garden_scenario(headless_script_screenshot_is_logged ARGS --headless --frames 20 SCRIPT "0.1 screenshot a.png"
  EXPECT "input script: no window to take the screenshot a.png from")
garden_scenario(play_scene_stores_the_quit_time ARGS --headless --scene Play --frames 3
  CHECK_FILE preferences.json CHECK_FILE_CONTENT "\"LastLaunchTime\"" "\"value\": \"[0-9]+-[0-9]+-[0-9]+T[0-9:]+[+-][0-9][0-9]:[0-9][0-9]\"")
# The play button (centre of the screen, 30 % up) sends its event and opens the game scene.
garden_scenario(play_button_opens_the_game_scene ARGS --headless --seconds 4
  SCRIPT "1.0 tap 640 504|3.0 quit"
  EXPECT "PlayButtonPressed" "SpawnedOnMap"
  CHECK_FILE analytics.jsonl CHECK_FILE_CONTENT "\\{\"event\":\"PlayButtonPressed\"\\}\n\\{\"event\":\"SpawnedOnMap\"\\}")
garden_scenario(services_record_the_tutorial ARGS --headless --seconds 4
  SCRIPT "1.0 tap 640 504|2.0 tap 640 504|3.0 quit"
  CHECK_FILE preferences.json CHECK_FILE_CONTENT "\"Tutorial\"")
# A start with saves in place (tests/support/data/scenarios/restart): garden 0's file is read, its plants get
# the months since the stored quit and ripen at once, and each ripening writes the file again: the dump shows
# the same kinds and places with full counters.
garden_scenario(restart_restores_the_garden_with_the_time_away ARGS --headless --scene Play --frames 90
  PREPARE ${CMAKE_CURRENT_SOURCE_DIR}/support/data/scenarios/restart
  EXPECT "Loaded Saved Plants"
  DUMP 0Items.b
  # The dump's arrays open with a bracket on the member's line, one value a line after it.
  DUMP_CONTENT "\"PlantNames\": .\n *\"Carrot\",\n *\"Tomato\",\n *null"
               "\"PlantXPosition\": .\n *-10\\.5,\n *-8,"
               "\"PlantGrowProgress\": .\n *20,\n *45,"
               "\"PlantNames\": .\n *\"Corn\"" "\"PlantGrowProgress\": .\n *90,")
# The player walks: the stick forward for four seconds, a drag on the look pad turns the view to the right
# meanwhile, and a tap on the jump button jumps; the avatar ends on the ground ahead and to the right.
set(GARDEN_PLAYER_WALK "0.7 down 0 200 520|0.8 move 0 200 420|2.5 down 1 900 320|2.55 move 1 905 320|2.60 move 1 910 320|2.65 move 1 915 320|2.70 move 1 920 320|2.75 move 1 925 320|2.80 move 1 930 320|2.85 move 1 935 320|2.90 move 1 940 320|2.95 move 1 945 320|3.00 move 1 950 320|3.05 up 1 950 320|3.4 tap 1140 553|5.0 up 0 200 420")
garden_scenario(player_walks_turns_and_jumps ARGS --headless --scene Play --seconds 6 --print-position Player
  SCRIPT "${GARDEN_PLAYER_WALK}"
  EXPECT "position of Player: \\(1\\.[89][0-9], 0\\.0[0-9], [12]\\.[09][0-9]\\)")
garden_scenario(print_position_of_a_missing_object ARGS --headless --scene Play --frames 2 --print-position Nobody
  EXPECT "position of Nobody: no such object")
# With 100 from an earlier run, the player walks into the second garden's lock zone (the stick up and a little
# left for five seconds) and taps the buy button: the garden costs 50, opens, and is remembered.
set(GARDEN_BUY_SECOND "0.5 down 0 200 520|0.6 move 0 180 440|0.7 move 0 160 365|5.7 up 0 160 365|6.7 tap 640 461")
garden_scenario(buying_the_second_garden ARGS --headless --scene Play --seconds 8
  PREPARE ${CMAKE_CURRENT_SOURCE_DIR}/support/data/scenarios/buy-garden
  SCRIPT "${GARDEN_BUY_SECOND}"
  CHECK_FILE preferences.json
  CHECK_FILE_CONTENT "\"Money\": .\n *\"type\": \"int\",\n *\"value\": 50\n" "\"OpenedGarden[^\"]*/1Items\\.b\"")
