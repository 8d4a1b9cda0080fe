/*
 * Tests showExplanation, which builds the text of the explanation box for one answer-page
 * position. It also reports where the box sits, which figure shapes and picture go with it, and
 * whether the help is closed. The text joins the header, any passage, the stem, the lettered
 * choices and the explanation with the state's newline and linebreak strings, and the layout
 * varies by test kind and position.
 */
#include <gtest/gtest.h>

#include "results/explanation.h"

namespace cat {
namespace {

constexpr int kItem = 50;

// Every position served item 50 and answered B; the help is showing.
TestState answerPage(int testkind, int testnumber = 5) {
    TestState s;
    s.testkind = testkind;
    s.testnumber = testnumber;
    s.newline = CRLF;
    s.linebreak = CRLF;
    s.helpshown = 1;
    s.qtext[kItem] = "STEM";
    s.choicea[kItem] = "a";
    s.choiceb[kItem] = "b";
    s.choicec[kItem] = "c";
    s.choiced[kItem] = "d";
    s.choicee[kItem] = "e";
    s.explain[kItem] = "EXPL";
    // Every position up to kMaxPosition serves kItem. Passages are stored only under 2, 8, 12, 22
    // and 32, each reading P followed by its number.
    for (int p = 1; p <= kMaxPosition; ++p) {
        s.served[p] = kItem;
        s.yrletter[p] = "B";
    }
    for (const int k : {2, 8, 12, 22, 32}) s.passage[k] = "P" + std::to_string(k);
    return s;
}

TEST(Explanation, StandardDisplayAndCommonReset) {
    TestState s = answerPage(0);
    // With CRLF for both strings, the header, stem, each choice and the explanation are separated
    // by blank lines. The box sits at 240 with height 6615, so its bottom is at 6855, and neither
    // shape nor picture changes.
    const ExplanationView v = showExplanation(s, 5);
    EXPECT_EQ(v.text, "Question # 5, your answer = B\r\nSTEM\r\n\r\nA) a\r\n\r\nB) b\r\n\r\nC) c"
                      "\r\n\r\nD) d\r\n\r\nE) e\r\n\r\nEXPL");
    EXPECT_TRUE(v.resetHelp);
    EXPECT_EQ(s.helpshown, 0);
    EXPECT_EQ(v.expqTop, 240);
    EXPECT_EQ(v.expqHeight, 6615);
    EXPECT_FALSE(v.shape1 || v.shape2);
    EXPECT_EQ(v.picture, ExplanationView::Picture::Keep);

    // Unanswered: the header ends at "= ".
    s.yrletter[6] = "";
    EXPECT_TRUE(showExplanation(s, 6).text.starts_with("Question # 6, your answer = \r\nSTEM"));
}

TEST(Explanation, UnreachedPositionShowsBareLabels) {
    TestState s = answerPage(0);
    // Without a served item, the stem, the choice texts and the explanation are empty, but the
    // header and the labels A) to E) remain.
    s.served[30].reset();
    s.yrletter[30] = "";
    EXPECT_EQ(showExplanation(s, 30).text, "Question # 30, your answer = \r\n\r\n\r\nA) \r\n\r\nB) "
                                           "\r\n\r\nC) \r\n\r\nD) \r\n\r\nE) \r\n\r\n");
}

TEST(Explanation, PositionsNineteenAndTwentyLeaveTheHelpAlone) {
    // Positions 19 and 20 leave helpshown and newline untouched and ask for no help reset;
    // position 21 clears helpshown again.
    for (const int n : {19, 20}) {
        TestState s = answerPage(0);
        s.newline = CRLF2;  // left as it is too
        const ExplanationView v = showExplanation(s, n);
        EXPECT_FALSE(v.resetHelp) << n;
        EXPECT_EQ(s.helpshown, 1);
        EXPECT_EQ(s.newline, CRLF2);
        EXPECT_TRUE(v.text.starts_with("Question # " + std::to_string(n) + ", your answer = B"));
        EXPECT_EQ(v.expqTop, 240);
    }
    TestState s = answerPage(0);
    showExplanation(s, 21);
    EXPECT_EQ(s.helpshown, 0);
}

TEST(Explanation, ChoiceLabelsAndFourChoicePositions) {
    struct Case {
        int testkind, n;
        const char* tail;  // the text from choice D on
    };
    // Some positions pad E) with two spaces, kind 2's positions 8, 16 and 24 have no E) at all,
    // and kind 1's position 12 pads A) instead.
    const Case cases[] = {
        {0, 1, "D) d\r\n\r\nE)  e\r\n\r\nEXPL"},  {3, 1, "D) d\r\n\r\nE)  e\r\n\r\nEXPL"},
        {0, 10, "D) d\r\n\r\nE)  e\r\n\r\nEXPL"}, {4, 10, "D) d\r\n\r\nE)  e\r\n\r\nEXPL"},
        {3, 10, "D) d\r\n\r\nE) e\r\n\r\nEXPL"},  {2, 8, "D) d\r\n\r\nEXPL"},
        {2, 16, "D) d\r\n\r\nEXPL"},              {2, 24, "D) d\r\n\r\nEXPL"},
        {0, 8, "D) d\r\n\r\nE) e\r\n\r\nEXPL"},   {4, 24, "D) d\r\n\r\nE) e\r\n\r\nEXPL"},
    };
    for (const auto& c : cases) {
        TestState s = answerPage(c.testkind);
        const std::string text = showExplanation(s, c.n).text;
        EXPECT_TRUE(text.ends_with(c.tail)) << "kind " << c.testkind << ", position " << c.n;
        EXPECT_NE(text.find("\r\n\r\nA) a\r\n"), std::string::npos);
    }
    TestState s = answerPage(1);
    EXPECT_NE(showExplanation(s, 12).text.find("\r\n\r\nA)  a\r\n\r\nB) b"), std::string::npos);
}

TEST(Explanation, PassagesAndHeadersOfTheVerbalKinds) {
    struct Case {
        int testkind, n;
        const char* beforeStem;  // "/" a newline, "~" a linebreak
    };
    // At position 2, kinds 1 and 4 put the passage after the header and a linebreak, while kind 3
    // has none. In later groups the passage comes before the header. At 14, 15 and 24 the header
    // leaves out the answer, and the number of newlines after a passage varies by kind.
    const Case cases[] = {
        {1, 2, "Question # 2, your answer = B~P2/"},
        {4, 2, "Question # 2, your answer = B~P2/"},
        {3, 2, "Question # 2, your answer = B/"},
        {1, 3, "Question # 3, your answer = B/P2//"},
        {1, 4, "Question # 4, your answer = B/P2///"},
        {4, 4, "Question # 4, your answer = B/P2//"},
        {3, 8, "P8/Question # 8, your answer = B/"},
        {3, 10, "P8/Question # 10, your answer = B/"},
        {1, 8, "Question # 8, your answer = B/"},
        {1, 12, "P12/Question # 12, your answer = B//"},
        {3, 12, "P12/Question # 12, your answer = B/"},
        {4, 13, "P12/Question # 13, your answer = B/"},
        {1, 14, "P12/Question # 14/"},
        {3, 15, "P12/Question # 15/"},
        {4, 24, "P22/Question # 24/"},
        {1, 25, "P22/Question # 25, your answer = B/"},
        {4, 33, "P32/Question # 33, your answer = B/"},
        {3, 33, "Question # 33, your answer = B/"},
        {0, 14, "Question # 14, your answer = B/"},
        {2, 24, "Question # 24, your answer = B/"},
    };
    for (const auto& c : cases) {
        TestState s = answerPage(c.testkind);
        // Single-character separators make the expected layout easy to read in the table above.
        s.newline = "/";
        s.linebreak = "~";
        const std::string text = showExplanation(s, c.n).text;
        EXPECT_EQ(text.substr(0, text.find("STEM")), c.beforeStem)
            << "kind " << c.testkind << ", position " << c.n;
    }
}

TEST(Explanation, FiguresOfPositionsTwoAndNine) {
    using Picture = ExplanationView::Picture;
    struct Case {
        int testkind, testnumber, n;
        bool lowered, shape1, shape2;
        Picture picture;
    };
    // At position 2 both shapes are set and the picture is hidden, with shape 2 dropped for test
    // 2; the box is lowered only for tests 1 and 2 of kinds 0 and 2. Position 9 shows the picture
    // and is lowered only for test 1 of kinds 0 and 2. Position 5 keeps the picture as it is.
    const Case cases[] = {
        {0, 1, 2, true, true, true, Picture::Hide},
        {2, 1, 2, true, true, true, Picture::Hide},
        {0, 2, 2, true, true, false, Picture::Hide},
        {2, 2, 2, true, true, false, Picture::Hide},
        {0, 5, 2, false, true, true, Picture::Hide},  // shapes stay covered
        {1, 1, 2, false, true, true, Picture::Hide},
        {0, 1, 9, true, false, false, Picture::Show},
        {2, 1, 9, true, false, false, Picture::Show},
        {0, 2, 9, false, false, false, Picture::Show},
        {3, 1, 9, false, false, false, Picture::Show},
        {0, 1, 5, false, false, false, Picture::Keep},
    };
    for (const auto& c : cases) {
        TestState s = answerPage(c.testkind, c.testnumber);
        const ExplanationView v = showExplanation(s, c.n);
        const std::string where = "kind " + std::to_string(c.testkind) + ", test " +
                                  std::to_string(c.testnumber) + ", position " +
                                  std::to_string(c.n);
        // Lowering moves the top from 240 to 1740 while the bottom stays at 6855, so the box loses
        // 1500 in height; every case still asks for the help reset.
        EXPECT_EQ(v.expqTop, c.lowered ? 1740 : 240) << where;
        EXPECT_EQ(v.expqTop + v.expqHeight, 6855) << where;
        EXPECT_EQ(v.shape1, c.shape1) << where;
        EXPECT_EQ(v.shape2, c.shape2) << where;
        EXPECT_EQ(v.picture, c.picture) << where;
        EXPECT_TRUE(v.resetHelp) << where;
    }
}

}  // namespace
}  // namespace cat
