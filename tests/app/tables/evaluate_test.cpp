// The expression evaluator and the general number format.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Evaluate.h"
#include "NumberFormat.h"
#include "TableErrors.h"

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kE = std::numbers::e_v<long double>;
const char* const kPrefix = "Entry could not be evaluated:\r";

enum class Outcome { Value, Refused, Arithmetic };

struct ExpressionCase {
    const char* text;
    Outcome outcome;
    long double value;   // for Outcome::Value
    const char* reason;  // second line of the refusal message
};

ExpressionCase Value(const char* text, long double value) {
    return {text, Outcome::Value, value, nullptr};
}
ExpressionCase Refused(const char* text, const char* reason) {
    return {text, Outcome::Refused, 0, reason};
}
ExpressionCase Arithmetic(const char* text) {
    return {text, Outcome::Arithmetic, 0, nullptr};
}

TEST(Evaluate, ExpressionCases) {
    const ExpressionCase cases[] = {
        // Precedence and left-to-right passes
        Value("2+3*4", 14),
        Value("2^3^2", 64),
        Value("1-2-3", -4),
        Value("10/4", 2.5),
        Value("2*3+4*5", 26),
        Value("1+2=3", 1),
        Value("1|0&0", 1),
        // Remainder of truncated operands, with the sign of the left one
        Value("7%3", 1),
        Value("-7%3", -1),
        Value("7%-3", 1),
        Value("7.9%3", 1),
        // Comparison and logic
        Value("2=2", 1),
        Value("2=3", 0),
        Value("0|5", 1),
        Value("0|0", 0),
        Value("3&0", 0),
        Value("0&2", 0),
        Value("3&2", 1),
        // Signs
        Value("-pi", -kPi),
        Value("PI*2", 2 * kPi),
        Value("e", kE),
        Value("-e", -kE),
        Value("5--3", 8),
        Value("2*-3", -6),
        Value("2^-1", 0.5),
        Value("-2^2", 4),
        Value("1E-3*2000", 2),
        Value("1e-3*2000", 2),
        Value("1.5E-3", 0.0015),
        // Brackets, blanks and tabs
        Value("sqrt(9)+1", 4),
        Value("2*(0-3)", -6),
        Value("((2+3)*(4-1))", 15),
        Value(" 1 + 2\t", 3),
        // Functions, tried longest first
        Value("sqrt(16)", 4),
        Value("sqrtsqrt(16)", 2),
        Value("cos(0)", 1),
        Value("cosh(0)", 1),
        Value("cosec(pi/2)", 1),
        Value("sec(0)", 1),
        Value("sin(pi/2)", 1),
        Value("tanh(0)", 0),
        Value("arctan(1)", kPi / 4),
        Value("ln(e)", 1),
        Value("log(1000)", 3),
        Value("abs(-2.5)", 2.5),
        Value("int(-2.7)", -2),
        Value("frac(2.75)", 0.75),
        Value("round(2.5)", 2),
        Value("round(3.5)", 4),
        Value("ceil(2.1)", 3),
        Value("floor(-2.1)", -3),
        // Each name reaches its own function (closed forms: arcosh 2 = ln(2 + sqrt 3),
        // arsinh 1 = ln(1 + sqrt 2), artanh 0.5 = ln(3) / 2, sinh 1 = (e - 1/e) / 2, ...)
        Value("arcsin(1)", kPi / 2),
        Value("arccos(0)", kPi / 2),
        Value("arccosh(2)", 1.3169578969248167086L),
        Value("arcsinh(1)", 0.8813735870195430252L),
        Value("arctanh(0.5)", 0.5493061443340548457L),
        Value("tan(pi/3)", 1.7320508075688772935L),
        Value("cotan(pi/3)", 0.5773502691896257645L),
        Value("csc(pi/6)", 2),
        Value("sec(pi/3)", 2),
        Value("sinh(1)", 1.1752011936438014569L),
        Value("cosh(1)", 1.5430806348152437785L),
        Value("tanh(1)", 0.7615941559557648882L),
        Value("log(0.01)", -2),
        // A "-" right after a function name that makes up the whole text before it is a sign,
        // and a doubled sign cancels: abs(0-4) reaches the operators as abs-4, -(0-3) as --3.
        Value("abs(0-4)", 4),
        Value("-(0-3)", 3),
        Value("4!-1", 23),
        // Factorial and hexadecimal
        Value("4!", 24),
        Value("-3!", -6),
        Value("0!", 1),
        Value("$FF", 255),
        Value("$1F", 31),
        Value("$ff", 255),
        Value("$FFFFFFFF", -1),
        // Refusals
        Refused("", "entry cannot be blank"),
        Refused("()", "entry cannot be blank"),
        Refused("1+2)", "() (parentheses) do not match"),
        Refused("(1+2", "invalid character(s) in expression"),
        Refused("abc", "invalid character(s) in expression"),
        Refused("+5", "invalid character(s) in expression"),
        Refused("2**3", "invalid character(s) in expression"),
        Refused("1,5", "invalid character(s) in expression"),
        Refused("2*sqrt(-4)", "invalid character(s) in expression"),
        Refused("2.5!", "! (factoral) applicable to integers only"),
        Refused("$G", "invalid use of $ (hex function)"),
        Refused("$", "invalid use of $ (hex function)"),
        Refused("$123456789", "invalid use of $ (hex function)"),
        // Arithmetic errors
        Arithmetic("1/0"),
        Arithmetic("5%0"),
        Arithmetic("0^-1"),
        Arithmetic("ln(0)"),
        Arithmetic("sqrt(-1)"),
        Arithmetic("10^5000"),
        Arithmetic("2000!"),
        Arithmetic("1E999999999999999"),
    };
    for (const ExpressionCase& c : cases) {
        SCOPED_TRACE(c.text);
        switch (c.outcome) {
            case Outcome::Value: {
                const long double v = Evaluate(c.text, u'.');
                EXPECT_NEAR(static_cast<double>(v), static_cast<double>(c.value), 1e-15);
                break;
            }
            case Outcome::Refused:
                try {
                    Evaluate(c.text, u'.');
                    ADD_FAILURE() << "accepted";
                } catch (const EAssignError& e) {
                    EXPECT_EQ(e.Message(), QString(kPrefix) + c.reason);
                }
                break;
            case Outcome::Arithmetic:
                EXPECT_THROW(Evaluate(c.text, u'.'), EArithmeticError);
                break;
        }
    }
}

