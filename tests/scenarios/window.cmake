# Runs of `garden` in its desktop window, each under a virtual display of its own (Xvfb, Mesa's
# software OpenGL), writing its last frame as a PNG that png_probe then checks.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GARDEN_PNG_PROBE_STB REQUIRED IMPORTED_TARGET stb)
# A .cc file, so the support library's *.cpp sources leave this program's main() alone.
add_executable(png_probe ${CMAKE_CURRENT_SOURCE_DIR}/support/png_probe.cc)
target_link_libraries(png_probe PRIVATE PkgConfig::GARDEN_PNG_PROBE_STB)

find_program(GARDEN_XVFB Xvfb)
set(GARDEN_WINDOW_DATA "${CMAKE_CURRENT_BINARY_DIR}/window-data")

# garden_window_scenario(NAME ARGS garden-args... [SCRIPT "time action|..."] [DRIVER script]
#                        [EXPECT regex...] PROBE png_probe-checks...)
# Two tests: scenario.window.NAME runs the game into NAME/frame.png; scenario.window.NAME.pixels checks it.
# A DRIVER is a shell script on the same display that is given the game's command line to start.
function(garden_window_scenario name)
  cmake_parse_arguments(S "" "SCRIPT;DRIVER;SERVICES;PREPARE" "ARGS;EXPECT;PROBE" ${ARGN})
  set(dir ${GARDEN_WINDOW_DATA}/${name})
  set(run ${CMAKE_CURRENT_SOURCE_DIR}/support/virtual_display.sh 1280x720x24)
  if(S_DRIVER)
    list(APPEND run bash ${S_DRIVER})
  endif()
  list(APPEND run $<TARGET_FILE:garden> ${S_ARGS} --screenshot ${dir}/frame.png --data-dir ${dir})
  string(REPLACE ";" "|" args "${run}")
  list(PREPEND S_EXPECT "window: wrote")
  string(REPLACE ";" "|" expect "${S_EXPECT}")
  set(defs -DPROGRAM=bash "-DARGS=${args}" -DDATA_DIR=${dir} -DEXPECT_RC=0 "-DEXPECT_OUTPUT=${expect}"
    -DTEST_NAME=window-${name})
  if(DEFINED S_SCRIPT)
    list(APPEND defs "-DINPUT_SCRIPT_TEXT=${S_SCRIPT}")
  endif()
  if(DEFINED S_SERVICES)
    list(APPEND defs "-DSERVICES_JSON=${S_SERVICES}")
  endif()
  if(DEFINED S_PREPARE)
    list(APPEND defs "-DPREPARE_DIR=${S_PREPARE}" -DSAVE_TOOL=$<TARGET_FILE:garden-save>)
  endif()
  add_test(NAME scenario.window.${name}
    COMMAND ${CMAKE_COMMAND} ${defs} -P ${CMAKE_CURRENT_SOURCE_DIR}/support/RunProgram.cmake)
  add_test(NAME scenario.window.${name}.pixels COMMAND png_probe ${dir}/frame.png ${S_PROBE})
  # Mesa's software driver keeps allocations of its own to the end of the process; they are not the game's.
  # Each run has a display of its own, so they run side by side.
  set_tests_properties(scenario.window.${name} PROPERTIES TIMEOUT 900 FIXTURES_SETUP window-${name}
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;LIBGL_ALWAYS_SOFTWARE=1")
  set_tests_properties(scenario.window.${name}.pixels PROPERTIES FIXTURES_REQUIRED window-${name})
endfunction()

# garden_window_probe(NAME FILE checks...): a further frame that scenario.window.NAME wrote into its data
# directory (an input script's screenshot), checked by png_probe.
function(garden_window_probe name file)
  add_test(NAME scenario.window.${name}.${file} COMMAND png_probe ${GARDEN_WINDOW_DATA}/${name}/${file} ${ARGN})
  set_tests_properties(scenario.window.${name}.${file} PROPERTIES FIXTURES_REQUIRED window-${name})
endfunction()

# Runs that need no display: the window's options checked, and the fall-back to headless.
function(garden_window_plain name rc)
  cmake_parse_arguments(S "" "" "ARGS;EXPECT" ${ARGN})
  string(REPLACE ";" "|" args "${S_ARGS};--data-dir;${GARDEN_WINDOW_DATA}/${name}")
  string(REPLACE ";" "|" expect "${S_EXPECT}")
  add_test(NAME scenario.window.${name} COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:garden> "-DARGS=${args}"
    -DDATA_DIR=${GARDEN_WINDOW_DATA}/${name} -DEXPECT_RC=${rc} "-DEXPECT_OUTPUT=${expect}"
    -P ${CMAKE_CURRENT_SOURCE_DIR}/support/RunProgram.cmake)
  set_tests_properties(scenario.window.${name} PROPERTIES TIMEOUT 60
    ENVIRONMENT_MODIFICATION "DISPLAY=unset:;WAYLAND_DISPLAY=unset:;SDL_VIDEODRIVER=unset:")
endfunction()
garden_window_plain(screenshot_needs_a_frame_count 2 ARGS --screenshot x.png EXPECT "--screenshot needs --frames or --seconds")
garden_window_plain(screenshot_needs_the_window 2 ARGS --headless --frames 1 --screenshot x.png EXPECT "--screenshot needs the window")
garden_window_plain(screenshot_without_display_is_refused 2 ARGS --frames 1 --screenshot x.png EXPECT "--screenshot needs a window")
garden_window_plain(msaa_takes_a_sample_count 2 ARGS --msaa 32 EXPECT "--msaa takes a number of samples from 0 to 16")
garden_window_plain(no_display_runs_headless 0 ARGS --frames 3 EXPECT "no display; running headless")

if(NOT GARDEN_XVFB)
  message(WARNING "Xvfb not found (scripts/setup.sh installs it): the window scenarios are left out")
  return()
endif()

# A small world of our own, so the drawing is checked whatever the game's scenes hold: a camera over
# a lawn, a red box with a yellow outline before it, and on a canvas made for 1280 x 720 a yellow panel with a label and a
# stick (dark, its white handle at its centre until pulled).
set(GARDEN_WINDOW_FIXTURE "${CMAKE_CURRENT_BINARY_DIR}/window-fixture")
file(WRITE ${GARDEN_WINDOW_FIXTURE}/project.json [==[
{"appId": "com.garden.window-fixture", "scenes": ["Fixture", "Labels"], "layers": ["Default"], "fixedTimeStep": 0.02}
]==])
file(WRITE ${GARDEN_WINDOW_FIXTURE}/Materials/Lawn.json [==[{"$type": "Material", "color": "#4caf50"}]==])
file(WRITE ${GARDEN_WINDOW_FIXTURE}/Materials/Red.json [==[{"$type": "Material", "color": "#e53935"}]==])
file(WRITE ${GARDEN_WINDOW_FIXTURE}/Scenes/Fixture.json [==[
{"$scene": [
  {"name": "Camera", "position": [0, 2, -10], "rotation": [10, 0, 0],
   "components": [{"type": "Camera", "backgroundColor": "#87ceeb"}]},
  {"name": "Lawn", "scale": [10, 1, 10], "components": [{"type": "MeshRenderer", "mesh": "Plane", "material": "Materials/Lawn"}]},
  {"name": "Box", "position": [0, 1, 0], "scale": [2, 2, 2],
   "components": [{"type": "MeshRenderer", "mesh": "Box", "material": "Materials/Red"},
                  {"type": "Outline", "color": "#ffff00", "width": 6}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
   "children": [
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
       "anchoredPosition": [0, 20], "sizeDelta": [200, 100]},
      {"type": "Image", "color": "#ffcc00"}],
     "children": [
      {"name": "Label", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Text", "text": "Play", "fontSize": 48, "alignment": "MiddleCenter", "color": "#000000"}]}]},
    {"name": "Stick", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [200, 200],
       "sizeDelta": [200, 200]},
      {"type": "Image", "color": "#333333"},
      {"type": "Joystick", "handle": "#Handle"}],
     "children": [
      {"name": "Handle", "id": "Handle", "components": [
        {"type": "RectTransform", "sizeDelta": [60, 60]},
        {"type": "Image", "color": "#ffffff", "raycastTarget": false}]}]}]}
]}
]==])

