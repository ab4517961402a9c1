# What a run writes beside the drawing: the PNG writer and its row stream, names, statistics, offsets.
target_sources(ravelin_g_renderer_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/block_list_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/output_name.cpp
    ${CMAKE_CURRENT_LIST_DIR}/png_stream.cpp
    ${CMAKE_CURRENT_LIST_DIR}/png_writer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/statistics_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/write_image.cpp
)
