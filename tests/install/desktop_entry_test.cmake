# The desktop entry: desktop-file-validate finds nothing to say of it (no error, warning or hint),
# it starts the program by its name in a terminal, it has a Russian and an English name and
# comment, and its icon is the one the sources hold.
#   cmake -DVALIDATE=desktop-file-validate -DENTRY=... -DPROGRAM=... -P desktop_entry_test.cmake

execute_process(COMMAND ${VALIDATE} ${ENTRY} OUTPUT_VARIABLE said ERROR_VARIABLE said
                RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT said STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate (status ${status}):\n${said}")
endif()

file(STRINGS ${ENTRY} lines ENCODING UTF-8)
foreach(key "Type=Application" "Terminal=true" "Exec=orandelum" "Icon=orandelum" "Name="
            "Name\\[ru\\]=" "Comment=" "Comment\\[ru\\]=" "Categories=")
  if(NOT lines MATCHES "(^|;)${key}")
    message(FATAL_ERROR "the desktop entry has no line ${key}")
  endif()
endforeach()
# The Russian texts are Cyrillic.
foreach(key "Name" "Comment")
  string(REGEX MATCH "${key}\\[ru\\]=[^;]*" line "${lines}")
  if(NOT line MATCHES "[А-Яа-я]")
    message(FATAL_ERROR "the desktop entry's ${key}[ru] is not Russian: ${line}")
  endif()
endforeach()
# The program it starts is the one built, under the name it is installed by.
get_filename_component(name ${PROGRAM} NAME)
if(NOT name STREQUAL "orandelum")
  message(FATAL_ERROR "the program is named ${name}, the entry starts orandelum")
endif()
# Its icon is an SVG picture of the hicolor theme beside it in the sources.
get_filename_component(share ${ENTRY} DIRECTORY)
set(icon ${share}/../icons/hicolor/scalable/apps/orandelum.svg)
file(READ ${icon} svg)
if(NOT svg MATCHES "<svg[^>]*xmlns=\"http://www.w3.org/2000/svg\"")
  message(FATAL_ERROR "${icon} is not an SVG picture")
endif()
