# The Debian package: `cpack -G DEB` in the build folder, after building, makes
# scriva_<version>_<architecture>.deb of what `cmake --install` puts under /usr,
# plus the files Debian asks of every package.

set(SCRIVA_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package)
set(SCRIVA_METAINFO ${CMAKE_CURRENT_SOURCE_DIR}/data/app.scriva.Scriva.metainfo.xml)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SCRIVA_METAINFO})

# The releases, newest first, as the AppStream metadata lists them: the manual
# page's date and the changelog come from there.
file(READ ${SCRIVA_METAINFO} scriva_metainfo)
# Semicolons would split the list of releases: kept under another name until the end.
string(REPLACE ";" "%SEMICOLON%" scriva_metainfo "${scriva_metainfo}")
string(REGEX MATCHALL "<release version=\"[^\"]+\" date=\"[^\"]+\">[ \n]*<description>[ \n]*<p>[^<]+</p>"
       scriva_releases "${scriva_metainfo}")
if(NOT scriva_releases MATCHES "^<release version=\"${PROJECT_VERSION}\" date=\"([0-9-]+)\"")
    message(FATAL_ERROR "${SCRIVA_METAINFO}: the first release is not ${PROJECT_VERSION}, with a date and a description")
endif()
set(SCRIVA_RELEASE_DATE ${CMAKE_MATCH_1})

# Debian's changelog, one entry per release, its text wrapped within 80 columns.
set(scriva_changelog "")
foreach(release IN LISTS scriva_releases)
    string(REGEX MATCH "version=\"([^\"]+)\" date=\"([^\"]+)\".*<p>([^<]+)</p>" _ "${release}")
    set(version ${CMAKE_MATCH_1})
    set(date ${CMAKE_MATCH_2})
    string(REGEX REPLACE "[ \n]+" " " text "${CMAKE_MATCH_3}")
    string(STRIP "${text}" text)
    string(REPLACE "%SEMICOLON%" ";" text "${text}")
    foreach(entity IN ITEMS "&lt;=<" "&gt;=>" "&quot;=\"" "&apos;='" "&amp;=&")
        string(REGEX MATCH "^([^=]+)=(.*)$" _ "${entity}")
        string(REPLACE "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}" text "${text}")
    endforeach()
    string(REPLACE ";" "%SEMICOLON%" text "${text}")
    execute_process(COMMAND date -u -R -d "${date} 12:00" OUTPUT_VARIABLE stamp
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(wrapped "  *")
    set(column 3)
    string(REPLACE " " ";" words "${text}")
    foreach(word IN LISTS words)
        string(REPLACE "%SEMICOLON%" ";" word "${word}")
        string(LENGTH "${word}" length)
        math(EXPR next "${column} + 1 + ${length}")
        if(next GREATER 78)
            string(APPEND wrapped "\n   ")
            set(column 3)
            math(EXPR next "3 + 1 + ${length}")
        endif()
        string(APPEND wrapped " ${word}")
        set(column ${next})
    endforeach()
    string(APPEND scriva_changelog "scriva (${version}) unstable; urgency=medium\n\n${wrapped}\n\n"
           " -- The Scriva makers <support@scriva.app>  ${stamp}\n\n")
endforeach()
string(REGEX REPLACE "\n+$" "\n" scriva_changelog "${scriva_changelog}")
# Written only when it changes, so that the compressed copy is not made anew.
set(scriva_old_changelog "")
if(EXISTS ${SCRIVA_PACKAGE_DIR}/changelog)
    file(READ ${SCRIVA_PACKAGE_DIR}/changelog scriva_old_changelog)
endif()
if(NOT scriva_old_changelog STREQUAL scriva_changelog)
    file(WRITE ${SCRIVA_PACKAGE_DIR}/changelog "${scriva_changelog}")
endif()
configure_file(data/scriva.1.in ${SCRIVA_PACKAGE_DIR}/scriva.1 @ONLY)

# The copyright file names every shipped font and icon with its licence: it is
# rewritten whenever the catalogue or the icons' notes change.
add_custom_command(
    OUTPUT ${SCRIVA_PACKAGE_DIR}/copyright
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR} -DOUTPUT=${SCRIVA_PACKAGE_DIR}/copyright
            -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/DebianCopyright.cmake
    DEPENDS cmake/DebianCopyright.cmake data/copyright.in resources/fonts.json resources/icons/LICENSE.md
    COMMENT "Writing the copyright file")
# Compressed as Debian wants them: at the highest level, without name or time.
foreach(name IN ITEMS changelog scriva.1)
    add_custom_command(
        OUTPUT ${SCRIVA_PACKAGE_DIR}/${name}.gz
        COMMAND gzip -9n -f -k ${SCRIVA_PACKAGE_DIR}/${name}
        DEPENDS ${SCRIVA_PACKAGE_DIR}/${name})
endforeach()
add_custom_target(scriva_package_files ALL
    DEPENDS ${SCRIVA_PACKAGE_DIR}/copyright ${SCRIVA_PACKAGE_DIR}/changelog.gz ${SCRIVA_PACKAGE_DIR}/scriva.1.gz)
# Installing after building only the program still finds them.
add_dependencies(scriva scriva_package_files)

install(FILES ${SCRIVA_PACKAGE_DIR}/copyright ${SCRIVA_PACKAGE_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/scriva)
install(FILES ${SCRIVA_PACKAGE_DIR}/scriva.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME scriva)
set(CPACK_PACKAGE_VENDOR "The Scriva makers")
set(CPACK_PACKAGE_CONTACT "The Scriva makers <support@scriva.app>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://scriva.app)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "preview font packs and install them for all your applications")
set(CPACK_PACKAGE_DESCRIPTION [=[
Scriva ships a catalogue of font packs and shows each as a preview card. A
pack opens to preview every one of its fonts in your own text and size, a font
opens to show every character it covers, and one click installs the whole pack
in your own fonts folder, where every application started afterwards finds it.

A second tab writes a short text on a coloured card in an installed font and
shares it as an image.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Libraries the binary links come from dpkg-shlibdeps; what it loads at run time
# has to be named: the QML modules its screens import, the SVG image plugin that
# draws its icons, and fontconfig's configuration.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qml6-module-qtqml, qml6-module-qtqml-models, qml6-module-qtqml-workerscript, qml6-module-qtquick, qml6-module-qtquick-window, qml6-module-qtquick-controls, qml6-module-qtquick-templates, qml6-module-qtquick-layouts, qml6-module-qtquick-shapes, libqt6svg6, fontconfig")
# Wayland sessions without it run the window through XWayland; the feedback mail
# and the links open through xdg-utils; typed emoji fall back to a colour font.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, xdg-utils, fonts-noto-color-emoji")
# Files only the package carries, put into its tree before it is built.
set(CPACK_SCRIVA_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/DebianStaging.cmake)
include(CPack)

if(SCRIVA_BUILD_TESTS)
    add_test(NAME packagetest COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/run-isolated.sh
                                      ${CMAKE_CURRENT_SOURCE_DIR}/tests/packagetest.sh ${CMAKE_BINARY_DIR})
    set_tests_properties(packagetest PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
endif()
