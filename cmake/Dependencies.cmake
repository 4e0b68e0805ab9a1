# Third-party libraries, all from Debian 12 packages (see README for the install line).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(Bullet REQUIRED)
find_package(glm CONFIG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
# The game loads FFmpeg on first use (engine/media/Ffmpeg), so it takes FFmpeg's headers only;
# a tool that encodes links PkgConfig::FFMPEG itself.
add_library(hauler_ffmpeg_headers INTERFACE)
target_include_directories(hauler_ffmpeg_headers SYSTEM INTERFACE ${FFMPEG_INCLUDE_DIRS})
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

add_library(hauler_thirdparty INTERFACE)
target_link_libraries(hauler_thirdparty INTERFACE
  SQLite::SQLite3 CURL::libcurl nlohmann_json::nlohmann_json
  SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer
  PkgConfig::EPOXY PkgConfig::STB hauler_ffmpeg_headers glm::glm ${CMAKE_DL_LIBS} Threads::Threads ${BULLET_LIBRARIES})
target_include_directories(hauler_thirdparty SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_compile_definitions(hauler_thirdparty INTERFACE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)
