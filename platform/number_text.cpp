#include "platform/number_text.h"

#include <cmath>
#include <cstdio>

namespace cat {

std::string plainText(double value) {
    if (value == 0) value = 0;  // no "-0"
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15G", value);
    return buf;
}

std::string numText(double value) {
    std::string text = plainText(value);
    const bool negative = text[0] == '-';
    const std::size_t digits = negative ? 1 : 0;
    if (text.compare(digits, 2, "0.") == 0) text.erase(digits, 1);
    if (!negative) text.insert(0, " ");
    return text;
}

long long wholePart(double value) { return static_cast<long long>(std::floor(value)); }

}  // namespace cat
