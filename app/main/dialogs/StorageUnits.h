// How the dialogs show the model's values. The model keeps English problems in inches and pounds
// per square inch, as the data file does, while engineers think of wall heights and water depths
// in feet and of surface loads in pounds per square foot. Fields whose placeholder names feet
// ("L2") or pounds per square foot ("F/L2^2") therefore convert in English units; SI and other
// units are shown as stored.
#pragma once

#include <QString>

// The model keeps doubles, the fields extended precision. A double read as it stands shows its
// binary error in the field's 18 digits (1E-5 would read 1.00000000000000008E-5), so it is taken
// as the shortest decimal that reads back as the same double.
long double FromModel(double value);

// The value a field shows for a model value in the given units system.
long double ShownValue(long double stored, const QString& placeholder, int units);
// The model value for what a field shows; the inverse of ShownValue.
long double StoredValue(long double shown, const QString& placeholder, int units);
