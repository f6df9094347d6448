# The game as a web page (tools/web.sh): site/ gets index.html, garubondo.js, garubondo.wasm
# and garubondo.data, the assets folder packed as the root of the page's file system, where
# program_folder() (src/platform/web.cpp) points.
set(GARUBONDO_SITE ${CMAKE_BINARY_DIR}/site)
add_executable(garubondo src/app/web_main.cpp src/app/command_line.cpp)
target_link_libraries(garubondo PRIVATE garubondo_sdl)
target_compile_definitions(garubondo PRIVATE GARUBONDO_VERSION="${PROJECT_VERSION}")
set_target_properties(garubondo PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${GARUBONDO_SITE})
target_link_options(garubondo PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  # SDL's audio calls these from its JavaScript; the first resumes the browser's audio context
  # at the first key or click, as browsers start sound only after a gesture. (Read from a file:
  # a $ would not pass through the build's shell.)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl_library_functions.txt
  "--preload-file=${CMAKE_SOURCE_DIR}/assets@/")
# A changed picture or sound packs the data again.
file(GLOB_RECURSE GARUBONDO_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET garubondo APPEND PROPERTY LINK_DEPENDS ${GARUBONDO_ASSET_FILES})
add_custom_command(TARGET garubondo POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${GARUBONDO_SITE}/
  COMMENT "Placing the page beside the game")
