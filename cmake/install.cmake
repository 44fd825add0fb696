# What `cmake --install` puts where (GNUInstallDirs; the data folder from cmake/install_dirs.cmake), and the
# Debian package CPack makes of it. Only the game and its data are installed: no tests, benchmarks or tools.
set(GRINWELL_APP_ID com.orvane.grinwell)
# How the menu entry starts the game: by name on PATH, or by its full path where the binary goes elsewhere
# (a package puts it in /usr/games).
set(GRINWELL_DESKTOP_EXEC grinwell CACHE STRING "Exec line of the installed .desktop file")
set(GRINWELL_MAINTAINER "Grinwell developers <grinwell@orvane.com>" CACHE STRING
    "Maintainer named in the Debian package and its changelog")
set(dist_out ${PROJECT_BINARY_DIR}/dist)

# Files the build fills in with the version and the install's folders.
configure_file(${PROJECT_SOURCE_DIR}/dist/${GRINWELL_APP_ID}.desktop.in ${dist_out}/${GRINWELL_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/${GRINWELL_APP_ID}.metainfo.xml.in
               ${dist_out}/${GRINWELL_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/grinwell.6.in ${dist_out}/grinwell.6 @ONLY)
# The changelog's entry carries the release's date, so two builds give the same package.
execute_process(COMMAND date -u -R -d "${GRINWELL_RELEASE_DATE}" OUTPUT_VARIABLE GRINWELL_CHANGELOG_DATE
                OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${PROJECT_SOURCE_DIR}/dist/changelog.Debian.in ${dist_out}/changelog.Debian @ONLY)
# The pack carries a copy of DejaVu Sans: its licence goes with the game.
set(font_copyright_file /usr/share/doc/fonts-dejavu-core/copyright)
set(GRINWELL_FONT_COPYRIGHT " See the fonts-dejavu-core package.")
if(EXISTS ${font_copyright_file})
  file(STRINGS ${font_copyright_file} font_lines)
  set(GRINWELL_FONT_COPYRIGHT "")
  foreach(line IN LISTS font_lines)
    string(STRIP "${line}" stripped)
    if(stripped STREQUAL "")
      string(APPEND GRINWELL_FONT_COPYRIGHT " .\n")
    else()
      string(APPEND GRINWELL_FONT_COPYRIGHT " ${line}\n")
    endif()
  endforeach()
  string(STRIP "${GRINWELL_FONT_COPYRIGHT}" GRINWELL_FONT_COPYRIGHT)
  set(GRINWELL_FONT_COPYRIGHT " ${GRINWELL_FONT_COPYRIGHT}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/dist/copyright.in ${dist_out}/copyright @ONLY)

# Manual pages and the changelog go compressed, without time stamps (gzip -n), as Debian wants them.
set(man_page ${dist_out}/man/grinwell.6.gz)
set(changelog ${dist_out}/doc/changelog.Debian.gz)
add_custom_command(OUTPUT ${man_page} ${changelog}
  COMMAND ${CMAKE_COMMAND} -E copy ${dist_out}/grinwell.6 ${dist_out}/man/grinwell.6
  COMMAND gzip -9nf ${dist_out}/man/grinwell.6
  COMMAND ${CMAKE_COMMAND} -E copy ${dist_out}/changelog.Debian ${dist_out}/doc/changelog.Debian
  COMMAND gzip -9nf ${dist_out}/doc/changelog.Debian
  DEPENDS ${dist_out}/grinwell.6 ${dist_out}/changelog.Debian
  VERBATIM)
add_custom_target(grinwell_dist_files ALL DEPENDS ${man_page} ${changelog})

install(TARGETS grinwell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${GRINWELL_RUNTIME_DIR}/assets/ DESTINATION ${GRINWELL_INSTALL_DATADIR}/assets
        PATTERN "*.part" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/parents/index.html DESTINATION ${GRINWELL_INSTALL_DATADIR}/parents)
install(DIRECTORY ${GRINWELL_RUNTIME_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        PATTERN "*.part" EXCLUDE)
# The window's own icon, where the game finds it in the build tree too (icons/ beside the pack).
install(FILES ${GRINWELL_RUNTIME_DIR}/icons/hicolor/128x128/apps/grinwell.png
        DESTINATION ${GRINWELL_INSTALL_DATADIR}/icons/hicolor/128x128/apps)
install(FILES ${dist_out}/${GRINWELL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${dist_out}/${GRINWELL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${dist_out}/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: `cpack -G DEB` in a release build folder (scripts/package.sh).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME grinwell)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${GRINWELL_MAINTAINER}")
set(CPACK_PACKAGE_VENDOR "Orvane")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dental-treatment game for children")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)  # the first packaging of this version
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debian files games under games only with their binaries in /usr/games (scripts/package.sh lays it out so).
if(CMAKE_INSTALL_BINDIR STREQUAL "games")
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
else()
  set(CPACK_DEBIAN_PACKAGE_SECTION misc)
endif()
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The summary is the synopsis line; this is the text under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Pick one of four cartoon patients and treat them through five rooms by\n\
dragging the dentist's tools, then draw a picture of them in a drawing\n\
studio. No network connection, no advertising, no purchases.")
# The libraries the binary links come from dpkg-shlibdeps; SDL opens the GL ES driver itself, and the
# engine opens FFmpeg's libraries (of the majors it was built against) at the first sound.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(grinwell_ffmpeg_packages "")
foreach(lib avformat avcodec avutil swresample)
  string(REGEX MATCH "^[0-9]+" major "${FFMPEG_lib${lib}_VERSION}")
  string(APPEND grinwell_ffmpeg_packages ", lib${lib}${major}")
endforeach()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgles2, libegl1, libgl1-mesa-dri${grinwell_ffmpeg_packages}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
