# Tests of the data tables, numeric entry and unit placeholders (widgets run offscreen).
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets Test)
korval_add_test(test_app_tables DIR ${CMAKE_CURRENT_LIST_DIR}
    LIBS korval_app_tables Qt6::Test LABELS app)
