# Saving under crashes and contention (garden_scenario comes from garden.cmake, included before this file).
# A second game on a data directory that a running game holds stops before it writes anything.
garden_scenario(data_dir_held_by_another_game_is_refused RC 2 HOLD_DATA_DIR ARGS --headless --frames 1
  EXPECT "the data directory [^\n]*/data_dir_held_by_another_game_is_refused is in use by another running game")

# The game's saving killed at random moments: every file must then read back whole, and the files that one
# action wrote together must be all old or all new.
# scripts/kill_test.sh runs the same with a few hundred kills.
add_executable(save_loop ${CMAKE_CURRENT_SOURCE_DIR}/support/save_loop.cc)
target_link_libraries(save_loop PRIVATE garden_game)
add_test(NAME kill.saves_survive_sigkill
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/kill_test.sh --kills 30 --program ${GARDEN_RUN_SAVE_LOOP})
set_tests_properties(kill.saves_survive_sigkill PROPERTIES TIMEOUT 120)
