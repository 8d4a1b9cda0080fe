/*
 * Tests the saved-test file. formatSavedTest turns a TestState into a header line (ability, number
 * of questions, current question) and 41 five-field records, all joined by CR LF. parseSavedTest
 * checks such bytes and reads them into a SavedTest, and applySavedTest copies that into a state.
 * Fixture states built with confirm are formatted, damaged through withField or replaced, and
 * parsed again. saveTest and reviewPriorTest run against a ScriptedPlatform that holds files,
 * scripted box answers and write errors. The score tests compare the answer page shown before a
 * save with the one shown after a review in a later run.
 */
#include "saved/saved_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <tuple>
#include <vector>

#include "pacing/section_setup.h"
#include "platform/number_text.h"
#include "results/answer_page_rules.h"
#include "support/scripted_platform.h"
#include "support/section_driver.h"

namespace cat {
namespace {

using testing::ScriptedPlatform;

// saveTest writes to this path and reviewPriorTest reads from it; the fake platform matches the
// whole path string.
const std::string kPath = std::string("/data/") + kSavedTestName;

// Records one confirmed position the way answer entry does.
void confirm(TestState& s, int p, int item, int answer, int seconds, int allowance) {
    s.served[p] = item;
    s.youranswer[p] = answer;
    // The time is split into minutes and seconds, so 130 s becomes 2 and 10 in the record.
    s.qminutes[p] = seconds / 60;
    s.qsecs[p] = seconds % 60;
    // The ratio is tenths of the allowance, cut to a whole count before scaling. For example, 130
    // s of 100 gives 13 x 0.1, and 169 s of 145 gives 1690 / 145 = 11.65, so 11 x 0.1.
    s.timeratio[p] = static_cast<double>(wholePart(10.0 * seconds / allowance)) * 0.1;
}

// The introduction screen as a review finds it: configuration and Medium set-up.
TestState introduction() {
    TestState s;
    setUpSection(s, Level::Medium);
    return s;
}

// A finished BAXT Quantitative section of 37 positions.
TestState finishedSection() {
    TestState s = introduction();
    s.ability = 31.8;
    // 38 sits one past the 37 confirmed positions, which is the top of the 1-to-38 range the
    // parser accepts for this section.
    s.curquest = 38;
    confirm(s, 1, 38, 3, 130, 100);  // 2:10, 13 x 0.1
    confirm(s, 2, 39, 5, 70, 100);   // 1:10, 7 x 0.1
    // Items vary with p % 3 (p, p + 37 or p + 74), answers run from 1 to 5, and times are 40 + 7p
    // seconds of 135, so no field of these records is empty. For example, p = 3 gives item 3,
    // answer 4, 1:01 and 610 / 135 = 4.5, so 0.4.
    for (int p = 3; p <= 37; ++p) confirm(s, p, p + (p % 3) * 37, p % 5 + 1, 40 + 7 * p, 135);
    return s;
}

// A section ended by time at position 20 with option D selected there.
TestState endedByTimeAt20() {
    TestState s = introduction();
    s.ability = 28.35;
    s.curquest = 20;
    // Positions 1 to 19 serve items 38 to 56. Position 19 takes 169 s, which the second format
    // test checks.
    for (int p = 1; p <= 19; ++p) confirm(s, p, p + 37, p % 5 + 1, 150 + p, 145);
    // Position 20 keeps an item and a selection but gets no times, since it was never confirmed.
    s.served[20] = 57;
    s.youranswer[20] = 4;
    return s;
}

// Splits only on CR LF pairs, so a bare CR or LF stays inside a line. Bytes left after the last
// pair fail the expectation instead of becoming a line.
std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = bytes.find("\r\n", from)) != std::string::npos; from = end + 2)
        lines.push_back(bytes.substr(from, end - from));
    EXPECT_EQ(from, bytes.size()) << "bytes after the last CR LF";
    return lines;
}

// The valid file with one field of one line replaced (lines and fields from 1).
std::string withField(int line, int field, const std::string& text) {
    std::string bytes = formatSavedTest(finishedSection());
    std::size_t at = 0;
    for (int l = 1; l < line; ++l) at = bytes.find("\r\n", at) + 2;
    for (int f = 1; f < field; ++f) at = bytes.find_first_of(",\r", at) + 1;
    const std::size_t end = bytes.find_first_of(",\r", at);
    return bytes.replace(at, end - at, text);
}

