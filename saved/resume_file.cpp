/*
 * Keeps an interrupted section in a small text file so that it can be resumed after a crash, and
 * decides at start-up what to do with such a file. resumeRecordOf copies the running TestState
 * into a ResumeRecord, formatResumeFile writes it as fixed-order "name value" lines in
 * locale-independent numbers ending with an FNV-1a check line, and ResumeKeeper::write stores
 * those bytes atomically only when they change. At start, offerResume reads the file and
 * parseResumeFile checks the header, the build, the check line and every value against the section
 * set-up of the recorded level. The file is then set aside as unusable, restored as an ended
 * section for its answer page, rotated into the declined copies, or applied with resumeSection.
 * Reading errors are thrown as Bad deep in the reader and caught only in parseResumeFile.
 */
#include "saved/resume_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/answer_entry.h"
#include "engine/item_bank.h"
#include "engine/section_clock.h"
#include "platform/number_text.h"

#ifndef CAT_PROGRAM_VERSION
#error "CAT_PROGRAM_VERSION must name the program's version"
#endif

namespace cat {

namespace {

// The first line of every file. A first line with the same family text but another number is
// reported as OtherBuild rather than as damage.
constexpr std::string_view kMagic = "cat-practice resume 1";
// The index here is the integer value of the Level: formatResumeFile writes by it and levelNamed
// casts it back, so the order must follow the enum's.
constexpr const char* kLevelNames[] = {"high", "medium", "low"};

// ---- Numbers, the same in every locale ----------------------------------------

std::string wholeText(long long v) {
    // Twenty-four bytes hold any long long in decimal with its sign, so to_chars cannot run out of
    // room.
    char digits[24];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
}

// The shortest text that reads back as exactly the same double.
std::string realText(double v) {
    // The test is true for -0.0 as well, and assigning 0 makes it +0.0.
    if (v == 0)
        v = 0; // no "-0"
    // Thirty-two bytes are more than the longest shortest-round-trip text of a double.
    char digits[32];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
}

// An unset value is written as "-". Whole-number types go through wholeText and doubles through
// realText.
template <class T> std::string maybeText(const Maybe<T>& v) {
    if (!v)
        return "-";
    if constexpr (std::is_same_v<T, double>)
        return realText(*v);
    else
        return wholeText(*v);
}

// The 64-bit FNV-1a hash with its published offset basis and prime. It serves the check line and
// fingerprint, and it detects files that were cut off or changed by hand.
std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    return h;
}

// Fixed width with leading zeros, so the check compares as plain text: for example, 0xab gives
// "00000000000000ab".
std::string hex16(std::uint64_t v) {
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, v >>= 4)
        text[static_cast<std::size_t>(i)] = "0123456789abcdef"[v & 15];
    return text;
}

// ---- Reading -------------------------------------------------------------------

// Thrown with the problem in plain words; caught at the top of the reader.
struct Bad {
    // OtherBuild or Damaged; parseResumeFile returns this kind as it is.
    ResumeProblem kind;
    std::string problem;
};
// Every content fault except another build's file ends here, so the caller sees a single Damaged
// kind with a readable reason.
[[noreturn]] void damaged(std::string problem) {
    throw Bad{ResumeProblem::Damaged, std::move(problem)};
}

// Splits on each single space. Two spaces give an empty word ("a  b" becomes a, empty, b), and an
// empty line gives one empty word, so the result always has a first element.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t blank = line.find(' ', from);
        out.push_back(line.substr(from, blank - from));
        if (blank == std::string_view::npos)
            return out;
        from = blank + 1;
    }
}

// Each number has exactly one accepted spelling: leading zeros ("007"), "-0", trailing text and
// values outside [low, high] are all refused. The message quotes at most 20 characters of the bad
// text.
long long readWhole(std::string_view t, const std::string& what, long long low, long long high) {
    long long v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || v < low || v > high ||
        (t.size() > 1 && (t[0] == '0' || t.starts_with("-0"))))
        damaged(what + " is \"" + std::string(t.substr(0, 20)) + "\", not a whole number from " +
                wholeText(low) + " to " + wholeText(high));
    return v;
}

