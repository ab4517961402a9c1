# The map as a tile pyramid for the web page: band-by-band drawing, the tiles, and updates.
target_sources(ravelin_g_renderer_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/banded_image.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chunk_stamps.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tile_state.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tile_pyramid.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tile_render.cpp
)