# The screen is 1280 x 720; png_probe boxes are pixels from the top-left. The lawn faces the sun and
# shows about its own colour; the box's front is in partial shade, inside its outline.
# Anti-aliasing as asked for; by default none under the software renderer.
garden_window_scenario(fixture_world_and_canvas
  ARGS --content ${GARDEN_WINDOW_FIXTURE} --frames 5 --msaa 4
  EXPECT "window: 1280x720, llvmpipe [(][^)]*[)], 4x anti-aliasing"
  PROBE size 1280 720
        colour 0 0 1280 150 87ceeb 2 1.0
        colour 0 650 400 70 4eb453 10
        colour 610 290 60 60 b02c2a 24
        # A 6-pixel rim round the box: beside its left edge and above its top.
        colour 565 300 4 40 ffff00 10
        colour 620 245 40 3 ffff00 10
        # The panel: 200 x 100 reference pixels, 20 above the bottom; its label is dark text on it.
        colour 545 605 190 10 ffcc00 2
        colour 545 610 190 80 000000 60 0.04
        colour 545 610 190 80 ffcc00 2 0.6)
# Half the reference size: the canvas scales everything by one half.
garden_window_scenario(fixture_half_size
  ARGS --content ${GARDEN_WINDOW_FIXTURE} --frames 5 --size 640x360
  EXPECT "window: 640x360, llvmpipe [(][^)]*[)][^,]"
  PROBE size 640 360
        colour 0 0 640 70 87ceeb 2 1.0
        colour 275 302 90 5 ffcc00 2
        not-colour 275 302 90 5 87ceeb 30)