// from_chars accepts forms such as "1e3" and also "inf" and "nan". The isfinite test is needed
// because NaN fails no range comparison.
double readReal(std::string_view t, const std::string& what, double low, double high) {
    double v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v) ||
        v < low || v > high)
        damaged(what + " is \"" + std::string(t.substr(0, 20)) + "\", not a number from " +
                realText(low) + " to " + realText(high));
    return v;
}

// The lines of the file, one at a time, each "name value..." as written.
class Lines {
  public:
    // Holds a view into the caller's bytes, which must outlive the Lines object.
    explicit Lines(std::string_view body) : body_(body) {}

    // The values of the next line, which must be named `name` and have `count` values.
    std::vector<std::string_view> next(std::string_view name, std::size_t count) {
        // checkedBody leaves a body that ends in a newline, so once this test passes, the find
        // below always finds one.
        if (pos_ == body_.size())
            damaged("the file ends before its \"" + std::string(name) + "\" line");
        const std::size_t end = body_.find('\n', pos_);
        const std::string_view line = body_.substr(pos_, end - pos_);
        pos_ = end + 1;
        // number_ counts the magic line too, so the messages give line numbers as they appear in
        // the file.
        ++number_;
        auto values = words(line);
        // words never returns an empty vector, so values[0] exists even for an empty line.
        if (values[0] != name)
            damaged("line " + std::to_string(number_) + " should be the \"" + std::string(name) +
                    "\" line");
        values.erase(values.begin());
        if (values.size() != count)
            damaged("the \"" + std::string(name) + "\" line has " + std::to_string(values.size()) +
                    " values instead of " + std::to_string(count));
        return values;
    }
    bool atEnd() const { return pos_ == body_.size(); }

  private:
    std::string_view body_;
    std::size_t pos_ = 0;
    int number_ = 1; // the first line is read before
};

// Bytes that must all be printable ASCII with LF line ends, the last line
// "check <hex>" over everything before it.
std::string_view checkedBody(std::string_view bytes) {
    if (bytes.empty())
        damaged("the file is empty");
    if (bytes.size() > kResumeMaxBytes)
        damaged("the file is far larger than a resume file can be");
    // For example, "cat-practice resume 2" followed by more lines gives OtherBuild "(2)". A
    // non-numeric suffix, or a file that is only its first line, counts as damage.
    if (!bytes.starts_with(std::string(kMagic) + "\n")) {
        // "cat-practice resume <n>": a format of another build.
        const std::string_view first = bytes.substr(0, bytes.find('\n'));
        constexpr std::string_view kFamily = "cat-practice resume ";
        const std::string_view format = first.substr(std::min(first.size(), kFamily.size()));
        if (first.starts_with(kFamily) && !format.empty() &&
            format.find_first_not_of("0123456789") == std::string_view::npos &&
            bytes.size() > first.size())
            throw Bad{ResumeProblem::OtherBuild,
                      "it was written in another format (" + std::string(format) + ")"};
        damaged("it is not a resume file");
    }
    // Only bytes 0x20 to 0x7E and LF are allowed. A CR is refused, so a file converted to CR LF
    // line ends reads as damaged.
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if ((b < 0x20 && b != '\n') || b >= 0x7F)
            damaged("it holds a byte that is not text");
    }
    if (bytes.back() != '\n')
        damaged("its last line is cut off");
    // Searching from size-2 skips the final newline and finds the one before the last line. The
    // magic line's newline guarantees that such a newline exists.
    const std::size_t last = bytes.rfind('\n', bytes.size() - 2) + 1;
    const std::string_view check = bytes.substr(last, bytes.size() - 1 - last);
    // The hash covers the magic line and every line before the check line, which is exactly what
    // withCheckLine hashed.
    const std::string_view body = bytes.substr(0, last);
    if (!check.starts_with("check "))
        damaged("it ends without its check line; it looks cut off");
    if (check.substr(6) != hex16(fnv1a(body)))
        damaged("its check does not match its contents");
    // The lines after the magic line, each ending in a newline.
    return body.substr(kMagic.size() + 1);
}

