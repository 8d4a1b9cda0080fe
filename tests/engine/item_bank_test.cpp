/*
 * Checks the built-in item bank against a table of 105 cells: each filled id's item kind, right
 * answer, stem, choices and explanation. The `filled` helper builds a `TestState` with chosen
 * separators and fills it from `ItemBank::builtIn()`. Later tests use it to check: which ids share
 * content, the fixed data-sufficiency choice texts, where stems put the newline and linebreak
 * separators, and that `BankFill` refills only when the separators change. The last test checks
 * that `ItemBank::parse` errors name the faulty input line.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/item_bank.h"

namespace cat {
namespace {

// One expected entry of kTable; `answer` is the right choice as a capital letter from 'A' to 'E'.
struct Cell {
    int id;
    ItemKind kind;
    char answer;
};

constexpr ItemKind PS = ItemKind::PS, PSR = ItemKind::PSR, DS = ItemKind::DS;

// Kind and right answer of every filled id.
const Cell kTable[] = {
    {38, PS, 'A'},  {39, PS, 'C'},  {40, PS, 'D'},  {4, DS, 'D'},   {41, DS, 'D'},  {78, PS, 'E'},
    {5, PS, 'C'},   {42, PS, 'C'},  {79, DS, 'D'},  {6, PS, 'D'},   {43, PS, 'D'},  {80, PS, 'D'},
    {7, PS, 'C'},   {44, PS, 'C'},  {81, PS, 'C'},  {8, PS, 'C'},   {45, PS, 'C'},  {82, PS, 'D'},
    {9, PS, 'C'},   {46, PS, 'C'},  {83, PS, 'C'},  {10, DS, 'E'},  {47, DS, 'E'},  {84, DS, 'E'},
    {11, PS, 'D'},  {48, PS, 'C'},  {85, PS, 'C'},  {12, PS, 'E'},  {49, PS, 'A'},  {86, PS, 'A'},
    {13, PSR, 'C'}, {50, PSR, 'C'}, {87, PSR, 'C'}, {14, PS, 'B'},  {51, PS, 'B'},  {88, DS, 'A'},
    {15, PS, 'C'},  {52, PS, 'C'},  {89, PS, 'B'},  {16, PS, 'A'},  {53, PS, 'A'},  {90, DS, 'C'},
    {17, DS, 'E'},  {54, DS, 'E'},  {91, PS, 'D'},  {18, PS, 'A'},  {55, PS, 'A'},  {92, PS, 'D'},
    {19, DS, 'C'},  {56, DS, 'C'},  {93, DS, 'A'},  {20, PS, 'B'},  {57, PS, 'D'},  {94, PS, 'D'},
    {21, PS, 'D'},  {58, PS, 'D'},  {95, PS, 'E'},  {22, PSR, 'E'}, {59, PSR, 'E'}, {96, PSR, 'E'},
    {23, PS, 'D'},  {60, PS, 'D'},  {97, PS, 'D'},  {24, PS, 'C'},  {61, PS, 'C'},  {98, PS, 'C'},
    {25, PS, 'D'},  {62, PS, 'D'},  {99, PS, 'A'},  {26, PS, 'C'},  {63, PS, 'D'},  {100, PS, 'D'},
    {27, PS, 'C'},  {64, PS, 'C'},  {101, PS, 'D'}, {28, PS, 'D'},  {65, PS, 'D'},  {102, DS, 'D'},
    {29, PS, 'C'},  {66, PS, 'C'},  {103, PS, 'C'}, {30, PS, 'B'},  {67, PS, 'A'},  {104, PS, 'A'},
    {31, PS, 'D'},  {68, PS, 'D'},  {105, PS, 'D'}, {32, PS, 'C'},  {69, PS, 'C'},  {106, PS, 'C'},
    {33, DS, 'E'},  {70, DS, 'E'},  {107, PS, 'C'}, {34, PS, 'E'},  {71, PS, 'E'},  {108, PS, 'A'},
    {35, PS, 'D'},  {72, PS, 'D'},  {109, DS, 'E'}, {36, PS, 'D'},  {73, PS, 'D'},  {110, PS, 'C'},
    {37, PS, 'C'},  {74, PS, 'D'},  {111, PS, 'D'},
};

// The bank writes the current `newline` and `linebreak` strings into the stems it fills, so they
// must be set before `fill`. The defaults are the two-line and one-line CRLF separators.
TestState filled(const char* newline = CRLF2, const char* linebreak = CRLF) {
    TestState s;
    s.newline = newline;
    s.linebreak = linebreak;
    ItemBank::builtIn().fill(s);
    return s;
}

// Drops every CR and LF so two stems can be compared whichever separators were filled into them.
std::string withoutLineEnds(std::string text) {
    std::erase(text, '\r');
    std::erase(text, '\n');
    return text;
}

TEST(ItemBank, EveryCellHasItsKindAndRightAnswer) {
    const ItemBank& bank = ItemBank::builtIn();
    // The table must hold exactly 105 cells before the loop checks them, so a missing or extra row
    // fails at once.
    ASSERT_EQ(std::size(kTable), 105u);
    const TestState s = filled();
    for (const Cell& c : kTable) {
        EXPECT_EQ(bank.item(c.id).kind, c.kind) << c.id;
        // `rightans` holds a 1-based choice number: 'C' gives 'C' - 'A' + 1 = 3.
        EXPECT_EQ(s.rightans[c.id], c.answer - 'A' + 1) << c.id;
        EXPECT_FALSE(s.qtext[c.id].empty()) << c.id;
        EXPECT_FALSE(s.explain[c.id].empty()) << c.id;
        for (const auto* choice : {&s.choicea, &s.choiceb, &s.choicec, &s.choiced, &s.choicee})
            EXPECT_FALSE((*choice)[c.id].empty()) << c.id;
    }
}

TEST(ItemBank, UnfilledIdsStayEmpty) {
    const TestState s = filled();
    // Ids absent from kTable, both below 4, between 74 and 78, and above 111, must keep an empty
    // stem, choice A and explanation and a zero right answer after the fill.
    for (int id : {0, 1, 2, 3, 75, 76, 77, 112, 200}) {
        EXPECT_EQ(s.qtext[id], "") << id;
        EXPECT_EQ(s.choicea[id], "") << id;
        EXPECT_EQ(s.explain[id], "") << id;
        EXPECT_EQ(s.rightans[id], 0) << id;
    }
}

TEST(ItemBank, MostExplanationsOpenWithTheirLetter) {
    const TestState s = filled();
    for (const Cell& c : kTable) {
        // For answer 'D' the prefix is "(D)". `rfind(prefix, 0) == 0` holds only when the
        // explanation starts with it, and every table cell is required to match.
        const std::string prefix = std::string("(") + c.answer + ")";
        EXPECT_EQ(s.explain[c.id].rfind(prefix, 0), 0u) << c.id << ": " << s.explain[c.id].substr(0, 20);
    }
}

TEST(ItemBank, SharedContentRelationsHold) {
    const TestState s = filled();
    // Stems are compared with line ends removed, because paired items may use different
    // separators. Choices and right answers must match exactly.
    auto sameQuestion = [&](int a, int b) {
        EXPECT_EQ(withoutLineEnds(s.qtext[a]), withoutLineEnds(s.qtext[b])) << a << " " << b;
        EXPECT_EQ(s.choicea[a], s.choicea[b]) << a << " " << b;
        EXPECT_EQ(s.choiceb[a], s.choiceb[b]);
        EXPECT_EQ(s.choicec[a], s.choicec[b]);
        EXPECT_EQ(s.choiced[a], s.choiced[b]);
        EXPECT_EQ(s.choicee[a], s.choicee[b]) << a << " " << b;
        EXPECT_EQ(s.rightans[a], s.rightans[b]) << a << " " << b;
    };
    // Pairs of ids that are the same item in full, explanation included.
    const std::pair<int, int> sameItems[] = {
        {4, 41},  {5, 42},  {6, 43},  {7, 44},  {7, 81},  {8, 45},  {10, 47}, {10, 84},
        {48, 85}, {49, 86}, {13, 50}, {13, 87}, {14, 51}, {15, 52}, {16, 53}, {18, 55},
        {57, 94}, {22, 59}, {22, 96}, {23, 60}, {28, 65}, {29, 66}, {29, 103}, {67, 104},
        {31, 68}, {69, 106}, {33, 70}, {34, 71}, {35, 72}, {36, 73}, {74, 111}};
    for (const auto& [a, b] : sameItems) {
        sameQuestion(a, b);
        EXPECT_EQ(s.explain[a], s.explain[b]) << a << " " << b;
    }
    // Pairs with the same question and answer but a different explanation.
    const std::pair<int, int> otherExplanation[] = {{6, 80},  {9, 46},   {9, 83}, {46, 83}, {24, 61},
                                                    {24, 98}, {61, 98}, {63, 100}, {69, 32}};
    for (const auto& [a, b] : otherExplanation) {
        sameQuestion(a, b);
        EXPECT_NE(s.explain[a], s.explain[b]) << a << " " << b;
    }
    // Ids 17 and 54 share their explanation, yet the loop below requires their raw stems to differ
    // while their right answers agree.
    EXPECT_EQ(s.explain[54], s.explain[17]);
    for (const auto& [a, b] : {std::pair{17, 54}, {19, 56}, {21, 58}, {25, 62}}) {
        EXPECT_NE(s.qtext[a], s.qtext[b]) << "wording differs slightly: " << a << " " << b;
        EXPECT_EQ(s.rightans[a], s.rightans[b]);
    }
}

// Choices A to D of every data-sufficiency item are four fixed texts, each ending in a space.
// Choice E is one base sentence followed by one of five endings, chosen per id in the map `e`.
TEST(ItemBank, DataSufficiencyChoicesAreTheFixedTexts) {
    const TestState s = filled();
    const std::string base = "Statements (1) and (2) TAKEN TOGETHER are NOT sufficient to answer the question";
    std::map<int, std::string> e;
    for (int id : {4, 33, 41, 70, 109}) e[id] = base;
    for (int id : {10, 47, 84, 88, 102}) e[id] = base + ",";
    for (int id : {79, 93}) e[id] = base + ", meaning that further information would be needed to answer the question.";
    e[90] = base + ", 'requiring more data pertaining to the problem.";
    for (int id : {17, 19, 54, 56}) e[id] = base + ", requiring more data pertaining to the problem.";
    // The ASSERT makes sure each DS id has an entry before `e[c.id]` reads it, so `operator[]`
    // never inserts a key. The final size check of 17 (5 + 5 + 2 + 1 + 4 ids) then shows the map
    // lists exactly the DS cells.
    for (const Cell& c : kTable) {
        if (c.kind != DS) continue;
        ASSERT_TRUE(e.count(c.id)) << c.id;
        EXPECT_EQ(s.choicea[c.id], "Statement (1) BY ITSELF is sufficient to answer the question, but statement (2) by itself is not. ");
        EXPECT_EQ(s.choiceb[c.id], "Statement (2) BY ITSELF is sufficient to answer the question, but statement (1) by itself is not. ");
        EXPECT_EQ(s.choicec[c.id], "Statements (1) and (2) TAKEN TOGETHER are sufficient to answer the question, even though NEITHER statement BY ITSELF is sufficient. ");
        EXPECT_EQ(s.choiced[c.id], "Either statement BY ITSELF is sufficient to answer the question. ");
        EXPECT_EQ(s.choicee[c.id], e[c.id]) << c.id;
    }
    EXPECT_EQ(e.size(), 17u);
}

// Separators are filled with distinct markers so each one can be told apart.
TEST(ItemBank, StemsUseTheirSeparators) {
    // `<N>` marks the newline separator and `<L>` marks the linebreak separator.
    const TestState s = filled("<N>", "<L>");
    // DS ids whose statements (1) and (2) follow a newline; every other DS item puts them after a
    // linebreak.
    const std::set<int> newlineDs = {17, 54, 79, 93, 102};
    // The only DS stems that begin with a newline.
    const std::set<int> leadingDs = {4, 79, 93};
    // Problem-solving stems that do not begin with a newline; every other PS stem does.
    const std::set<int> bareStems = {6, 16, 29, 43, 53, 57, 66, 74, 83, 91, 94, 95, 103, 105, 111, 31, 68};
    for (const Cell& c : kTable) {
        const std::string& q = s.qtext[c.id];
        if (c.kind == DS) {
            const std::string sep = newlineDs.count(c.id) ? "<N>" : "<L>";
            EXPECT_EQ(q.rfind("<N>", 0) == 0, leadingDs.count(c.id) == 1) << c.id;
            EXPECT_NE(q.find(sep + "(1) "), std::string::npos) << c.id;
            EXPECT_NE(q.find(sep + "(2) "), std::string::npos) << c.id;
        } else if (c.kind == PSR) {
            // Roman-numeral stems begin with text, not with either marker. Each of lines I, II and
            // III follows a linebreak.
            EXPECT_NE(q.rfind("<", 0), 0u) << c.id;
            for (const char* line : {"<L>I. ", "<L>II. ", "<L>III. "})
                EXPECT_NE(q.find(line), std::string::npos) << c.id << " " << line;
        } else {
            EXPECT_EQ(q.rfind("<N>", 0) == 0, bareStems.count(c.id) == 0) << c.id << ": " << q;
        }
    }
    // Stems of their own shape.
    EXPECT_EQ(s.qtext[37].rfind("<N>", 0), 0u);
    // Searching from offset 3, just past the leading three-character `<N>`, finds a second newline
    // inside stem 37.
    EXPECT_NE(s.qtext[37].find("<N>", 3), std::string::npos);
    // Stems 67 and 104 begin with a newline and hold at least two linebreaks. The second search
    // starts 3 characters after the first `<L>`.
    for (int id : {67, 104}) {
        EXPECT_EQ(s.qtext[id].rfind("<N>", 0), 0u);
        const auto first = s.qtext[id].find("<L>");
        ASSERT_NE(first, std::string::npos);
        EXPECT_NE(s.qtext[id].find("<L>", first + 3), std::string::npos);
    }
    // Stems 31 and 68 do not open with a newline but still contain a linebreak.
    for (int id : {31, 68}) EXPECT_NE(s.qtext[id].find("<L>"), std::string::npos);
}

// Only non-DS choices are checked, because the fixed DS texts carry a trailing space rather than a
// leading one. Stem 38's first choice is exactly "5".
TEST(ItemBank, NumberChoicesHaveNoBlank) {
    const TestState s = filled();
    EXPECT_EQ(s.choicea[38], "5");
    for (const Cell& c : kTable)
        for (const auto* choice : {&s.choicea, &s.choiceb, &s.choicec, &s.choiced, &s.choicee})
            if (c.kind != DS) {
                EXPECT_NE((*choice)[c.id].front(), ' ') << c.id;
            }
}

// A `BankFill` object refills the bank when `newline` or `linebreak` differs from what it last
// filled with, and otherwise leaves the state alone.
TEST(ItemBank, FillFollowsTheSeparatorsOfTheMoment) {
    TestState s = filled(CRLF2, CRLF);
    EXPECT_EQ(s.qtext[38].rfind("\r\n\r\n", 0), 0u);
    BankFill fill;
    // Switching to the single CRLF makes the next fill start stem 38 with one CRLF instead of two.
    s.newline = CRLF;  // after the in-test help has been closed
    fill(s);
    EXPECT_EQ(s.qtext[38].rfind("\r\n", 0), 0u);
    EXPECT_NE(s.qtext[38].rfind("\r\n\r\n", 0), 0u);
    // The separators are unchanged since the last call, so this fill leaves the hand-written text
    // in place.
    s.qtext[38] = "unchanged";  // nothing changed since: the fill has nothing to redo
    fill(s);
    EXPECT_EQ(s.qtext[38], "unchanged");
    // A new linebreak alone is enough to make the fill rewrite the stems, stem 38 included.
    s.linebreak = CR;
    fill(s);
    EXPECT_NE(s.qtext[38], "unchanged");
}

TEST(ItemBank, DataFaultsNameTheirLine) {
    EXPECT_THROW(ItemBank::parse("item 38\nkind: PS\n"), std::runtime_error);
    try {
        ItemBank::parse("# bank\nitem 38\nkind PS\n");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace cat
