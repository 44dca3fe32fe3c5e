// How the dialogs show the model's values. The model keeps English problems in inches and pounds
// per square inch, as the data file does, while engineers think of wall heights and water depths
// in feet and of surface loads in pounds per square foot. Fields whose placeholder names feet
// ("L2") or pounds per square foot ("F/L2^2") therefore convert in English units; SI and other
// units are shown as stored.
#pragma once

#include <QString>

// The model keeps doubles, faithful to 15 significant digits. A value shown in the field's 18
// digits would display the binary error of the double and of the conversion to feet or square
// feet (250 lbs/ft^2 kept per square inch would read 250.000000000000013), so a value read from
// the model is shown rounded to 15 digits. Every decimal the user typed in 15 digits or fewer
// reads back as typed.
long double ToModelPrecision(long double value);

// The value a field shows for a model value in the given units system.
long double ShownValue(long double stored, const QString& placeholder, int units);
// The model value for what a field shows; the inverse of ShownValue.
long double StoredValue(long double shown, const QString& placeholder, int units);
