# Tests of the desktop program's windows: each part of app/main (dialogs, help) has its own test
# executable, described in its folder's tests.cmake.
foreach(part dialogs help)
    if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${part}/tests.cmake)
        include(${CMAKE_CURRENT_LIST_DIR}/${part}/tests.cmake)
    endif()
endforeach()
