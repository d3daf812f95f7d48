# The browser build's libraries. SDL2, SDL2_mixer, Bullet, SQLite and Recast/Detour are compiled
# with emscripten by scripts/web-libs.sh into ~/.cache/ink-titans/web/<name>-<version>; the newest
# finished build of each is used. The header-only libraries come from the distribution's own
# headers, each folder linked alone into a staging folder, so that no header of the host's C
# library can reach the wasm build. GL is the browser's WebGL 2, linked by emcc itself.
set(INK_WEB_CACHE "$ENV{HOME}/.cache/ink-titans/web" CACHE PATH "Where scripts/web-libs.sh keeps the browser libraries")

function(ink_web_prefix name out)
  file(GLOB built LIST_DIRECTORIES false "${INK_WEB_CACHE}/${name}-[0-9]*/.built")
  if(NOT built)
    message(FATAL_ERROR "No browser build of ${name} in ${INK_WEB_CACHE}; scripts/build-web.sh builds it")
  endif()
  list(SORT built COMPARE NATURAL)
  list(GET built -1 newest)
  get_filename_component(prefix "${newest}" DIRECTORY)
  set(${out} "${prefix}" PARENT_SCOPE)
endfunction()

# An interface target over libraries of a prefix, with its include folder and the folders under it.
function(ink_web_library target prefix)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(includes "${prefix}/include")  # and the named folders under it
  foreach(dir IN LISTS ARG_INCLUDES)
    list(APPEND includes "${prefix}/include${dir}")
  endforeach()
  set(libs "")
  foreach(lib IN LISTS ARG_LIBS)
    list(APPEND libs "${prefix}/lib/lib${lib}.a")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                             INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${includes}"
                                             INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

ink_web_prefix(sdl2 SDL2_PREFIX)
ink_web_prefix(sdl2-mixer SDL2_MIXER_PREFIX)
ink_web_prefix(bullet BULLET_PREFIX)
ink_web_prefix(sqlite SQLITE_PREFIX)
ink_web_prefix(recast RECAST_PREFIX)

ink_web_library(SDL2::SDL2 ${SDL2_PREFIX} LIBS SDL2 INCLUDES "/SDL2")
ink_web_library(SDL2_mixer::SDL2_mixer ${SDL2_MIXER_PREFIX} LIBS SDL2_mixer INCLUDES "/SDL2")
target_link_libraries(SDL2_mixer::SDL2_mixer INTERFACE SDL2::SDL2)
ink_web_library(bullet ${BULLET_PREFIX} LIBS "BulletDynamics;BulletCollision;LinearMath" INCLUDES "/bullet")
ink_web_library(SQLite::SQLite3 ${SQLITE_PREFIX} LIBS sqlite3)
ink_web_library(recast ${RECAST_PREFIX} LIBS "DetourCrowd;Detour;Recast" INCLUDES "/recastnavigation")

set(INK_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${INK_HOST_HEADERS})
foreach(dir glm nlohmann stb CLI)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing; scripts/deps.sh installs it")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${INK_HOST_HEADERS}/${dir} SYMBOLIC)
endforeach()
foreach(target glm::glm nlohmann_json::nlohmann_json CLI11::CLI11 stb)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${INK_HOST_HEADERS}
                                             INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${INK_HOST_HEADERS})
endforeach()
set_target_properties(stb PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${INK_HOST_HEADERS}/stb
                                     INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${INK_HOST_HEADERS}/stb)

# No threads in the page: work that takes a worker thread on the desktop is done in place there.
foreach(target Threads::Threads OpenGL::OpenGL OpenGL::EGL)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
endforeach()
