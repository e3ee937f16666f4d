# The Debian libraries the engine builds on, found once for the main build and the fuzzing
# build. LOODASH_DEPENDENCIES lists what every part links; the http client and the cipher
# are linked only by the libraries whose code uses them (LOODASH_HTTP_DEPENDENCIES: the
# remote configuration and the audio downloads; LOODASH_CIPHER_DEPENDENCIES: EncryptString).
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
find_package(nlohmann_json REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(PNG REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

set(LOODASH_DEPENDENCIES
    SDL2::SDL2 PkgConfig::SDL2_TTF PkgConfig::SDL2_MIXER box2d::box2d
    nlohmann_json::nlohmann_json SQLite::SQLite3 PNG::PNG Threads::Threads)
set(LOODASH_HTTP_DEPENDENCIES PkgConfig::HTTPLIB)
set(LOODASH_CIPHER_DEPENDENCIES OpenSSL::Crypto)
