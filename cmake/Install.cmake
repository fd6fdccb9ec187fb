# What `cmake --install` puts under the prefix, and the Debian package CPack makes of it:
#   bin/horse-racing                       the program, which finds the rest from its own place
#                                          (games/ in the Debian package, as Debian's games have it)
#   share/horse-racing/{scenes,assets}     the game's files
#   share/applications/<id>.desktop        the desktop's menu entry
#   share/icons/hicolor/<n>x<n>/apps/<id>.png
#   share/metainfo/<id>.metainfo.xml       AppStream, for software centres
#   share/man/man6/horse-racing.6.gz       the manual page, made from --help
# <id> is the package identifier of scenes/build.json, which also names the progress folder.
include(GNUInstallDirs)

file(READ ${PROJECT_SOURCE_DIR}/scenes/build.json HR_BUILD_JSON)
string(JSON HR_PACKAGE_ID GET "${HR_BUILD_JSON}" packageId)
set(HR_SUMMARY "Race your own stable of horses against the field")
string(TIMESTAMP HR_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP HR_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(HR_PACKAGING_OUTPUT ${CMAKE_BINARY_DIR}/packaging)

configure_file(${PROJECT_SOURCE_DIR}/packaging/horse-racing.desktop.in
               ${HR_PACKAGING_OUTPUT}/${HR_PACKAGE_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/metainfo.xml.in
               ${HR_PACKAGING_OUTPUT}/${HR_PACKAGE_ID}.metainfo.xml @ONLY)

set(HR_MAN_PAGE ${HR_PACKAGING_OUTPUT}/horse-racing.6)
add_custom_command(OUTPUT ${HR_MAN_PAGE}.gz
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:horse-racing> -DOUTPUT=${HR_MAN_PAGE}
            -DSUMMARY=${HR_SUMMARY} -DPACKAGE_ID=${HR_PACKAGE_ID}
            -P ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
    COMMAND gzip -n -9 -f ${HR_MAN_PAGE}
    DEPENDS horse-racing ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
    COMMENT "Manual page from horse-racing --help"
    VERBATIM)
add_custom_target(man_page ALL DEPENDS ${HR_MAN_PAGE}.gz)

install(TARGETS horse-racing RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/scenes/ DESTINATION ${CMAKE_INSTALL_DATADIR}/horse-racing/scenes
        FILES_MATCHING PATTERN "*.json" PATTERN "CMakeFiles" EXCLUDE)
install(DIRECTORY ${HR_ASSET_OUTPUT}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/horse-racing/assets
        PATTERN "icons" EXCLUDE PATTERN "fonts" EXCLUDE)
# The interface font is Debian's fonts-dejavu-core (which the build needs too): linked, not
# copied; relatively where the prefix holds the font (the package's /usr), so that the link stays
# inside the package's tree.
foreach(font ${HR_FONT_FILES})
    install(CODE "
        set(fonts \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/horse-racing/assets/fonts\")
        set(target ${HR_DEJAVU_DIR}/${font})
        cmake_path(IS_PREFIX CMAKE_INSTALL_PREFIX \"\${target}\" NORMALIZE inside)
        if(inside)
            file(RELATIVE_PATH target \"\${fonts}\" \"\${target}\")
        endif()
        file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${fonts}\")
        file(CREATE_LINK \"\${target}\" \"\$ENV{DESTDIR}\${fonts}/${font}\" SYMBOLIC)
        message(STATUS \"Linking: \$ENV{DESTDIR}\${fonts}/${font} -> \${target}\")")
endforeach()
# The window's own icon stays with the assets; the desktop's are named after the package.
install(FILES ${HR_ASSET_OUTPUT}/icons/64.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/horse-racing/assets/icons)
foreach(size ${HR_ICON_SIZES})
    install(FILES ${HR_ASSET_OUTPUT}/icons/${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${HR_PACKAGE_ID}.png)
endforeach()
install(FILES ${HR_PACKAGING_OUTPUT}/${HR_PACKAGE_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${HR_PACKAGING_OUTPUT}/${HR_PACKAGE_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${HR_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# What Debian asks of every package: the copyright and a changelog, in the package's doc folder.
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${HR_PACKAGING_OUTPUT}/changelog @ONLY)
add_custom_command(OUTPUT ${HR_PACKAGING_OUTPUT}/changelog.gz
    COMMAND gzip -n -9 -k -f ${HR_PACKAGING_OUTPUT}/changelog
    DEPENDS ${HR_PACKAGING_OUTPUT}/changelog VERBATIM)
add_custom_target(changelog ALL DEPENDS ${HR_PACKAGING_OUTPUT}/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${HR_PACKAGING_OUTPUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/horse-racing)

# The Debian package (scripts/package.sh makes it from the release build).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME horse-racing)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tessaly Games")
set(CPACK_PACKAGE_CONTACT "Tessaly Games <games@tessaly.games>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D horse-racing game with a stable to build up")
set(CPACK_PACKAGE_DESCRIPTION "\
Own a stable of horses from a catalogue of eight, ride laps of a track\n\
against seven computer horses or train alone, jump the hurdles and manage\n\
your horse's stamina. Races earn gold and upgrade tokens to buy horses in\n\
the shop and upgrade them in the stables. Progress is saved in the\n\
player's data folder, which removing the package leaves alone.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tessaly.games/")
# dpkg-shlibdeps computes the libraries' packages from the program itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the computed ones: the font the assets link to, and the GL libraries SDL loads when the
# window opens (GLX through libGL on X11, EGL on Wayland and off screen), and libcurl, which the
# first download opens: the program links none of them, so dpkg-shlibdeps cannot see them.
# xdg-utils opens the store and share links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1, libcurl4")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
