# Saving under contention (uses garden_scenario from garden.cmake, included before this file).
# A second game on a data directory that a running game holds stops before it writes anything.
garden_scenario(data_dir_held_by_another_game_is_refused RC 2 HOLD_DATA_DIR ARGS --headless --frames 1
  EXPECT "the data directory [^\n]*/data_dir_held_by_another_game_is_refused is in use by another running game")
