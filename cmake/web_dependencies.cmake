# Libraries of the browser build (emcmake): web/deps.sh builds them from Debian's
# source packages into GRINWELL_WEB_PREFIX. They are linked by file: a -l name of
# an SDL library would switch on emscripten's own download of it. The targets
# carry the names the native build gets from pkg-config, so nothing else changes.
set(GRINWELL_WEB_PREFIX "" CACHE PATH "Prefix holding the libraries web/deps.sh built")
if(NOT IS_DIRECTORY "${GRINWELL_WEB_PREFIX}/lib")
  message(FATAL_ERROR "GRINWELL_WEB_PREFIX (${GRINWELL_WEB_PREFIX}) holds no libraries: run web/deps.sh")
endif()

function(grinwell_web_library target)
  cmake_parse_arguments(ARG "" "" "FILES;INCLUDES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(file ${ARG_FILES})
    if(NOT EXISTS ${GRINWELL_WEB_PREFIX}/lib/${file})
      message(FATAL_ERROR "${GRINWELL_WEB_PREFIX}/lib/${file} is missing: run web/deps.sh")
    endif()
    list(APPEND files ${GRINWELL_WEB_PREFIX}/lib/${file})
  endforeach()
  set(includes)
  foreach(dir ${ARG_INCLUDES})
    list(APPEND includes ${GRINWELL_WEB_PREFIX}/${dir})
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${files}"
                                             INTERFACE_INCLUDE_DIRECTORIES "${includes}")
endfunction()

grinwell_web_library(ZLIB::ZLIB FILES libz.a INCLUDES include)
grinwell_web_library(PkgConfig::PNG FILES libpng16.a INCLUDES include)
grinwell_web_library(PkgConfig::SDL2 FILES libSDL2.a INCLUDES include include/SDL2)
grinwell_web_library(PkgConfig::SDL2_IMAGE FILES libSDL2_image.a INCLUDES include/SDL2)
grinwell_web_library(PkgConfig::SDL2_TTF FILES libSDL2_ttf.a libfreetype.a INCLUDES include/SDL2)
grinwell_web_library(PkgConfig::SDL2_MIXER FILES libSDL2_mixer.a INCLUDES include/SDL2)
grinwell_web_library(PkgConfig::FFMPEG FILES libavformat.a libavcodec.a libswresample.a libavutil.a
                     INCLUDES include)
grinwell_web_library(PkgConfig::PLIST FILES libplist-2.0.a INCLUDES include)

# Header-only libraries come from the Debian packages the native build uses, each
# through a folder of its own: /usr/include as a whole would shadow emscripten's libc.
set(headers ${PROJECT_BINARY_DIR}/web-headers)
foreach(entry "nlohmann_json::nlohmann_json|nlohmann" "CLI11::CLI11|CLI")
  string(REPLACE "|" ";" entry ${entry})
  list(GET entry 0 target)
  list(GET entry 1 dir)
  if(NOT IS_DIRECTORY /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: scripts/install-deps.sh installs it")
  endif()
  file(MAKE_DIRECTORY ${headers}/${dir})
  file(CREATE_LINK /usr/include/${dir} ${headers}/${dir}/${dir} SYMBOLIC)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${headers}/${dir})
endforeach()
