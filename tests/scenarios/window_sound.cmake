# The game's sounds heard in the window. The main road is played as a counted run (the fixed step, as fast as
# the machine goes) under SDL's disk audio driver, which writes what the device would play to a file. There the
# game's audio output mixes in lockstep with the game (each sound on the sample of its frame's game time), and
# SDL_DISKAUDIODELAY=0 lets the driver write as fast as the game goes, so the recording is the same however
# loaded the machine is. sound_probe then finds each clip's own samples in it, in the order of the road and
# within a frame or two of its moment. Uses the virtual display of window.cmake.

# The window's mixer and its view maths are plain C++: their tests run without SDL or a display.
add_executable(window_tests ${CMAKE_CURRENT_SOURCE_DIR}/window/AudioMixerTests.cpp
  ${CMAKE_SOURCE_DIR}/app/garden/window/AudioMixer.cpp ${CMAKE_CURRENT_SOURCE_DIR}/window/ViewFrustumTests.cpp
  ${CMAKE_SOURCE_DIR}/app/garden/window/ViewFrustum.cpp ${CMAKE_SOURCE_DIR}/app/garden/window/Matrix4.cpp)
target_include_directories(window_tests PRIVATE "${CMAKE_SOURCE_DIR}")
target_link_libraries(window_tests PRIVATE engine GTest::gtest_main)
gtest_discover_tests(window_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)

if(NOT GARDEN_XVFB)
  return()
endif()
pkg_check_modules(GARDEN_SOUND_PROBE_SDL REQUIRED IMPORTED_TARGET sdl2)
# A .cc file, so the support library's *.cpp sources leave this program's main() alone.
add_executable(sound_probe ${CMAKE_CURRENT_SOURCE_DIR}/support/sound_probe.cc)
target_link_libraries(sound_probe PRIVATE PkgConfig::GARDEN_SOUND_PROBE_SDL)

# garden_sound_scenario(NAME ARGS garden-args... SCRIPT "time action|..." [PREPARE dir] HEARD clip@seconds...)
# Two tests: scenario.window_sound.NAME runs the game to its script's quit, scenario.window_sound.NAME.heard
# checks what it played.
function(garden_sound_scenario name)
  cmake_parse_arguments(S "" "SCRIPT;PREPARE" "ARGS;HEARD" ${ARGN})
  set(dir ${GARDEN_WINDOW_DATA}/sound-${name})
  set(run ${CMAKE_CURRENT_SOURCE_DIR}/support/virtual_display.sh 1280x720x24 $<TARGET_FILE:garden> ${S_ARGS}
    --data-dir ${dir})
  string(REPLACE ";" "|" args "${run}")
  set(defs -DPROGRAM=bash "-DARGS=${args}" -DDATA_DIR=${dir} -DEXPECT_RC=0 "-DEXPECT_OUTPUT=Writing to file"
    -DTEST_NAME=window-sound-${name} "-DINPUT_SCRIPT_TEXT=${S_SCRIPT}")
  if(DEFINED S_PREPARE)
    list(APPEND defs "-DPREPARE_DIR=${S_PREPARE}" -DSAVE_TOOL=${GARDEN_RUN_GARDEN_SAVE})
  endif()
  add_test(NAME scenario.window_sound.${name}
    COMMAND ${CMAKE_COMMAND} ${defs} -P ${CMAKE_CURRENT_SOURCE_DIR}/support/RunProgram.cmake)
  # The disk driver written as fast as the game goes (its default waits a buffer's time between buffers).
  set(env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=${dir}/heard.raw SDL_DISKAUDIODELAY=0 ASAN_OPTIONS=detect_leaks=0
    LIBGL_ALWAYS_SOFTWARE=1)
  set_tests_properties(scenario.window_sound.${name} PROPERTIES TIMEOUT 900 FIXTURES_SETUP window-sound-${name}
    ENVIRONMENT "${env}")
  add_test(NAME scenario.window_sound.${name}.heard
    COMMAND sound_probe ${dir}/heard.raw ${GARDEN_GENERATED_DIR}/content/Audio ${S_HEARD})
  set_tests_properties(scenario.window_sound.${name}.heard PROPERTIES FIXTURES_REQUIRED window-sound-${name})
endfunction()

# The HUD's Dig toggle at 1280 x 720.
set(GARDEN_DIG_TOGGLE "1010 83")
# The road of road.cmake with a dig, in game time: the coins of the start balance, one for each of two seeds
# bought at the shop, then at the garden a click for each seed chosen on the bar and a planting for each tap on
# the row, the can's loop from its show delay until the carrot it waters is ripe (just before the finger lifts),
# the dig as the shovel's swing ends (the radish, still growing, is dug up with the Dig toggle on), and the
# carrot's harvest. A tap's sound comes a frame or two after its moment, on its press or its release.
garden_sound_scenario(road ARGS --scene Play --seconds 33 --seed 1
  PREPARE ${CMAKE_CURRENT_SOURCE_DIR}/support/data/scenarios/road
  SCRIPT "${GARDEN_WALK_TO_SHOP}|8.3 tap ${GARDEN_SHOP_BUY_CARROT}|9.0 tap ${GARDEN_SHOP_BUY_RADISH}|${GARDEN_ROAD_TO_GARDEN}|${GARDEN_ROAD_PLANT}|${GARDEN_ROAD_WATER}|25.0 tap ${GARDEN_DIG_TOGGLE}|25.5 tap 900 425|26.0 tap ${GARDEN_DIG_TOGGLE}|${GARDEN_ROAD_HARVEST}|32.0 quit"
  HEARD Money@0 Money@8.3 Money@9.0 Click@16.5 Plant@16.8 Click@17.5 Plant@17.8 Watering@18.8-23.39 Dig@26.7
        Harvest@30.5)
