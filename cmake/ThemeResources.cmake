# SPDX-License-Identifier: MIT
# The theme's pictures (logo, program icon), as Qt resources under ":/theme/".
file(GLOB CAPTURO_THEME_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/theme/*.svg)
qt_add_resources(capturo_foundation "theme"
    PREFIX "/theme"
    BASE ${PROJECT_SOURCE_DIR}/data/theme
    FILES ${CAPTURO_THEME_FILES})
