# The tutorial of tutorial.cmake in the window, with a screenshot at each guide: the line on the ground from the
# avatar to the first garden's marker after the purchase, the hand over the seed's cell on the bar at the
# garden, and the hand pointing at the sell screen's sell-all button at the sell point.
if(NOT GARDEN_XVFB)
  return()
endif()
set(tutorial_dir ${GARDEN_WINDOW_DATA}/tutorial)
string(REPLACE "${GARDEN_ROAD_SELL}" "49.6 tap ${GARDEN_SELL_ALL}" tutorial_window_road "${GARDEN_TUTORIAL_ROAD}")
garden_window_scenario(tutorial
  ARGS --scene Play --seconds 51 --seed 1
  SCRIPT "${tutorial_window_road}|11.0 screenshot ${tutorial_dir}/line.png|16.3 screenshot ${tutorial_dir}/bar_hand.png|49.2 screenshot ${tutorial_dir}/sell_hand.png"
  EXPECT "Tutorial, \\{\"WhatStep\":\"Sale\"\\}"
  # After the sale the tutorial is gone: no hand at the sell-all button; the boss countdown runs at the top and
  # the Defenders button is on the HUD.
  PROBE size 1280 720
        not-colour 410 95 25 15 ffffff 40
        colour 512 9 250 4 4f3d50 12
        colour 30 196 140 6 3f8f4f 12)
# The guide line's light chevrons between the avatar and the marker's yellow ring before the garden.
garden_window_probe(tutorial line.png size 1280 720
  colour 640 340 60 110 fff3b0 40 0.05
  colour 700 325 30 8 ffd54a 40 0.6)
# The white hand, palm and finger, pointing down at the carrot seed's cell; no line once at the garden.
garden_window_probe(tutorial bar_hand.png size 1280 720
  colour 470 608 44 36 ffffff 10
  colour 482 650 8 36 ffffff 10
  not-colour 640 340 60 110 fff3b0 60)
# The hand pointing up at the sell-all button from below, once the button has slid in (its first pass aims
# at the button still sliding).
garden_window_probe(tutorial sell_hand.png size 1280 720
  colour 421 55 10 20 ffffff 10
  colour 410 95 25 15 ffffff 10
  colour 280 30 100 6 4caf50 4
  # Not yet the countdown or the Defenders button.
  not-colour 512 9 250 4 4f3d50 12
  not-colour 30 196 140 6 3f8f4f 12)
