# One test executable per area: every *.cpp file in the area's folder is part of it.
# korval_add_test(<name> DIR <folder> LIBS <libraries...> [LABELS <labels...>] [QT])
find_package(GTest REQUIRED)
include(GoogleTest)

function(korval_add_test name)
    cmake_parse_arguments(ARG "" "DIR" "LIBS;LABELS;SOURCES" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    add_executable(${name} ${sources} ${ARG_SOURCES})
    korval_warnings(${name})
    # The tests' own code is compiled without optimisation in the optimised builds too: it is
    # more than half of their compile time, and what the tests exercise lives in the libraries,
    # which keep their optimisation.
    target_compile_options(${name} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O0>)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_compile_definitions(${name} PRIVATE
        KORVAL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        KORVAL_BINARY_DIR="${CMAKE_BINARY_DIR}")
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        NO_PRETTY_VALUES NO_PRETTY_TYPES
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
        TEST_LIST ${name}_TESTS
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    # The labels are set once the tests are known: handed to the discovery as one property value,
    # a list of labels would be split into separate arguments and all but the first lost.
    if(ARG_LABELS)
        set(labels_script ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
        file(WRITE ${labels_script}
             "foreach(test IN LISTS ${name}_TESTS)\n"
             "    set_tests_properties(\"\${test}\" PROPERTIES LABELS \"${ARG_LABELS}\")\n"
             "endforeach()\n")
        set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_script})
    endif()
endfunction()
