# A skin bought at its pad by keys, and the next start wearing it (garden_scenario comes from garden.cmake).
# From the spawn point (0, -6) east and then south onto the first pad, the Farmer's (15$) at (8, -14); back
# west and north a little, and the view turned round to the row. window_skins.cmake plays the same in the
# window.
set(GARDEN_SKIN_WALK "0.5 keydown D|4.5 keyup D|4.5 keydown S|8.5 keyup S|9.0 keydown A|11.0 keyup A|11.0 keydown W|11.4 keyup W|12.6 down 0 500 300|12.7 move 0 725 300|12.8 move 0 950 300|12.9 up 0 950 300")
set(GARDEN_SKIN_WALK_SECONDS 13.8)
garden_scenario(skin_bought_at_its_pad ARGS --headless --scene Play --seconds ${GARDEN_SKIN_WALK_SECONDS} --seed 1
  PREPARE ${CMAKE_CURRENT_SOURCE_DIR}/support/data/scenarios/skins
  SCRIPT "${GARDEN_SKIN_WALK}"
  DUMP playerSkin.b DUMP_CONTENT "\"SkinsDataNames\": .\n *\"Farmer\",\n *null,\n *null,\n *null\n *.," "\"LastSkinDataName\": \"Farmer\""
  CHECK_FILE preferences.json CHECK_FILE_CONTENT "\"Money\": .\n *\"type\": \"int\",\n *\"value\": 85\n")
set_tests_properties(scenario.skin_bought_at_its_pad PROPERTIES FIXTURES_SETUP scenario-skin_bought_at_its_pad)
# The next start on the same directory: the Farmer's model is the one under the avatar at the spawn point (the
# pads' previews carry no model of that name), and the file is read as one owned skin.
add_test(NAME scenario.skin_worn_after_a_restart COMMAND ${CMAKE_COMMAND} -DPROGRAM=${GARDEN_RUN_GARDEN}
  "-DARGS=--headless|--scene|Play|--frames|60|--data-dir|${GARDEN_SCENARIO_DATA}/skin_bought_at_its_pad|--print-position|FarmerModel"
  -DEXPECT_RC=0 "-DEXPECT_OUTPUT=Owned skins: 1|position of FarmerModel: \\(0\\.00, 0\\.08, -6\\.00\\)"
  -P ${CMAKE_CURRENT_SOURCE_DIR}/support/RunProgram.cmake)
set_tests_properties(scenario.skin_worn_after_a_restart PROPERTIES FIXTURES_REQUIRED scenario-skin_bought_at_its_pad)
