# Preparing and drawing chunks: top-down styles, the three-dimensional views, colours.
target_sources(ravelin_g_renderer_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/block_list.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chunk_preparation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/colour/block_colour.cpp
    ${CMAKE_CURRENT_LIST_DIR}/colour/cell_lighting.cpp
    ${CMAKE_CURRENT_LIST_DIR}/colour/textures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/map_geometry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/map_projection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/map_renderer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/projection/isometric_view.cpp
    ${CMAKE_CURRENT_LIST_DIR}/projection/oblique_angled_view.cpp
    ${CMAKE_CURRENT_LIST_DIR}/projection/oblique_view.cpp
    ${CMAKE_CURRENT_LIST_DIR}/projection/projected_cave.cpp
    ${CMAKE_CURRENT_LIST_DIR}/projection/projected_views.cpp
    ${CMAKE_CURRENT_LIST_DIR}/projection/projection_cell.cpp
    ${CMAKE_CURRENT_LIST_DIR}/projection/cell_candidates.cpp
    ${CMAKE_CURRENT_LIST_DIR}/projection/projection_engine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/render_chunk.cpp
    ${CMAKE_CURRENT_LIST_DIR}/top_down/cave_view.cpp
    ${CMAKE_CURRENT_LIST_DIR}/top_down/top_down_styles.cpp
)
