# One static library per layer; sources are picked up by folder so that a new
# class is a new file pair and nothing else.
function(quenbo_glob out)
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS ${ARGN})
  set(${out} ${_files} PARENT_SCOPE)
endfunction()

# platform core: interfaces and the backend-free runtime
quenbo_glob(PLATFORM_SRC ${CMAKE_SOURCE_DIR}/src/platform/*.cpp)
list(FILTER PLATFORM_SRC EXCLUDE REGEX "/src/platform/backend/")
add_library(quenbo_platform STATIC ${PLATFORM_SRC})
target_include_directories(quenbo_platform PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(quenbo_platform PUBLIC
  QUENBO_VERSION="${PROJECT_VERSION}"
  QUENBO_DEV_BUILD_DEFAULT=$<BOOL:${QUENBO_DEV_BUILD}>
  QUENBO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
target_link_libraries(quenbo_platform PUBLIC nlohmann_json::nlohmann_json OpenSSL::Crypto
  CURL::libcurl SQLite::SQLite3 PkgConfig::PUGIXML PkgConfig::UNIBREAK)

# headless backend: virtual clock, in-process transport, recording fakes
quenbo_glob(HEADLESS_SRC ${CMAKE_SOURCE_DIR}/src/platform/backend/headless/*.cpp)
add_library(quenbo_headless STATIC ${HEADLESS_SRC})
target_link_libraries(quenbo_headless PUBLIC quenbo_platform)

# the game: the system's own classes, on platform interfaces only
quenbo_glob(GAME_SRC ${CMAKE_SOURCE_DIR}/src/game/*.cpp)
add_library(quenbo_game STATIC ${GAME_SRC})
target_include_directories(quenbo_game PUBLIC ${CMAKE_SOURCE_DIR}/src/game)
target_link_libraries(quenbo_game PUBLIC quenbo_platform)

# the local game server: shares only the envelope helpers of the platform
quenbo_glob(GAMESERVER_SRC ${CMAKE_SOURCE_DIR}/tools/gameserver/*.cpp)
list(FILTER GAMESERVER_SRC EXCLUDE REGEX "/tools/gameserver/main\\.cpp$")
add_library(quenbo_gameserver_lib STATIC ${GAMESERVER_SRC})
target_include_directories(quenbo_gameserver_lib PUBLIC ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(quenbo_gameserver_lib PUBLIC quenbo_platform Threads::Threads)
# Debian ships cpp-httplib compiled; its flags must match the library's build.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(quenbo_gameserver_lib PRIVATE PkgConfig::HTTPLIB)
if(EXISTS ${CMAKE_SOURCE_DIR}/tools/gameserver/main.cpp)
  add_executable(quenbo-gameserver ${CMAKE_SOURCE_DIR}/tools/gameserver/main.cpp)
  target_link_libraries(quenbo-gameserver PRIVATE quenbo_gameserver_lib)
endif()

# desktop backend and client
if(QUENBO_SDL)
  pkg_check_modules(SDL2 IMPORTED_TARGET sdl2 SDL2_ttf SDL2_mixer SDL2_image)
  quenbo_glob(SDL_SRC ${CMAKE_SOURCE_DIR}/src/platform/backend/sdl/*.cpp)
  if(SDL2_FOUND AND SDL_SRC)
    add_library(quenbo_sdl STATIC ${SDL_SRC})
    target_link_libraries(quenbo_sdl PUBLIC quenbo_platform PkgConfig::SDL2)
  endif()
  quenbo_glob(APP_SRC ${CMAKE_SOURCE_DIR}/src/app/*.cpp)
  if(TARGET quenbo_sdl AND APP_SRC)
    add_executable(quenbo ${APP_SRC})
    target_link_libraries(quenbo PRIVATE quenbo_game quenbo_sdl)
  endif()
endif()
# scripts/play reads this from the cache to know whether there is a window to build.
if(TARGET quenbo)
  set(QUENBO_DESKTOP_CLIENT ON CACHE INTERNAL "the desktop client quenbo is a target")
else()
  set(QUENBO_DESKTOP_CLIENT OFF CACHE INTERNAL "the desktop client quenbo is a target")
endif()

# the sound generator: the effects and music of resource/, made from recipes. Its arithmetic
# is heavy, so it is optimised in every build.
find_path(LAME_INCLUDE_DIR lame/lame.h)
find_library(LAME_LIBRARY mp3lame)
if(NOT LAME_INCLUDE_DIR OR NOT LAME_LIBRARY)
  message(FATAL_ERROR "libmp3lame not found: scripts/setup installs libmp3lame-dev")
endif()
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
quenbo_glob(SOUNDGEN_SRC ${CMAKE_SOURCE_DIR}/tools/soundgen/*.cpp)
list(FILTER SOUNDGEN_SRC EXCLUDE REGEX "/tools/soundgen/main\\.cpp$")
add_library(quenbo_soundgen STATIC ${SOUNDGEN_SRC})
target_include_directories(quenbo_soundgen PUBLIC ${CMAKE_SOURCE_DIR}/tools ${LAME_INCLUDE_DIR})
target_link_libraries(quenbo_soundgen PUBLIC ${LAME_LIBRARY} PkgConfig::VORBISENC)
target_compile_options(quenbo_soundgen PRIVATE -O2)
add_executable(quenbo-soundgen ${CMAKE_SOURCE_DIR}/tools/soundgen/main.cpp)
target_link_libraries(quenbo-soundgen PRIVATE quenbo_soundgen Threads::Threads)
target_compile_definitions(quenbo-soundgen PRIVATE QUENBO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
