# cmake --install BUILD [--prefix DIR] installs the game as a Linux desktop program:
#   bin/garden, bin/garden-save
#   lib/garden/garden-window.so                  the window module, which garden finds from its own folder
#   share/garden/content/                        the content, with the sounds the build made
#   share/applications/APP_ID.desktop            the desktop entry (APP_ID: project.json's "appId")
#   share/icons/hicolor/128x128/apps/APP_ID.png  its icon, drawn by the build
file(READ "${GARDEN_CONTENT_DIR}/project.json" garden_project)
string(JSON GARDEN_APP_ID GET "${garden_project}" appId)

install(TARGETS garden garden-save RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(GARDEN_WINDOW)
  install(TARGETS garden-window LIBRARY DESTINATION ${GARDEN_INSTALL_MODULE_DIR})
endif()
install(DIRECTORY "${GARDEN_CONTENT_DIR}/" "${GARDEN_GENERATED_DIR}/content/"
  DESTINATION ${GARDEN_INSTALL_CONTENT_DIR})
install(FILES "${GARDEN_GENERATED_DIR}/icon.png" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps
  RENAME ${GARDEN_APP_ID}.png)
# The entry's Exec names the installed program, whose place is known only when installing.
configure_file(${CMAKE_CURRENT_LIST_DIR}/InstallDesktopEntry.cmake.in ${CMAKE_BINARY_DIR}/InstallDesktopEntry.cmake
  @ONLY)
install(SCRIPT ${CMAKE_BINARY_DIR}/InstallDesktopEntry.cmake)
