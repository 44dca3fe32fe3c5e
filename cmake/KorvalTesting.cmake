# One test executable per area: every *.cpp file in the area's folder is part of it.
# korval_add_test(<name> DIR <folder> LIBS <libraries...> [LABELS <labels...>] [QT])
find_package(GTest REQUIRED)
include(GoogleTest)

function(korval_add_test name)
    cmake_parse_arguments(ARG "" "DIR" "LIBS;LABELS;SOURCES" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    add_executable(${name} ${sources} ${ARG_SOURCES})
    korval_warnings(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_compile_definitions(${name} PRIVATE
        KORVAL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        KORVAL_BINARY_DIR="${CMAKE_BINARY_DIR}")
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        NO_PRETTY_VALUES NO_PRETTY_TYPES
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
        PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
