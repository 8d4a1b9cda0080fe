#pragma once
#include <string>

namespace cat {

// Number-to-text rule: one leading blank for a number not below 0, no zero
// before the point of a fraction below 1 (" 5", " .5", "-3", "-.5").
std::string numText(double value);
// Plain number text: no leading blank, leading zero kept ("0.7"), a whole
// value without a point; at most 15 significant digits either way.
// Both always use a point, whatever the locale.
std::string plainText(double value);
// The value as plain text holds it: rounded to 15 significant digits, so
// 36.999999999999986 becomes 37 and 13 x 0.1 becomes 1.3.
double fifteenDigits(double value);
// Largest whole number not above the value.
long long wholePart(double value);

} // namespace cat
