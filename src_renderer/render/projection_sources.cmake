target_sources(ravelin_g_renderer_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/block_list.cpp
    ${CMAKE_CURRENT_LIST_DIR}/isometric_view.cpp
    ${CMAKE_CURRENT_LIST_DIR}/oblique_angled_view.cpp
    ${CMAKE_CURRENT_LIST_DIR}/oblique_view.cpp
    ${CMAKE_CURRENT_LIST_DIR}/projected_cave.cpp
    ${CMAKE_CURRENT_LIST_DIR}/projected_views.cpp
    ${CMAKE_CURRENT_LIST_DIR}/projection_engine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/projection_cell.cpp
)