QString Repeated(const char* piece, int times) {
    return QString::fromLatin1(piece).repeated(times);
}

// A pasted cell may hold thousands of functions, factorials, brackets or terms. Each must be
// evaluated without a stack frame per function or "!" (which overflowed at a few thousand) and
// without copying the rest of the text per step (which took gigabytes), in time linear in its
// length.
TEST(Evaluate, PastedChainsOfThousandsOfPiecesNeitherOverflowTheStackNorTakeQuadraticTime) {
    EXPECT_EQ(Evaluate(Repeated("abs", 100000) + "7", u'.'), 7.0L);
    EXPECT_EQ(Evaluate(Repeated("sin", 5822) + "0", u'.'), 0.0L);
    EXPECT_EQ(Evaluate("3" + Repeated("!", 2), u'.'), 720.0L);
    EXPECT_THROW(Evaluate("3" + Repeated("!", 5822), u'.'), EArithmeticError);  // (720!)!
    EXPECT_EQ(Evaluate(Repeated("(", 20000) + "2" + Repeated(")", 20000), u'.'), 2.0L);
    EXPECT_EQ(Evaluate(Repeated("1-", 30000) + "1", u'.'), -29999.0L);
    // The innermost step is applied first, as in the nested form: 2.5! is refused before int.
    try {
        Evaluate(Repeated("int", 20000) + "2.5!", u'.');
        ADD_FAILURE() << "no refusal";
    } catch (const EAssignError& e) {
        EXPECT_EQ(e.Message(), QString(kPrefix) + "! (factoral) applicable to integers only");
    }
}

TEST(Evaluate, UsesTheGivenDecimalSeparatorAlsoForPartialResults) {
    EXPECT_EQ(Evaluate("1,5*2", u','), 3.0L);
    // (1/4) is replaced by the text 0,25 and read again.
    EXPECT_EQ(Evaluate("(1/4)+1", u','), 1.25L);
    EXPECT_THROW(Evaluate("1.5", u','), EAssignError);
}

TEST(Evaluate, KeepsExtendedPrecision) {
    // 1E-17 is lost next to 1 in double precision but not in extended precision.
    const long double v = Evaluate("1+1E-17", u'.');
    EXPECT_NEAR(static_cast<double>((v - 1.0L) * 1e17L), 1.0, 1e-2);
}

TEST(NumberFormat, GeneralFormat) {
    const struct {
        long double value;
        int digits;
        QChar separator;
        const char* expected;
    } cases[] = {
        {0, 8, u'.', "0"},
        {100, 8, u'.', "100"},
        {0.25L, 8, u'.', "0.25"},
        {0.25L, 8, u',', "0,25"},
        {-2.5L, 8, u'.', "-2.5"},
        {0.0001L, 8, u'.', "0.0001"},
        {0.00001L, 8, u'.', "1E-5"},
        {-0.000015L, 8, u'.', "-1.5E-5"},
        {12345678, 8, u'.', "12345678"},
        {123456789, 8, u'.', "1.2345679E8"},
        {99999999.5L, 8, u'.', "1E8"},
        {2.5E20L, 8, u'.', "2.5E20"},
        {1.0L / 3.0L, 18, u'.', "0.333333333333333333"},
        {1.0L / 3.0L, 8, u'.', "0.33333333"},
        {123.456L, 18, u'.', "123.456"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatGeneral(c.value, c.digits, c.separator), QString(c.expected)) << c.expected;
    }
}

}  // namespace
