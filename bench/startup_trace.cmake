# make bench's own build of kve, which times its start-up phases: included by
# bench.sh as the kve project's include (CMAKE_PROJECT_kve_INCLUDE), so that
# no file of the product names the trace. Once every folder is read, the
# start-up and the form are compiled with -finstrument-functions and kve is
# linked with startup_trace.cpp, which notes the moments it is told of.
set(KVE_TRACE_DIR ${CMAKE_CURRENT_LIST_DIR})

function(kve_trace_startup)
  set(traced
    ${CMAKE_SOURCE_DIR}/app/main.cpp
    ${CMAKE_SOURCE_DIR}/app/startup.cpp
    ${CMAKE_SOURCE_DIR}/editor/item_editor_dialog.cpp
    ${CMAKE_SOURCE_DIR}/editor/form_lists.cpp)
  # Only functions of kve's own: the platform's and the library's headers
  # (under /usr) call nothing.
  set_source_files_properties(${traced} TARGET_DIRECTORY kve kveapp kveeditor
    PROPERTIES COMPILE_OPTIONS "-finstrument-functions;-finstrument-functions-exclude-file-list=/usr/")
  target_sources(kve PRIVATE ${KVE_TRACE_DIR}/startup_trace.cpp)
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kve_trace_startup)