Level levelNamed(std::string_view name) {
    for (int l = 0; l < 3; ++l)
        if (name == kLevelNames[l])
            return static_cast<Level>(l);
    // damaged never returns, so no return is needed after the loop.
    damaged("the level is \"" + std::string(name.substr(0, 20)) + "\", not high, medium or low");
}

// Reads the per-position lines and checks that the times follow each other
// as confirmations record them.
void readPositions(Lines& lines, const TestState& section, ResumeRecord& r) {
    const int n = section.numquestions;
    // One line per confirmed question, from 1 up to curquest - 1, in order.
    for (int p = 1; p < r.curquest; ++p) {
        const std::string at = "at question " + std::to_string(p) + ", ";
        const auto v = lines.next("position", 8);
        if (v[0] != wholeText(p))
            damaged("the position lines are not in order from question 1");
        const int item = static_cast<int>(readWhole(v[1], at + "the item", 1, kMaxItem));
        // The item at position p must be p plus a multiple of n, with a multiple of at most 2 (3
        // on the free test). With n=20 and p=3, items 3, 23 and 43 pass (and 63 on the free test).
        // Item 1 gives a remainder of -2 and is refused.
        if ((item - p) % n != 0 || (item - p) / n > (section.freetest == 1 ? 3 : 2))
            damaged(at + "item " + std::string(v[1]) + " cannot be served there");
        r.served[p] = item;
        r.youranswer[p] = static_cast<int>(readWhole(v[2], at + "the answer", 1, 5));
        // End times never go back. Each one lies between the previous end time (position 0 being
        // the record's base) and the whole seconds of the section time.
        r.endtime[p] = static_cast<int>(readWhole(v[3], at + "the end time", r.endtime[p - 1],
                                                  static_cast<long long>(wholePart(r.elapsed))));
        r.qseconds[p] = static_cast<int>(readWhole(v[4], at + "the seconds", 0, section.timelimit));
        r.qminutes[p] = static_cast<int>(readWhole(v[5], at + "the minutes", 0, section.timelimit));
        r.qsecs[p] = static_cast<int>(readWhole(v[6], at + "the seconds part", 0, 59));
        r.timeratio[p] = readReal(v[7], at + "the time ratio", 0, 1e6);
        // For example, end times of 90 and then 135 need qseconds 45, which must equal 0 minutes
        // and 45 seconds.
        if (r.qseconds[p] != r.endtime[p] - r.endtime[p - 1] ||
            60 * num(r.qminutes[p]) + num(r.qsecs[p]) != r.qseconds[p])
            damaged(at + "the times do not add up");
    }
    const auto v = lines.next("current", 3);
    const std::string at = "at the current question, ";
    // Low and high are both curquest, so this position must equal the curquest line exactly.
    readWhole(v[0], at + "the position", r.curquest, r.curquest);
    // A finished section has no question on screen, so its current line must be "- -".
    if (r.curquest > n) {
        if (v[1] != "-" || v[2] != "-")
            damaged("the section is finished, but a question after the last one is on screen");
        return;
    }
    // The item on screen must be exactly curquest + tieroffset, the tier that the ability selects.
    if (v[1] != "-")
        r.served[r.curquest] = static_cast<int>(
            readWhole(v[1], at + "the item", r.curquest + r.tieroffset, r.curquest + r.tieroffset));
    if (v[2] != "-")
        r.youranswer[r.curquest] = static_cast<int>(readWhole(v[2], at + "the answer", 1, 5));
}

