#include "platform/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace cat {

std::string plainText(double value) {
    if (value == 0) value = 0;  // no "-0"
    // Whole numbers are by far the most common and need no formatting engine.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value)).ptr;
        return std::string(digits, end);
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15G", value);
    return buf;
}

std::string numText(double value) {
    const std::string plain = plainText(value);
    std::string_view digits(plain);
    const bool negative = digits.front() == '-';
    if (negative) digits.remove_prefix(1);
    if (digits.starts_with("0.")) digits.remove_prefix(1);
    std::string text(1, negative ? '-' : ' ');
    return text.append(digits);
}

long long wholePart(double value) { return static_cast<long long>(std::floor(value)); }

}  // namespace cat
