// The engine harness's check that no output file holds a non-finite number: a miss here would let
// a NaN that reached a report pass every campaign and the corpus replay.
#include <gtest/gtest.h>

#include "harness_support.h"

namespace {

using korval::fuzz::HoldsNonFiniteWord;

TEST(NonFiniteWord, FoundAsAWordInAnyCaseAndPlace) {
    for (const char* text : {"nan", "  0.123E+01  NaN\n", "-inf", "X = INF", "\tInF\t", "1.0,nan,2",
                             "(-nan)", "ends with inf"}) {
        EXPECT_TRUE(HoldsNonFiniteWord(text)) << text;
    }
}

TEST(NonFiniteWord, NotFoundInsideLongerWords) {
    for (const char* text :
         {"", "na", "FINAL", "INFLUENCE", "nano", "Banana", "info", "SAND INFILL",
          "NO OF P-Y MODIFICATION FACTORS", "0.123E+01 -0.456E-02"}) {
        EXPECT_FALSE(HoldsNonFiniteWord(text)) << text;
    }
}

}  // namespace
