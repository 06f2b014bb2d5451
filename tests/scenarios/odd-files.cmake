# Whole runs with odd things in the data directory: what stands where a file should be, files far too large,
# kept copies with no room left. (garden_scenario comes from garden.cmake, included before this file.)

# A writable data directory whose lock cannot be taken stops the game: running unlocked would let a second
# game write the same saves.
garden_scenario(data_dir_lock_that_is_a_directory_stops_the_game RC 2 ARGS --headless --frames 1
  BEFORE_RUN "mkdir .lock"
  EXPECT "the data directory [^\n]*/data_dir_lock_that_is_a_directory_stops_the_game cannot be locked \\([^\n]*/\\.lock is a directory\\)")
garden_scenario(data_dir_lock_that_is_a_device_stops_the_game RC 2 ARGS --headless --frames 1
  BEFORE_RUN "ln -s /dev/null .lock"
  EXPECT "cannot be locked \\([^\n]*/\\.lock is not a regular file\\)" AFTER_RUN "test -c .lock")

# A sparse 4 GiB preferences file (no disk, no memory) is refused on its size before it is read, kept
# aside whole, and the game starts with empty preferences.
garden_scenario(preferences_too_large_are_refused_before_reading ARGS --headless --frames 3
  BEFORE_RUN "truncate -s 4G preferences.json"
  EXPECT "Preferences file [^\n]*/preferences.json is damaged \\(not JSON: larger than 16777216 bytes\\). kept as [^\n]*/preferences.json.bad"
  AFTER_RUN "test $(stat -c %s preferences.json.bad) = 4294967296 && rm preferences.json.bad")

# Preferences of a game played before: the tutorial done, the one-time purge of garden files behind it.
set(played_before "printf '{\"Tutorial\": {\"type\": \"int\", \"value\": 1}, \"Update0406\": {\"type\": \"int\", \"value\": 1}}' > preferences.json")

# A garden file that holds another record is kept aside like a damaged one before the garden writes its own.
garden_scenario(garden_file_of_another_record_is_kept_aside ARGS --headless --scene Play --frames 5
  BEFORE_RUN "${played_before} && ${GARDEN_RUN_GARDEN_SAVE} write 0Items.b < ${CMAKE_CURRENT_SOURCE_DIR}/support/data/nrbf/skins_partial.json"
  EXPECT "Save file could not be read: [^\n]*/0Items.b" "0Items.b: holds a PlayerSkinSaveData record, not a GardenSaveData"
  AFTER_RUN "${GARDEN_RUN_GARDEN_SAVE} check 0Items.b.bad && ${GARDEN_RUN_GARDEN_SAVE} dump 0Items.b | grep -q GardenSaveData")

# With every kept name taken, a damaged garden file is not written this run, although the garden saves
# itself at once after loading.
garden_scenario(garden_file_with_no_room_for_a_copy_is_left_alone ARGS --headless --scene Play --frames 5
  BEFORE_RUN "${played_before} && echo damaged > 0Items.b && touch 0Items.b.bad && seq -f 0Items.b.bad.%g 1 9999 | xargs touch"
  EXPECT "Could not keep [^\n]*/0Items.b: too many kept copies beside it. it is left as it is and not written this run"
  AFTER_RUN "test \"$(cat 0Items.b)\" = damaged && rm -f 0Items.b.bad*")

# garden-save writes only to a regular file or a new path: a rename over a device or a FIFO would replace the
# node with a file and report success. The device is a node of the full device's numbers made in the data
# directory, so that a fault could never replace the machine's own /dev/full; making it needs root (the test
# is skipped without).
function(garden_save_target_scenario name)
  cmake_parse_arguments(S "" "BEFORE_RUN;AFTER_RUN;TARGET" "EXPECT" ${ARGN})
  set(dir ${GARDEN_SCENARIO_DATA}/${name})
  string(REPLACE ";" "|" expect "${S_EXPECT}")
  add_test(NAME scenario.garden_save.${name} COMMAND ${CMAKE_COMMAND} -DPROGRAM=${GARDEN_RUN_GARDEN_SAVE}
    "-DARGS=write|${dir}/${S_TARGET}" -DDATA_DIR=${dir} -DEXPECT_RC=1 "-DEXPECT_OUTPUT=${expect}"
    "-DBEFORE_RUN=${S_BEFORE_RUN}" "-DAFTER_RUN=${S_AFTER_RUN}"
    -DINPUT_FILE=${CMAKE_CURRENT_SOURCE_DIR}/support/data/nrbf/skins_partial.json
    -P ${CMAKE_CURRENT_SOURCE_DIR}/support/RunProgram.cmake)
  set_tests_properties(scenario.garden_save.${name} PROPERTIES SKIP_REGULAR_EXPRESSION "could not prepare the data directory: mknod")
endfunction()
garden_save_target_scenario(write_to_a_device_is_refused TARGET full.b BEFORE_RUN "mknod full.b c 1 7"
  EXPECT "garden-save: Could not write [^\n]*/full.b: not a regular file \\(a device\\)"
  AFTER_RUN "test -c full.b && test \"$(ls -A)\" = full.b")
garden_save_target_scenario(write_to_a_fifo_is_refused TARGET pipe.b BEFORE_RUN "mkfifo pipe.b"
  EXPECT "garden-save: Could not write [^\n]*/pipe.b: not a regular file \\(a FIFO\\)"
  AFTER_RUN "test -p pipe.b && test \"$(ls -A)\" = pipe.b")
