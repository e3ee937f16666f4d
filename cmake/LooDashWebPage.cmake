# The web edition: the game linked to game.js + game.wasm, with the assets packed into
# game.data, for the page tools/web/index.html (copied next to them).
set(LOODASH_FONT_DIR "/usr/share/fonts/truetype/dejavu")
add_executable(loodash app/web/WebMain.cpp)
target_link_libraries(loodash PRIVATE loodash_app loodash_game loodash_engine)
set_target_properties(loodash PROPERTIES OUTPUT_NAME game SUFFIX ".js"
                                         RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/dist")
target_link_options(loodash PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFETCH=1 -lidbfs.js
  "-sEXPORTED_FUNCTIONS=_main,_loodash_drive,_loodash_start_audio,_loodash_back"
  "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,IDBFS,callMain"
  -sINVOKE_RUN=0 -sENVIRONMENT=web
  # What SDL's audio calls from JavaScript (the browser's autoplay rule, its mixing callback).
  # (from a file: their names start with '$', which the shell would expand)
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/tools/web/library-functions.json"
  "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
  # The game's faces, from Debian's fonts-dejavu-core, at the paths the desktop reads them.
  "--preload-file=${LOODASH_FONT_DIR}/DejaVuSans.ttf@${LOODASH_FONT_DIR}/DejaVuSans.ttf"
  "--preload-file=${LOODASH_FONT_DIR}/DejaVuSans-Bold.ttf@${LOODASH_FONT_DIR}/DejaVuSans-Bold.ttf")
set_property(TARGET loodash APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/tools/web/index.html")
add_custom_command(TARGET loodash POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/tools/web/index.html"
          "${CMAKE_BINARY_DIR}/dist/index.html")
