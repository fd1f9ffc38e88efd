# SPDX-License-Identifier: MIT
# Checks the web address and derives what follows from it: the host (the watermark text, the
# package maintainer's mail domain) and, unless set, the desktop id.

set(CAPTURO_WEB_HOST "")
if(NOT CAPTURO_WEB_ADDRESS STREQUAL "")
    if(NOT CAPTURO_WEB_ADDRESS MATCHES "^https://([A-Za-z0-9.-]+)(/.*)?$")
        message(FATAL_ERROR "CAPTURO_WEB_ADDRESS must be an https address such as "
            "https://capturo.example.org/ (got \"${CAPTURO_WEB_ADDRESS}\")")
    endif()
    string(TOLOWER "${CMAKE_MATCH_1}" CAPTURO_WEB_HOST)
    # Every address the program builds from it (version.php, support/) is relative to a folder.
    if(NOT CAPTURO_WEB_ADDRESS MATCHES "/$")
        set(CAPTURO_WEB_ADDRESS "${CAPTURO_WEB_ADDRESS}/")
    endif()
endif()

if(CAPTURO_APP_ID STREQUAL "")
    if(CAPTURO_WEB_HOST STREQUAL "")
        # ".local" is the special-use name of the local network: no real domain is claimed.
        set(CAPTURO_APP_ID "local.capturo.capturo")
    else()
        string(REPLACE "." ";" labels "${CAPTURO_WEB_HOST}")
        list(REVERSE labels)
        list(JOIN labels "." reversed)
        string(REPLACE "-" "_" reversed "${reversed}")
        set(CAPTURO_APP_ID "${reversed}.capturo")
    endif()
endif()
if(CAPTURO_WEB_ADDRESS STREQUAL "")
    message(STATUS "No web address: no watermark text, web links or version check "
        "(desktop id ${CAPTURO_APP_ID})")
else()
    message(STATUS "Web address ${CAPTURO_WEB_ADDRESS} (desktop id ${CAPTURO_APP_ID})")
endif()
