# Writes the offline worker of the browser build: the template with the game's version, the list of
# every file the page folder holds and a hash of their contents, so that any new build (not only a
# new version) gets a cache of its own and replaces the old one on the players' devices.
# cmake -DWEB_DIR=build/web -DTEMPLATE=web/sw.js -DVERSION=1.2.3 -P WriteServiceWorker.cmake
foreach(var WEB_DIR TEMPLATE VERSION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "WriteServiceWorker.cmake: -D${var}=... is missing")
  endif()
endforeach()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${WEB_DIR} ${WEB_DIR}/*)
list(FILTER files EXCLUDE REGEX "(^|/)\\.")
list(REMOVE_ITEM files sw.js)
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "WriteServiceWorker.cmake: ${WEB_DIR} holds no files to keep offline")
endif()

set(hashes "")
set(quoted "")
foreach(file IN LISTS files)
  file(SHA256 ${WEB_DIR}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 INK_BUILD_HASH "${hashes}")
string(SUBSTRING ${INK_BUILD_HASH} 0 12 INK_BUILD_HASH)
list(JOIN quoted ", " INK_FILES)
set(INK_VERSION ${VERSION})

file(READ ${TEMPLATE} text)
string(CONFIGURE "${text}" text @ONLY)
file(WRITE ${WEB_DIR}/.sw.js.new "${text}")
# Only a changed worker is written, so an unchanged build keeps its cache.
file(COPY_FILE ${WEB_DIR}/.sw.js.new ${WEB_DIR}/sw.js ONLY_IF_DIFFERENT)
file(REMOVE ${WEB_DIR}/.sw.js.new)
