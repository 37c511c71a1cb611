# The page: acorn-clinic.js, .wasm and .data (the assets and the font) with index.html, the web
# app manifest, the icons and the service worker, all in ACORN_WEB_OUT.
set(ACORN_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page is built")
set(ACORN_WEB_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc:0" CACHE STRING
    "Font (FILE:FACE) subset into the page")
# Debian's python, which has fontTools (a pyenv or venv one may not).
find_program(ACORN_HOST_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
             REQUIRED)
set(_web_src "${CMAKE_SOURCE_DIR}/src/frontend/web")
set(_web_tools "${CMAKE_SOURCE_DIR}/tools/web")

# The font, cut to the characters of the game's texts.
set(_web_font "${CMAKE_BINARY_DIR}/web-font/game.ttf")
file(GLOB_RECURSE _web_texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.json
     ${CMAKE_SOURCE_DIR}/assets/*.txt ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
add_custom_command(
  OUTPUT "${_web_font}"
  COMMAND "${ACORN_HOST_PYTHON}" "${_web_tools}/subset-font.py" "${ACORN_WEB_FONT}" "${_web_font}"
          "${CMAKE_SOURCE_DIR}/assets" "${CMAKE_SOURCE_DIR}/src"
  DEPENDS ${_web_texts} "${_web_tools}/subset-font.py"
  COMMENT "Subsetting the font to the game's texts")
add_custom_target(web-font DEPENDS "${_web_font}")
add_dependencies(acorn-clinic web-font)

file(GLOB_RECURSE _web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
target_link_options(acorn-clinic PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  # SDL's audio resumes the browser's audio context on the first touch or key.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${_web_tools}/library-funcs.json"
  "SHELL:--pre-js ${_web_src}/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${_web_font}@/fonts/game.ttf")
set_target_properties(acorn-clinic PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY "${ACORN_WEB_OUT}"
  LINK_DEPENDS "${_web_src}/pre.js;${_web_font};${_web_assets}")

# The page around it; the service worker's list and version come from the files built.
add_custom_command(TARGET acorn-clinic POST_BUILD
  COMMAND "${ACORN_HOST_PYTHON}" "${_web_tools}/package.py" "${_web_src}"
          "${CMAKE_SOURCE_DIR}/assets/Icon/acorn-clinic.svg" "${ACORN_WEB_OUT}"
  COMMENT "Writing the page, the manifest and the service worker")

# The bare SDL2 page the game's size and start-up are measured against (make test-web).
add_executable(acorn-bare EXCLUDE_FROM_ALL tools/web/bare/bare.cpp)
target_compile_options(acorn-bare PRIVATE ${ACORN_WARNINGS})
target_link_libraries(acorn-bare PRIVATE PkgConfig::SDL2)
target_link_options(acorn-bare PRIVATE -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web)
set_target_properties(acorn-bare PROPERTIES OUTPUT_NAME bare
                                            RUNTIME_OUTPUT_DIRECTORY "${ACORN_WEB_OUT}-bare")
add_custom_command(TARGET acorn-bare POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/tools/web/bare/index.html"
          "${ACORN_WEB_OUT}-bare/index.html")
