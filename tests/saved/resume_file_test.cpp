/*
 * Tests the resume file in both directions, from a section's state to text and back, and what a
 * new start does with that file. A SectionDriver plays a section on a scripted clock.
 * resumeRecordOf takes a record of its state and formatResumeFile turns the record into bytes.
 * parseResumeFile reads the bytes back and sorts them into three outcomes: usable, damaged, or
 * written by another build. Restarted places such a file at kPath on a fresh driver and runs
 * offerResume, which may resume the section, decline it, set the file aside or lead to an answer
 * page. ResumeKeeper is what writes the file during a run, and it is checked apart from the rest.
 */
#include "saved/resume_file.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "results/answer_page_rules.h"
#include "saved/saved_test.h"
#include "support/section_driver.h"

namespace cat {
namespace {

using testing::fileAt;
using testing::SectionDriver;

// The scripted platform's files are looked up by this path, so every test places and finds the
// resume file here.
const std::string kPath = std::string("/data/") + kResumeFileName;
// Clock reading taken as section time zero when answers are played with answerPositions.
constexpr float kStart = 1000;

// Right (R) and wrong (W) answers of a whole section, and the section time at
// which each is confirmed. Times are exact in single precision, so a resumed
// clock can land on the very same readings.
const std::string kPlan = "RRRWWRWRRWRRRRWWRWRRRWRRWRRWRWWRRRRWR";
// Section time at which a position's answer is confirmed. Position 1 gives 30.5 + 95.25 = 125.75,
// position 5 gives 411.5 and position 37 gives 3459.5. Both constants have few binary digits, so
// every sum is exact.
float confirmedAt(int position) {
    return 30.5f + 95.25f * static_cast<float>(position);
}

// Confirms positions from..to inclusive, following kPlan. Shifting clockAtZero moves every
// confirmation while keeping the same section times.
void answerPositions(SectionDriver& d, int from, int to, float clockAtZero) {
    for (int p = from; p <= to; ++p) {
        // The clock is set before the answer so the confirmation is stamped with that time. kPlan
        // is indexed from 0 while positions start at 1.
        d.p.now = clockAtZero + confirmedAt(p);
        d.answerRight(kPlan[static_cast<std::size_t>(p - 1)] == 'R');
    }
}

// A section at question 6: five answers, a help visit (so `newline` is CR LF),
// option C selected at question 6 and one more tick.
SectionDriver& atQuestionSix(SectionDriver& d) {
    // After this call position 5 is confirmed at clock kStart + 411.5. Help is then open from
    // 431.5 to 471.5, and the extra tick comes at 474.75.
    answerPositions(d, 1, 5, kStart);
    d.p.now = kStart + confirmedAt(5) + 20;
    openHelp(d.s, d.p);
    d.p.now += 40;
    closeHelp(d.s, d.p);
    d.tickAt(d.p.now + 3.25f);
    // Option 3 is only selected, not confirmed. The round trip still expects youranswer[6] to be
    // 3.
    selectAnswer(d.s, 3);
    return d;
}

std::string fileOf(const TestState& s) {
    // The record is stamped with the build of the same state, so parsing with thisBuild(s) accepts
    // it.
    return formatResumeFile(resumeRecordOf(s, thisBuild(s)));
}

// A program started anew on `file` that answers Yes (or `answer`) to the resume box.
struct Restarted : SectionDriver {
    // Outcome of offerResume. The test screen is loaded only when this is Resumed.
    ResumeStart start;
    // The default clock sits far past any time the tests play, so a resumed section cannot take
    // its time from the wall clock without the tests noticing.
    explicit Restarted(const std::string& file, float clock = 50000.5f, int answer = kYes)
        : SectionDriver(NotStarted{}, clock) {
        // The file and the scripted reply to the box must both be in place before offerResume,
        // which reads the one and asks for the other.
        p.files.emplace_back(kPath, file);
        p.answers.push_back(answer);
        start = offerResume(s, p);
        // Declined, SetAside, Ended and NoFile starts leave the driver without a test screen and
        // without the extra tick.
        if (start != ResumeStart::Resumed)
            return;
        loadTestScreen(s, model);
        tick(); // the test screen's first tick, as it shows
    }
};

TEST(ResumeFile, RoundTripsEveryValue) {
    SectionDriver d;
    const ResumeRecord written = resumeRecordOf(atQuestionSix(d).s, thisBuild(d.s));
    const std::string bytes = formatResumeFile(written);

    ResumeRecord read;
    std::string problem;
    ASSERT_EQ(parseResumeFile(bytes, thisBuild(d.s), read, problem), ResumeProblem::None)
        << problem;
    // Whole records are compared first. The field checks below pin the values the atQuestionSix
    // setup is meant to produce.
    EXPECT_EQ(read, written);
    EXPECT_EQ(read.curquest, 6);
    EXPECT_EQ(read.youranswer[6], 3);
    EXPECT_EQ(read.newline, CRLF);
    // Sums of weights keep every bit: the tier depends on them.
    EXPECT_EQ(read.ability, d.s.ability);
}

// Pins the outward form of the file: the header, fields written as a name, a blank and a value,
// and a size well under 1 KiB.
TEST(ResumeFile, IsSmallLineOrientedText) {
    SectionDriver d;
    const std::string bytes = fileOf(atQuestionSix(d).s);
    EXPECT_LT(bytes.size(), 1024u);
    EXPECT_TRUE(bytes.starts_with("cat-practice resume 1\nprogram "));
    EXPECT_NE(bytes.find("\nlevel medium\ncurquest 6\n"), std::string::npos);
    EXPECT_NE(bytes.find("\nposition 1 38 "), std::string::npos);
    EXPECT_NE(bytes.find("\ncurrent 6 "), std::string::npos);
    // The section's own newline is CR LF here, yet the file uses LF only. The separator is stored
    // as a word, such as "newline crlf".
    EXPECT_EQ(bytes.find('\r'), std::string::npos);
}

// Switches the C library to a locale with a decimal comma, compiling one into
// a scratch folder when the machine has none installed.
bool useCommaLocale() {
    // An installed locale is used if there is one. Otherwise localedef compiles it into the test's
    // temp folder.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8"))
        return true;
    const std::string folder = ::testing::TempDir() + "resume-locale";
    const std::string make = "mkdir -p " + folder + " && localedef -i de_DE -f UTF-8 " + folder +
                             "/de_DE.UTF-8 2>/dev/null";
    if (std::system(make.c_str()) != 0)
        return false;
    // glibc looks up locales under LOCPATH, so the variable must be set before setlocale names the
    // compiled one.
    setenv("LOCPATH", folder.c_str(), 1);
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

TEST(ResumeFile, NumbersIgnoreTheLocale) {
    SectionDriver d;
    const std::string before = fileOf(atQuestionSix(d).s);
    ASSERT_TRUE(useCommaLocale()) << "no de_DE.UTF-8 locale (package locales)";
    char probe[16];
    // Filled while the comma locale is in force. Under de_DE, "%.1f" of 0.5 prints "0,5", which
    // proves the locale really took.
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    const std::string during = fileOf(d.s);
    ResumeRecord read;
    std::string problem;
    const ResumeProblem parsed = parseResumeFile(during, thisBuild(d.s), read, problem);
    // Restored before any expectation is judged, so a failing check does not leave later tests
    // with a decimal comma.
    std::setlocale(LC_ALL, "C");
    EXPECT_STREQ(probe, "0,5") << "the locale is not in force";
    EXPECT_EQ(during, before);
    EXPECT_EQ(parsed, ResumeProblem::None) << problem;
}

// Replaces only the first occurrence. When the pattern is missing, the test fails and the bytes
// come back unchanged.
std::string replaced(std::string bytes, const std::string& from, const std::string& to) {
    const std::size_t at = bytes.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? bytes : bytes.replace(at, from.size(), to);
}

// The valid file with one line changed and its check line made to fit.
std::string resealedWith(const std::string& valid, const std::string& from, const std::string& to) {
    // Cuts the file just before its check line. withCheckLine then seals the edited body again, so
    // parsing gets past the check and reaches the rule for that one field.
    std::string body = valid.substr(0, valid.rfind("check "));
    return withCheckLine(replaced(body, from, to));
}

TEST(ResumeFile, DamagedFilesAreRejected) {
    SectionDriver d;
    const std::string valid = fileOf(atQuestionSix(d).s);
    // Offset where the second line starts, just past the header line.
    const std::size_t line2 = valid.find('\n') + 1;
    const std::size_t checkLine = valid.rfind("check ");
    std::string flipped = valid;
    // Flips the lowest bit of the first character of the ability value. The file is not resealed,
    // so only the check line can catch this change.
    flipped[valid.find("ability ") + 8] ^= 1;
    const ResumeRecord record = resumeRecordOf(d.s, thisBuild(d.s));
    // Edits the record itself and formats it. The result is a well-formed, correctly sealed file
    // whose fields disagree with each other.
    auto with = [&record](auto change) {
        ResumeRecord changed = record;
        change(changed);
        return formatResumeFile(changed);
    };
    // The whole ability line without its line end, so the resealed cases replace it whatever
    // digits it holds.
    std::string abilityLine = valid.substr(valid.find("ability "));
    abilityLine = abilityLine.substr(0, abilityLine.find('\n'));

    // Each entry pairs a name for the failure message with the bytes given to the parser.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"not a resume file", "31.8,37,38\r\n"},
        {"cut inside the first line", valid.substr(0, 10)},
        {"cut after the header", valid.substr(0, line2)},
        {"cut inside a position line", valid.substr(0, valid.find("\nposition 3") + 7)},
        {"cut before the check line", valid.substr(0, checkLine)},
        {"cut inside the check line", valid.substr(0, checkLine + 10)},
        {"no line end after the check", valid.substr(0, valid.size() - 1)},
        {"one bit changed", flipped},
        {"CR LF line ends", replaced(valid, "\n", "\r\n")},
        {"a NUL byte", replaced(valid, "level", std::string("lev\0l", 5))},
        {"far too large", valid + std::string(kResumeMaxBytes, 'x')},
        {"a line missing", resealedWith(valid, "\ntieroffset 37\n", "\n")},
        {"a line twice", resealedWith(valid, "\nlevel medium\n", "\nlevel medium\nlevel medium\n")},
        {"unknown level", resealedWith(valid, "level medium", "level expert")},
        {"a leading zero", resealedWith(valid, "curquest 6", "curquest 06")},
        {"a blank too many", resealedWith(valid, "curquest 6", "curquest  6")},
        {"question past the section", resealedWith(valid, "curquest 6", "curquest 38")},
        {"ability not a number", resealedWith(valid, abilityLine, "ability nan")},
        {"ability with a comma", resealedWith(valid, abilityLine, "ability 31,8")},
        {"unknown separator", resealedWith(valid, "newline crlf", "newline cr")},
        {"positions out of order", resealedWith(valid, "position 2 ", "position 3 ")},
        {"a line after the current one",
         resealedWith(valid, "current 6 ", "timehidden 0\ncurrent 6 ")},
        {"section time past the limit", resealedWith(valid, "elapsed ", "elapsed 9")},
        {"negative section time", resealedWith(valid, "elapsed ", "elapsed -")},
        {"tier that the ability does not give", with([](ResumeRecord& r) { r.tieroffset = 74; })},
        {"item of no tier", with([](ResumeRecord& r) { r.served[1] = 39; })},
        {"no answer at a confirmed question", with([](ResumeRecord& r) { r.youranswer[2] = 0; })},
        {"times that do not add up", with([](ResumeRecord& r) { r.qseconds[3] += 1; })},
        {"minutes and seconds that do not add up", with([](ResumeRecord& r) { r.qsecs[3] = 0; })},
        {"a question ended after the recorded time", with([](ResumeRecord& r) {
             // The end time moves to 4000 while qseconds[5] is recomputed from endtime[4].
             // Per-question times still add up, and only the rule against ending after the
             // recorded time is broken.
             r.endtime[5] = 4000;
             r.qseconds[5] = 4000 - r.endtime[4];
         })},
        {"current item not the one served", with([](ResumeRecord& r) { r.served[6] = 1; })},
    };
    for (const auto& [name, bytes] : cases) {
        ResumeRecord read;
        // A sentinel value. A rejected file must leave the output record exactly as it was given.
        read.curquest = -1;
        std::string problem;
        EXPECT_EQ(parseResumeFile(bytes, thisBuild(d.s), read, problem), ResumeProblem::Damaged)
            << name;
        EXPECT_FALSE(problem.empty()) << name;
        EXPECT_EQ(read.curquest, -1) << name << ": the result was touched";
    }
}

TEST(ResumeFile, FilesOfAnotherBuildAreToldApart) {
    SectionDriver d;
    const std::string valid = fileOf(atQuestionSix(d).s);
    const BuildId here = thisBuild(d.s);
    // Each build differs from this one in exactly one of its three fields.
    const std::vector<std::pair<std::string, BuildId>> builds = {
        {"another version", {"7.9", 0, 5}},
        {"another kind", {here.version, 1, 5}},
        {"another test", {here.version, 0, 1}},
    };
    for (const auto& [name, build] : builds) {
        ResumeRecord read;
        std::string problem;
        EXPECT_EQ(parseResumeFile(valid, build, read, problem), ResumeProblem::OtherBuild) << name;
        // The message names the version stored in the file, not the one asked for.
        EXPECT_NE(problem.find("version " + here.version), std::string::npos) << problem;
    }
    ResumeRecord read;
    std::string problem;
    // Changing the format number in the header gives OtherBuild rather than Damaged, even though
    // the check line is not refitted.
    EXPECT_EQ(parseResumeFile(replaced(valid, "resume 1\n", "resume 2\n"), here, read, problem),
              ResumeProblem::OtherBuild);
}

TEST(Resume, GoesOnWhereItStoppedWithTheTimeAsRecorded) {
    SectionDriver d;
    atQuestionSix(d);
    const ResumeRecord before = resumeRecordOf(d.s, thisBuild(d.s));
    // Captions are taken before the restart, so the resumed test screen can be compared with what
    // was shown at the stop.
    const std::string pace = paceCaption(d.s), timeleft = timeLeftCaption(d.s);

    // Hours later, by the wall clock.
    Restarted r(fileOf(d.s));
    ASSERT_EQ(r.start, ResumeStart::Resumed);
    EXPECT_EQ(r.p.boxes.at(0).text,
              "A section was interrupted at question 6 with 66 minutes left. Resume it?");
    EXPECT_EQ(r.s.running, 1);
    EXPECT_EQ(r.s.nextpresses, 0);
    EXPECT_EQ(r.s.pacetime, d.s.pacetime);
    EXPECT_EQ(r.s.timelimit, d.s.timelimit);

    EXPECT_EQ(r.s.elapsed, d.s.elapsed);
    EXPECT_EQ(r.s.served[6], d.s.served[6]);
    EXPECT_EQ(r.model.timeleft, timeleft);
    EXPECT_EQ(r.model.pace, pace);
    // The resumed state formats back to the same record, so no field was lost or changed on the
    // way.
    EXPECT_EQ(resumeRecordOf(r.s, thisBuild(r.s)), before);
    // Sixty seconds of clock add exactly sixty to the section time. The section goes on from its
    // recorded time, not from the wall clock.
    r.tickAt(r.p.now + 60);
    EXPECT_EQ(r.s.elapsed, d.s.elapsed + 60);
}

// The answer page as its load step leaves it, and the saved file.
struct Ending {
    AnswerPageLoad page;
    std::string saved;
    int score, percentile;
};
// Expects the section to be over, past its last question, before the answer page is loaded.
Ending finish(SectionDriver& d) {
    EXPECT_GT(d.s.curquest, d.s.numquestions);
    // The score and percentile are filled in from the state after the page load.
    Ending o{loadAnswerPage(d.s, d.p), formatSavedTest(d.s), 0, 0};
    o.score = d.s.scorelevel;
    o.percentile = d.s.percentile[d.s.scorelevel];
    return o;
}

TEST(Resume, ResumedSectionEndsLikeAnUninterruptedOne) {
    SectionDriver whole;
    answerPositions(whole, 1, 37, kStart);
    const Ending expected = finish(whole);

    SectionDriver killed;
    answerPositions(killed, 1, 5, kStart);
    // The keeper writes the file at kPath of the killed driver's platform. That file is then taken
    // to a new start.
    ResumeKeeper(killed.s, killed.p).write();
    const float restartedAt = 70000.5f;
    Restarted resumed(*fileAt(killed.p, kPath), restartedAt);
    ASSERT_EQ(resumed.start, ResumeStart::Resumed);
    // The clock of the new run reads `restartedAt` when the section time is confirmedAt(5).
    answerPositions(resumed, 6, 37, restartedAt - confirmedAt(5));
    const Ending got = finish(resumed);

    // The saved test must match byte for byte, on top of the equal score and answer-page rows.
    EXPECT_EQ(got.saved, expected.saved);
    EXPECT_EQ(got.score, expected.score);
    EXPECT_EQ(got.percentile, expected.percentile);
    EXPECT_EQ(got.page.results, expected.page.results);
    for (int p = 1; p <= kMaxPosition; ++p) {
        EXPECT_EQ(got.page.rows[p].answer, expected.page.rows[p].answer) << p;
        EXPECT_EQ(got.page.rows[p].right, expected.page.rows[p].right) << p;
        EXPECT_EQ(got.page.rows[p].time, expected.page.rows[p].time) << p;
        EXPECT_EQ(got.page.rows[p].answerRed, expected.page.rows[p].answerRed) << p;
    }
}

// No keeps the section beside the file, the newest first and only a few; a
// folder that does not let it be set aside is named once.
TEST(Resume, NoSetsTheFileAsideAndLeavesTheStateAlone) {
    SectionDriver d;
    const std::string file = fileOf(atQuestionSix(d).s);
    SectionDriver r(SectionDriver::NotStarted{}, 100);
    // Three earlier declined files exist. The declined file becomes -1, the older ones move up one
    // place, and the oldest is dropped.
    for (const char* n : {"1", "2", "3"})
        r.p.files.emplace_back(kPath + ".declined-" + n, std::string("older ") + n);
    r.p.files.emplace_back(kPath, file);
    r.p.answers = {kNo};
    EXPECT_EQ(offerResume(r.s, r.p), ResumeStart::Declined);
    EXPECT_FALSE(fileAt(r.p, kPath));
    EXPECT_EQ(fileAt(r.p, kPath + ".declined-1"), file);
    EXPECT_EQ(fileAt(r.p, kPath + ".declined-2"), "older 1");
    EXPECT_EQ(fileAt(r.p, kPath + ".declined-3"), "older 2");
    EXPECT_FALSE(fileAt(r.p, kPath + ".declined-4"));
    EXPECT_EQ(r.p.boxes.size(), 1u);
    EXPECT_EQ(r.s.running, 0);
    EXPECT_EQ(r.s.curquest, 0);

    r.p.files.emplace_back(kPath, file);
    // With renaming made to fail, the file stays in place. A second box reports this after the
    // resume question, for three boxes in all.
    r.p.renameError = "Permission denied";
    r.p.answers = {kNo};
    EXPECT_EQ(offerResume(r.s, r.p), ResumeStart::Declined);
    EXPECT_EQ(fileAt(r.p, kPath), file);
    ASSERT_EQ(r.p.boxes.size(), 3u);
    EXPECT_EQ(r.p.lastBoxText(), "The interrupted section could not be set aside: the file " +
                                     kPath + " cannot be renamed to " + kPath +
                                     ".declined-1: Permission denied.\r\n\r\nIt stays where it "
                                     "is and is offered again at the next start.");
    // Every box, including the question, ignores type-ahead.
    for (const auto& box : r.p.boxes) EXPECT_TRUE(box.ignoresTypeAhead) << box.text;
}

// Killed while the box that ends the section was open: the next start says
// so and brings the answer page of exactly that section.
TEST(Resume, ASectionThatHadEndedLeadsToItsAnswerPage) {
    SectionDriver finished;
    answerPositions(finished, 1, 37, kStart);
    SectionDriver expired;
    answerPositions(expired, 1, 19, kStart);
    selectAnswer(expired.s, 2);
    // Nineteen answers, option 2 selected at question 20, then a tick at clock kStart + 4497.5
    // that ends the section's time.
    ASSERT_EQ(expired.tickAt(kStart + 4499 - 1.5), TickResult::Expired);
    struct Case {
        SectionDriver& ended;
        std::string said;
    };
    for (const Case& c :
         {Case{finished, "The section was finished: all 37 questions were answered, but the "
                         "program stopped before its answer page was shown. The answer page "
                         "with every answer follows."},
          Case{expired, "The time of the section ran out at question 20, but the program "
                        "stopped before its answer page was shown. The answer page with every "
                        "answer follows."}}) {
        // Each ended section writes its own file, which a fresh start then reads.
        ResumeKeeper(c.ended.s, c.ended.p).write();
        Restarted r(*fileAt(c.ended.p, kPath));
        ASSERT_EQ(r.start, ResumeStart::Ended) << c.said;
        ASSERT_EQ(r.p.boxes.size(), 1u);
        EXPECT_EQ(r.p.boxes[0].title, "End of Test");
        EXPECT_EQ(r.p.boxes[0].text, c.said);
        EXPECT_EQ(r.s.running, 0);
        // The restarted state must give the same saved test as the ended section, and therefore
        // the same answer page.
        EXPECT_EQ(formatSavedTest(r.s), formatSavedTest(c.ended.s));
        const AnswerPageLoad got = loadAnswerPage(r.s, r.p);
        const AnswerPageLoad expected = loadAnswerPage(c.ended.s, c.ended.p);
        EXPECT_EQ(got.results, expected.results);
        for (int p = 1; p <= kMaxPosition; ++p) {
            EXPECT_EQ(got.rows[p].answer, expected.rows[p].answer) << p;
            EXPECT_EQ(got.rows[p].right, expected.rows[p].right) << p;
            EXPECT_EQ(got.rows[p].time, expected.rows[p].time) << p;
        }
    }
}

TEST(Resume, WithoutAFileNothingIsAsked) {
    SectionDriver d(SectionDriver::NotStarted{}, 100);
    EXPECT_EQ(offerResume(d.s, d.p), ResumeStart::NoFile);
    EXPECT_TRUE(d.p.boxes.empty());
}

TEST(Resume, UnusableFileIsExplainedAndKeptAside) {
    SectionDriver d;
    const std::string valid = fileOf(atQuestionSix(d).s);
    // Half a file counts as damaged. A changed kind is resealed, so it is judged as another build
    // and not as damage.
    const std::string damaged = valid.substr(0, valid.size() / 2);
    std::string otherBuild = replaced(valid, "\nkind 0\n", "\nkind 3\n");
    otherBuild = withCheckLine(otherBuild.substr(0, otherBuild.rfind("check ")));

    SectionDriver r(SectionDriver::NotStarted{}, 100);
    // An existing -1 keeps its contents. Files set aside take the next free numbers, -2 and then
    // -3, with no shifting.
    r.p.files.emplace_back(kPath + ".unusable-1", "an older one");
    for (const auto& [bytes, aside, says] :
         {std::tuple{damaged, kPath + ".unusable-2", "cut off"},
          std::tuple{otherBuild, kPath + ".unusable-3", "section kind 3"}}) {
        r.p.files.emplace_back(kPath, bytes);
        EXPECT_EQ(offerResume(r.s, r.p), ResumeStart::SetAside);
        EXPECT_FALSE(fileAt(r.p, kPath));
        EXPECT_EQ(fileAt(r.p, aside), bytes);
        EXPECT_EQ(r.p.boxes.back().icon, Icon::Information);
        EXPECT_NE(r.p.lastBoxText().find(says), std::string::npos) << r.p.lastBoxText();
        EXPECT_NE(r.p.lastBoxText().find("kept as " + aside), std::string::npos)
            << r.p.lastBoxText();
    }
    EXPECT_EQ(fileAt(r.p, kPath + ".unusable-1"), "an older one");
    EXPECT_EQ(r.s.running, 0);
}

TEST(ResumeKeeper, WritesChangesOnlyReportsAFailureOnceAndKeepsTheLastGoodFile) {
    SectionDriver d;
    ResumeKeeper keeper(d.s, d.p);
    // The first write creates the file, and that content is kept in first.
    EXPECT_TRUE(keeper.write());
    const std::string first = *fileAt(d.p, kPath);

    d.p.writeError = "the disk is full";
    // When nothing changed, no write is tried, so the failing disk is not seen yet.
    EXPECT_TRUE(keeper.write()) << "nothing changed, so nothing is written";
    d.answerRight(true);
    EXPECT_FALSE(keeper.write());
    d.tickAt(d.p.now + 10);
    // A second failure still returns false, but it adds no second box.
    EXPECT_FALSE(keeper.write());
    ASSERT_EQ(d.p.boxes.size(), 1u);
    EXPECT_NE(d.p.lastBoxText().find("the disk is full"), std::string::npos);
    EXPECT_EQ(fileAt(d.p, kPath), first);
    // A failed write reports the problem but leaves the section running.
    EXPECT_EQ(d.s.running, 1);

    d.p.writeError.clear();
    EXPECT_TRUE(keeper.write());
    // Once writing works again, the file catches up with the current state.
    EXPECT_EQ(fileAt(d.p, kPath), fileOf(d.s));
    keeper.remove();
    EXPECT_FALSE(fileAt(d.p, kPath));
    d.tickAt(d.p.now + 10);
    // After remove, later writes create no file, even though the state changes.
    keeper.write();
    EXPECT_FALSE(fileAt(d.p, kPath)) << "an ended section writes no more";
}

TEST(ResumeKeeper, LevelAndOtherKindsComeBack) {
    for (const int kind : {1, 2, 3, 4}) {
        for (const Level level : {Level::High, Level::Medium, Level::Low}) {
            // A fresh driver for each kind and each level. After one tick, the record is taken and
            // read back.
            SectionDriver d(kStart, kind);
            setUpSection(d.s, level);
            d.tickAt(kStart + 17.5f);
            const ResumeRecord written = resumeRecordOf(d.s, thisBuild(d.s));
            ResumeRecord read;
            std::string problem;
            ASSERT_EQ(parseResumeFile(formatResumeFile(written), thisBuild(d.s), read, problem),
                      ResumeProblem::None)
                << problem;
            // The fresh state is given only the kind before resumeSection. The pace and section
            // title must then come back from the record.
            TestState resumed;
            resumed.testkind = kind;
            resumeSection(resumed, read);
            EXPECT_EQ(resumed.pacetime, d.s.pacetime) << kind;
            EXPECT_EQ(resumed.sectiontitle, d.s.sectiontitle) << kind;
        }
    }
}

} // namespace
} // namespace cat
