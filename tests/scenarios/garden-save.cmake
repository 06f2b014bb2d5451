# Whole runs of the save-file inspector.
set(NRBF_FIXTURES "${CMAKE_CURRENT_SOURCE_DIR}/support/data/nrbf")

function(garden_save_scenario name)
  cmake_parse_arguments(S "" "RC" "ARGS;EXPECT" ${ARGN})
  string(REPLACE ";" "|" args "${S_ARGS}")
  string(REPLACE ";" "|" expect "${S_EXPECT}")
  add_test(NAME scenario.garden_save.${name} COMMAND ${CMAKE_COMMAND} -DPROGRAM=${GARDEN_RUN_GARDEN_SAVE}
    "-DARGS=${args}" -DEXPECT_RC=${S_RC} "-DEXPECT_OUTPUT=${expect}"
    -P ${CMAKE_CURRENT_SOURCE_DIR}/support/RunProgram.cmake)
endfunction()

garden_save_scenario(dump_names_type_then_fields RC 0 ARGS dump ${NRBF_FIXTURES}/skins_partial.b
  EXPECT "\"type\": \"PlayerSkinSaveData\",[ \n]*\"SkinsDataNames\"" "null" "\"LastSkinDataName\": \"Farmer\"")
garden_save_scenario(check_accepts_a_record RC 0 ARGS check ${NRBF_FIXTURES}/garden_three_rows.b)
garden_save_scenario(check_refuses_other_files RC 1 ARGS check ${NRBF_FIXTURES}/skins_partial.json
  EXPECT "not a serialization stream")
garden_save_scenario(missing_file_is_one_line RC 1 ARGS dump ${NRBF_FIXTURES}/nothing.b)
