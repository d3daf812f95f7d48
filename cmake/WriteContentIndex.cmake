# Writes the content index: every file under ROOT, relative to it, one a line, sorted. Links are
# listed as files and never followed. The file is rewritten only when the list changes.
# Usage: cmake -DROOT=<content folder> -DOUT=<index file> -P WriteContentIndex.cmake
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${ROOT}" "${ROOT}/*")
list(REMOVE_ITEM files content.index)
list(SORT files)
set(text "")
foreach(f IN LISTS files)
  string(APPEND text "${f}\n")
endforeach()
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
