# A short soak: scripts/soak.sh plays six minutes of game time after the tutorial as fast as the machine goes (a
# skin, the second garden, then the main road over and over, with the bots and the boss's countdown), and
# fails on an error line, a failed exit, a road that was not played or resident memory that grew more than
# 16 MB from the first planting to the end. docs/performance.md gives the hour it plays by hand.
add_test(NAME scenario.soak_six_minutes_of_play
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/soak.sh --seconds 360 --garden ${GARDEN_RUN_GARDEN})
set_tests_properties(scenario.soak_six_minutes_of_play PROPERTIES TIMEOUT 600)
