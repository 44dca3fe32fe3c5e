# Tests of the help window and the documents it shows (widgets run offscreen).
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets Test)
korval_add_test(test_app_help DIR ${CMAKE_CURRENT_LIST_DIR}
    LIBS korval_app_help Qt6::Test LABELS app)