# Labels seen from behind, with the HUD over them. The camera stands on the far side of a sign whose text
# reads along +x and of a world-space board that reaches out along +x from where it stands: both would read
# mirrored from there and reach to the left of the screen's middle. They read the right way round instead,
# reaching to the right; and a see-through HUD panel over part of the sign shows the sky behind it, not the
# sign's white letters.
file(WRITE ${GARDEN_WINDOW_FIXTURE}/Scenes/Labels.json [==[
{"$scene": [
  {"name": "Camera", "position": [0, 2, 8], "rotation": [0, 180, 0],
   "components": [{"type": "Camera", "backgroundColor": "#87ceeb"}]},
  {"name": "Lawn", "scale": [10, 1, 10], "components": [{"type": "MeshRenderer", "mesh": "Plane", "material": "Materials/Lawn"}]},
  {"name": "Sign", "position": [0, 3, 0],
   "components": [{"type": "WorldText", "text": "Sell point", "size": 1, "alignment": "Left", "color": "#ffffff"}]},
  {"name": "Board", "position": [0, 1, 0], "scale": [0.01, 0.01, 0.01],
   "components": [{"type": "RectTransform", "pivot": [0, 0.5], "sizeDelta": [400, 100]},
                  {"type": "Canvas", "renderMode": "WorldSpace"}, {"type": "Image", "color": "#e53935"}]},
  {"name": "Hud", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}],
   "children": [
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [820, 380], "sizeDelta": [200, 120]},
      {"type": "Image", "color": "#20202080"}]}]}
]}
]==])
garden_window_scenario(labels_read_from_behind_and_stay_under_the_hud
  ARGS --content ${GARDEN_WINDOW_FIXTURE} --scene Labels --frames 3
  PROBE size 1280 720
        # The sign's letters right of the middle, none left of it.
        colour 660 240 150 80 ffffff 60 0.1
        colour 200 240 420 80 87ceeb 3 1.0
        # The board reaches right.
        colour 660 410 280 50 e53935 8
        not-colour 340 410 280 50 e53935 60
        # Half the panel's dark over the sky, letters or not.
        colour 825 225 190 110 537785 6 1.0)

