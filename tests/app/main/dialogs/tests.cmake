# Tests of the input dialogs, the about box and the drawn pictures (widgets run offscreen).
korval_add_test(test_app_dialogs DIR ${CMAKE_CURRENT_LIST_DIR}
    LIBS korval_app_dialogs Qt6::Test LABELS app)
