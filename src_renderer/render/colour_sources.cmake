target_sources(ravelin_g_renderer_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/colour.cpp
    ${CMAKE_CURRENT_LIST_DIR}/block_tables.cpp
    ${CMAKE_CURRENT_LIST_DIR}/block_colour.cpp
    ${CMAKE_CURRENT_LIST_DIR}/textures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/map_renderer.cpp
)
