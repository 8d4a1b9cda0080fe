#include <gtest/gtest.h>

#include <array>

#include "results/scoring.h"

namespace cat {
namespace {

constexpr int kRight = 3;  // right answer of every item in these sections

int lengthOf(int testkind) {
    constexpr int lengths[] = {37, 41, 28, 30, 35};
    return lengths[testkind];
}

// A section of the kind in which positions 1..reached were served; the first
// `right` of them are answered right and the rest wrong.
TestState section(int testkind, int reached, int right) {
    TestState s;
    s.testkind = testkind;
    s.numquestions = lengthOf(testkind);
    for (int p = 1; p <= reached; ++p) {
        s.served[p] = p + s.numquestions;
        s.rightans[p + s.numquestions] = kRight;
        s.youranswer[p] = p <= right ? kRight : kRight + 1;
    }
    s.curquest = reached + 1;
    return s;
}

TestState scored(TestState s, double ability) {
    s.ability = ability;
    countRightAnswers(s);
    computeScore(s);
    return s;
}

TEST(Scoring, FinishedQuantitativeSection) {
    const TestState s = scored(section(0, 37, 25), 45.6);
    EXPECT_EQ(totalRight(s), 25);
    EXPECT_EQ(s.scorelevel, 40);
    EXPECT_EQ(sectionScore(s), 40);
    EXPECT_EQ(s.percentile[40], 83);
    EXPECT_EQ(resultsBoxText(s),
              "SECTION SCORE:  40\r\nPercentile:  83%\r\nOut of  37,  25 correct");
}

TEST(Scoring, SectionEndedEarlyScalesByConfirmedPositions) {
    // End Section while position 20 was on screen: 19 confirmed positions.
    TestState early = section(0, 20, 10);
    early.curquest = 20;
    early = scored(early, 38);
    EXPECT_EQ(early.scorelevel, 14);
    EXPECT_EQ(early.percentile[early.scorelevel], 6);

    // Ended at position 1 before any confirmation: 0 - 5, clamped to 1.
    TestState first = section(0, 1, 0);
    first.curquest = 1;
    first = scored(first, 30);
    EXPECT_EQ(first.scorelevel, 1);
    EXPECT_EQ(resultsBoxText(first),
              "SECTION SCORE:  1\r\nPercentile:  1%\r\nOut of  37,  0 correct");
}

TEST(Scoring, StepTableOfBothFamilies) {
    struct Case {
        int testkind;
        double ability;  // whole section confirmed, so s is its whole part
        int level;
    };
    const Case cases[] = {
        {0, 52.9, 47}, {0, 53, 49}, {0, 59.5, 55}, {0, 60, 60}, {0, 80, 60}, {1, 52, 47},
        {1, 56, 52},   {1, 59, 55}, {1, 60, 60},   {2, 49, 47}, {2, 50, 45}, {3, 49.9, 47},
        {4, 50, 45},   {4, 44, 42}, {2, 62, 60},   {0, 3, 1},   {2, 3, 1},   {0, -4, 1},
    };
    for (const auto& c : cases) {
        const TestState s = scored(section(c.testkind, lengthOf(c.testkind), 0), c.ability);
        EXPECT_EQ(s.scorelevel, c.level) << "kind " << c.testkind << ", ability " << c.ability;
    }
}

TEST(Scoring, ManyRightInQuantitativeOverridesTheFormula) {
    struct Case {
        int right;
        double ability;
        int level;
    };
    // Ability 60 gives 60 by the formula, yet 34 right give 57.
    const Case cases[] = {{33, 30, 25}, {33, 60, 60}, {34, 30, 57}, {34, 60, 57},
                          {35, 30, 58}, {36, 45, 59}, {37, 30, 60}};
    for (const auto& c : cases)
        EXPECT_EQ(scored(section(0, 37, c.right), c.ability).scorelevel, c.level)
            << c.right << " right, ability " << c.ability;
    EXPECT_EQ(scored(section(0, 37, 37), 30).percentile[60], 99);
    // Only the Quantitative section has the override.
    EXPECT_EQ(scored(section(1, 41, 36), 30).scorelevel, 25);
}

TEST(Scoring, KorScoresAndTheirPercentileTables) {
    // Math uses its own table: index 47 shows 670 and 80 %.
    const TestState math = scored(section(2, 28, 0), 49);
    EXPECT_EQ(math.scorelevel, 47);
    EXPECT_EQ(resultsBoxText(math),
              "SECTION SCORE:  670\r\nPercentile:  80%\r\nOut of  28,  0 correct");
    EXPECT_EQ(sectionScore(scored(section(2, 28, 0), 50)), 650);

    // Verbal and Analytical keep the BAXT table: index 30 is 500 and 50 %.
    for (const int kind : {3, 4}) {
        const TestState s = scored(section(kind, lengthOf(kind), 0), 32);
        EXPECT_EQ(s.scorelevel, 30);
        EXPECT_EQ(sectionScore(s), 500);
        EXPECT_EQ(s.percentile[30], 50) << kind;
        EXPECT_EQ(s.percentile[47], 95) << kind;
    }
}

TEST(Scoring, ZeroSectionLengthDoesNotDivide) {
    TestState s = section(0, 0, 0);
    s.numquestions = 0;
    s.curquest = 38;
    s = scored(s, 45.6);
    EXPECT_EQ(s.scorelevel, 1);
    EXPECT_EQ(resultsBoxText(s), "SECTION SCORE:  1\r\nPercentile:  1%\r\nOut of  0,  0 correct");
}

TEST(Scoring, LettersCoverTheSectionOnly) {
    TestState s = section(0, 37, 0);
    const std::pair<Maybe<int>, const char*> answers[] = {
        {1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}, {5, "E"}, {0, ""}, {std::nullopt, ""}, {6, ""},
    };
    for (int p = 1; p <= 8; ++p) s.youranswer[p] = answers[p - 1].first;
    s.rightans[s.served[2].value()] = 5;
    s.served[3].reset();  // never reached: item 0 has no right answer
    s.youranswer[38] = 1;
    s.served[38] = 75;
    s.rightans[75] = 2;
    deriveLetters(s);
    for (int p = 1; p <= 8; ++p) EXPECT_EQ(s.yrletter[p], answers[p - 1].second) << p;
    EXPECT_EQ(s.riletter[1], "C");
    EXPECT_EQ(s.riletter[2], "E");
    EXPECT_EQ(s.riletter[3], "");
    EXPECT_EQ(s.yrletter[38], "");
    EXPECT_EQ(s.riletter[38], "");
}

TEST(Scoring, CountsRightAnswersByClassOverExaminedPositions) {
    // Every reached position answered right.
    const auto counts = [](const TestState& s) {
        return std::array{s.rightreasoning, s.rightreading, s.rightgrammar};
    };
    using C = std::array<int, 3>;
    EXPECT_EQ(counts(scored(section(1, 41, 41), 30)), (C{16, 13, 12}));
    EXPECT_EQ(counts(scored(section(0, 37, 37), 30)), (C{15, 13, 9}));
    // Kind 2 never looks past 28, even where positions were served.
    TestState math = section(2, 28, 28);
    for (int p = 29; p <= 37; ++p) math.served[p] = 30, math.youranswer[p] = math.rightans[30];
    EXPECT_EQ(counts(scored(math, 30)), (C{11, 10, 7}));
    // Positions never reached pass the comparison but do not count; the
    // option selected at the position on screen when time ran out counts.
    TestState partial = section(0, 10, 0);
    partial.youranswer[10] = kRight;
    partial.curquest = 10;
    EXPECT_EQ(counts(scored(partial, 30)), (C{0, 0, 1}));
    EXPECT_TRUE(positionRight(partial, 20));
}

TEST(Scoring, ClassesCoverEveryPositionOnce) {
    int sizes[3] = {};
    for (int p = 1; p <= kMaxPosition; ++p) ++sizes[static_cast<int>(positionClass(p))];
    EXPECT_EQ(sizes[0], positionClassSize(PositionClass::Reasoning));
    EXPECT_EQ(sizes[1], positionClassSize(PositionClass::Reading));
    EXPECT_EQ(sizes[2], positionClassSize(PositionClass::Grammar));
    EXPECT_EQ(positionClass(14), PositionClass::Reading);
    EXPECT_EQ(positionClass(29), PositionClass::Grammar);
    EXPECT_EQ(positionClass(41), PositionClass::Reasoning);
}

TEST(Scoring, VerbalBreakdownDenominatorsMatchTheClasses) {
    TestState s;
    s.testkind = 1;
    s.rightreading = 5;
    s.rightgrammar = 7;
    s.rightreasoning = 9;
    EXPECT_EQ(verbalBreakdown(s),
              "Reading Comp:  5 of 13\n\rGrammar:  7 of 12\n\rReasoning: 9 of 16");
    s.rightreasoning = 0;
    EXPECT_TRUE(verbalBreakdown(s).ends_with("\n\rReasoning: 0 of 16"));

    // A section with every position right shows full marks on each line.
    const TestState all = scored(section(1, 41, 41), 30);
    EXPECT_EQ(verbalBreakdown(all),
              "Reading Comp:  13 of 13\n\rGrammar:  12 of 12\n\rReasoning: 16 of 16");

    s.testkind = 0;
    EXPECT_EQ(verbalBreakdown(s), "");
}

}  // namespace
}  // namespace cat
