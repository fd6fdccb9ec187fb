# The browser build's page, written into the build folder (build/web) beside the program:
#   index.html           the page (web/index.html): the canvas, the loading bar, the messages
#   horse-racing.js      Emscripten's loader of the program
#   horse-racing.wasm    the program
#   horse-racing.data    the game's files (scenes/ and assets/ with the navigation meshes),
#                        fetched before main() runs and read from memory as /scenes and /assets
# `scripts/web.sh serve` serves the folder.
set(HR_WEB_PAGE ${CMAKE_BINARY_DIR}/index.html)
add_custom_command(OUTPUT ${HR_WEB_PAGE}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/web/index.html
            ${HR_WEB_PAGE}
    DEPENDS ${PROJECT_SOURCE_DIR}/web/index.html
    COMMENT "Web page index.html"
    VERBATIM)
add_custom_target(web_page ALL DEPENDS ${HR_WEB_PAGE})

target_link_options(horse-racing PRIVATE
    # WebGL 2 only: the renderer draws with OpenGL ES 3.0, and a browser without it gets the
    # page's message, not a broken picture.
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web
    # The store's IndexedDB-backed file system.
    -lidbfs.js
    # No threads: nothing in the game needs them in a page (downloads go through the browser's
    # fetch), so the page needs no cross-origin isolation.
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/scenes@/scenes"
    "SHELL:--preload-file ${HR_ASSET_OUTPUT}@/assets"
    # The build's own files beside the scenes.
    "SHELL:--exclude-file *CMakeFiles*" "SHELL:--exclude-file *.cmake")
# The data is packed at the link: a changed scene or asset links again.
file(GLOB web_scene_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/scenes/*.scene.json)
set(web_data ${HR_SCENE_OUTPUT}/build.json)
foreach(scene ${web_scene_sources})
    get_filename_component(name ${scene} NAME)
    list(APPEND web_data ${HR_SCENE_OUTPUT}/${name})
endforeach()
foreach(file ${HR_ASSET_FILES})
    list(APPEND web_data ${HR_ASSET_OUTPUT}/${file})
endforeach()
foreach(scene ${HR_NAVMESH_SCENES})
    list(APPEND web_data ${HR_ASSET_OUTPUT}/navmeshes/${scene}.navmesh)
endforeach()
list(JOIN web_data ";" web_data)
set_property(TARGET horse-racing APPEND PROPERTY LINK_DEPENDS "${web_data}")
add_dependencies(horse-racing navmeshes)
