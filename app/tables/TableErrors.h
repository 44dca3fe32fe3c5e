// Error kinds of the table library. Each carries the exact text the user (or the programmer, for
// misuse) is shown; the windows display Message() in an information box.
#pragma once

#include <QString>
#include <stdexcept>

// Base of every error raised by the tables, the definition streams and the evaluator.
class ETableError : public std::runtime_error {
  public:
    explicit ETableError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& Message() const { return m_message; }

  private:
    QString m_message;
};

// A rejected user entry: nothing has been stored, the entry keeps the focus.
class EAssignError : public ETableError {
  public:
    using ETableError::ETableError;
};

// Division by zero, overflow or a function outside its domain while evaluating an entry.
class EArithmeticError : public ETableError {
  public:
    using ETableError::ETableError;
};
