# `make install` and `make package`: the programs in bin/, the shipped data
# in share/moravel/, the manual pages in share/man/. The programs find the
# data directory relative to their own location (shared/data_directory.h),
# so an installation moved as a whole keeps working.

# The programs of the suite, and the lower-case name of the menu program.
set(moravel_programs natal motions builder MORAVEL planprint)
install(TARGETS ${moravel_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
file(CREATE_LINK MORAVEL ${PROJECT_BINARY_DIR}/moravel SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/moravel DESTINATION ${CMAKE_INSTALL_BINDIR})

# The shipped data: what the build compiles (the implications databases in
# the build tree's data/) and what ships as it is.
file(GLOB moravel_forms CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/forms/*.FRM)
install(FILES ${PROJECT_SOURCE_DIR}/data/CITIES.DAT ${PROJECT_SOURCE_DIR}/data/HOLIDAYS.DAT
              ${moravel_forms} ${MORAVEL_DATABASE_FILES}
        DESTINATION ${MORAVEL_INSTALL_DATADIR})

# One manual page per program, and the overview of a planner directory.
foreach(program ${moravel_programs})
  install(FILES ${PROJECT_SOURCE_DIR}/docs/man/${program}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/docs/man/moravel.7 DESTINATION ${CMAKE_INSTALL_MANDIR}/man7)

# `make uninstall`: removes what the last install put in place, as its
# manifest lists it.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -P ${PROJECT_SOURCE_DIR}/cmake/uninstall.cmake
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
  COMMENT "Removing the files of install_manifest.txt")

# The Debian package: its dependencies are those of the libraries the
# programs actually link (found by dpkg-shlibdeps), and the fonts the print
# program draws the pages with; the archivers that builder runs are
# recommended.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME moravel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Moravel")
set(CPACK_PACKAGE_CONTACT "Moravel maintainers <moravel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text-mode suite that makes personal astrological planners")
set(CPACK_PACKAGE_DESCRIPTION
    "Moravel records a subject's birth data and the place and period of a planner, \
computes the natal chart and the daily positions, lunar events and personal \
transits, and lays out printable planner pages. Its programs natal, motions \
and builder run one after another from the menu program MORAVEL.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "zip, unzip")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "arc, jlha-utils")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
