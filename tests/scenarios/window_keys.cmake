# The keys' road of road_by_keys.cmake in the window: the same script, the same frames, so the avatar ends
# exactly where the headless run left it. A screenshot during the sprint shows the stick pushed east by D.
if(NOT GARDEN_XVFB)
  return()
endif()
set(keys_dir ${GARDEN_WINDOW_DATA}/keys_walk_to_the_shop_and_the_garden)
garden_window_scenario(keys_walk_to_the_shop_and_the_garden
  ARGS --scene Play --seconds ${GARDEN_KEYS_ROAD_SECONDS} --seed 1 --print-position Player
  PREPARE ${CMAKE_CURRENT_SOURCE_DIR}/support/data/scenarios/road
  SCRIPT "${GARDEN_KEYS_ROAD}|17.5 screenshot ${keys_dir}/sprint.png"
  EXPECT "SeedIsBought, \\{\"WhatSeed\":\"Radish Seed\"\\}" "${GARDEN_KEYS_ROAD_END}"
  # At the end the keys are let go: the stick's handle is back at its centre.
  PROBE size 1280 720
        colour 165 490 60 60 dce5d8 16)
# D held: the handle at the east edge of the stick's reach, its centre bare.
garden_window_probe(keys_walk_to_the_shop_and_the_garden sprint.png size 1280 720
  colour 275 485 30 30 dce5d8 16
  not-colour 165 490 60 60 dce5d8 40)
