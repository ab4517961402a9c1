target_sources(ravelin_g_renderer_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/chunk_file_names.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chunk_selection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_listing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_name_pieces.cpp
    ${CMAKE_CURRENT_LIST_DIR}/region_file_names.cpp
    ${CMAKE_CURRENT_LIST_DIR}/region_probe.cpp
    ${CMAKE_CURRENT_LIST_DIR}/world_discovery.cpp
    ${CMAKE_CURRENT_LIST_DIR}/world_paths.cpp
)
