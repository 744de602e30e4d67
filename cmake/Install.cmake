# What `cmake --install` and the Debian package put where (see docs/packaging.md). The game
# finds its assets relative to its binary (cmake/Layout.cmake), so every prefix works.

# Content, and the fonts through the same folder: the package links Debian's DejaVu files
# (a dependency) rather than carrying copies of them.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${SV_INSTALL_ASSETSDIR} COMPONENT game)
# Under a prefix named usr (the package's) the links are relative, as Debian wants them; under
# any other prefix they name the system's files outright.
set(SV_SYSTEM_FONTS /usr/share/fonts/truetype/dejavu)
file(RELATIVE_PATH SV_FONTS_REL "/usr/${SV_INSTALL_ASSETSDIR}/fonts" "${SV_SYSTEM_FONTS}")
install(CODE "
  set(fonts \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${SV_INSTALL_ASSETSDIR}/fonts\")
  set(system \"${SV_SYSTEM_FONTS}\")
  if(CMAKE_INSTALL_PREFIX MATCHES \"/usr$\")
    set(system \"${SV_FONTS_REL}\")
  endif()
  file(MAKE_DIRECTORY \"\${fonts}\")
  foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
    file(CREATE_LINK \"\${system}/\${font}\" \"\${fonts}/\${font}\" SYMBOLIC)
  endforeach()
" COMPONENT game)

# What Debian wants of every package: its copyright and a changelog, compressed.
execute_process(COMMAND date -R -u -d "${SV_RELEASE_DATE}" OUTPUT_VARIABLE SV_RELEASE_DATE_RFC2822
                OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${PROJECT_SOURCE_DIR}/dist/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/changelog.gz
                   COMMAND gzip -9 -n -c ${PROJECT_BINARY_DIR}/changelog > ${PROJECT_BINARY_DIR}/changelog.gz
                   DEPENDS ${PROJECT_BINARY_DIR}/changelog VERBATIM)
add_custom_target(changelog_gz ALL DEPENDS ${PROJECT_BINARY_DIR}/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/dist/copyright ${PROJECT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT game)

# The desktop's view of the game: menu entry, AppStream record, manual page.
set(SV_APP_ID org.example.starvane)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${SV_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT desktop)
configure_file(${PROJECT_SOURCE_DIR}/dist/${SV_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/${SV_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${SV_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT desktop)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/starvane.6.gz
                   COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/dist/starvane.6 > ${PROJECT_BINARY_DIR}/starvane.6.gz
                   DEPENDS ${PROJECT_SOURCE_DIR}/dist/starvane.6 VERBATIM)
add_custom_target(manpage ALL DEPENDS ${PROJECT_BINARY_DIR}/starvane.6.gz)
install(FILES ${PROJECT_BINARY_DIR}/starvane.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT desktop)

# Icons at the sizes desktops look for, rendered by the installed-to-be binary from the
# game's own models (needs OpenGL; the offscreen driver with Mesa's software renderer does).
set(SV_ICON_SIZES 16 24 32 48 64 128 256 512)
install(CODE "
  foreach(size ${SV_ICON_SIZES})
    set(dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/icons/hicolor/\${size}x\${size}/apps\")
    file(MAKE_DIRECTORY \"\${dir}\")
    execute_process(COMMAND \"$<TARGET_FILE:starvane>\" --render-icon \${size} \"\${dir}/starvane.png\"
                    RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR \"Rendering the \${size} px icon failed (\${rc})\")
    endif()
  endforeach()
" COMPONENT desktop)

# The Debian package (scripts/package builds it). Library dependencies are read off the
# binary by dpkg-shlibdeps; the ones it cannot see are named: the GL and EGL loaders that
# libepoxy opens at run time, and the fonts the assets folder links to.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME starvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Starvane developers")
set(CPACK_PACKAGE_CONTACT "Starvane developers <dev@starvane.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "low-poly planet exploration, mining and building game")
set(CPACK_PACKAGE_DESCRIPTION
    "A single-player low-poly 3D game for touch screens and desktops. An astronaut\n"
    "walks over small procedurally generated planets, mines ore, crafts parts,\n"
    "places drills, solar panels and batteries joined by electric wires, fends off\n"
    "a worm and a lightning sphere, refuels a ship and flies on to the next planet,\n"
    "guided by quests.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://starvane.example.org)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-wqy-microhei")
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR}/package)
include(CPack)

if(SV_BUILD_TESTS)
  add_test(NAME package.install_layout
           COMMAND sh ${PROJECT_SOURCE_DIR}/tests/e2e/install_layout.sh ${PROJECT_BINARY_DIR}
                   ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION})
endif()
