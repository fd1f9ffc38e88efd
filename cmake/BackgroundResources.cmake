# SPDX-License-Identifier: MIT
# The built-in background pictures, as Qt resources under ":/backgrounds/".
file(GLOB CAPTURO_BACKGROUND_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/backgrounds/*.jpg)
qt_add_resources(capturo_backgrounds "backgrounds"
    PREFIX "/backgrounds"
    BASE ${PROJECT_SOURCE_DIR}/data/backgrounds
    FILES ${CAPTURO_BACKGROUND_FILES})
