// The expression evaluator on any text of up to 64 kB (a pasted cell). Promises checked: no crash,
// no stack overflow and no runaway memory (the campaign's limits report both), no exception other
// than the evaluator's own entry-rejection and arithmetic errors, and a result that is finite.
#include <cmath>

#include <QString>

#include "Evaluate.h"
#include "TableErrors.h"
#include "harness_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte chooses the decimal separator: a full stop or a comma, as in the user's
    // locale.
    const QChar separator = (data[0] & 1) ? QChar(u',') : QChar(u'.');
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    try {
        const long double value = Evaluate(text, separator);
        if (!std::isfinite(value)) {
            korval::fuzz::Broken("the evaluator returned a value that is not finite",
                                 text.toStdString());
        }
    } catch (const EAssignError&) {
    } catch (const EArithmeticError&) {
    }
    return 0;
}
