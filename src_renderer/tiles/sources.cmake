# The map as a tile pyramid for the web page: band window, pyramid, state, the page.
target_sources(ravelin_g_renderer_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/atlas_world.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cell_coder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hex_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/json_writer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/map_links.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tile_cells.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tile_columns.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tile_files.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tile_layers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tile_legend.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tile_markers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tile_page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tile_pyramid.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tile_state.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tile_window.cpp
)

# The page's files, from web/ at the top of the source tree, built in as bytes.
set(ravelin_web_assets index.html ravelin.css ravelin-cells.js ravelin-link.js ravelin-map.js ravelin-markers.js
    ravelin-projection.js)
set(ravelin_web_dir ${PROJECT_SOURCE_DIR}/web)
set(ravelin_web_sources ${ravelin_web_assets})
list(TRANSFORM ravelin_web_sources PREPEND ${ravelin_web_dir}/)
set(ravelin_web_output ${CMAKE_CURRENT_BINARY_DIR}/generated/web_assets.cpp)
# A list in one argument of the command, joined by '|' (the script splits it again).
string(REPLACE ";" "|" ravelin_web_list "${ravelin_web_assets}")
add_custom_command(
    OUTPUT ${ravelin_web_output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${ravelin_web_output} -DSOURCE_DIR=${ravelin_web_dir}
            -DFILES=${ravelin_web_list} -DHEADER=tiles/web_assets.h -DFUNCTION=webAssets
            -P ${PROJECT_SOURCE_DIR}/cmake/embed_files.cmake
    DEPENDS ${ravelin_web_sources} ${PROJECT_SOURCE_DIR}/cmake/embed_files.cmake
    COMMENT "Building the web page's files into the renderer"
    VERBATIM)
target_sources(ravelin_g_renderer_core PRIVATE ${ravelin_web_output})
