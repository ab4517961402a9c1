# Chunk readers, the scan for a chunk's arrays, and the preparation of the working arrays.
target_sources(ravelin_g_renderer_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/chunk_file_reader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chunk_inflate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chunk_reader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chunk_scan.cpp
    ${CMAKE_CURRENT_LIST_DIR}/region_file_reader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../render/chunk_preparation.cpp
)
