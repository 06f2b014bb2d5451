# Saving over quits, kills and restarts, in whole runs of the game on real files (garden_scenario comes from
# garden.cmake, included before this file).

# garden_save_run(CASE): one case of scenarios/save_runs.sh, in a data directory of its own.
function(garden_save_run name)
  add_test(NAME scenario.saves.${name}
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/save_runs.sh ${name} ${GARDEN_RUN_GARDEN}
      ${GARDEN_RUN_GARDEN_SAVE} ${GARDEN_SCENARIO_DATA}/saves-${name})
  set_tests_properties(scenario.saves.${name} PROPERTIES TIMEOUT 180)
endfunction()

# Planted, 30 s of play, quit, the next start 30 s later: the counter is about 60.
garden_save_run(quit_then_start_later)
# Killed after 30 s of play, started and killed again, started again: never above the true growth.
garden_save_run(kill_restart_kill_restart)
# The window left for 20 s: the pause saves the garden, and the plant grows on behind the other window.
garden_save_run(growth_goes_on_while_paused)
# A quit during a harvest's shrink: the crop is in the bag or in the row, never both.
garden_save_run(harvest_then_quit)
# The data directory named four ways and copied: the bought garden stays open and is paid for once.
garden_save_run(one_directory_many_names)

# Damaged preferences (kept aside, so every key is missing, "Update0406" too) with a garden file in place:
# the one-time purge does not run and the plants load.
garden_scenario(damaged_preferences_keep_the_gardens ARGS --headless --scene Play --frames 3
  PREPARE ${CMAKE_CURRENT_SOURCE_DIR}/support/data/scenarios/damaged-preferences
  EXPECT "preferences.json is damaged" "the garden files are kept" "Loaded Saved Plants"
  DUMP 0Items.b DUMP_CONTENT "\"PlantNames\": .\n *\"Carrot\",\n *\"Tomato\",")

# A scripted game (buys, plantings, a dig, a harvest, a sale) killed with SIGKILL at random moments: every
# action whole, and the gardens' counters agreeing with the launch time. scripts/game_kill_test.sh runs the same
# with a few hundred kills. Under the cross build's emulator a run is twenty times slower, and the native run
# has already taken the kills.
set(game_kills 200)
if(CMAKE_CROSSCOMPILING)
  set(game_kills 30)
endif()
add_test(NAME kill.game_actions_survive_sigkill
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/game_kill_test.sh --kills ${game_kills} --build ${CMAKE_BINARY_DIR})
set_tests_properties(kill.game_actions_survive_sigkill PROPERTIES TIMEOUT 900)