# Runs driven from outside through the display (xdotool). Each driver script is given the game's command
# line; it names the input script's screenshots at which the game is to wait for it (`hold`), starts the
# game, and acts at each of them (`at`), after which the game goes on. So every click lands in the frames
# right after its screenshot, however fast or slowly the game and the driver run, and no wait has a set
# time: a loaded machine makes a run slower, not a failure (ctest's timeout is the one limit).
find_program(GARDEN_XDOTOOL xdotool)
if(GARDEN_XDOTOOL)
  file(WRITE ${GARDEN_WINDOW_FIXTURE}/driver.sh [==[
prev=
for a; do [ "$prev" = --data-dir ] && dir=$a; prev=$a; done
alive() { kill -0 "$game" 2>/dev/null; }
await_file() { until [ -f "$1" ]; do alive || return 1; sleep 0.05; done; }
# Before `start`: the game waits at each of these screenshots (files in the data directory) until `at`
# has acted there: the window holds a run while NAME.hold exists.
hold() { for f; do : >"$dir/$f.hold"; done; }
start() { "$@" & game=$!; }
# at NAME COMMAND...: once the game stands at screenshot NAME, runs the command, then lets the game go on.
at() {
  local name=$1 ok=1
  shift
  await_file "$dir/$name" && "$@" && ok=0
  rm -f "$dir/$name.hold"
  return $ok
}
# A click of the left button: down and up reach the game on two frames in a row.
click() { xdotool mousemove "$1" "$2" mousedown 1 mouseup 1; }
window() { xdotool search --onlyvisible --name '^Garden$' | head -1; }
]==])
  # A window made smaller while the game runs: the screen and the canvas follow it.
  set(resize_dir ${GARDEN_WINDOW_DATA}/resized_window_lays_out_again)
  file(WRITE ${GARDEN_WINDOW_FIXTURE}/resize.sh [==[
. "$(dirname "$0")/driver.sh"
hold shown.png
start "$@"
shrink() { xdotool windowsize "$(window)" 640 360; }
at shown.png shrink
wait $game
]==])
  garden_window_scenario(resized_window_lays_out_again
    ARGS --content ${GARDEN_WINDOW_FIXTURE} --frames 30
    DRIVER ${GARDEN_WINDOW_FIXTURE}/resize.sh
    SCRIPT "0 screenshot ${resize_dir}/shown.png"
    PROBE size 640 360
          colour 275 302 90 5 ffcc00 2)

  # The left mouse button is touch 0: pressed on the stick and dragged right and a little up, it pulls
  # the handle toward the pointer (clamped to the stick's radius) and holds it there to the last frame.
  set(drag_dir ${GARDEN_WINDOW_DATA}/mouse_drags_the_stick)
  file(WRITE ${GARDEN_WINDOW_FIXTURE}/mouse-drag.sh [==[
. "$(dirname "$0")/driver.sh"
hold shown.png
start "$@"
at shown.png xdotool mousemove 200 520 mousedown 1 mousemove 240 520 mousemove 300 500
wait $game
]==])
  garden_window_scenario(mouse_drags_the_stick
    ARGS --content ${GARDEN_WINDOW_FIXTURE} --frames 30
    DRIVER ${GARDEN_WINDOW_FIXTURE}/mouse-drag.sh
    SCRIPT "0 screenshot ${drag_dir}/shown.png"
    PROBE colour 280 480 36 40 ffffff 8
          colour 180 505 40 30 333333 8)

  # W/A/S/D steer the stick as a finger would: D held to the last frame pushes the handle from the
  # stick's centre (200, 520) to the right edge of its reach, half the stick's width.
  set(keys_dir ${GARDEN_WINDOW_DATA}/keys_steer_the_stick)
  file(WRITE ${GARDEN_WINDOW_FIXTURE}/key-hold.sh [==[
. "$(dirname "$0")/driver.sh"
hold shown.png
start "$@"
at shown.png xdotool mousemove 640 200 keydown d
wait $game
xdotool keyup d
]==])
  garden_window_scenario(keys_steer_the_stick
    ARGS --content ${GARDEN_WINDOW_FIXTURE} --frames 30
    DRIVER ${GARDEN_WINDOW_FIXTURE}/key-hold.sh
    SCRIPT "0 screenshot ${keys_dir}/shown.png"
    PROBE colour 280 500 40 40 ffffff 8
          colour 180 505 40 30 333333 8)

  # The game's screens under the mouse. The input script walks the avatar (its stick) to the shop, the
  # first garden and the sell point, with a screenshot wherever the driver clicks as a player would: two
  # seeds bought, the carrot chosen on the bar and planted in the front row (the look pad's finger), and
  # at the sell point the radish seed sold one by one from the inventory panel, which then closes.
  # 20 - 5 - 3 + 2 (3 * 0.75, rounded) leaves 14.
  set(mouse_dir ${GARDEN_WINDOW_DATA}/mouse_plays_the_road)
  file(WRITE ${GARDEN_WINDOW_FIXTURE}/mouse-road.sh
    ". \"$(dirname \"$0\")/driver.sh\"\n"
    "hold at-shop.png shop-2.png at-garden.png garden-2.png at-sell.png sell-2.png sell-3.png\n"
    "start \"$@\"\n"
    "at at-shop.png click ${GARDEN_SHOP_BUY_CARROT}\n"
    "at shop-2.png click ${GARDEN_SHOP_BUY_RADISH}\n"
    "at at-garden.png click ${GARDEN_BAR_FIRST_CELL}\n"
    "at garden-2.png click 760 437\n"
    "at at-sell.png click ${GARDEN_SELL_ONE_BY_ONE}\n"
    # Half a second later the inventory panel's fade has ended and it takes touches.
    "at sell-2.png click ${GARDEN_INVENTORY_FIRST_CELL}\n"
    "at sell-3.png click ${GARDEN_INVENTORY_CLOSE}\n"
    "wait $game\n")
  set(mouse_shots "8.3 screenshot ${mouse_dir}/at-shop.png|8.6 screenshot ${mouse_dir}/shop-2.png")
  set(mouse_walk_to_garden "9.8 down 0 200 520|9.9 move 0 216 421|15.98 up 0 216 421")
  string(APPEND mouse_shots "|16.5 screenshot ${mouse_dir}/at-garden.png|16.8 screenshot ${mouse_dir}/garden-2.png")
  set(mouse_walk_to_sell "19.5 down 0 200 520|19.6 move 0 291 562|33.95 up 0 291 562")
  string(APPEND mouse_shots "|35.0 screenshot ${mouse_dir}/at-sell.png|35.5 screenshot ${mouse_dir}/sell-2.png")
  string(APPEND mouse_shots "|36.0 screenshot ${mouse_dir}/sell-3.png")
  garden_window_scenario(mouse_plays_the_road
    ARGS --scene Play --seconds 37 --seed 1
    PREPARE ${CMAKE_CURRENT_SOURCE_DIR}/support/data/scenarios/road
    DRIVER ${GARDEN_WINDOW_FIXTURE}/mouse-road.sh
    SCRIPT "${GARDEN_WALK_TO_SHOP}|${mouse_walk_to_garden}|${mouse_walk_to_sell}|${mouse_shots}"
    EXPECT "SeedIsBought, \\{\"WhatSeed\":\"Radish Seed\"\\}" "SeedIsPlanted, \\{\"WhatSeed\":\"Carrot Seed\"\\}"
    # The sell screen with the inventory panel closed again (lawn where it stood), and no hot-swap bar: it
    # shows only while it holds cells.
    PROBE size 1280 720
          colour 283 29 140 6 4caf50 4
          colour 760 460 120 60 70c14d 10
          colour 395 580 104 3 70c14d 10)
  garden_scenario_check(mouse_plays_the_road money preferences.json WINDOW
    EXPECT "\"Money\": .\n *\"type\": \"int\",\n *\"value\": 14\n")
  # The shop's list under the mouse. At the shop the list shows its first offers; dragged up from a row (not a
  # button) it shows offers further down, and four notches of the wheel toward the user take it to its end,
  # the starfruit.
  set(scroll_dir ${GARDEN_WINDOW_DATA}/mouse_scrolls_the_shop_list)
  file(WRITE ${GARDEN_WINDOW_FIXTURE}/shop-scroll.sh [==[
. "$(dirname "$0")/driver.sh"
hold at-shop.png dragged.png
start "$@"
at at-shop.png xdotool mousemove 560 300 mousedown 1 mousemove 560 200 mousemove 560 100 mouseup 1
at dragged.png xdotool mousemove 560 300 click --repeat 4 --delay 0 5
wait $game
]==])
  garden_window_scenario(mouse_scrolls_the_shop_list
    ARGS --scene Play --seconds 9 --seed 1
    PREPARE ${CMAKE_CURRENT_SOURCE_DIR}/support/data/scenarios/road
    DRIVER ${GARDEN_WINDOW_FIXTURE}/shop-scroll.sh
    SCRIPT "${GARDEN_WALK_TO_SHOP}|8.3 screenshot ${scroll_dir}/at-shop.png|8.6 screenshot ${scroll_dir}/dragged.png"
    # The starfruit's icon in the list's last row, just above the panel's lower edge.
    PROBE size 1280 720
          colour 440 462 38 38 b4ff6a 24)
  garden_window_probe(mouse_scrolls_the_shop_list at-shop.png size 1280 720
    colour 440 215 40 40 f08a24 24)
  # The carrot's row has gone up out of view; the starfruit's is not in view yet.
  garden_window_probe(mouse_scrolls_the_shop_list dragged.png size 1280 720
    not-colour 440 215 40 40 f08a24 40
    not-colour 440 462 38 38 b4ff6a 40)
