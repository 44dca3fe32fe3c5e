// Numeric field: exit check, normal form, bounds, integer and hexadecimal modes, label caption.
#include "TDataEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <cmath>
#include <limits>

#include "Evaluate.h"
#include "NumberFormat.h"
#include "TableErrors.h"
#include "UnitPlaceholders.h"
#include "UserPrompts.h"

namespace {

TDataEdit::MessageHandler& Handler() {
    static TDataEdit::MessageHandler handler = UserPrompts::Information;
    return handler;
}

// This is the signed 32-bit range as long double. It limits integer-only bounds and the
// hexadecimal patterns to values an int32 can hold.
constexpr long double kIntMin = -2147483648.0L;
constexpr long double kIntMax = 2147483647.0L;

}  // namespace

void TDataEdit::SetMessageHandler(MessageHandler handler) {
    // An empty function would throw when Fail calls it, so it is replaced by the default
    // information box. The handler is shared by every TDataEdit.
    Handler() = handler ? std::move(handler) : MessageHandler(UserPrompts::Information);
}

TDataEdit::TDataEdit(QWidget* parent)
    : QLineEdit(parent),
      m_max_val(std::numeric_limits<long double>::max()),
      m_min_val(std::numeric_limits<long double>::lowest()) {
    // The bounds start at the widest long double range, so nothing is clamped until bounds are
    // set.
    setText(QStringLiteral("0"));
}

void TDataEdit::SetIntegerOnly(bool value) {
    m_integer_only = value;
    if (value) {
        // Setting each bound again with its own value runs it through ClampToInteger and lowers or
        // raises the current number to fit. For example, a maximum of 1e12 becomes 2147483647.
        // Clearing the flag leaves both bounds as they were.
        SetMaxVal(m_max_val);
        SetMinVal(m_min_val);
    }
}

void TDataEdit::SetCaption(const QString& caption) {
    m_caption = caption;
    RefreshLabel();
}

void TDataEdit::SetEditLabel(QLabel* label) {
    m_label = label;
    if (m_label) {
        m_label->setBuddy(this);
    }
    RefreshLabel();
}

void TDataEdit::SetHex(bool value) {
    m_hex = value;
}

long double TDataEdit::ClampToInteger(long double value) const {
    if (!m_integer_only) {
        return value;
    }
    return std::clamp(value, kIntMin, kIntMax);
}

void TDataEdit::SetMaxVal(long double value) {
    if (m_loading) {
        m_max_val = value;
        return;
    }
    // A maximum below the minimum collapses onto it, which keeps min <= max. For example, with min
    // 5, SetMaxVal(2) stores 5.
    if (value < m_min_val) {
        value = m_min_val;
    }
    m_max_val = ClampToInteger(value);
    try {
        // Only a text that evaluates and exceeds the new maximum is rewritten. SetNumber clamps to
        // both bounds.
        if (Number() > m_max_val) {
            SetNumber(m_max_val);
        }
    } catch (const ETableError&) {
        // A text that does not evaluate is left for the exit check to report.
    }
}

void TDataEdit::SetMinVal(long double value) {
    if (m_loading) {
        m_min_val = value;
        return;
    }
    // This mirrors SetMaxVal. A minimum above the maximum becomes the maximum.
    if (value > m_max_val) {
        value = m_max_val;
    }
    m_min_val = ClampToInteger(value);
    try {
        if (Number() < m_min_val) {
            SetNumber(m_min_val);
        }
    } catch (const ETableError&) {
    }
}

long double TDataEdit::Number() const {
    return Evaluate(text());
}

void TDataEdit::SetNumber(long double value) {
    setText(NormalForm(std::clamp(value, m_min_val, m_max_val)));
}

void TDataEdit::SetUnitsString(const QString& placeholder) {
    m_units_string = placeholder;
    RefreshLabel();
}

void TDataEdit::SetUnits(int units) {
    m_units = std::clamp(units, 1, 3);
    RefreshLabel();
}

