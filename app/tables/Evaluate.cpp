// Expression evaluation by textual reduction: bracketed groups innermost first, then operators in
// four precedence passes, each partial result written back as text with 18 significant digits.
#include "Evaluate.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "NumberFormat.h"
#include "TableErrors.h"

namespace {

constexpr int kResultDigits = 18;

[[noreturn]] void Refuse(const char* reason) {
    throw EAssignError(QStringLiteral("Entry could not be evaluated:") + u'\r' +
                       QLatin1String(reason));
}

[[noreturn]] void DivisionByZero() {
    throw EArithmeticError(QStringLiteral("Division by zero."));
}

[[noreturn]] void Overflow() {
    throw EArithmeticError(QStringLiteral("Arithmetic overflow in the entry."));
}

[[noreturn]] void OutsideDomain(const QString& function) {
    throw EArithmeticError(
        QStringLiteral("The argument of %1 is outside its domain.").arg(function));
}

long double Finite(long double value) {
    if (std::isnan(value)) {
        throw EArithmeticError(QStringLiteral("Invalid arithmetic operation in the entry."));
    }
    if (std::isinf(value)) {
        Overflow();
    }
    return value;
}

// Function names in the order they are tried, so that "cosh" and "cosec" are found before "cos".
const char* const kFunctions[] = {
    "arctanh", "arctan", "cotan",   "tanh",   "tan",   "arccosh", "arccos", "cosh", "cosec",
    "cos",     "sec",    "arcsinh", "arcsin", "sinh",  "sin",     "csc",    "abs",  "frac",
    "int",     "ln",     "round",   "ceil",   "floor", "log",     "sqrt"};

bool IsFunctionName(const QString& text) {
    for (const char* name : kFunctions) {
        if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

long double ApplyFunction(const QString& name, long double x) {
    auto checked = [&name](long double v) {
        if (!std::isfinite(v)) {
            OutsideDomain(name);
        }
        return v;
    };
    auto reciprocal = [&name](long double v) {
        if (v == 0) {
            OutsideDomain(name);
        }
        return 1.0L / v;
    };
    if (name == u"arctanh")
        return checked(std::atanh(x));
    if (name == u"arctan")
        return std::atan(x);
    if (name == u"cotan")
        return reciprocal(std::tan(x));
    if (name == u"tanh")
        return std::tanh(x);
    if (name == u"tan")
        return checked(std::tan(x));
    if (name == u"arccosh")
        return checked(std::acosh(x));
    if (name == u"arccos")
        return checked(std::acos(x));
    if (name == u"cosh")
        return checked(std::cosh(x));
    if (name == u"cosec" || name == u"csc")
        return reciprocal(std::sin(x));
    if (name == u"cos")
        return std::cos(x);
    if (name == u"sec")
        return reciprocal(std::cos(x));
    if (name == u"arcsinh")
        return std::asinh(x);
    if (name == u"arcsin")
        return checked(std::asin(x));
    if (name == u"sinh")
        return checked(std::sinh(x));
    if (name == u"sin")
        return std::sin(x);
    if (name == u"abs")
        return std::fabs(x);
    if (name == u"frac")
        return x - std::trunc(x);
    if (name == u"int")
        return std::trunc(x);
    if (name == u"ln")
        return checked(x > 0 ? std::log(x) : std::numeric_limits<long double>::quiet_NaN());
    if (name == u"round")
        return std::nearbyint(x);  // the default rounding mode: halves to even
    if (name == u"ceil")
        return std::ceil(x);
    if (name == u"floor")
        return std::floor(x);
    if (name == u"log")
        return checked(x > 0 ? std::log10(x) : std::numeric_limits<long double>::quiet_NaN());
    return checked(std::sqrt(x));  // "sqrt", the last name tried
}

long double Factorial(long double n) {
    // 1755! exceeds the extended range; refusing early also keeps a huge argument from looping.
    const long double magnitude = std::fabs(n);
    if (magnitude > 1755.0L) {
        Overflow();
    }
    long double product = 1.0L;
    for (long double k = 2.0L; k <= magnitude; k += 1.0L) {
        product *= k;
    }
    return Finite(n < 0 ? -product : product);
}

class Evaluator {
  public:
    explicit Evaluator(QChar decimal_separator) : m_separator(decimal_separator) {}

    long double Expression(const QString& input) const {
        if (input.isEmpty()) {
            Refuse("entry cannot be blank");
        }
        QString text = input;
        text.remove(u' ');
        text.remove(u'\t');
        ReplaceBracketedGroups(text);
        return Flat(text);
    }

  private:
    QString Write(long double value) const {
        return FormatGeneral(value, kResultDigits, m_separator);
    }

    void ReplaceBracketedGroups(QString& text) const {
        // Nothing before a replaced group holds a ")", so the search goes on from the group.
        for (qsizetype close = text.indexOf(u')'); close >= 0;) {
            const qsizetype open = text.lastIndexOf(u'(', close);
            if (open < 0) {
                Refuse("() (parentheses) do not match");
            }
            const long double inner = Expression(text.mid(open + 1, close - open - 1));
            text.replace(open, close - open + 1, Write(inner));
            close = text.indexOf(u')', open);
        }
    }

    // A "-" is a sign when it starts the text, follows a function name, "!" or "$" that makes up
    // the whole text before it, or follows an operator character, "E"/"e" or another "-".
    static bool IsSign(const QString& text, int index) {
        if (index == 0) {
            return true;
        }
        // Only a short text before it can be a function name, "!" or "$"; a long one is not
        // copied to find that out, which kept an entry of many terms quadratic.
        constexpr int kLongestFunctionName = 7;
        if (index <= kLongestFunctionName) {
            const QString before = text.left(index);
            if (before == u"!" || before == u"$" || IsFunctionName(before)) {
                return true;
            }
        }
        static const QString kSignAfter = QStringLiteral("%&*+/=E^e|-");
        return kSignAfter.contains(text[index - 1]);
    }

    static bool IsOperator(QChar c) {
        static const QString kOperators = QStringLiteral("^*/%+=|&");
        return kOperators.contains(c);
    }

    long double Flat(const QString& text) const {
        std::vector<QString> operands(1);
        std::vector<QChar> operators;
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (IsOperator(c) || (c == u'-' && !IsSign(text, i))) {
                operators.push_back(c);
                operands.emplace_back();
            } else {
                operands.back() += c;
            }
        }
        // Split as above there is always one operand more than operators; the check guards the
        // passes below all the same.
        if (operands.size() != operators.size() + 1) {
            Refuse("invalid expression");
        }
        // Each pass folds its operators into the operand on their left as it walks the list once,
        // so an entry of many thousand terms takes time linear in its length.
        static const QString kPasses[] = {QStringLiteral("^"), QStringLiteral("*/%&"),
                                          QStringLiteral("+-|"), QStringLiteral("=")};
        for (const QString& pass : kPasses) {
            std::vector<QString> kept_operands{operands.front()};
            std::vector<QChar> kept_operators;
            for (std::size_t i = 0; i < operators.size(); ++i) {
                if (!pass.contains(operators[i])) {
                    kept_operators.push_back(operators[i]);
                    kept_operands.push_back(operands[i + 1]);
                    continue;
                }
                const long double left = Operand(kept_operands.back());
                const long double right = Operand(operands[i + 1]);
                kept_operands.back() = Write(Apply(operators[i], left, right));
            }
            operands.swap(kept_operands);
            operators.swap(kept_operators);
        }
        return Operand(operands.front());
    }

    static long double Apply(QChar op, long double a, long double b) {
        switch (op.unicode()) {
            case u'^':
                if (a == 0 && b < 0) {
                    DivisionByZero();
                }
                return Finite(std::pow(a, b));
            case u'*':
                return Finite(a * b);
            case u'/':
                if (b == 0) {
                    DivisionByZero();
                }
                return Finite(a / b);
            case u'%': {
                const long double divisor = std::trunc(b);
                if (divisor == 0) {
                    DivisionByZero();
                }
                return std::fmod(std::trunc(a), divisor);  // takes the sign of the left operand
            }
            case u'&':
                return (a != 0 && b != 0) ? 1.0L : 0.0L;
            case u'+':
                return Finite(a + b);
            case u'-':
                return Finite(a - b);
            case u'|':
                return (a != 0 || b != 0) ? 1.0L : 0.0L;
            default:  // '='
                return a == b ? 1.0L : 0.0L;
        }
    }

    // An operand: a constant, a number, or a chain of prefix functions and postfix factorials
    // around one (sinsqrt16, 3!!, abssin-1!). The chain is peeled from the outside in and then
    // applied from the inside out, so a pasted cell of many thousand functions or "!" needs no
    // deeper stack and no more memory than its own length.
    long double Operand(QString text) const {
        while (text.contains(QStringLiteral("--"))) {
            text.remove(QStringLiteral("--"));
        }
        text = text.toLower();
        enum class Step { kFunction, kFactorial };
        struct Pending {
            Step step;
            const char* function;
        };
        std::vector<Pending> pending;
        QStringView rest(text);
        long double value = 0;
        for (;;) {
            if (const std::optional<long double> constant = Constant(rest)) {
                value = *constant;
                break;
            }
            const char* function = nullptr;
            for (const char* name : kFunctions) {
                if (rest.startsWith(QLatin1String(name))) {
                    function = name;
                    break;
                }
            }
            if (function != nullptr) {
                pending.push_back({Step::kFunction, function});
                rest = rest.mid(qsizetype(std::char_traits<char>::length(function)));
                continue;
            }
            if (rest.endsWith(u'!')) {
                pending.push_back({Step::kFactorial, nullptr});
                rest.chop(1);
                continue;
            }
            value = Number(rest);
            break;
        }
        for (auto step = pending.rbegin(); step != pending.rend(); ++step) {
            if (step->step == Step::kFunction) {
                value = ApplyFunction(QLatin1String(step->function), value);
            } else {
                if (value != std::trunc(value)) {
                    Refuse("! (factoral) applicable to integers only");
                }
                value = Factorial(value);
            }
        }
        return value;
    }

    static std::optional<long double> Constant(QStringView text) {
        if (text == u"pi")
            return std::numbers::pi_v<long double>;
        if (text == u"-pi")
            return -std::numbers::pi_v<long double>;
        if (text == u"e")
            return std::numbers::e_v<long double>;
        if (text == u"-e")
            return -std::numbers::e_v<long double>;
        return std::nullopt;
    }

    // The innermost part of an operand: a hexadecimal integer after "$", or a decimal number.
    long double Number(QStringView text) const {
        if (text.startsWith(u'$')) {
            return Hexadecimal(text.mid(1).toString());
        }
        long double value = 0;
        switch (ParseDecimal(text.toString(), m_separator, value)) {
            case ParseResult::Ok:
                return value;
            case ParseResult::Overflow:
                Overflow();
            case ParseResult::Invalid:
                break;
        }
        Refuse("invalid character(s) in expression");
    }

    static long double Hexadecimal(const QString& digits) {
        // One to eight hexadecimal digits: a 32-bit integer, so $FFFFFFFF is -1 and the
        // hexadecimal normal form of a negative value reads back to the same value.
        if (digits.isEmpty() || digits.size() > 8) {
            Refuse("invalid use of $ (hex function)");
        }
        std::uint32_t pattern = 0;
        for (QChar c : digits) {
            const char16_t u = c.unicode();
            std::uint32_t digit = 0;
            if (u >= u'0' && u <= u'9') {
                digit = u - u'0';
            } else if (u >= u'a' && u <= u'f') {
                digit = u - u'a' + 10;
            } else if (u >= u'A' && u <= u'F') {
                digit = u - u'A' + 10;
            } else {
                Refuse("invalid use of $ (hex function)");
            }
            pattern = pattern * 16 + digit;
        }
        return static_cast<long double>(static_cast<std::int32_t>(pattern));
    }

    QChar m_separator;
};

}  // namespace

long double Evaluate(const QString& text, QChar decimal_separator) {
    return Evaluator(decimal_separator).Expression(text);
}

long double Evaluate(const QString& text) {
    return Evaluate(text, LocaleDecimalSeparator());
}
