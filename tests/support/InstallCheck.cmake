# Installs the build into WORK_DIR/prefix, moves the prefix to WORK_DIR/moved (an installed game finds its files
# from its own place, not from where it was installed to), checks the layout and runs the installed game.
#   -DBUILD_DIR=dir -DWORK_DIR=dir (emptied first) -DAPP_ID=id -DWINDOW=ON|OFF
#   -DEMULATOR="program|args" (optional): a cross build's emulator, | between its words
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${WORK_DIR}/prefix"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${out}")
endif()
file(RENAME "${WORK_DIR}/prefix" "${WORK_DIR}/moved")
set(root "${WORK_DIR}/moved")

set(expected bin/garden bin/garden-save share/garden/content/project.json share/garden/content/Audio/Click.wav
  share/applications/${APP_ID}.desktop share/icons/hicolor/128x128/apps/${APP_ID}.png)
if(WINDOW)
  list(APPEND expected lib/garden/garden-window.so)
endif()
foreach(f ${expected})
  if(NOT EXISTS "${root}/${f}")
    message(FATAL_ERROR "${f} was not installed")
  endif()
endforeach()
# The entry starts the installed program and shows the installed icon.
file(READ "${root}/share/applications/${APP_ID}.desktop" entry)
foreach(re "^\\[Desktop Entry\\]\n" "\nType=Application\n" "\nExec=${WORK_DIR}/prefix/bin/garden\n" "\nIcon=${APP_ID}\n")
  if(NOT entry MATCHES "${re}")
    message(FATAL_ERROR "the desktop entry does not match ${re}:\n${entry}")
  endif()
endforeach()
file(READ "${root}/share/icons/hicolor/128x128/apps/${APP_ID}.png" header LIMIT 24 HEX)
if(NOT header MATCHES "^89504e470d0a1a0a0000000d494844520000008000000080$")
  message(FATAL_ERROR "the icon is not a 128 x 128 PNG: ${header}")
endif()

# The installed content gets an app id of its own, so the data directory the game makes shows which content
# it read; the source tree's would make another.
file(READ "${root}/share/garden/content/project.json" project)
string(JSON project SET "${project}" appId "\"${APP_ID}.installed\"")
file(WRITE "${root}/share/garden/content/project.json" "${project}")
string(REPLACE "|" ";" emulator "${EMULATOR}")
set(ENV{XDG_DATA_HOME} "${WORK_DIR}/data")
set(args --scene Play --frames 10)
if(WINDOW)
  # With a video driver that can open no window, the window module is still loaded from its installed place.
  set(ENV{SDL_VIDEODRIVER} dummy)
  set(ENV{SDL_AUDIODRIVER} dummy)
else()
  list(APPEND args --headless)
endif()
execute_process(COMMAND ${emulator} "${root}/bin/garden" ${args}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game exited with ${rc}")
endif()
if(out MATCHES "ERROR: ")
  message(FATAL_ERROR "the installed game logged an error")
endif()
if(WINDOW AND (NOT out MATCHES "running headless" OR out MATCHES "window: cannot load"))
  message(FATAL_ERROR "the installed game did not load its window module")
endif()
if(NOT IS_DIRECTORY "${WORK_DIR}/data/${APP_ID}.installed")
  message(FATAL_ERROR "the installed game did not read the installed content")
endif()
