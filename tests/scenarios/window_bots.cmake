# The bots in the window: at 0.6 s the three stand before the player, told apart from the blue avatar by their
# orange overalls and hats, each under a dark name tag with its name in light letters; at 3 s, walking their
# errands, they still carry their tags, turned toward the camera.
if(NOT GARDEN_XVFB)
  return()
endif()
set(bots_dir ${GARDEN_WINDOW_DATA}/bots_carry_their_name_tags)
garden_window_scenario(bots_carry_their_name_tags
  ARGS --scene Play --seconds 3 --seed 1
  PREPARE ${CMAKE_CURRENT_SOURCE_DIR}/support/data/scenarios/road
  SCRIPT "0.6 screenshot ${bots_dir}/tags.png"
  PROBE size 1280 720
        colour 150 215 900 45 3f413e 12 0.25)
garden_window_probe(bots_carry_their_name_tags tags.png size 1280 720
  # The three tags: dark plates with light names.
  colour 400 222 115 24 3f413e 12 0.6
  colour 612 222 98 24 3f413e 12 0.6
  colour 713 222 114 24 3f413e 12 0.6
  colour 420 224 75 20 ffe9a8 70 0.04
  colour 630 224 60 20 ffe9a8 70 0.04
  colour 735 224 70 20 ffe9a8 70 0.04
  # The bots under them, in orange overalls.
  colour 440 300 40 80 6a371a 40 0.2
  colour 640 290 40 70 6a371a 40 0.15
  colour 745 290 40 90 6a371a 40 0.2
  not-colour 440 300 40 80 2f6fd6 60)
