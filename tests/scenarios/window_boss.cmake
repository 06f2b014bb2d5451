# The boss in whole runs on the real navigation mesh, from a data directory whose garden 0 holds one carrot
# (tests/support/data/scenarios/boss). At 3 s the B key makes a boss (of either kind: the checks hold for both);
# it walks from its spawn point to the gardens' centre, searches, walks to the carrot and hits it until it dies:
# the row frees the carrot's place and garden 0 is saved without it.
set(GARDEN_BOSS_DATA ${CMAKE_CURRENT_SOURCE_DIR}/support/data/scenarios/boss)
set(GARDEN_BOSS_RUN --scene Play --dt 0.0333333 --time-scale 2 --seed 5)
garden_scenario(boss_walks_to_the_gardens_and_kills_a_plant
  ARGS --headless ${GARDEN_BOSS_RUN} --seconds 20 --print-position Boss
  PREPARE ${GARDEN_BOSS_DATA}
  SCRIPT "3.0 key B"
  # It stands by garden 0 (x -11 to -7, z 4.7 to 7.3), within its stopping distance of where the carrot was.
  EXPECT "TRY TO FIND" "position of Boss: \\(-[4-7]\\.[0-9][0-9], 0\\.[0-9][0-9], [3-7]\\.[0-9][0-9]\\)"
  DUMP 0Items.b
  DUMP_CONTENT "\"gardenPlantsData\": .\n *\\{\n *\"PlantNames\": .\n *null,\n *null,\n *null,\n *null,\n *null,\n *null\n")

if(NOT GARDEN_XVFB)
  return()
endif()
# The same run in the window: the countdown at the top of the HUD at 2 s; at 15 s the boss at garden 0, and in
# the countdown's place its health bar, no more than seven eighths full after six N keys (6 x 5 of its 120 or
# 200), and no less than three quarters.
set(boss_window_dir ${GARDEN_WINDOW_DATA}/boss_countdown_and_health_bar)
garden_window_scenario(boss_countdown_and_health_bar
  ARGS ${GARDEN_BOSS_RUN} --seconds 16
  PREPARE ${GARDEN_BOSS_DATA}
  SCRIPT "2.0 screenshot ${boss_window_dir}/countdown.png|3.0 key B|6.0 key N|6.2 key N|6.4 key N|6.6 key N|6.8 key N|7.0 key N|15.0 screenshot ${boss_window_dir}/boss.png"
  EXPECT "TRY TO FIND"
  PROBE size 1280 720
        # The boss, left of the player, over garden 0: no sky shows there.
        not-colour 350 160 50 70 8fd3ff 40)
garden_window_probe(boss_countdown_and_health_bar countdown.png size 1280 720
  # The panel at the top centre, its white digits, and no health bar.
  colour 512 9 250 4 4f3d50 12
  colour 683 15 75 22 ffffff 40 0.15
  not-colour 480 14 200 20 d8262c 40)
garden_window_probe(boss_countdown_and_health_bar boss.png size 1280 720
  # The bar: red over its first three quarters, dark at its far end; the panel hidden; the boss at garden 0.
  colour 480 14 200 20 d8262c 30 0.6
  colour 775 14 25 20 2c3846 16
  not-colour 512 9 250 4 4f3d50 12
  not-colour 350 160 50 70 8fd3ff 40)
