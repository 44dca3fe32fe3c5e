# Tests of the desktop program's windows: the main window with its commands and the analysis run
# here; each part of app/main with a folder of its own (dialogs, help) has its own executable,
# described in that folder's tests.cmake.
korval_add_test(test_app_main DIR ${CMAKE_CURRENT_LIST_DIR}
    LIBS korval_app_main korval_cli_core Qt6::Test LABELS app)
# A library without the analysis entry, beside the tests.
add_library(korval_test_no_entry SHARED ${CMAKE_CURRENT_LIST_DIR}/fixtures/no_entry_library.cpp)
set_target_properties(korval_test_no_entry PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
add_dependencies(test_app_main korval_test_no_entry KORVAL2013_DLL)

foreach(part dialogs help)
    if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${part}/tests.cmake)
        include(${CMAKE_CURRENT_LIST_DIR}/${part}/tests.cmake)
    endif()
endforeach()