// Reads the lines in the same order formatResumeFile writes them. Any extra, missing or reordered
// line is damage.
ResumeRecord readRecord(std::string_view bytes, const BuildId& expected) {
    Lines lines(checkedBody(bytes));
    ResumeRecord r;
    r.build.version = std::string(lines.next("program", 1)[0]);
    r.build.testkind =
        static_cast<int>(readWhole(lines.next("kind", 1)[0], "the section kind", 0, 4));
    r.build.testnumber = static_cast<int>(
        readWhole(lines.next("test", 1)[0], "the test number", 0, std::numeric_limits<int>::max()));
    // A different version, kind or test number is OtherBuild, so the user is told whose file it is
    // rather than that it is broken.
    if (r.build != expected)
        throw Bad{ResumeProblem::OtherBuild,
                  "it was written by version " + r.build.version + " for section kind " +
                      wholeText(r.build.testkind) + ", test " + wholeText(r.build.testnumber) +
                      "; this is version " + expected.version + " for section kind " +
                      wholeText(expected.testkind) + ", test " + wholeText(expected.testnumber)};

    r.level = levelNamed(lines.next("level", 1)[0]);
    // The section is set up as the program would set it up for that kind and level, so every limit
    // below comes from the real set-up.
    TestState section;
    section.testkind = r.build.testkind;
    section.freetest = r.build.testkind == 0 && r.build.testnumber == 1;
    setUpSection(section, r.level);
    const int n = section.numquestions;

    // One past the last question: the last answer was confirmed.
    r.curquest =
        static_cast<int>(readWhole(lines.next("curquest", 1)[0], "the question", 1, n + 1));
    r.ability = readReal(lines.next("ability", 1)[0], "the ability", -1e6, 1e6);
    r.tieroffset =
        static_cast<int>(readWhole(lines.next("tieroffset", 1)[0], "the tier offset", 0, 3 * n));
    // The tier offset is not trusted on its own; it must be the one the recorded ability yields.
    if (r.tieroffset != tierOffsetFor(section, r.ability))
        damaged("the tier does not follow from the ability");
    // The limit is the section's own time limit, which is why resumeRecordOf clamps elapsed before
    // writing.
    r.elapsed = readReal(lines.next("elapsed", 1)[0], "the section time", 0, section.timelimit);
    r.pacequest =
        static_cast<int>(readWhole(lines.next("pacequest", 1)[0], "the pace question", 1, n));
    r.pacetenths =
        static_cast<int>(readWhole(lines.next("pacetenths", 1)[0], "the pace tenths", 0, 1000000));
    const auto newline = lines.next("newline", 1)[0];
    if (newline != "crlf" && newline != "crlf-crlf")
        damaged("the paragraph separator is unknown");
    r.newline = newline == "crlf" ? CRLF : CRLF2;
    r.timehidden =
        static_cast<int>(readWhole(lines.next("timehidden", 1)[0], "the time display", 0, 1));
    readPositions(lines, section, r);
    // Anything after the current line is damage even though the check matched.
    if (!lines.atEnd())
        damaged("it goes on after the current question");
    return r;
}

} // namespace

// The version comes from the compile-time macro, so files written by any other build of the
// program are refused as OtherBuild.
BuildId thisBuild(const TestState& s) {
    return {CAT_PROGRAM_VERSION, s.testkind, s.testnumber};
}

// The level is found by setting up each level afresh and comparing its pace time and section
// title. Medium is tried first and is also the fallback when none matches.
Level sectionLevel(const TestState& s) {
    for (const Level level : {Level::Medium, Level::High, Level::Low}) {
        TestState t;
        t.testkind = s.testkind;
        setUpSection(t, level);
        if (t.pacetime == s.pacetime && t.sectiontitle == s.sectiontitle)
            return level;
    }
    return Level::Medium;
}

namespace {

// The per-position values a section keeps, copied between the test state and
// the resume record in either direction.
template <class From, class To> void copyPosition(const From& from, To& to, int p) {
    to.served[p] = from.served[p];
    to.youranswer[p] = from.youranswer[p];
    to.endtime[p] = from.endtime[p];
    to.qseconds[p] = from.qseconds[p];
    to.qminutes[p] = from.qminutes[p];
    to.qsecs[p] = from.qsecs[p];
    to.timeratio[p] = from.timeratio[p];
}

} // namespace

