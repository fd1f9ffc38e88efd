# SPDX-License-Identifier: MIT
# What `cmake --install` puts in place besides the executable: the desktop entry with its capture
# actions, the AppStream metadata, the program icon for the icon theme and the man page. Every
# file names the program by CAPTURO_APP_ID, so desktops tie the three together.
#
# Everything the running program reads (pictures, icons, language data) is compiled into it as
# Qt resources: the installed layout holds no data folder of the program's own.

include(GNUInstallDirs)

set(CAPTURO_DESKTOP_SOURCE ${PROJECT_SOURCE_DIR}/data/desktop)
set(CAPTURO_DESKTOP_OUTPUT ${CMAKE_BINARY_DIR}/desktop)

# What the metadata says about the web: the home page and the screenshots, which AppStream wants
# as https addresses of their own (a metainfo file cannot name files beside it). They are the
# pictures of docs/screenshots/, published by the distributor under <web address>screenshots/.
# A build without a web address names neither.
set(CAPTURO_METAINFO_WEB "")
if(NOT CAPTURO_WEB_ADDRESS STREQUAL "")
    string(CONCAT CAPTURO_METAINFO_WEB
        "  <url type=\"homepage\">${CAPTURO_WEB_ADDRESS}</url>\n"
        "  <screenshots>\n")
    foreach(shot IN ITEMS
            "main-window-light-100.png|The main window: capture an area or a window, or open a picture"
            "editor-light-100.png|The editor frames the screenshot on a background band"
            "editor-tools-light-100.png|Drawing tools, captions and blur in the editor"
            "editor-text-select-light-100.png|Copying text read from a screenshot")
        string(REPLACE "|" ";" parts "${shot}")
        list(GET parts 0 file)
        list(GET parts 1 caption)
        set(type "")
        if(file STREQUAL "main-window-light-100.png")
            set(type " type=\"default\"")
        endif()
        string(APPEND CAPTURO_METAINFO_WEB
            "    <screenshot${type}>\n"
            "      <caption>${caption}</caption>\n"
            "      <image>${CAPTURO_WEB_ADDRESS}screenshots/${file}</image>\n"
            "    </screenshot>\n")
    endforeach()
    string(APPEND CAPTURO_METAINFO_WEB "  </screenshots>\n")
endif()

configure_file(${CAPTURO_DESKTOP_SOURCE}/capturo.desktop.in
    ${CAPTURO_DESKTOP_OUTPUT}/${CAPTURO_APP_ID}.desktop @ONLY)
configure_file(${CAPTURO_DESKTOP_SOURCE}/capturo.metainfo.xml.in
    ${CAPTURO_DESKTOP_OUTPUT}/${CAPTURO_APP_ID}.metainfo.xml @ONLY)

# The icon theme's fixed sizes, rendered from the same SVG that is the windows' icon.
set(CAPTURO_ICON_SVG ${PROJECT_SOURCE_DIR}/data/theme/capturo.svg)
set(CAPTURO_ICON_SIZES 16 22 24 32 48 64 128 256)
set(CAPTURO_DESKTOP_FILES)
foreach(size IN LISTS CAPTURO_ICON_SIZES)
    set(png ${CAPTURO_DESKTOP_OUTPUT}/icons/${size}x${size}/${CAPTURO_APP_ID}.png)
    add_custom_command(
        OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CAPTURO_DESKTOP_OUTPUT}/icons/${size}x${size}
        COMMAND capturo-program-icon ${CAPTURO_ICON_SVG} ${size} ${png}
        DEPENDS capturo-program-icon ${CAPTURO_ICON_SVG}
        COMMENT "Rendering the ${size}x${size} program icon"
        VERBATIM)
    list(APPEND CAPTURO_DESKTOP_FILES ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The man page is the program's own --help, so the two never disagree.
find_program(HELP2MAN_PROGRAM help2man)
set(CAPTURO_MAN_PAGE ${CAPTURO_DESKTOP_OUTPUT}/capturo.1)
if(HELP2MAN_PROGRAM)
    add_custom_command(
        OUTPUT ${CAPTURO_MAN_PAGE}
        COMMAND ${HELP2MAN_PROGRAM} --no-info --section=1
                "--name=capture, frame and annotate screenshots"
                "--version-string=capturo ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}"
                --include=${CAPTURO_DESKTOP_SOURCE}/capturo.h2m
                --output=${CAPTURO_MAN_PAGE} $<TARGET_FILE:capturo>
        DEPENDS capturo ${CAPTURO_DESKTOP_SOURCE}/capturo.h2m
        COMMENT "Writing the man page from capturo --help"
        VERBATIM)
    list(APPEND CAPTURO_DESKTOP_FILES ${CAPTURO_MAN_PAGE})
    install(FILES ${CAPTURO_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
    message(WARNING "help2man not found (scripts/bootstrap installs it): no man page is installed")
endif()

add_custom_target(capturo_desktop_files ALL DEPENDS ${CAPTURO_DESKTOP_FILES})

install(TARGETS capturo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CAPTURO_DESKTOP_OUTPUT}/${CAPTURO_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CAPTURO_DESKTOP_OUTPUT}/${CAPTURO_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CAPTURO_ICON_SVG}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${CAPTURO_APP_ID}.svg)
