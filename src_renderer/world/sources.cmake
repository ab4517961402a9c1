include(${CMAKE_CURRENT_LIST_DIR}/discovery_sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/format_sources.cmake)
