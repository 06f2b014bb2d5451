# game/'s folders include only folders of lower floors, as docs/architecture.md draws them.
add_test(NAME layout.game_includes_keep_to_their_floors
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${CMAKE_CURRENT_SOURCE_DIR}/support/GameFloorsCheck.cmake)
