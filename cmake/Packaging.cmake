# Installation in the standard places and the Debian packages made from it with CPack:
#   tickora          both editions, the voice packs, the guide, desktop entries, icons, AppStream metainfo and
#                    the starter js.ini; its library dependencies computed by dpkg-shlibdeps;
#   tickora-impress  the LibreOffice Impress link (a plugin): optional, suggested by tickora.
include(GNUInstallDirs)

install(TARGETS tickora tickora-lite RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT main)
if(TARGET tickora_impress)
    install(TARGETS tickora_impress LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/tickora COMPONENT impress)
endif()

set(_share ${CMAKE_INSTALL_DATADIR}/tickora)
install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/voice/ DESTINATION ${_share}/voice COMPONENT main
        PATTERN ".stamp" EXCLUDE)
install(FILES assets/starter/js.ini DESTINATION ${_share}/starter COMPONENT main)

set(_desktop ${PROJECT_SOURCE_DIR}/assets/desktop)

# The icon's bitmaps and the compressed changelog, made at build time.
find_program(TICKORA_RSVG rsvg-convert REQUIRED)
find_program(TICKORA_GZIP gzip REQUIRED)
set(TICKORA_ICON_SIZES 16 24 32 48 64 128 256)
set(TICKORA_ICON_DIR ${PROJECT_BINARY_DIR}/icons)
set(_package_data)
foreach(size IN LISTS TICKORA_ICON_SIZES)
    set(_png ${TICKORA_ICON_DIR}/${size}/tickora.png)
    add_custom_command(OUTPUT ${_png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${TICKORA_ICON_DIR}/${size}
        COMMAND ${TICKORA_RSVG} -w ${size} -h ${size} ${_desktop}/tickora.svg -o ${_png}
        DEPENDS ${_desktop}/tickora.svg VERBATIM)
    list(APPEND _package_data ${_png})
endforeach()
set(TICKORA_CHANGELOG_GZ ${PROJECT_BINARY_DIR}/debian/changelog.gz)
add_custom_command(OUTPUT ${TICKORA_CHANGELOG_GZ}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/debian
    COMMAND sh -c "${TICKORA_GZIP} -9n < '${PROJECT_SOURCE_DIR}/assets/debian/changelog' > '${TICKORA_CHANGELOG_GZ}'"
    DEPENDS ${PROJECT_SOURCE_DIR}/assets/debian/changelog VERBATIM)
list(APPEND _package_data ${TICKORA_CHANGELOG_GZ})
foreach(page tickora tickora-lite)
    set(_man ${PROJECT_BINARY_DIR}/man/${page}.1.gz)
    add_custom_command(OUTPUT ${_man}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
        COMMAND sh -c "${TICKORA_GZIP} -9n < '${PROJECT_SOURCE_DIR}/assets/debian/${page}.1' > '${_man}'"
        DEPENDS ${PROJECT_SOURCE_DIR}/assets/debian/${page}.1 VERBATIM)
    list(APPEND _package_data ${_man})
endforeach()
add_custom_target(package_data ALL DEPENDS ${_package_data})
# The starter js.ini beside the executables, where a build folder's program finds it.
configure_file(${PROJECT_SOURCE_DIR}/assets/starter/js.ini ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/starter/js.ini COPYONLY)
install(FILES ${_desktop}/app.tickora.Tickora.desktop ${_desktop}/app.tickora.TickoraLite.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT main)
install(FILES ${_desktop}/app.tickora.Tickora.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT main)
install(FILES ${_desktop}/tickora.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT main)
foreach(size IN LISTS TICKORA_ICON_SIZES)
    install(FILES ${TICKORA_ICON_DIR}/${size}/tickora.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT main)
endforeach()

# Debian's documentation folder: copyright (with the LCD font's licence) and changelog, per package.
set(_doc_main ${CMAKE_INSTALL_DATADIR}/doc/tickora)
set(_doc_impress ${CMAKE_INSTALL_DATADIR}/doc/tickora-impress)
install(FILES assets/debian/copyright DESTINATION ${_doc_main} COMPONENT main)
install(FILES ${TICKORA_CHANGELOG_GZ} DESTINATION ${_doc_main} COMPONENT main)
install(FILES assets/debian/copyright DESTINATION ${_doc_impress} COMPONENT impress)
install(FILES ${TICKORA_CHANGELOG_GZ} DESTINATION ${_doc_impress} COMPONENT impress)
# The office's UNO runtime lives only in its private program folder, so the plugin carries a RUNPATH to it.
install(FILES assets/debian/tickora-impress.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME tickora-impress COMPONENT impress)
# Manual pages.
foreach(page tickora tickora-lite)
    install(FILES ${PROJECT_BINARY_DIR}/man/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT main)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tickora)
set(CPACK_PACKAGE_VENDOR "The Tickora developers")
set(CPACK_PACKAGE_CONTACT "Tickora developers <maintainers@tickora.app>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# No package-wide summary: CPack would put it before every component's own first line.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL main)
if(TARGET tickora_impress)
    list(APPEND CPACK_COMPONENTS_ALL impress)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# dpkg's own default. Its window spans the voice packs, whose words share long stretches of sound that gzip's 32 KiB
# window never sees: the package is less than half its gzip size (9 MB rather than 20).
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://tickora.app/)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_MAIN_PACKAGE_NAME tickora)
set(CPACK_DEBIAN_MAIN_PACKAGE_SECTION utils)
# The General MIDI sound font plays .mid sound files; the link to LibreOffice is its own package.
# libfluidsynth3 is opened at run time (MIDI files), so dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_MAIN_PACKAGE_DEPENDS "libfluidsynth3, timgm6mb-soundfont | musescore-general-soundfont | fluid-soundfont-gm")
set(CPACK_DEBIAN_MAIN_PACKAGE_SUGGESTS tickora-impress)
# Qt's own texts (standard buttons, the shortcut field) in the interface language.
set(CPACK_DEBIAN_MAIN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_COMPONENT_MAIN_DESCRIPTION
    "large timer for meetings, debates, contests and talks\n\
Tickora shows one huge time display in a borderless window that counts\n\
up, counts down or shows the clock. A programme has up to nine stages with\n\
alarms, a final-seconds countdown and overtime actions; every phase has its\n\
own look and sound (a sound file or the spoken time). It takes global\n\
hotkeys, scrolls messages and logs what it did. Both the full and the lite\n\
edition are included.")

set(CPACK_DEBIAN_IMPRESS_PACKAGE_NAME tickora-impress)
set(CPACK_DEBIAN_IMPRESS_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_IMPRESS_PACKAGE_DEPENDS "tickora (= ${PROJECT_VERSION}), libreoffice-impress")
set(CPACK_COMPONENT_IMPRESS_DESCRIPTION
    "slide-show link for the Tickora timer\n\
Lets Tickora follow a LibreOffice Impress slide show: the timer starts\n\
when the show starts and stops when it ends, and a show can be ended\n\
after a set time.")
include(CPack)
