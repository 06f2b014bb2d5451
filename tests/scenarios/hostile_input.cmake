# Whole runs of `garden` on hostile or damaged input: saves and content that once corrupted memory, stalled the
# start or wrapped counts.
set(HOSTILE_DATA "${CMAKE_CURRENT_SOURCE_DIR}/support/data/scenarios")

# Garden 0's file (the restart garden with Carrot at x = 1e36 and Corn at y = -1e37; garden-save refuses to
# write such places, so the file was written with ordinary ones and the two floats patched) once corrupted the
# collision world at every start. Both plants stay out, with a line each; Tomato loads and the file is written
# again without them.
garden_scenario(plants_outside_the_world_stay_out ARGS --headless --scene Play --frames 90
  PREPARE ${HOSTILE_DATA}/far-plants
  EXPECT "0Items\\.b: row entry 0, place 0 lies outside the world; skipped"
         "0Items\\.b: row entry 2, place 0 lies outside the world; skipped" "Loaded Saved Plants"
  DUMP 0Items.b
  DUMP_CONTENT "\"PlantNames\": .\n *\"Tomato\",\n *null" "\"PlantXPosition\": .\n *-8,")

# A content folder whose second garden spawn point stands at x = 1e36: refused when the content loads.
set(HOSTILE_FAR_SPAWN "${CMAKE_CURRENT_BINARY_DIR}/hostile-content/far-spawn")
file(GLOB_RECURSE hostile_content_files CONFIGURE_DEPENDS "${GARDEN_CONTENT_DIR}/*")
file(REMOVE_RECURSE "${HOSTILE_FAR_SPAWN}")
file(COPY "${GARDEN_CONTENT_DIR}/" DESTINATION "${HOSTILE_FAR_SPAWN}")
file(READ "${GARDEN_CONTENT_DIR}/Scenes/Play.json" play_scene)
string(REPLACE "\"name\": \"GardenSpawnPoint1\", \"position\": [-3, 0, 6]"
  "\"name\": \"GardenSpawnPoint1\", \"position\": [1e36, 0, 6]" play_scene "${play_scene}")
file(WRITE "${HOSTILE_FAR_SPAWN}/Scenes/Play.json" "${play_scene}")
garden_scenario(spawn_point_outside_the_world_is_refused RC 2
  ARGS --headless --scene Play --frames 2 --content ${HOSTILE_FAR_SPAWN}
  EXPECT "Scenes/Play\\.json: \\$scene\\[[0-9]+\\]\\.children\\[[0-9]+\\]\\.position: expected a place inside the world")