QString TDataEdit::NormalForm(long double value) const {
    if (!m_hex) {
        return FormatGeneral(value, 18, LocaleDecimalSeparator());
    }
    // The nearest integer (halves to even) as a 32-bit pattern, so that negative values read
    // back through the evaluator's "$" form.
    const long double rounded = std::clamp(std::nearbyint(value), kIntMin, kIntMax);
    const auto pattern = static_cast<std::uint32_t>(static_cast<std::int32_t>(rounded));
    return u'$' + QStringLiteral("%1").arg(pattern, 4, 16, QChar(u'0')).toUpper();
}

QString TDataEdit::LabelCaption() const {
    if (m_units_string.isEmpty()) {
        return m_caption;
    }
    return m_caption + QStringLiteral(" (") + LabelUnitNames(m_units_string, m_units) + u')';
}

void TDataEdit::RefreshLabel() {
    if (m_label) {
        m_label->setText(LabelCaption());
        m_label->setEnabled(isEnabled());
    }
}

bool TDataEdit::Commit() {
    ExitCheck();
    return m_valid;
}

void TDataEdit::ExitCheck() {
    // The guard stops a nested check. Fail shows a message box and moves focus, which can deliver
    // another focus-out to this control while the first check is still running.
    if (m_checking) {
        return;
    }
    m_checking = true;
    // The entry counts as refused from the start, so every early return below leaves IsValid
    // false.
    m_valid = false;
    long double value = 0;
    try {
        value = Evaluate(text());
    } catch (const EAssignError& e) {
        // For integer-only fields an assignment error from the evaluator is replaced by the
        // integer message. All other evaluator errors keep their own text.
        Fail(m_integer_only ? QStringLiteral("Entry must be a valid integer.") : e.Message());
        m_checking = false;
        return;
    } catch (const ETableError& e) {
        // Division by zero, overflow, a function outside its domain: shown as they are.
        Fail(e.Message());
        m_checking = false;
        return;
    }
    // The integer test runs before the bounds, so "2.5" in an integer field is reported as not an
    // integer even when it is also out of range.
    if (m_integer_only && value != std::trunc(value)) {
        Fail(QStringLiteral("Entry must be an integer."));
    } else if (value < m_min_val) {
        // On a bound failure the text is replaced by the bound and m_valid stays false. For
        // example, with MinVal 0 the entry "-3" becomes "0" and the message asks for at least 0.
        setText(NormalForm(m_min_val));
        Fail(QStringLiteral("Entry must be greater than or equal to ") + NormalForm(m_min_val));
    } else if (value > m_max_val) {
        setText(NormalForm(m_max_val));
        Fail(QStringLiteral("Entry must be less than or equal to ") + NormalForm(m_max_val));
    } else {
        // An accepted entry is rewritten as its value in normal form, so an expression does not
        // stay in the field.
        setText(NormalForm(value));
        m_valid = true;
    }
    m_checking = false;
}

void TDataEdit::Fail(const QString& message) {
    Handler()(window(), message);
    // Focus is pulled back only to a shown field, so the user can correct the entry at once.
    if (isVisible()) {
        setFocus(Qt::OtherFocusReason);
    }
}

void TDataEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Leaving for another control of the dialog checks the entry; the window losing activation
    // (another window, a menu, the message box of a failed check) does not.
    const Qt::FocusReason reason = event->reason();
    // Checking on activation loss would call ExitCheck again when its own message box takes the
    // focus.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        ExitCheck();
    }
}

void TDataEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ExitCheck();
        // Selecting the whole value lets the next keystroke replace it, or extend it when that key
        // is an operator (see below).
        selectAll();
        event->accept();  // not passed on: Enter does not press a dialog's default button
        return;
    }
    static const QString kExtending = QStringLiteral("+-/*^=%!");
    const QString typed = event->text();
    // This applies only when the whole text is selected. end(false) moves the cursor to the end
    // and drops the selection, so with "3" selected typing "*" gives "3*" instead of "*".
    if (typed.size() == 1 && kExtending.contains(typed) && hasSelectedText() &&
        selectedText() == text()) {
        // Typing *2 after a selected value doubles it instead of replacing it.
        end(false);
    }
    QLineEdit::keyPressEvent(event);
}

void TDataEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // The label copies isEnabled in RefreshLabel, so it greys out together with the field.
        RefreshLabel();
    }
}
