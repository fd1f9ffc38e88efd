# SPDX-License-Identifier: MIT
# The vendored Lucide icons and their licence, as Qt resources under ":/icons/".
file(GLOB CAPTURO_ICON_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/icons/*.svg)
qt_add_resources(capturo_foundation "icons"
    PREFIX "/icons"
    BASE ${PROJECT_SOURCE_DIR}/data/icons
    FILES ${CAPTURO_ICON_FILES} ${PROJECT_SOURCE_DIR}/data/icons/LICENSE)
