// The C entry of KORVAL2013_DLL. Nothing crosses it but the handshake and the result: every
// exception is caught here, whatever happens inside the run.
#include <iostream>

#include "driver/run_sequence.h"
#include "korval/ikorval.h"

extern "C" int32_t IKORVAL(int32_t handshake) {
    if (handshake != KORVAL_HANDSHAKE) {
        return 1;
    }
    try {
        korval::RunFromNamesFile(&std::cout);
    } catch (...) {
        // RunAnalysis reports its own failures; anything reaching here (out of memory) must
        // still not unwind into a caller that may not be C++.
    }
    return 0;
}

extern "C" int32_t _IKORVAL(int32_t handshake) { return IKORVAL(handshake); }
