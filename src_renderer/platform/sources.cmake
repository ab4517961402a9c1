# The few calls into the operating system.
target_sources(ravelin_g_renderer_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/folder_lock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/output_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/platform.cpp
    ${CMAKE_CURRENT_LIST_DIR}/read_only_file.cpp
)
