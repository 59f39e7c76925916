# Install rules: the program in bin, its manual page in share/man/man1, the README and the licence
# in share/doc/orandelum. Both `cmake --install build --prefix P` and DESTDIR work.

# The manual page is installed compressed, as man finds it and as Debian wants it.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(ORANDELUM_MAN_PAGE ${PROJECT_SOURCE_DIR}/doc/orandelum.1)
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/orandelum.1.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${ORANDELUM_MAN_PAGE} ${PROJECT_BINARY_DIR}/orandelum.1
  COMMAND ${GZIP_PROGRAM} -9nf ${PROJECT_BINARY_DIR}/orandelum.1
  DEPENDS ${ORANDELUM_MAN_PAGE}
  COMMENT "Compressing the manual page"
  VERBATIM)
add_custom_target(orandelum_man_page ALL DEPENDS ${PROJECT_BINARY_DIR}/orandelum.1.gz)

install(TARGETS orandelum RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_BINARY_DIR}/orandelum.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
