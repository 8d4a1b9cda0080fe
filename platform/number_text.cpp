/*
 * Converts doubles to text with std::to_chars, which ignores the locale. plainText picks an
 * integer form or a 15-significant-digit general form, and numText reshapes that with a sign
 * column and no leading zero. fifteenDigits round-trips a value through the same precision.
 */
#include "platform/number_text.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace cat {

namespace {
constexpr int kSignificantDigits = 15;
}

// std::to_chars ignores the locale: a comma-decimal system still gets a point.
std::string plainText(double value) {
    // Negative zero compares equal to 0, so this stores positive zero.
    if (value == 0)
        value = 0; // no "-0"
    // Whole numbers are by far the most common and need no formatting engine.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        char digits[24];
        const auto end =
            std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value)).ptr;
        return std::string(digits, end);
    }
    char buf[40];
    const auto end =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, kSignificantDigits)
            .ptr;
    std::string text(buf, end);
    // The exponent marker is uppercased, so 1.5e+20 becomes 1.5E+20.
    if (const auto e = text.find('e'); e != std::string::npos)
        text[e] = 'E';
    return text;
}

double fifteenDigits(double value) {
    if (!std::isfinite(value))
        return value;
    char buf[40];
    // Scientific form with 14 digits after the point gives 15 significant digits.
    const auto end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific,
                                   kSignificantDigits - 1)
                         .ptr;
    double rounded = value;
    std::from_chars(buf, end, rounded);
    return rounded;
}

std::string numText(double value) {
    const std::string plain = plainText(value);
    std::string_view digits(plain);
    const bool negative = digits.front() == '-';
    if (negative)
        digits.remove_prefix(1);
    // Example: -0.5 gives "-0.5", then "0.5", then ".5", and is returned as "-.5".
    if (digits.starts_with("0."))
        digits.remove_prefix(1);
    std::string text(1, negative ? '-' : ' ');
    return text.append(digits);
}

long long wholePart(double value) {
    // floor rounds toward minus infinity, so -2.5 gives -3.
    return static_cast<long long>(std::floor(value));
}

} // namespace cat