ResumeRecord resumeRecordOf(const TestState& s, const BuildId& build) {
    ResumeRecord r;
    r.build = build;
    r.level = sectionLevel(s);
    r.curquest = s.curquest;
    r.ability = s.ability;
    r.tieroffset = s.tieroffset;
    // A section whose time ran out may have gone a moment past its limit.
    r.elapsed = std::min(s.elapsed, static_cast<double>(s.timelimit));
    r.pacequest = s.pacequest;
    r.pacetenths = s.pacetenths;
    r.newline = s.newline;
    r.timehidden = s.timehidden;
    // Positions past kMaxPosition have no slot in the record and are not copied.
    for (int p = 1; p < s.curquest && p <= kMaxPosition; ++p) {
        copyPosition(s, r, p);
    }
    // The question on screen keeps its item and any answer chosen but not yet confirmed. An answer
    // of 0 is stored unset, so it is written as "-".
    if (s.curquest >= 1 && s.curquest <= s.numquestions && s.curquest <= kMaxPosition) {
        r.served[s.curquest] = s.served[s.curquest];
        r.youranswer[s.curquest] = s.youranswer[s.curquest];
        if (num(r.youranswer[s.curquest]) == 0)
            r.youranswer[s.curquest].reset();
    }
    return r;
}

// The line order here must match readRecord's. Position lines exist only for confirmed questions.
std::string formatResumeFile(const ResumeRecord& r) {
    std::string out = std::string(kMagic) + '\n';
    auto line = [&out](std::string_view name, const std::string& value) {
        out.append(name).append(" ").append(value).append("\n");
    };
    line("program", r.build.version);
    line("kind", wholeText(r.build.testkind));
    line("test", wholeText(r.build.testnumber));
    line("level", kLevelNames[static_cast<int>(r.level)]);
    line("curquest", wholeText(r.curquest));
    line("ability", realText(r.ability));
    line("tieroffset", wholeText(r.tieroffset));
    line("elapsed", realText(r.elapsed));
    line("pacequest", wholeText(r.pacequest));
    line("pacetenths", wholeText(r.pacetenths));
    line("newline", r.newline == CRLF ? "crlf" : "crlf-crlf");
    line("timehidden", wholeText(r.timehidden));
    for (int p = 1; p < r.curquest; ++p)
        line("position", wholeText(p) + ' ' + maybeText(r.served[p]) + ' ' +
                             maybeText(r.youranswer[p]) + ' ' + wholeText(r.endtime[p]) + ' ' +
                             wholeText(r.qseconds[p]) + ' ' + maybeText(r.qminutes[p]) + ' ' +
                             maybeText(r.qsecs[p]) + ' ' + maybeText(r.timeratio[p]));
    // A curquest past kMaxPosition has no array slot, so "-" is written for both values.
    const bool onScreen = r.curquest <= kMaxPosition;
    line("current", wholeText(r.curquest) + ' ' +
                        (onScreen ? maybeText(r.served[r.curquest]) : "-") + ' ' +
                        (onScreen ? maybeText(r.youranswer[r.curquest]) : "-"));
    return withCheckLine(std::move(out));
}

// The check line hashes everything before it, including the magic line.
std::string withCheckLine(std::string body) {
    const std::string check = "check " + hex16(fnv1a(body)) + '\n';
    return body += check;
}

// out is assigned only on success. On failure the problem text is set and the kind says whether
// the file is damaged or from another build.
ResumeProblem parseResumeFile(std::string_view bytes, const BuildId& expected, ResumeRecord& out,
                              std::string& problem) {
    try {
        out = readRecord(bytes, expected);
        problem.clear();
        return ResumeProblem::None;
    } catch (const Bad& bad) {
        problem = bad.problem;
        return bad.kind;
    }
}

