# SPDX-License-Identifier: MIT
# The Debian package (scripts/package): the install tree of a Release build under /usr. Shared
# library dependencies come from dpkg-shlibdeps; what the program loads or starts without
# linking it is declared here.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME capturo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Capturo developers")
# The maintainer's mail lives at the product's domain; a build without a web address has none,
# and names the local system's administrator instead of somebody else's domain.
if(CAPTURO_WEB_HOST STREQUAL "")
    set(CPACK_PACKAGE_CONTACT "Capturo developers <root@localhost>")
else()
    set(CPACK_PACKAGE_CONTACT "Capturo developers <packages@${CAPTURO_WEB_HOST}>")
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "capture, frame and annotate screenshots")
# One paragraph, wrapped as the control file shows it.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Capturo captures a dragged rectangle or one window of the X11 screen and"
    "opens it in an editor that frames it on a background band with a rounded"
    "border and a shadow, with captions, drawing tools, blur, text and a colour"
    "picker. The result is saved, copied to the clipboard or opened in another"
    "image editor. Capturo also frames picture files from the command line"
    "without a display.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
if(NOT CAPTURO_WEB_ADDRESS STREQUAL "")
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CAPTURO_WEB_ADDRESS}")
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# TIFF and WebP pictures, which the desktop entry offers to open, are read by Qt plug-ins that
# nothing links. The version check verifies the service's certificate against the system's
# authorities, which libcurl only recommends. The recognizer reads English wherever the user's
# own language has no model, and libtesseract brings no model at all: without one, redaction
# (which keeps sensitive text out of shared pictures), text select and --redact cannot work. A
# recommendation would leave them broken where recommends are off (minimal and container
# installs), so the English model is a dependency.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-image-formats-plugins, ca-certificates, tesseract-ocr-eng")
# xdg-open opens web pages and saved pictures in the desktop's applications; gsettings tells
# GNOME's dark scheme when the desktop portal does not answer; wl-copy keeps a copied picture on
# a Wayland desktop's clipboard after Capturo ends.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, libglib2.0-bin, wl-clipboard")

include(CPack)
