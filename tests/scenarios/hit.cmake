# The Hit button in whole runs, from the boss runs' data directory: garden 0 holds one carrot at (-8, 4.7), 12 s
# into its 20. At twice the speed the avatar walks 4 m a second; the view keeps facing +z and looks 12 degrees
# down from 4.9 m behind the avatar and 0.4 m to its right, so with the avatar 0.4 m past z = 0 the middle of the
# view meets the carrot from x = -8.4, and the boss, where it stops beside garden 0, from x = -5.6. The F key
# presses the Hit button, and only while it shows: the presses before anything is in the middle of the view do
# nothing.
set(GARDEN_HIT_DATA ${CMAKE_CURRENT_SOURCE_DIR}/support/data/scenarios/boss)
set(GARDEN_HIT_RUN --scene Play --dt 0.0333333 --time-scale 2 --seed 5)

# garden_every(VAR FROM TO STEP ACTION): the script lines "T ACTION" from FROM to TO every STEP, all three in
# tenths of a second, each after a |.
function(garden_every var from to step action)
  set(lines "")
  foreach(t RANGE ${from} ${to} ${step})
    math(EXPR whole "${t} / 10")
    math(EXPR tenth "${t} % 10")
    string(APPEND lines "|${whole}.${tenth} ${action}")
  endforeach()
  set(${var} "${lines}" PARENT_SCOPE)
endfunction()

# From the spawn point (0, -6) to (-8.4, 0.4): left for 2.1 s, then forward for 1.6 s.
set(GARDEN_HIT_TO_CARROT "4.0 down 0 200 520|4.1 move 0 100 520|6.2 up 0 100 520|6.3 down 0 200 520|6.4 move 0 200 420|8.0 up 0 200 420")
# To (-5.6, 0.4): left for 1.4 s, then forward for 1.6 s.
set(GARDEN_HIT_TO_BOSS "4.0 down 0 200 520|4.1 move 0 100 520|5.5 up 0 100 520|5.6 down 0 200 520|5.7 move 0 200 420|7.3 up 0 200 420")

# Ripe by then (20), the carrot dies of the third hit of 10 and garden 0 is saved without it.
garden_every(hit_presses 85 125 4 "key F")
garden_scenario(hits_kill_a_plant_by_keys ARGS --headless ${GARDEN_HIT_RUN} --seconds 14 --print-position Player
  PREPARE ${GARDEN_HIT_DATA}
  SCRIPT "${GARDEN_HIT_TO_CARROT}${hit_presses}"
  EXPECT "position of Player: \\(-8\\.[34][0-9], 0\\.0[0-9], 0\\.[34][0-9]\\)"
  DUMP 0Items.b
  DUMP_CONTENT "\"gardenPlantsData\": .\n *\\{\n *\"PlantNames\": .\n *null,\n *null,\n *null,\n *null,\n *null,\n *null\n")

# At 3 s the B key makes a boss (with seed 5 the bramble giant, 120); it walks past the avatar to garden 0 and
# stops there at about 12 s, in the middle of the view. A press every 0.6 s of game time (a swing takes 0.5 s)
# gives twelve hits of 10, which kill it before it gets to the carrot: the boss is gone and garden 0 still holds
# the carrot.
garden_every(hit_presses 75 195 3 "key F")
garden_scenario(hits_kill_the_boss_by_keys ARGS --headless ${GARDEN_HIT_RUN} --seconds 20 --print-position Boss
  PREPARE ${GARDEN_HIT_DATA}
  SCRIPT "3.0 key B|${GARDEN_HIT_TO_BOSS}${hit_presses}"
  EXPECT "TRY TO FIND" "position of Boss: no such object"
  DUMP 0Items.b
  DUMP_CONTENT "\"gardenPlantsData\": .\n *\\{\n *\"PlantNames\": .\n *\"Carrot\",\n")
