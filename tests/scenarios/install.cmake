# `cmake --install` into a fresh prefix, moved elsewhere afterwards: the layout a Linux desktop expects, and
# the installed game running headless on the content beside it (see support/InstallCheck.cmake).
file(READ "${GARDEN_CONTENT_DIR}/project.json" install_project)
string(JSON install_app_id GET "${install_project}" appId)
# The installed copy of a cross build's program runs under its emulator.
string(REPLACE ";" "|" install_emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
add_test(NAME install.installed_game_runs_from_its_prefix
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/install-check
    -DAPP_ID=${install_app_id} -DWINDOW=${GARDEN_WINDOW} "-DEMULATOR=${install_emulator}"
    -P ${CMAKE_CURRENT_SOURCE_DIR}/support/InstallCheck.cmake)
set_tests_properties(install.installed_game_runs_from_its_prefix PROPERTIES TIMEOUT 180)
