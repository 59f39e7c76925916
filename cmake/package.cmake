# The Debian package: `cpack -G DEB` in the build directory (best from a Release build) makes
# orandelum_<version>_<arch>.deb. Its library dependencies are found by dpkg-shlibdeps.

set(ORANDELUM_MAINTAINER "The Orandelum developers <orandelum@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME orandelum)
set(CPACK_PACKAGE_VENDOR "The Orandelum developers")
set(CPACK_PACKAGE_CONTACT "${ORANDELUM_MAINTAINER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Orthodox reference and church year for an 80x25 text terminal")
# The long description, in lines of at most 80 characters as Debian wants them; an empty line
# parts two paragraphs.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "A full-screen reference for Orthodox believers, in Russian, for an 80-column"
  "by 25-row text terminal. A start screen with the date and a clock opens on a"
  "contents menu of the Ten Commandments and the Beatitudes, everyday prayers,"
  "the great church feasts, the seven sacraments and fifteen troparia; a"
  "calculator gives the date of Orthodox Pascha for a given year."
  ""
  "Its options answer without a terminal. The church year from 1583 to 9999:"
  "Pascha, the moving and fixed feasts by their civil and old-style dates, the"
  "fasts and the fast-free weeks, as one day in words (--day), as a year's"
  "calendar (--calendar) or as an iCalendar file for a calendar program (--ics)."
  "And every menu and page as plain lines, and the date of Pascha for a year,"
  "for pipes, scripts, screen readers and braille displays.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ORANDELUM_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# alsa-lib is loaded at run time for the tone screen alone (which is silent without it), so
# dpkg-shlibdeps does not see it: it is recommended rather than required.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libasound2t64 | libasound2")
# Debian keeps the licence as /usr/share/doc/orandelum/copyright, beside a changelog, and strips
# the compiler's notes from the program as its own packaging does.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_docs.cmake)
set(CPACK_ORANDELUM_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_ORANDELUM_DOCDIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_ORANDELUM_GZIP ${GZIP_PROGRAM})
set(CPACK_ORANDELUM_STRIP ${CMAKE_STRIP})
set(CPACK_ORANDELUM_BINDIR ${CMAKE_INSTALL_BINDIR})

include(CPack)
