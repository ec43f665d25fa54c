# The game's own code: everything under game/, one folder per subsystem.
file(GLOB_RECURSE TW_GAME_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/*.cpp)
add_library(game STATIC ${TW_GAME_SOURCES})
target_include_directories(game PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(game PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,engine>")
