# The browser build's libraries, under the names the desktop build finds them by. They were built
# static for wasm by tools/web/setup.sh into ACORN_WEB_PREFIX and are linked by full path: a -l
# name would switch on one of emscripten's ports, which try to download.
set(ACORN_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Prefix of the wasm libraries (tools/web/setup.sh)")
set(_web_inc "${ACORN_WEB_PREFIX}/include")
set(_web_lib "${ACORN_WEB_PREFIX}/lib")
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer freetype vorbisfile vorbis ogg sqlite3)
  if(NOT EXISTS "${_web_lib}/lib${lib}.a")
    message(FATAL_ERROR "${_web_lib}/lib${lib}.a is missing: run 'make web', which builds it")
  endif()
endforeach()

function(_acorn_web_target name)
  add_library(${name} INTERFACE IMPORTED)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_web_inc}"
                                           INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

# Header-only ones (nlohmann, CLI11, tweeny) were copied into the prefix from Debian's packages.
_acorn_web_target(nlohmann_json::nlohmann_json)
_acorn_web_target(CLI11::CLI11)
_acorn_web_target(SQLite::SQLite3 "${_web_lib}/libsqlite3.a")
# No threads in the browser build: the save is made durable inline.
_acorn_web_target(Threads::Threads)
_acorn_web_target(PkgConfig::SDL2
  "${_web_lib}/libSDL2_mixer.a" "${_web_lib}/libvorbisfile.a" "${_web_lib}/libvorbis.a"
  "${_web_lib}/libogg.a" "${_web_lib}/libSDL2_ttf.a" "${_web_lib}/libfreetype.a"
  "${_web_lib}/libSDL2_image.a" "${_web_lib}/libSDL2.a")
set_property(TARGET PkgConfig::SDL2 APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${_web_inc}/SDL2")
# The font ships with the page instead of being looked up.
_acorn_web_target(PkgConfig::FONTCONFIG)

# Standard headers emscripten's libc++ 13 lacks, before its own.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/tools/web/include")
# Its coroutines are still std::experimental, which clang 14 takes with a warning.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Exceptions carry the game's errors; without this the first throw aborts.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# Components register themselves from static initialisers: their archives are linked whole,
# which CMake's emscripten platform does not know how to ask wasm-ld for.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE
    "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
