/*
 * Pins the program's number-to-text rules. numText puts a blank before non-negative numbers, drops
 * the zero before the point and rounds values a hair from a whole number. plainText keeps the
 * zero, adds no blank and prints -0 as "0". Both must write a point under any C locale.
 * fifteenDigits must equal what plainText's text parses back to, and wholePart must floor.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "platform/number_text.h"

namespace cat {

TEST(NumberText, FollowsTheBlankAndPointRules) {
    const std::pair<double, const char*> cases[] = {
        {5, " 5"},       {0.5, " .5"},    {-3, "-3"},        {-0.5, "-.5"},
        {0, " 0"},       {37, " 37"},     {1.3, " 1.3"},     {13 * 0.1, " 1.3"},
        {12.25, " 12.25"}, {4.9999999999999996, " 5"}, {24.999999999999996, " 25"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(numText(value), text) << value;
}

TEST(NumberText, PlainTextKeepsLeadingZeroAndNoBlank) {
    const std::pair<double, const char*> cases[] = {
        {0.7, "0.7"}, {5, "5"}, {-2, "-2"}, {13 * 0.1, "1.3"}, {31.8, "31.8"}, {0, "0"}, {-0.0, "0"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(plainText(value), text) << value;
}

TEST(NumberText, APointWhateverTheLocale) {
    // The prior locale is saved and restored before any check, so later tests run under it
    // whatever the outcome.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "locale de_DE.UTF-8 missing; scripts/install-deps.sh generates it";
    const std::string texts[] = {plainText(28.2), plainText(0.1), plainText(1e-5), numText(0.5),
                                 numText(-12.25)};
    std::setlocale(LC_ALL, before.c_str());
    // Very small values switch to the exponent form "1E-05" rather than a long decimal.
    const std::string expected[] = {"28.2", "0.1", "1E-05", " .5", "-12.25"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(texts[i], expected[i]);
}

// 13 * 0.1 is 1.3000000000000003 as a double; rounded to fifteen significant digits it equals 1.3.
TEST(NumberText, FifteenDigitsIsTheValuePlainTextHolds) {
    const std::pair<double, double> cases[] = {
        {36.999999999999986, 37},   {13 * 0.1, 1.3},          {24.999999999999996, 25},
        {34.20000000000001, 34.2},  {-0.30000000000000004, -0.3}, {31.8, 31.8},
        {0, 0},                     {5.551115123125783e-17, 5.55111512312578e-17},
    };
    for (const auto& [value, rounded] : cases) {
        EXPECT_EQ(fifteenDigits(value), rounded) << plainText(value);
        EXPECT_EQ(std::stod(plainText(value)), fifteenDigits(value)) << plainText(value);
    }
}

TEST(NumberText, WholePartIsTheFloor) {
    EXPECT_EQ(wholePart(4.999), 4);
    EXPECT_EQ(wholePart(5.0), 5);
    // Floor, not truncation: -0.5 gives -1, not 0.
    EXPECT_EQ(wholePart(-0.5), -1);
    EXPECT_EQ(wholePart(-5.0), -5);
    EXPECT_EQ(wholePart(12.9), 12);
}

}  // namespace cat
