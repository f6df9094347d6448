# The game as a web page (tools/web.sh): site/ gets the page (index.html, page.css and the
# scripts of web/, the touch controls' pictures, the title's posters and the icons, the manifest
# and the service worker), garubondo.js, garubondo.wasm and the assets in packs
# (web/pack_assets.py), which web/loader.js writes at the root of the page's file system, where
# program_folder() (src/platform/web.cpp) points.
set(GARUBONDO_SITE ${CMAKE_BINARY_DIR}/site)
add_executable(garubondo src/app/web_main.cpp src/app/command_line.cpp src/app/kept_play.cpp)
target_link_libraries(garubondo PRIVATE garubondo_replay garubondo_screens garubondo_narration)
target_compile_definitions(garubondo PRIVATE GARUBONDO_VERSION="${PROJECT_VERSION}")
set_target_properties(garubondo PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${GARUBONDO_SITE})
target_link_options(garubondo PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  # SDL's audio calls these from its JavaScript; the first resumes the browser's audio context
  # at the first key or click, as browsers start sound only after a gesture. (Read from a file:
  # a $ would not pass through the build's shell.)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl_library_functions.txt
  # The page writes the packs' files as they arrive (web/loader.js).
  -sFORCE_FILESYSTEM=1 -sEXPORTED_RUNTIME_METHODS=FS
  # The player's games folder, kept in the browser's IndexedDB (web/games.js).
  -lidbfs.js
  # The small allocator: the game allocates little once it plays, and the page's first download
  # is the smaller for it.
  -sMALLOC=emmalloc
  # The last optimisation of the linked wasm for size (after the build type's -O3): 3 % fewer
  # bytes, and the frames keep their pace.
  -Oz)
# A changed picture or sound packs the assets again.
file(GLOB_RECURSE GARUBONDO_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET garubondo APPEND PROPERTY LINK_DEPENDS ${GARUBONDO_ASSET_FILES})
# The page's pictures and its stamp need Debian's python3 with python3-pil (tools/web.sh).
find_program(GARUBONDO_PAGE_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
# The scripts and the style sheet go out minified: a third fewer bytes before the title on a
# phone, where the comments are of no use.
find_program(GARUBONDO_MINIFIER esbuild REQUIRED)
set(GARUBONDO_PAGE_SOURCES index.html page.css storage.js page.js settings.js language.js narration.js
    games.js loader.js offline.js manifest.webmanifest)
set(GARUBONDO_MINIFIED page.css storage.js page.js settings.js language.js narration.js games.js
    loader.js offline.js garubondo.js)
list(TRANSFORM GARUBONDO_PAGE_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/web/)
list(TRANSFORM GARUBONDO_MINIFIED PREPEND ${GARUBONDO_SITE}/)
add_custom_command(TARGET garubondo POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${GARUBONDO_PAGE_SOURCES} ${GARUBONDO_SITE}/
  COMMAND ${GARUBONDO_MINIFIER} --minify --log-level=warning --allow-overwrite
          --outdir=${GARUBONDO_SITE} ${GARUBONDO_MINIFIED}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/web/touch ${GARUBONDO_SITE}/touch
  COMMAND ${GARUBONDO_PAGE_PYTHON} ${CMAKE_SOURCE_DIR}/web/make_page_pictures.py ${CMAKE_SOURCE_DIR}
          ${GARUBONDO_SITE}
  COMMAND ${GARUBONDO_PAGE_PYTHON} ${CMAKE_SOURCE_DIR}/web/pack_assets.py ${CMAKE_SOURCE_DIR}/assets
          ${GARUBONDO_SITE} ${CMAKE_BINARY_DIR}/packs.json
  COMMAND ${GARUBONDO_PAGE_PYTHON} ${CMAKE_SOURCE_DIR}/web/stamp_words.py ${CMAKE_SOURCE_DIR}
          ${GARUBONDO_SITE}
  # Last: the stamp hashes every file of the site.
  COMMAND ${GARUBONDO_PAGE_PYTHON} ${CMAKE_SOURCE_DIR}/web/stamp_site.py ${GARUBONDO_SITE}
          ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_BINARY_DIR}/packs.json
  COMMENT "Placing the page beside the game")
# A changed page is placed again.
file(GLOB GARUBONDO_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html
     ${CMAKE_SOURCE_DIR}/web/*.css ${CMAKE_SOURCE_DIR}/web/*.js ${CMAKE_SOURCE_DIR}/web/*.py
     ${CMAKE_SOURCE_DIR}/web/*.webmanifest ${CMAKE_SOURCE_DIR}/web/touch/*
     ${CMAKE_SOURCE_DIR}/packaging/icons/hicolor/64x64/apps/garubondo.png)
set_property(TARGET garubondo APPEND PROPERTY LINK_DEPENDS ${GARUBONDO_PAGE_FILES})
