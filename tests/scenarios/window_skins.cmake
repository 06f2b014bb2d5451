# The skin pads in the window, after the walk of skins.cmake: the avatar in the Farmer's clothes (a red shirt
# where the default one is blue) before the row, the Robot's price over its pad and the premium Golden skin
# under its badge.
if(NOT GARDEN_XVFB)
  return()
endif()
garden_window_scenario(skin_pads
  ARGS --scene Play --seconds ${GARDEN_SKIN_WALK_SECONDS} --seed 1
  PREPARE ${CMAKE_CURRENT_SOURCE_DIR}/support/data/scenarios/skins
  SCRIPT "${GARDEN_SKIN_WALK}"
  PROBE size 1280 720
        colour 578 370 20 40 a2362d 30
        colour 775 255 45 18 ffe27a 70 0.15
        colour 1025 335 20 30 9d7e1f 40 0.6
        colour 1045 266 6 6 705e1a 30)