// setUpSection runs first, so the recorded values then overwrite the defaults it sets.
void resumeSection(TestState& s, const ResumeRecord& r) {
    setUpSection(s, r.level);
    s.curquest = r.curquest;
    s.ability = r.ability;
    s.tieroffset = r.tieroffset;
    s.pacequest = r.pacequest;
    s.pacetenths = r.pacetenths;
    s.newline = r.newline;
    s.timehidden = r.timehidden;
    // Every position is copied, including those after curquest, which take the record's unfilled
    // values.
    for (int p = 1; p <= kMaxPosition; ++p) {
        copyPosition(r, s, p);
    }
    // The clock base and day shift are cleared while running is set, so the next tick re-bases the
    // clock on the recorded elapsed time rather than on an old time.
    s.nextpresses = 0;
    // The first running tick takes the clock base so that the section time
    // goes on from the recorded one.
    s.elapsed = r.elapsed;
    s.clockbase = 0;
    s.dayshift = 0;
    s.running = 1;
}

// For example, a 2100 s limit with 1000.4 s elapsed leaves 1099 whole seconds, which gives 18
// minutes.
int minutesLeft(const ResumeRecord& r, const TestState& configured) {
    TestState section;
    section.testkind = configured.testkind;
    setUpSection(section, r.level);
    const long long secs = wholePart(section.timelimit - r.elapsed);
    return static_cast<int>(wholePart(static_cast<double>(secs) / 60.0));
}

// The bank test keeps the fixed name; every other test number gets its own file, so programs for
// different tests do not overwrite each other's.
std::string resumeFilePath(const TestState& s, Platform& p) {
    const std::string name = s.testnumber == kBankTestnumber
                                 ? kResumeFileName
                                 : "resume-section-test" + std::to_string(s.testnumber) + ".txt";
    return p.dataFolder() + "/" + name;
}

std::string fingerprint(std::string_view bytes) { return hex16(fnv1a(bytes)); }

std::string resumeQuestion(int question, int minutes) {
    return "A section was interrupted at question " + std::to_string(question) + " with " +
           std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes") + " left. Resume it?";
}

// Returns false only when writing fails. Nothing is written after remove, outside the section, or
// when the bytes equal the last ones written, which spares the disk a write on every call.
bool ResumeKeeper::write(bool helpOpen) {
    if (ended_ || s_.curquest < 1 || s_.curquest > s_.numquestions + 1)
        return true;
    ResumeRecord record = resumeRecordOf(s_, thisBuild(s_));
    // Resumed as if the help had been closed at this moment.
    if (helpOpen)
        record.newline = CRLF;
    std::string bytes = formatResumeFile(record);
    if (bytes == written_)
        return true;
    const Outcome outcome = p_.writeFileAtomically(resumeFilePath(s_, p_), bytes);
    if (outcome.ok()) {
        written_ = std::move(bytes);
        return true;
    }
    // The box is shown only once per keeper, however many later writes also fail.
    if (!reported_) {
        reported_ = true;
        s_.msgresult = boxOutsideSectionTime(
            s_, p_,
            "Your progress in this section could not be kept for resuming after a crash: " +
                outcome.error + ".\r\n\r\nThe section goes on; this is reported only once.",
            "Resume file");
    }
    return false;
}

// Setting ended_ first stops a later write from creating the file again.
void ResumeKeeper::remove() {
    ended_ = true;
    p_.removeFile(resumeFilePath(s_, p_));
}

// Tries ".tag-1" to ".tag-99" and returns the first name the rename accepts, or an empty string
// when all 99 fail.
std::string setAside(Platform& p, const std::string& path, const std::string& tag) {
    for (int n = 1; n <= 99; ++n) {
        const std::string aside = path + "." + tag + "-" + std::to_string(n);
        if (p.renameFile(path, aside).ok())
            return aside;
    }
    return {};
}

