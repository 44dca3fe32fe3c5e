// The expression evaluator through which every typed number passes: an entry may be a formula
// such as 12*3.5 or sqrt(2)/2. Arithmetic is in extended precision; angles are in radians.
#pragma once

#include <QChar>
#include <QString>

// Evaluates `text` with the decimal separator of the user's locale. A refused entry raises
// EAssignError with a two-part message ("Entry could not be evaluated:", a carriage return, the
// reason); division by zero, overflow and arguments outside a function's domain raise
// EArithmeticError.
long double Evaluate(const QString& text);

// The same with an explicit decimal separator (numbers written inside the expression use it).
long double Evaluate(const QString& text, QChar decimal_separator);