else()
  message(STATUS "xdotool not found (scripts/setup.sh installs it): the runs driven through the display are left out")
endif()

# The game's own screens, at 1280 x 720: the Start scene's loading screen (its reference resolution
# is 1920 x 1080, so two thirds of it) shows its play button at once; a tap on the button opens the
# Play scene, whose camera follows the avatar over the lawn (lit, so a shade lighter than its material)
# under its sky, with the HUD's money panel top left.
set(play_button 500 458 280 92)
set(play_button_inside 520 465 40 78)
garden_window_scenario(start_scene
  ARGS --scene Start --seconds 1
  PROBE size 1280 720
        # The loading screen's green, and the orange play button with its white label.
        colour 0 0 1280 100 6cc56c 3
        colour ${play_button_inside} f5a623 3
        colour ${play_button} ffffff 40 0.02)
garden_window_scenario(play_button_opens_the_play_scene
  ARGS --scene Start --seconds 2.5
  SCRIPT "1 tap 640 504"
  PROBE size 1280 720
        not-colour ${play_button} f5a623 40
        # Sky either side of the boss countdown at the top centre.
        colour 400 0 100 60 8fd3ff 3
        colour 780 0 100 60 8fd3ff 3
        colour 512 9 250 4 4f3d50 12
        colour 680 420 300 90 70c14d 10
        colour 40 40 40 40 4f636f 20)

