# Finding a world's chunks (discovery/: paths, names, listing, and the source of each format, which
# lists, reads and stamps its chunks), reading them (format/) and the chunk model (model/); writes no
# output file.
target_sources(ravelin_g_renderer_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/discovery/chunk_file_names.cpp
    ${CMAKE_CURRENT_LIST_DIR}/discovery/chunk_file_source.cpp
    ${CMAKE_CURRENT_LIST_DIR}/discovery/chunk_listing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/discovery/chunk_selection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/discovery/file_listing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/discovery/file_name_pieces.cpp
    ${CMAKE_CURRENT_LIST_DIR}/discovery/format_sources.cpp
    ${CMAKE_CURRENT_LIST_DIR}/discovery/region_file_names.cpp
    ${CMAKE_CURRENT_LIST_DIR}/discovery/region_file_source.cpp
    ${CMAKE_CURRENT_LIST_DIR}/discovery/region_probe.cpp
    ${CMAKE_CURRENT_LIST_DIR}/discovery/world_discovery.cpp
    ${CMAKE_CURRENT_LIST_DIR}/discovery/world_folders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/discovery/world_paths.cpp
    ${CMAKE_CURRENT_LIST_DIR}/format/chunk_arrays.cpp
    ${CMAKE_CURRENT_LIST_DIR}/format/chunk_file_reader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/format/chunk_inflate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/format/chunk_reader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/format/chunk_scan.cpp
    ${CMAKE_CURRENT_LIST_DIR}/format/chunk_stamps.cpp
    ${CMAKE_CURRENT_LIST_DIR}/format/nbt_document.cpp
    ${CMAKE_CURRENT_LIST_DIR}/format/world_markers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/format/region_file_reader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/model/chunk_volume.cpp
)
