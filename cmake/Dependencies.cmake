find_package(PkgConfig REQUIRED)

find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
# Web sockets: Boost's headers alone, and OpenSSL for their encryption.
find_package(Boost 1.74 REQUIRED)
find_package(OpenSSL REQUIRED)

pkg_check_modules(EngineLibraries REQUIRED IMPORTED_TARGET libenet libcurl libzip libsodium bullet)
pkg_check_modules(GameLibraries REQUIRED IMPORTED_TARGET libsodium libcrypto)
pkg_check_modules(TextLibraries REQUIRED IMPORTED_TARGET freetype2 harfbuzz)
pkg_check_modules(DeviceLibraries REQUIRED IMPORTED_TARGET sdl2 SDL2_image glesv2 openal)
# The desktop's keyring. Its flags (threads among them) stay inside the platform's own files.
pkg_check_modules(SecretLibraries REQUIRED IMPORTED_TARGET libsecret-1)
pkg_check_modules(HttpServer REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(DatabaseLibraries REQUIRED IMPORTED_TARGET sqlite3 libmariadb)

# These come without a usable package description.
target_link_libraries(PkgConfig::EngineLibraries INTERFACE box2d Recast Detour DetourCrowd DetourTileCache tinygltf)
# SOCI has no package description either; its headers ask for Boost's.
target_link_libraries(PkgConfig::DatabaseLibraries INTERFACE soci_core soci_sqlite3 soci_mysql)