namespace {
// A section the user declined is kept beside it too, the newest as
// ".declined-1"; only the last few are kept.
Outcome setAsideDeclined(Platform& p, const std::string& path) {
    // The copies rotate: -3 is removed, -2 becomes -3 and -1 becomes -2, then the file becomes -1.
    // Only the last rename's outcome is returned.
    constexpr int kKept = 3;
    const auto named = [&path](int n) { return path + ".declined-" + std::to_string(n); };
    p.removeFile(named(kKept));
    for (int n = kKept - 1; n >= 1; --n)
        if (p.fileExists(named(n)))
            p.renameFile(named(n), named(n + 1));
    return p.renameFile(path, named(1));
}

// The section as it was when it ended, ready for its answer page.
void restoreEndedSection(TestState& s, const ResumeRecord& r) {
    // resumeSection sets running, so it is cleared here; the item bank then fills in the right
    // answers the answer page needs.
    resumeSection(s, r);
    s.running = 0;
    s.linebreak = CRLF;
    ItemBank::builtIn(s.testkind, s.testnumber).fill(s);
}

std::string endedSectionText(const ResumeRecord& r, const TestState& section) {
    const std::string lost = ", but the program stopped before its answer page was shown. The "
                             "answer page with every answer follows.";
    if (r.curquest > section.numquestions)
        return "The section was finished: all " + std::to_string(section.numquestions) +
               " questions were answered" + lost;
    return "The time of the section ran out at question " + std::to_string(r.curquest) + lost;
}
} // namespace

// A section counts as ended when all questions were confirmed or under 2 whole seconds remain. For
// example, 2098.5 s of a 2100 s limit leaves 1, so it is ended.
bool sectionEnded(const ResumeRecord& r, const TestState& configured) {
    TestState section;
    section.testkind = configured.testkind;
    setUpSection(section, r.level);
    return r.curquest > section.numquestions || wholePart(section.timelimit - r.elapsed) < 2;
}

ResumeStart offerResume(TestState& s, Platform& p) {
    const std::string path = resumeFilePath(s, p);
    std::string bytes, problem;
    if (!p.fileExists(path))
        return ResumeStart::NoFile;
    const Outcome read = p.readFile(path, bytes, kResumeMaxBytes);

    // Keys pressed to end the splash, and any after them, answer none of
    // these boxes unseen.
    const auto box = [&p](const std::string& text, Icon icon, Buttons buttons) {
        return p.messageBoxIgnoringTypeAhead(text, "Resume", icon, buttons);
    };
    ResumeRecord r;
    // A file that cannot be read and one that cannot be parsed take the same path: it is set aside
    // as unusable and the user is told why.
    if (!read.ok())
        problem = read.error;
    else
        parseResumeFile(bytes, thisBuild(s), r, problem);
    if (!problem.empty()) {
        const std::string aside = setAside(p, path, "unusable");
        s.msgresult = box(
            "A section was interrupted, but it cannot be resumed: " + problem + ".\r\n\r\n" +
                (aside.empty() ? "The file " + path + " could not be renamed and is left as it is."
                               : "The file was kept as " + aside + "."),
            Icon::Information, Buttons::Ok);
        return ResumeStart::SetAside;
    }
    // An ended section is not offered for resuming; its answer page is restored instead.
    if (sectionEnded(r, s)) {
        TestState section;
        section.testkind = s.testkind;
        setUpSection(section, r.level);
        s.msgresult = p.messageBoxIgnoringTypeAhead(endedSectionText(r, section), "End of Test",
                                                    Icon::Information, Buttons::Ok);
        restoreEndedSection(s, r);
        return ResumeStart::Ended;
    }
    // Any answer other than Yes, including closing the box, declines the section and sets the file
    // aside.
    if (box(resumeQuestion(r.curquest, minutesLeft(r, s)), Icon::Question, Buttons::YesNo) !=
        kYes) {
        if (const Outcome aside = setAsideDeclined(p, path); !aside.ok())
            s.msgresult = box("The interrupted section could not be set aside: " + aside.error +
                                  ".\r\n\r\nIt stays where it is and is offered again at the "
                                  "next start.",
                              Icon::Information, Buttons::Ok);
        return ResumeStart::Declined;
    }
    resumeSection(s, r);
    return ResumeStart::Resumed;
}

} // namespace cat