std::string replaced(std::string bytes, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that itself contains from (",
    // " for ",") is not rescanned and the loop ends.
    for (std::size_t at = 0; (at = bytes.find(from, at)) != std::string::npos; at += to.size())
        bytes.replace(at, from.size(), to);
    return bytes;
}

// Everything a review may touch, to show that a refused review touched nothing.
auto reviewedPart(const TestState& s) {
    // A tuple compares member by member with ==, so one comparison covers all these fields at
    // once.
    return std::tuple(s.newline, s.linebreak, s.ability, s.numquestions, s.curquest, s.served,
                      s.youranswer, s.qminutes, s.qsecs, s.timeratio, s.qtext, s.choicea,
                      s.choiceb, s.choicec, s.choiced, s.choicee, s.explain, s.rightans,
                      s.testsaved, s.msgresult);
}

TEST(SavedTestFormat, FinishedSectionIsHeaderThirtySevenRecordsAndFourEmptyOnes) {
    const std::string bytes = formatSavedTest(finishedSection());
    const auto lines = linesOf(bytes);
    // One header line plus a record for each of positions 1 to 41: 37 filled and 4 empty.
    ASSERT_EQ(lines.size(), 42u);
    // Once every CR LF pair is removed, no CR or LF may remain, so no line ends in any other way.
    EXPECT_EQ(replaced(bytes, "\r\n", "").find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(lines[0], "31.8,37,38");
    EXPECT_EQ(lines[1], "38,3,2,10,1.3");
    EXPECT_EQ(lines[2], "39,5,1,10,0.7");
    for (int p = 3; p <= 37; ++p) {
        const std::string& line = lines[p];
        EXPECT_EQ(std::count(line.begin(), line.end(), ','), 4) << line;
        EXPECT_EQ(line.find(",,"), std::string::npos) << line;
        EXPECT_NE(line.back(), ',') << line;
    }
    // Positions past numquestions still get a record, with five empty fields.
    for (int p = 38; p <= 41; ++p) EXPECT_EQ(lines[p], ",,,,");
}

TEST(SavedTestFormat, SectionEndedByTimeAtTwentyKeepsItsSelectionAndEmptyTimes) {
    const auto lines = linesOf(formatSavedTest(endedByTimeAt20()));
    ASSERT_EQ(lines.size(), 42u);
    // Here curquest is the position on screen when time ran out, not one past the last confirmed
    // position.
    EXPECT_EQ(lines[0], "28.35,37,20");
    EXPECT_EQ(lines[19], "56,5,2,49,1.1");  // 169 s of 145: 11 tenths
    // Item 57 and answer 4 are kept, while minutes, seconds and ratio stay empty because that
    // position was never timed.
    EXPECT_EQ(lines[20], "57,4,,,");
    for (int p = 21; p <= 41; ++p) EXPECT_EQ(lines[p], ",,,,") << p;
}

TEST(SavedTestFormat, ValueBetweenZeroAndOneIsWrittenWithItsZeroAndReadEitherWay) {
    // 7 x 0.1 is written with its leading zero as 0.7.
    ASSERT_NE(formatSavedTest(finishedSection()).find("\r\n39,5,1,10,0.7\r\n"), std::string::npos);
    // Both spellings must read back as the same double.
    for (const char* form : {"0.7", ".7"}) {
        SavedTest saved;
        std::string problem;
        ASSERT_TRUE(parseSavedTest(withField(3, 5, form), saved, problem)) << form << problem;
        EXPECT_EQ(saved.timeratio[2], 0.7) << form;
    }
}

TEST(SavedTestFormat, WriteParseApplyWriteGivesTheSameBytes) {
    TestState tiny = finishedSection();
    tiny.ability = 0.1 + 0.2 - 0.3;  // written in exponent form; must read back too
    // rfind at 0 tests that the bytes begin with this text: the ability written to 15 significant
    // digits in exponent form.
    ASSERT_EQ(formatSavedTest(tiny).rfind("5.55111512312578E-17,", 0), 0u);
    for (const TestState& original : {finishedSection(), endedByTimeAt20(), tiny}) {
        const std::string bytes = formatSavedTest(original);
        SavedTest saved;
        std::string problem;
        ASSERT_TRUE(parseSavedTest(bytes, saved, problem)) << problem;
        TestState copy;
        // copy starts as a default TestState, so everything the second format call writes has to
        // come from the parsed file.
        applySavedTest(copy, saved);
        // Equal bytes show that format, parse and apply agree, including the empty times at
        // position 20.
        EXPECT_EQ(formatSavedTest(copy), bytes);
        // Reals come back to 15 significant digits (13 x 0.1 as 1.3); the rest exactly.
        EXPECT_EQ(copy.ability, fifteenDigits(original.ability));
        EXPECT_EQ(copy.youranswer, original.youranswer);
        EXPECT_EQ(copy.qminutes, original.qminutes);
    }
}

// The results box of a section ended by End Section while `state` is on screen,
// first as the answer page shows it at once, then as the review of its saved
// file shows it in a later run.
std::pair<std::string, std::string> liveAndReviewedResults(const TestState& state) {
    // The caller's state is copied so it stays untouched, and running is set to 0 to mark the
    // section as ended.
    TestState ended = state;
    ended.running = 0;
    ScriptedPlatform p;
    const std::string live = loadAnswerPage(ended, p).results;
    // The save goes to the same platform, so the review below reads these very bytes.
    EXPECT_TRUE(saveTest(ended, p));
    // A fresh introduction state stands for the later run: only the saved file links it to the
    // first state.
    TestState later = introduction();
    EXPECT_TRUE(reviewPriorTest(later, p)) << p.lastBoxText();
    return {live, loadAnswerPage(later, p).results};
}

TEST(SavedTestScore, SectionEndedEarlyScoresTheSameLiveAndInReview) {
    // Right at 1-10, wrong at 11-16, right at 17, wrong at 18-20: the weights
    // add up to 36.999999999999986, meant as 37; End Section at 21.
    testing::SectionDriver d;
    // R answers a position right and W wrong, for positions 1 to 20 in order.
    for (const char a : std::string("RRRRRRRRRRWWWWWWRWWW"))
        d.answerRight(a == 'R');
    d.tick();
    ASSERT_EQ(d.s.curquest, 21);
    // The exact double matters, because written to 15 digits it becomes 37 while the live page
    // uses this value.
    ASSERT_EQ(d.s.ability, 36.999999999999986);
    const auto [live, reviewed] = liveAndReviewedResults(d.s);
    // The 11 correct are the 10 at positions 1 to 10 plus the one at 17.
    EXPECT_EQ(live, "SECTION SCORE:  15\r\nPercentile:  7%\r\nOut of  37,  11 correct");
    EXPECT_EQ(reviewed, live);
}

TEST(SavedTestScore, EveryEarlyEndOfManyAnswerPatternsScoresTheSameInReview) {
    // A fixed seed makes the same 300 patterns run every time.
    std::mt19937 random(12);
    int endsWhereRoundingMatters = 0;
    for (int pattern = 0; pattern < 300; ++pattern) {
        testing::SectionDriver d;
        for (int p = 1; p <= 37; ++p) {
            // Each position is first ended there and compared, then answered, so every early end
            // from position 1 to 37 of each pattern is checked.
            d.tick();
            const auto [live, reviewed] = liveAndReviewedResults(d.s);
            ASSERT_EQ(reviewed, live) << "pattern " << pattern << ", ended at " << p << ", ability "
                                      << plainText(d.s.ability);
            const int confirmed = d.s.curquest - 1, n = d.s.numquestions;
            // This counts ends where flooring ability x confirmed / numquestions gives a different
            // whole number for the stored double and for its 15-digit form, such as
            // 36.999999999999986 against 37.
            if (std::floor(d.s.ability * confirmed / n) !=
                std::floor(fifteenDigits(d.s.ability) * confirmed / n))
                ++endsWhereRoundingMatters;
            d.answerRight(random() % 2 == 0);
        }
    }
    // The patterns reach the rounding fault, so the check above means something.
    EXPECT_GT(endsWhereRoundingMatters, 0);
}

TEST(SaveTest, WritesTheFileAndTheSameBytesAgain) {
    TestState s = finishedSection();
    ScriptedPlatform p;
    ASSERT_TRUE(saveTest(s, p));
    // testsaved becomes 1 here, while it stays 0 when the write fails (next test).
    EXPECT_EQ(s.testsaved, 1);
    ASSERT_EQ(p.files.size(), 1u);
    EXPECT_EQ(p.files[0].first, kPath);
    const std::string first = p.files[0].second;
    EXPECT_EQ(first, formatSavedTest(s));
    // A second save of the same state must leave the first file's bytes unchanged.
    ASSERT_TRUE(saveTest(s, p));
    EXPECT_EQ(p.files[0].second, first);
    // A successful save shows no box.
    EXPECT_TRUE(p.boxes.empty());
}

TEST(SaveTest, FailedWriteSaysSoAndChangesNothing) {
    TestState s = finishedSection();
    ScriptedPlatform p;
    p.files.emplace_back(kPath, "the previous save");
    // With an earlier file in place and a failing write, the test can show that the old content
    // survives.
    p.writeError = "no space left on the device";
    EXPECT_FALSE(saveTest(s, p));
    EXPECT_EQ(s.testsaved, 0);
    EXPECT_EQ(p.files[0].second, "the previous save");
    ASSERT_EQ(p.boxes.size(), 1u);
    EXPECT_EQ(p.boxes[0].title, "Save Test");
    EXPECT_EQ(p.boxes[0].buttons, Buttons::Ok);
    EXPECT_EQ(p.boxes[0].icon, Icon::Information);
    // The box names the path and passes the platform's error text through after a colon.
    const std::string said = "could not be saved to " + kPath + ": no space left on the device";
    EXPECT_NE(p.boxes[0].text.find(said), std::string::npos) << p.boxes[0].text;
}

// A platform whose reads can fail as a real file system's do, and that counts them.
struct ReadingPlatform : ScriptedPlatform {
    // When this is non-empty, every read fails with this text, even if a file is registered.
    std::string readError;
    // Counts readFile calls, so a test can prove that no read happened.
    int reads = 0;
    Outcome readFile(const std::string& path, std::string& contents,
                     std::size_t maxBytes) override {
        ++reads;
        if (!readError.empty()) return {readError};
        return ScriptedPlatform::readFile(path, contents, maxBytes);
    }
};

TEST(ReviewPriorTest, ReviewedTestIsTheSavedOneAndSavesTheSameBytesBack) {
    for (const TestState& original : {finishedSection(), endedByTimeAt20()}) {
        ReadingPlatform p;
        p.files.emplace_back(kPath, formatSavedTest(original));
        TestState s = introduction();
        ASSERT_TRUE(reviewPriorTest(s, p)) << p.lastBoxText();
        // A successful review shows only its confirmation box.
        ASSERT_EQ(p.boxes.size(), 1u);
        EXPECT_EQ(p.boxes[0].text,
                  "Have you saved a test? Do not press 'yes' if you have not saved a test!");
        EXPECT_EQ(p.boxes[0].title, "Continue?");
        EXPECT_EQ(p.boxes[0].icon, Icon::Question);
        EXPECT_EQ(p.boxes[0].buttons, Buttons::YesNo);
        EXPECT_EQ(s.newline, CRLF);
        EXPECT_EQ(s.linebreak, CRLF);
        EXPECT_EQ(s.curquest, original.curquest);
        EXPECT_EQ(s.served, original.served);
        EXPECT_EQ(s.qsecs, original.qsecs);
        // The bank is filled: the item served at 17 from tier 1 has its explanation.
        EXPECT_FALSE(s.explain[54].empty());
        EXPECT_NE(s.rightans[54], 0);
        // A reviewed test counts as not yet saved, even though it came from the saved file.
        EXPECT_EQ(s.testsaved, 0);

        const std::string before = p.files[0].second;
        // Saving the reviewed state must reproduce the file byte for byte.
        ASSERT_TRUE(saveTest(s, p));
        EXPECT_EQ(p.files[0].second, before);
    }
}

TEST(ReviewPriorTest, AnsweringNoReadsNothingAndChangesNothing) {
    ReadingPlatform p;
    p.files.emplace_back(kPath, formatSavedTest(finishedSection()));
    // Answering No to the confirmation must stop the review before any read.
    p.answers = {kNo};
    TestState s = introduction();
    const auto before = reviewedPart(s);
    EXPECT_FALSE(reviewPriorTest(s, p));
    EXPECT_EQ(p.reads, 0);
    EXPECT_EQ(p.boxes.size(), 1u);
    EXPECT_TRUE(reviewedPart(s) == before);
}

TEST(ReviewPriorTest, DamagedFileIsNamedInABoxAndLeavesTheStateAsItWas) {
    const std::string good = formatSavedTest(finishedSection());
    const std::string first30 = good.substr(0, [&] {
        std::size_t at = 0;
        for (int l = 0; l < 30; ++l) at = good.find("\r\n", at) + 2;
        return at;
    }());
    // The cases pin the accepted ranges: questions 1 to 41, current question 1 to numquestions +
    // 1, item 0 to 200, answer 0 to 5, seconds 0 to 59, minutes 0 or more, and a ratio that is not
    // negative. A field longer than 20 characters is quoted cut short with "...". One empty line
    // after the last line is read (next test), but two are refused.
    struct Case {
        const char* what;
        std::optional<std::string> bytes;  // nullopt: no file at all
        std::string readError;             // what the platform reports
        std::string expected;              // part of the message
    };
    // clang-format off
    const Case cases[] = {
        {"missing", std::nullopt, "", "could not be read: the file /data/savetestbaxt5m.dat does not exist."},
        {"a folder in its place", "", "/data/savetestbaxt5m.dat is a folder, not a file", "is a folder"},
        {"unreadable", "", "the file cannot be opened: Permission denied", "Permission denied"},
        {"empty", "", "", "the file is empty"},
        {"too short", first30, "", "the file ends after line 30; a saved test has 42 lines"},
        {"cut inside the last line", good.substr(0, good.size() - 3), "", "line 42 (question 41) has 4 fields"},
        {"two empty lines after the last", good + "\r\n\r\n", "", "goes on after line 42"},
        {"an empty line inside", replaced(good, "31.8,37,38\r\n", "31.8,37,38\r\n\r\n"), "", "line 2 (question 1) has 1 field"},
        {"LF then CR is two line ends", replaced(good, "31.8,37,38\r\n", "31.8,37,38\n\r"), "", "line 2 (question 1) has 1 field"},
        {"a blank inside a number", withField(2, 2, "3 1"), "", "the answer field holds \"3 1\" with a blank"},
        {"blanks alone in a line", good + "  ", "", "goes on after line 42"},
        {"too long", good + ",,,,\r\n", "", "goes on after line 42"},
        {"text after the last line", good + "x", "", "goes on after line 42"},
        {"a letter in a number", withField(5, 3, "3x"), "", "line 5 (question 4): the minutes field holds \"3x\", which is not a number"},
        {"a blank before a comma", withField(1, 1, "31.8 "), "", "with a blank"},
        {"header short of a field", replaced(good, "31.8,37,38", "31.8,37"), "", "line 1 (the header) has 2 fields; it must have 3"},
        {"record with a field too many", withField(9, 5, "1,2"), "", "line 9 (question 8) has 6 fields"},
        {"a text in quotes", withField(3, 1, "\"abc\""), "", "not a number"},
        {"ability empty", withField(1, 1, ""), "", "the ability field is empty"},
        {"ability infinite", withField(1, 1, "1E999"), "", "too large or too small"},
        {"ability not a number", withField(1, 1, "nan"), "", "not a number"},
        {"numquestions 0", withField(1, 2, "0"), "", "number of questions field holds \"0\", but it must be from 1 to 41"},
        {"numquestions 42", withField(1, 2, "42"), "", "must be from 1 to 41"},
        {"numquestions not whole", withField(1, 2, "37.0"), "", "not a whole number"},
        {"numquestions empty", withField(1, 2, ""), "", "is empty"},
        {"curquest 0", withField(1, 3, "0"), "", "current question field holds \"0\", but it must be from 1 to 38"},
        {"curquest past the end", withField(1, 3, "39"), "", "must be from 1 to 38"},
        {"curquest negative", withField(1, 3, "-1"), "", "must be from 1 to 38"},
        {"item 201", withField(12, 1, "201"), "", "line 12 (question 11): the item field holds \"201\", which is too large; it must be from 0 to 200"},
        {"item negative", withField(12, 1, "-1"), "", "must be from 0 to 200"},
        {"item huge", withField(12, 1, "99999999999999999999999"), "", "too large"},
        {"item in exponent form", withField(12, 1, "1E1"), "", "not a whole number"},
        {"answer 6", withField(12, 2, "6"), "", "the answer field holds \"6\", which is too large; it must be from 0 to 5"},
        {"answer negative zero", withField(12, 2, "-0"), "", "must be from 0 to 5"},
        {"minutes negative", withField(12, 3, "-2"), "", "the minutes field holds \"-2\", but it must be 0 or more"},
        {"minutes beyond a whole number", withField(12, 3, "3000000000"), "", "too large"},
        {"seconds 60", withField(12, 4, "60"), "", "the seconds field holds \"60\", which is too large; it must be from 0 to 59"},
        {"seconds negative", withField(12, 4, "-1"), "", "must be from 0 to 59"},
        {"seconds with a point", withField(12, 4, "5.5"), "", "not a whole number"},
        {"ratio negative", withField(12, 5, "-0.1"), "", "the time ratio field holds \"-0.1\", but it must not be negative"},
        {"ratio negative without zero", withField(12, 5, "-.5"), "", "must not be negative"},
        {"ratio with point and no fraction", withField(12, 5, "7."), "", "not a number"},
        {"ratio infinite", withField(12, 5, "1E400"), "", "too large or too small"},
        {"a long field is shortened", withField(12, 5, std::string(5000, '9') + "x"), "", "\"99999999999999999999...\""},
        {"huge file", std::string(kSavedTestMaxBytes + 1, '1'), "", "too large"},
        {"binary junk", std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10) + good, "", "line 1 holds a byte that is not text (hex 7F)"},
        {"a NUL byte in line 20", withField(20, 2, std::string(1, '\0')), "", "line 20 holds a byte that is not text (hex 00)"},
        {"a NUL byte in line 20 of a CR-only file", replaced(withField(20, 2, std::string(1, '\0')), "\r\n", "\r"), "", "line 20 holds a byte that is not text (hex 00)"},
        {"a byte above 127", withField(4, 1, "\xc3\xa9"), "", "hex C3"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReadingPlatform p;
        // Without bytes no file is registered, which gives the missing case.
        if (c.bytes) p.files.emplace_back(kPath, *c.bytes);
        // A read error together with empty bytes models a path that exists but cannot be read as a
        // file.
        p.readError = c.readError;
        TestState s = introduction();
        const auto before = reviewedPart(s);
        EXPECT_FALSE(reviewPriorTest(s, p));
        // The first box is the yes/no confirmation and the second reports the problem.
        ASSERT_EQ(p.boxes.size(), 2u);
        const testing::AskedBox& box = p.boxes[1];
        EXPECT_EQ(box.title, "Review Prior Test");
        EXPECT_EQ(box.icon, Icon::Information);
        EXPECT_EQ(box.buttons, Buttons::Ok);
        // Every message begins with this prefix, followed by the case's detail.
        EXPECT_EQ(box.text.rfind("The saved test could not be read: ", 0), 0u) << box.text;
        EXPECT_NE(box.text.find(c.expected), std::string::npos) << box.text;
        EXPECT_TRUE(reviewedPart(s) == before);
    }
}

TEST(SavedTestFormat, ReadsOtherLineEndsAndBlanksAfterSeparatorsAsTheSameTest) {
    const std::string good = formatSavedTest(finishedSection());
    // Each variant must format back to exactly the canonical CR LF bytes. Other line ends and
    // blanks at line starts or after commas are ignored, while a blank before a comma or inside a
    // number is refused in the damaged-file cases.
    const std::pair<const char*, std::string> variants[] = {
        {"LF-only line ends", replaced(good, "\r\n", "\n")},
        {"CR-only line ends", replaced(good, "\r\n", "\r")},
        {"mixed line ends", replaced(replaced(good, ",,,,\r\n", ",,,,\n"), "38\r\n", "38\r")},
        {"no line end after the last line", good.substr(0, good.size() - 2)},
        {"one empty line after the last", good + "\r\n"},
        {"one empty LF line after LF lines", replaced(good, "\r\n", "\n") + "\n"},
        {"blanks after commas", replaced(replaced(good, ",", ",  "), "\r\n,", "\r\n, ")},
        {"blanks at the start of lines",
         " " + replaced(good.substr(0, good.size() - 2), "\r\n", "\r\n ") + "\r\n"},
    };
    for (const auto& [what, bytes] : variants) {
        SavedTest saved;
        std::string problem;
        ASSERT_TRUE(parseSavedTest(bytes, saved, problem)) << what << ": " << problem;
        TestState copy;
        applySavedTest(copy, saved);
        EXPECT_EQ(formatSavedTest(copy), good) << what;
    }
}

TEST(SavedTestFormat, ParserNamesAnOversizedInputAndLeavesItsResultAlone) {
    SavedTest saved;
    // 12 is a marker that both refused parses must leave in place.
    saved.numquestions = 12;
    std::string problem;
    EXPECT_FALSE(parseSavedTest(std::string(kSavedTestMaxBytes + 1, ','), saved, problem));
    EXPECT_NE(problem.find("far larger"), std::string::npos);
    EXPECT_FALSE(parseSavedTest(withField(42, 4, "99"), saved, problem));
    EXPECT_EQ(saved.numquestions, 12);
}

}  // namespace
}  // namespace cat
