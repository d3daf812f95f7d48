# What makes the browser build an installable app: the home-screen icons, drawn by the game's own
# icon program built for this machine, and the offline worker, written once every other file of
# the page folder is in place.
# ink_web_app(TARGETS ... WEB_DIR dir): TARGETS are those that write the rest of WEB_DIR.
function(ink_web_app)
  cmake_parse_arguments(ARG "" "WEB_DIR" "TARGETS" ${ARGN})
  # The icon program runs here, at build time, so it is compiled for the build machine.
  find_program(INK_HOST_CXX NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  find_path(INK_HOST_STB_DIR stb_image_write.h PATHS /usr/include /usr/local/include PATH_SUFFIXES stb
            NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH REQUIRED)
  set(tool ${CMAKE_CURRENT_BINARY_DIR}/ink_draw_icon_host)
  set(source ${PROJECT_SOURCE_DIR}/packaging/draw_icon.cpp)
  add_custom_command(OUTPUT ${tool}
                     COMMAND ${INK_HOST_CXX} -std=c++20 -O2 -isystem ${INK_HOST_STB_DIR} ${source} -o ${tool}
                     DEPENDS ${source}
                     COMMENT "Building the icon program for this machine")
  set(icons ${ARG_WEB_DIR}/icons)
  add_custom_command(OUTPUT ${icons}/icon-192.png ${icons}/icon-512.png ${icons}/icon.svg
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${icons}
                     COMMAND ${tool} ${icons}/icon.svg ${icons}/icon-192.png 192
                     COMMAND ${tool} ${icons}/icon.svg ${icons}/icon-512.png 512
                     DEPENDS ${tool}
                     COMMENT "Drawing the home-screen icons")
  add_custom_target(ink_web_icons DEPENDS ${icons}/icon-192.png ${icons}/icon-512.png ${icons}/icon.svg)
  # Runs at every build (it is quick), after everything else has written the page folder.
  add_custom_target(ink_web_offline ALL
                    COMMAND ${CMAKE_COMMAND} -DWEB_DIR=${ARG_WEB_DIR} -DTEMPLATE=${PROJECT_SOURCE_DIR}/web/sw.js
                            -DVERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/cmake/WriteServiceWorker.cmake
                    COMMENT "Writing the offline worker")
  add_dependencies(ink_web_offline ${ARG_TARGETS} ink_web_icons)
endfunction()