# The same walk in the window, caught in the air: the avatar jumps with its arms up over the lawn, the
# HUD round it (money panel, stick pushed forward, run and jump buttons).
garden_window_scenario(player_walks_and_jumps
  ARGS --scene Play --seconds 3.65 --print-position Player
  SCRIPT "${GARDEN_PLAYER_WALK}"
  EXPECT "position of Player: \\([0-9.-]+, 1\\.[0-9]+,"
  PROBE size 1280 720
        colour 565 320 50 40 285fbb 14
        colour 526 255 12 30 3376d6 24 0.6
        colour 636 255 12 30 3376d6 24 0.6
        colour 40 40 40 40 4f636f 20
        colour 165 380 70 25 e8ecdc 28
        colour 1065 480 150 15 3f8f4f 8
        colour 1085 166 110 10 f5a623 8)

# With ads ready at once, opening the game scene shows an interstitial: the placeholder panel covers the
# game (dark, with its label) until the ad's time is up.
garden_window_scenario(ad_placeholder_covers_the_game
  ARGS --scene Start --seconds 2.5
  SERVICES "{\"ads\": {\"initDelay\": 0.2, \"loadTime\": 0.5, \"showLength\": 3}}"
  SCRIPT "1.5 tap 640 504"
  EXPECT "showing an interstitial"
  PROBE size 1280 720
        colour 0 0 1280 100 1d2029 12
        colour 0 620 1280 100 1d2029 12
        not-colour 0 0 1280 60 8fd3ff 40)

