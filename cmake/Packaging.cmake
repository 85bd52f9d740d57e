# Installing like a desktop program (`make install`, prefix configurable with PREFIX or
# CMAKE_INSTALL_PREFIX) and the Debian package of `make package` (CPack). The application id
# names the desktop entry, the icon and the AppStream metainfo alike.
include(GNUInstallDirs)
# Installing and packaging build the installed programs only, not the tests and benchmarks.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(TIVRA_APP_ID org.tivra.Tivra)
# Whoever builds a package for others names themselves here.
set(TIVRA_PACKAGE_CONTACT "The Tivra developers <tivra@localhost>" CACHE STRING "Maintainer of the Debian package")

if(TIVRA_BUILD_GUI)
  install(TARGETS tivra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/${TIVRA_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/${TIVRA_APP_ID}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/${TIVRA_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
install(TARGETS tivra-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The interface texts are built into the programs; the tables go along for translators.
install(FILES ${PROJECT_SOURCE_DIR}/data/lang/hu.txt ${PROJECT_SOURCE_DIR}/data/lang/en.txt
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tivra/lang)
# man pages and the changelog are installed compressed, as Debian wants them.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(_doc ${CMAKE_BINARY_DIR}/doc)
set(_compressed)
foreach(_page tivra-cli.1 tivra.1)
  add_custom_command(OUTPUT ${_doc}/${_page}.gz
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${_doc}
                     COMMAND ${GZIP_PROGRAM} -9n -c ${PROJECT_SOURCE_DIR}/data/man/${_page} > ${_doc}/${_page}.gz
                     DEPENDS ${PROJECT_SOURCE_DIR}/data/man/${_page} VERBATIM)
  list(APPEND _compressed ${_doc}/${_page}.gz)
endforeach()
string(TIMESTAMP _today "%a, %d %b %Y 00:00:00 +0000" UTC)
file(WRITE ${_doc}/changelog "tivra (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
     "  * Release ${PROJECT_VERSION}.\n\n -- ${TIVRA_PACKAGE_CONTACT}  ${_today}\n")
add_custom_command(OUTPUT ${_doc}/changelog.gz
                   COMMAND ${GZIP_PROGRAM} -9n -c ${_doc}/changelog > ${_doc}/changelog.gz
                   DEPENDS ${_doc}/changelog VERBATIM)
add_custom_target(tivra_man ALL DEPENDS ${_compressed} ${_doc}/changelog.gz)
install(FILES ${_doc}/tivra-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(TIVRA_BUILD_GUI)
  install(FILES ${_doc}/tivra.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(FILES ${_doc}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tivra)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tivra)
set(CPACK_PACKAGE_VENDOR "The Tivra developers")
set(CPACK_PACKAGE_CONTACT "${TIVRA_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "subtitle editor with a built-in video player")
set(CPACK_PACKAGE_DESCRIPTION
    "Tivra opens SubRip, MicroDVD, SubStation Alpha, WebVTT and timed transcript
files, edits their cues in a grid, times them against a video that plays in
the same window, checks them for overlapping, too short, too fast and too long
cues and exports them into many subtitle formats. tivra-cli reads, checks and
converts subtitle files from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from dpkg-shlibdeps; what they open or run at run time is
# named here: the video output of mpv, the video library itself (opened when the first video
# plays, so dpkg-shlibdeps cannot see it), the media-information library, and the Matroska tools
# that the extraction calls (suggested: the editor works without them).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libmpv2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libmediainfo0v5")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "mkvtoolnix")
include(CPack)
