#include <gtest/gtest.h>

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

TEST(NumberText, WholePartIsTheFloor) {
    EXPECT_EQ(wholePart(4.999), 4);
    EXPECT_EQ(wholePart(5.0), 5);
    EXPECT_EQ(wholePart(-0.5), -1);
    EXPECT_EQ(wholePart(-5.0), -5);
    EXPECT_EQ(wholePart(12.9), 12);
}

}  // namespace cat
