# The page: ink-titans.js, .wasm and .data (the content with its index, preloaded into /assets)
# written to INK_WEB_OUTPUT, next to a copy of every file of web/ (the page, its loader and styles).
set(INK_WEB_OUTPUT ${PROJECT_SOURCE_DIR}/build/web CACHE PATH "Folder the browser build is served from")
set_target_properties(ink-titans PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${INK_WEB_OUTPUT})
set(INK_WEB_PRE_JS ${PROJECT_SOURCE_DIR}/engine/storage/persistent_folder.js)
target_link_options(ink-titans PRIVATE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  # What SDL2's own browser code calls, as emscripten's bundled SDL2 asks for it (a file: CMake
  # would escape the names' dollar signs).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/web-library-funcs.json
  "SHELL:--pre-js ${INK_WEB_PRE_JS}"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${PROJECT_BINARY_DIR}/content.index@/assets/content.index")
# The data file is packed at link time: a changed content file links the page again.
file(GLOB_RECURSE INK_ASSET_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_property(TARGET ink-titans APPEND PROPERTY LINK_DEPENDS ${INK_WEB_PRE_JS} ${PROJECT_BINARY_DIR}/content.index ${INK_ASSET_FILES})
add_dependencies(ink-titans content_index)

# Every file of web/ goes beside the program, so that pages, scripts and styles added there are served.
file(GLOB_RECURSE INK_WEB_FILES CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/web ${PROJECT_SOURCE_DIR}/web/*)
set(INK_WEB_COPIES "")
foreach(f IN LISTS INK_WEB_FILES)
  add_custom_command(OUTPUT ${INK_WEB_OUTPUT}/${f}
                     COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/${f} ${INK_WEB_OUTPUT}/${f}
                     DEPENDS ${PROJECT_SOURCE_DIR}/web/${f})
  list(APPEND INK_WEB_COPIES ${INK_WEB_OUTPUT}/${f})
endforeach()
add_custom_target(web_page ALL DEPENDS ${INK_WEB_COPIES})
