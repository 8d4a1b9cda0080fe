/*
 * Checks the layout of the in-test help text that openHelp returns for a running test. blocks
 * splits the text at CR LF CR LF pairs, and expectStructure compares each block with an expected
 * heading or paragraph start and with the number of breaks after it. BAXT kind 0 and KOR kinds 2
 * to 4 each have a fixed sequence, and each family's text must link its own pacer page.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/in_test_help.h"
#include "support/scripted_platform.h"

namespace cat {
namespace {

// A help text as its blocks, each with the number of paragraph breaks after it.
struct Block {
    std::string text;
    // The number of separators that follow this block: 1 for a single gap, 2 for a wider one.
    int after = 0;
};

// A run of separators adds to the previous block's count, and a separator before any block is
// dropped. With "\r\n\r\n", the text A, sep, B, sep, sep, C gives A after 1, B after 2 and C after
// 0.
std::vector<Block> blocks(const std::string& text, const std::string& newline) {
    std::vector<Block> out;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text.compare(at, newline.size(), newline) == 0) {
            if (!out.empty()) ++out.back().after;
            at += newline.size();
            continue;
        }
        // When no separator follows, the block runs to the end of the text.
        const std::size_t end = std::min(text.find(newline, at), text.size());
        out.push_back({text.substr(at, end - at), 0});
        at = end;
    }
    return out;
}

// A heading is quoted exactly; a paragraph is given by how it begins ("" for any
// text that is not itself a heading).
struct Expected {
    // Exactly one of heading and paragraphStart is set, which tells the two kinds of block apart.
    const char* heading;
    const char* paragraphStart;
    int after;
};
constexpr Expected H(const char* heading, int after) { return {heading, nullptr, after}; }
// The default "" matches any paragraph, because rfind of an empty string at position 0 returns 0.
constexpr Expected P(int after, const char* start = "") { return {nullptr, start, after}; }

void expectStructure(int testkind, const std::vector<Expected>& expected) {
    testing::ScriptedPlatform platform;
    TestState s;
    s.testkind = testkind;
    s.running = 1;
    // Splitting on a double CR LF means a single CR LF, or an odd third one, would leave a CR
    // inside a block, which the check below refuses.
    const std::vector<Block> got = blocks(openHelp(s, platform), "\r\n\r\n");
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("block " + std::to_string(i + 1) + ": " + got[i].text.substr(0, 60));
        EXPECT_EQ(got[i].after, expected[i].after);
        EXPECT_EQ(got[i].text.find('\r'), std::string::npos);
        if (expected[i].heading) {
            EXPECT_EQ(got[i].text, expected[i].heading);
        } else {
            // Paragraphs must be longer than 40 characters, so a short heading cannot pass as a
            // paragraph.
            EXPECT_GT(got[i].text.size(), 40u);
            EXPECT_EQ(got[i].text.rfind(expected[i].paragraphStart, 0), 0u);
        }
    }
}

TEST(InTestHelpText, BaxtHeadingsJoinsAndOrder) {
    expectStructure(0, {H("BAXT Instructions", 1),
                        H("HOW TO ANSWER QUESTIONS", 1),
                        P(2),
                        H("TIMING", 1),
                        P(2, "You have 75 minutes"),
                        H("(QUANTITATIVE) MATH HELP", 1),
                        P(1),
                        P(1, "A) "),
                        P(1, "B) "),
                        P(1, "C) "),
                        P(1, "D) "),
                        P(1, "E) "),
                        H("GRAMMAR QUESTIONS (on the Verbal Section)", 1),
                        P(2),
                        H("HOW THE BAXT STRIDE COACH WORKS", 1),
                        P(2),
                        H("ACCELERATING PROPERLY", 1),
                        P(1),
                        H("Questions # 1-11", 1),
                        P(1),
                        H("Question #12-24", 1),
                        P(1),
                        H("Question #25-end", 1),
                        P(2),
                        H("KNOWING WHEN TO CALL IT QUITS", 1),
                        P(2),
                        H("USING THE BAXT STRIDE COACH", 1),
                        P(0)});
}

TEST(InTestHelpText, KorHeadingsJoinsAndOrderForEveryKorKind) {
    const std::vector<Expected> kor = {H("KOR Instructions", 1),
                                       H("HOW TO ANSWER QUESTIONS", 1),
                                       P(2),
                                       H("TIMING", 1),
                                       P(2),
                                       H("(Quantitative) MATH HELP", 1),
                                       P(2),
                                       H("(KOR-Verbal) VERBAL HELP", 1),
                                       P(1),
                                       P(1),
                                       P(2),
                                       H("HOW THE STRIDE COACH WORKS", 1),
                                       P(1),
                                       P(1),
                                       P(2),
                                       H("FINISHING THE TEST ON TIME", 1),
                                       P(2),
                                       H("ACCELERATING PROPERLY", 1),
                                       P(1),
                                       H("Questions (first 1/3)", 1),
                                       P(1),
                                       H("Questions (second 1/3)", 1),
                                       P(1),
                                       H("Questions (final 1/3)", 1),
                                       P(2),
                                       H("KNOWING WHEN TO CALL IT QUITS", 1),
                                       P(2),
                                       H("USING THE STRIDE COACH", 1),
                                       P(0)};
    // All three KOR kinds must produce the identical structure.
    for (int kind = 2; kind <= 4; ++kind) {
        SCOPED_TRACE(kind);
        expectStructure(kind, kor);
    }
}

TEST(InTestHelpText, WebPagesOfEachFamily) {
    testing::ScriptedPlatform platform;
    // baxt keeps the testkind of a default-constructed TestState.
    TestState baxt, kor;
    baxt.running = kor.running = 1;
    kor.testkind = 2;
    const std::string baxtText = openHelp(baxt, platform);
    const std::string korText = openHelp(kor, platform);
    // "/pacer.html" is not a substring of "/kor-pacer.html" because of the hyphen before "pacer",
    // so the KOR link cannot satisfy the BAXT check.
    EXPECT_NE(baxtText.find("/pacer.html"), std::string::npos);
    EXPECT_EQ(baxtText.find("/kor-pacer.html"), std::string::npos);
    EXPECT_NE(korText.find("/kor-pacer.html"), std::string::npos);
    // The KOR text names its page twice: under how the coach works and at the end.
    EXPECT_NE(korText.find("/kor-pacer.html"), korText.rfind("/kor-pacer.html"));
}

}  // namespace
}  // namespace cat
