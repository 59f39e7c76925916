# The manual page: groff and man show it without a warning, its header names the program's
# version, and it describes every option that --help names.
#   cmake -DMAN_PAGE=... -DPROGRAM=... -DVERSION=... -DGROFF=... -DMAN=... -P man_page_test.cmake

if(NOT GROFF OR NOT MAN)
  message(FATAL_ERROR "groff and man are needed (scripts/install-deps --test installs them)")
endif()

execute_process(COMMAND ${GROFF} -man -ww -z ${MAN_PAGE}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT out STREQUAL "" OR NOT err STREQUAL "")
  message(FATAL_ERROR "groff -man -ww -z: status ${status}\n${out}${err}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80
                        ${MAN} --warnings -l ${MAN_PAGE}
                OUTPUT_VARIABLE shown ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "man --warnings -l: status ${status}\n${err}")
endif()
foreach(section NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" ENVIRONMENT FILES)
  if(NOT shown MATCHES "\n${section}\n")
    message(FATAL_ERROR "man shows no section ${section}")
  endif()
endforeach()

file(STRINGS ${MAN_PAGE} header REGEX "^\\.TH ")
if(NOT header MATCHES "\"orandelum ${VERSION}\"")
  message(FATAL_ERROR "the manual page's header '${header}' does not name version ${VERSION}")
endif()

execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
string(REGEX MATCHALL "--[a-z]+" options "${help}")
list(REMOVE_DUPLICATES options)
if(NOT status EQUAL 0 OR options STREQUAL "")
  message(FATAL_ERROR "orandelum --help gave status ${status} and no options")
endif()
foreach(option ${options})
  string(REPLACE "-" "\\-" roff "${option}")
  string(FIND "${shown}" "${option}" at)
  file(READ ${MAN_PAGE} source)
  string(FIND "${source}" "${roff}" at_source)
  if(at EQUAL -1 OR at_source EQUAL -1)
    message(FATAL_ERROR "the manual page does not describe ${option}")
  endif()
endforeach()
message(STATUS "manual page clean; it describes ${options}")
