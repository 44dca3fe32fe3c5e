// TDataEdit: the numeric field of the input dialogs. It evaluates its text as an expression when
// the user leaves it (or presses Enter), enforces an integer-only flag and a minimum and maximum,
// shows the accepted value again in a normal form, and keeps the caption of its label in step with
// the units system ("Cohesion (lbs/ft^2)"). The value itself is never converted by the control.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <functional>

class TDataEdit : public QLineEdit {
    Q_OBJECT

  public:
    explicit TDataEdit(QWidget* parent = nullptr);

    bool IntegerOnly() const { return m_integer_only; }
    // Setting it re-applies both bounds.
    void SetIntegerOnly(bool value);
    // The label text without units.
    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    // The label that shows the caption; this control becomes its focus target.
    QLabel* EditLabel() const { return m_label; }
    void SetEditLabel(QLabel* label);
    // Show values as "$" and at least four hexadecimal digits of the 32-bit integer.
    bool Hex() const { return m_hex; }
    void SetHex(bool value);
    long double MaxVal() const { return m_max_val; }
    // A maximum below MinVal becomes MinVal; with IntegerOnly it is kept in the 32-bit range; a
    // current value above it is lowered to it. While loading, stored unchanged.
    void SetMaxVal(long double value);
    long double MinVal() const { return m_min_val; }
    void SetMinVal(long double value);
    // The current text evaluated; a refused text raises the evaluator's error.
    long double Number() const;
    // Clamped to MinVal … MaxVal and shown in normal form.
    void SetNumber(long double value);
    // Unit placeholder such as "F/L2^2"; empty means no units.
    const QString& UnitsString() const { return m_units_string; }
    void SetUnitsString(const QString& placeholder);
    int Units() const { return m_units; }
    // Values below 1 are stored as 1, above 3 as 3.
    void SetUnits(int units);

    // Runs the exit check now and returns whether the text was accepted (dialogs call it before
    // they close).
    bool Commit();
    // Whether the last exit check accepted the text.
    bool IsValid() const { return m_valid; }
    // The text a value is shown as: "$" and hexadecimal digits with Hex, else the general format
    // with 18 significant digits in the locale's decimal separator.
    QString NormalForm(long double value) const;
    // The label's text: Caption, and the units in brackets when UnitsString is set.
    QString LabelCaption() const;

    // While a dialog's definition is being set up the bounds are stored without adjustment.
    void BeginLoading() { m_loading = true; }
    void EndLoading() { m_loading = false; }

    // How failures are shown. The default is an information box with an OK button; tests and
    // batch tools install their own; an empty handler restores the default.
    using MessageHandler = std::function<void(QWidget* parent, const QString& message)>;
    static void SetMessageHandler(MessageHandler handler);

  protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void ExitCheck();
    void Fail(const QString& message);
    void RefreshLabel();
    long double ClampToInteger(long double value) const;

    bool m_integer_only = false;
    QString m_caption;
    QPointer<QLabel> m_label;
    bool m_hex = false;
    long double m_max_val;
    long double m_min_val;
    QString m_units_string;
    int m_units = 1;
    bool m_valid = false;
    bool m_loading = false;
    bool m_checking = false;
};
