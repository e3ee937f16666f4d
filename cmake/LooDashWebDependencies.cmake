# The web build's libraries: emscripten builds of the same Debian sources as the desktop's,
# in the folder tools/web/deps.sh made (LOODASH_WEB_PREFIX). Link order: users first.
if(NOT LOODASH_WEB_PREFIX OR NOT EXISTS "${LOODASH_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "LOODASH_WEB_PREFIX must name a finished tools/web/deps.sh folder "
                      "(build through tools/web/build.sh)")
endif()
# nlohmann-json is headers only: Debian's package, seen through a folder of its own so the
# rest of /usr/include stays out of the web build.
set(LOODASH_JSON_HEADERS "/usr/include/nlohmann" CACHE PATH "Debian's nlohmann-json headers")
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/web-include")
file(CREATE_LINK "${LOODASH_JSON_HEADERS}" "${CMAKE_BINARY_DIR}/web-include/nlohmann" SYMBOLIC)
add_library(loodash_web_libraries INTERFACE)
target_include_directories(loodash_web_libraries SYSTEM INTERFACE
                           "${LOODASH_WEB_PREFIX}/include" "${LOODASH_WEB_PREFIX}/include/SDL2"
                           "${CMAKE_BINARY_DIR}/web-include"
                           "${CMAKE_SOURCE_DIR}/tools/web/compat")
foreach(library SDL2_ttf freetype SDL2_mixer SDL2 box2d sqlite3 nettle png16 z)
  target_link_libraries(loodash_web_libraries INTERFACE "${LOODASH_WEB_PREFIX}/lib/lib${library}.a")
endforeach()
# Exceptions are part of the game's error handling (bad driver commands, bad assets).
# The compiler warns that it takes the experimental coroutine types (see tools/web/compat).
target_compile_options(loodash_web_libraries INTERFACE -sDISABLE_EXCEPTION_CATCHING=0
                       -Wno-deprecated-experimental-coroutine)
target_link_options(loodash_web_libraries INTERFACE -sDISABLE_EXCEPTION_CATCHING=0)
set(LOODASH_DEPENDENCIES loodash_web_libraries)
