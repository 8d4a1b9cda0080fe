#include "results/scoring.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/number_text.h"

namespace cat {

namespace {

constexpr std::array<const char*, 6> kLetters{"", "A", "B", "C", "D", "E"};

std::string letterFor(int code) { return code >= 1 && code <= 5 ? kLetters[code] : ""; }

// The position classes, as lists so they read like the table they come from.
constexpr std::array kReasoningPositions{1,  5,  6,  7,  11, 16, 17, 21,
                                         25, 26, 27, 31, 35, 36, 37, 41};
constexpr std::array kReadingPositions{2, 3, 4, 12, 13, 14, 15, 22, 23, 24, 32, 33, 34};
constexpr std::array kGrammarPositions{8, 9, 10, 18, 19, 20, 28, 29, 30, 38, 39, 40};
static_assert(kReasoningPositions.size() + kReadingPositions.size() + kGrammarPositions.size() ==
              kMaxPosition);

template <std::size_t N> bool contains(const std::array<int, N>& list, int p) {
    return std::find(list.begin(), list.end(), p) != list.end();
}

// Percentiles by score index, from 60 down to 1.
constexpr std::array<int, 60> kBaxtPercentiles{
    99, 99, 99, 99, 99, 99, 99, 99, 99, 98,  // 60..51
    97, 97, 96, 95, 94, 92, 91, 90, 87, 85,  // 50..41
    83, 81, 78, 76, 73, 67, 64, 59, 58, 57,  // 40..31
    50, 47, 43, 38, 35, 33, 30, 26, 23, 19,  // 30..21
    17, 15, 13, 11, 9,  7,  6,  5,  4,  4,   // 20..11
    3,  2,  2,  1,  1,  1,  1,  1,  1,  1,   // 10..1
};
constexpr std::array<int, 60> kKorMathPercentiles{
    97, 97, 97, 97, 97, 97, 94, 94, 92, 90,  // 60..51
    89, 86, 84, 80, 78, 76, 74, 73, 72, 68,  // 50..41
    66, 63, 61, 59, 57, 54, 50, 48, 45, 42,  // 40..31
    40, 37, 35, 32, 28, 27, 26, 24, 22, 18,  // 30..21
    16, 14, 13, 10, 9,  8,  7,  6,  5,  4,   // 20..11
    3,  2,  2,  1,  1,  1,  1,  1,  1,  1,   // 10..1
};

void fillPercentiles(TestState& s, const std::array<int, 60>& table) {
    for (int i = 0; i < 60; ++i) s.percentile[60 - i] = table[i];
}

}  // namespace

void deriveLetters(TestState& s) {
    const int last = std::min(s.numquestions, kMaxPosition);
    for (int p = 1; p <= last; ++p) {
        const int yours = num(s.youranswer[p]);
        if (yours >= 1 && yours <= 5) s.yrletter[p] = letterFor(yours);
        const int right = s.rightans[servedItem(s, p)];
        if (right >= 1 && right <= 5) s.riletter[p] = letterFor(right);
    }
}

int servedItem(const TestState& s, int p) {
    if (p < 0 || p > kMaxPosition) return 0;
    const int id = num(s.served[p]);
    return id >= 0 && id <= kMaxItem ? id : 0;
}

bool positionRight(const TestState& s, int p) {
    if (p < 0 || p > kMaxPosition) return false;
    return num(s.youranswer[p]) == s.rightans[servedItem(s, p)];
}

bool positionExamined(const TestState& s, int p) {
    if (p >= 1 && p <= 28) return true;
    if (p >= 29 && p <= 37) return s.testkind != 2;
    if (p >= 38 && p <= 41) return s.testkind == 1;
    return false;
}

PositionClass positionClass(int p) {
    if (contains(kReadingPositions, p)) return PositionClass::Reading;
    if (contains(kGrammarPositions, p)) return PositionClass::Grammar;
    return PositionClass::Reasoning;
}

int positionClassSize(PositionClass c) {
    switch (c) {
    case PositionClass::Reading: return static_cast<int>(kReadingPositions.size());
    case PositionClass::Grammar: return static_cast<int>(kGrammarPositions.size());
    case PositionClass::Reasoning: break;
    }
    return static_cast<int>(kReasoningPositions.size());
}

void countRightAnswers(TestState& s) {
    // Counting from zero keeps a second call from counting twice.
    s.rightreasoning = s.rightreading = s.rightgrammar = 0;
    for (int p = 1; p <= kMaxPosition; ++p) {
        // A position never reached (item 0, no answer) passes the comparison
        // but must not count.
        if (!positionExamined(s, p) || !positionRight(s, p) || num(s.served[p]) <= 0) continue;
        switch (positionClass(p)) {
        case PositionClass::Reasoning: ++s.rightreasoning; break;
        case PositionClass::Reading: ++s.rightreading; break;
        case PositionClass::Grammar: ++s.rightgrammar; break;
        }
    }
}

int totalRight(const TestState& s) { return s.rightreasoning + s.rightreading + s.rightgrammar; }

std::string verbalBreakdown(const TestState& s) {
    if (s.testkind != 1) return {};
    const auto of = [](PositionClass c) { return " of " + std::to_string(positionClassSize(c)); };
    const std::string lineEnd = "\n\r";  // this label's lines end LF then CR, not CR LF
    return "Reading Comp: " + numText(s.rightreading) + of(PositionClass::Reading) + lineEnd +
           "Grammar: " + numText(s.rightgrammar) + of(PositionClass::Grammar) + lineEnd +
           "Reasoning: " + plainText(s.rightreasoning) + of(PositionClass::Reasoning);
}

void computeScore(TestState& s) {
    // Kept as a real: values from a saved file may be far outside the usual
    // range, and a section length of 0 counts as no confirmed positions.
    // The ability is taken as the saved file holds it (15 significant digits):
    // a sum of weights meant to be 37 may be 36.999999999999986, and the live
    // page must show the score that its review will show.
    double score = 0;
    if (s.numquestions > 0)
        score = std::floor(fifteenDigits(s.ability) * (s.curquest - 1) / s.numquestions);
    if (score > 59.9)
        score = 60;
    else if (score > 52)
        score -= 4;
    else
        score -= 5;
    if (s.testkind > 1 && score < 45) score += 3;
    if (s.testkind == 0) {
        const int right = totalRight(s);
        if (right >= 34 && right <= 37) score = 23 + right;  // 34..37 right give 57..60
    }
    if (!(score >= 1)) score = 1;  // also catches a NaN
    s.scorelevel = static_cast<int>(score);

    fillPercentiles(s, kBaxtPercentiles);
    if (s.testkind == 2) fillPercentiles(s, kKorMathPercentiles);
}

int sectionScore(const TestState& s) {
    return s.baxtFamily() ? s.scorelevel : 200 + 10 * s.scorelevel;
}

std::string resultsBoxText(const TestState& s) {
    const int level = std::clamp(s.scorelevel, 0, static_cast<int>(s.percentile.size()) - 1);
    return "SECTION SCORE: " + numText(sectionScore(s)) + CRLF + "Percentile: " +
           numText(s.percentile[level]) + "%" + CRLF + "Out of " + numText(s.numquestions) +
           ", " + numText(totalRight(s)) + " correct";
}

}  // namespace cat
