# The runs of hit.cmake in the window, by taps on the Hit button (1077 to 1203 across, 340 to 467 down, above
# Jump) instead of the F key. The button, red, is hidden in before.png, before the carrot or the boss is in the
# middle of the view; it shows in held.png, while it is; and it is hidden again in the last frame, once the hits
# have killed it. Garden 0 is then saved as GARDEN (a regex of its dump).
function(garden_hit_window_run name seconds script garden)
  garden_window_scenario(${name} ARGS ${GARDEN_HIT_RUN} --seconds ${seconds} PREPARE ${GARDEN_HIT_DATA}
    SCRIPT "${script}"
    PROBE size 1280 720 not-colour 1090 350 100 8 d64541 40)
  garden_window_probe(${name} before.png size 1280 720 not-colour 1090 350 100 8 d64541 40)
  garden_window_probe(${name} held.png size 1280 720 colour 1090 350 100 8 d64541 30)
  garden_scenario_check(${name} garden 0Items.b DUMP WINDOW EXPECT "${garden}")
endfunction()

set(hit_dir ${GARDEN_WINDOW_DATA}/hits_kill_a_plant_by_taps)
garden_every(hit_taps 85 125 4 "tap 1140 403")
garden_hit_window_run(hits_kill_a_plant_by_taps 14
  "3.5 screenshot ${hit_dir}/before.png|${GARDEN_HIT_TO_CARROT}|8.4 screenshot ${hit_dir}/held.png${hit_taps}"
  "\"gardenPlantsData\": .\n *\\{\n *\"PlantNames\": .\n *null,\n *null,\n *null,\n *null,\n *null,\n *null\n")

set(hit_dir ${GARDEN_WINDOW_DATA}/hits_kill_the_boss_by_taps)
garden_every(hit_taps 120 123 3 "tap 1140 403")
garden_every(hit_more_taps 126 195 3 "tap 1140 403")
garden_hit_window_run(hits_kill_the_boss_by_taps 20
  "3.0 key B|${GARDEN_HIT_TO_BOSS}|9.0 screenshot ${hit_dir}/before.png${hit_taps}|12.5 screenshot ${hit_dir}/held.png${hit_more_taps}"
  "\"gardenPlantsData\": .\n *\\{\n *\"PlantNames\": .\n *\"Carrot\",\n")
