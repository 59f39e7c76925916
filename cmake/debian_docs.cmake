# Run by CPack after its staging install, before the package is built: Debian keeps a package's
# licence as /usr/share/doc/<package>/copyright and wants a compressed changelog beside it; the
# program loses the compiler's version notes (.comment), as Debian's own stripping removes them;
# lintian is told of its one false finding (doc/lintian-overrides says why).

set(doc ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_ORANDELUM_DOCDIR})
if(NOT EXISTS ${doc}/LICENSE)
  message(FATAL_ERROR "no licence in the staged documentation directory ${doc}")
endif()
file(RENAME ${doc}/LICENSE ${doc}/copyright)
configure_file(${CPACK_ORANDELUM_SOURCE_DIR}/doc/changelog ${doc}/changelog COPYONLY)
execute_process(COMMAND ${CPACK_ORANDELUM_GZIP} -9nf ${doc}/changelog COMMAND_ERROR_IS_FATAL ANY)

set(program ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_ORANDELUM_BINDIR}/orandelum)
execute_process(COMMAND ${CPACK_ORANDELUM_STRIP} --remove-section=.comment --remove-section=.note
                        ${program} COMMAND_ERROR_IS_FATAL ANY)

set(overrides ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/lintian/overrides)
file(MAKE_DIRECTORY ${overrides})
configure_file(${CPACK_ORANDELUM_SOURCE_DIR}/doc/lintian-overrides ${overrides}/orandelum COPYONLY)
