# The map as a tile pyramid for the web page: band window, pyramid, state, the page.
target_sources(ravelin_g_renderer_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/atlas_world.cpp
    ${CMAKE_CURRENT_LIST_DIR}/banded_image.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cell_coder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hex_text.cpp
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