# The walk of buying_the_second_garden in the window, caught before the tap: the avatar stands in the second
# garden's lock zone and the buy screen's button has slid in below it.
garden_window_scenario(garden_buy_screen
  ARGS --scene Play --seconds 6.6
  PREPARE ${CMAKE_CURRENT_SOURCE_DIR}/support/data/scenarios/buy-garden
  SCRIPT "${GARDEN_BUY_SECOND}"
  PROBE size 1280 720
        colour 510 420 260 15 2e9e4f 6)

# A saved inventory of two plants and two seed stacks, and a tap on the HUD's bag: the panel opens over the
# game with one cell per entry (icon, name, weight or count), and the hot-swap bar holds the same four.
garden_window_scenario(inventory_screen
  ARGS --scene Play --seconds 2
  PREPARE ${CMAKE_CURRENT_SOURCE_DIR}/support/data/scenarios/inventory
  SCRIPT "1.0 tap 100 157"
  PROBE size 1280 720
        colour 362 140 98 5 f3e9d2 6
        colour 385 148 50 55 f08a24 40
        colour 398 583 90 5 f3e9d2 6
        not-colour 850 300 80 200 70c14d 30)

# The main road of road.cmake in the window, with a screenshot at each stop: the shop screen after the
# purchases, the carrot being watered with its info panel, the sell screen on arrival, and the last frame
# after the sale.
set(road_dir ${GARDEN_WINDOW_DATA}/main_road)
garden_window_scenario(main_road
  ARGS --scene Play --seconds ${GARDEN_ROAD_SECONDS} --seed 1
  PREPARE ${CMAKE_CURRENT_SOURCE_DIR}/support/data/scenarios/road
  SCRIPT "${GARDEN_ROAD}|9.6 screenshot ${road_dir}/shop.png|22 screenshot ${road_dir}/growing.png|46.8 screenshot ${road_dir}/sell.png"
  EXPECT "PlantsAreSold"
  # After the sale the plant's cell has left the hot-swap bar; the radish seed's stays.
  PROBE size 1280 720
        colour 395 580 104 3 f3e9d2 4
        colour 508 581 100 3 497e32 6
        colour 283 29 140 6 4caf50 4)
# The shop screen over the game: its brown panel with the title and the countdown, the carrot's row (cream,
# orange icon, green buy button), and on the bar the seeds just bought: carrot, then radish.
garden_window_probe(main_road shop.png size 1280 720
  colour 850 215 10 300 61492b 16
  colour 580 168 120 24 ffffff 40 0.08
  colour 425 170 55 20 ffe082 40 0.08
  colour 590 250 60 12 f3e9d2 4
  colour 440 215 40 40 f08a24 24
  colour 745 215 20 10 4caf50 4
  colour 508 581 100 3 f3e9d2 4
  colour 530 592 56 56 d8304a 24)
# Left of the first garden, the shop closed, a finger held on the carrot: the can pours over it, and the
# info panel at the top shows the carrot's name and its bar three quarters full; the radish is coming up
# red beside it, and the bar holds the one seed left.
garden_window_probe(main_road growing.png size 1280 720
  not-colour 850 215 10 300 61492b 30
  colour 440 50 400 5 344454 8
  colour 590 60 100 25 ffffff 40 0.1
  colour 470 112 130 20 73c873 12
  colour 740 112 60 20 182027 8
  colour 708 335 18 18 49a2c6 30 0.6
  colour 895 423 10 8 d23f4e 40 0.5
  colour 508 581 100 3 497e32 6)
# At the sell point: both buttons slid in with their labels, and the harvested radish beside the seed on the bar.
garden_window_probe(main_road sell.png size 1280 720
  colour 283 29 140 6 4caf50 4
  colour 283 37 140 20 ffffff 40 0.03
  colour 283 75 140 6 ff9800 4
  colour 508 581 100 3 f3e9d2 4)
