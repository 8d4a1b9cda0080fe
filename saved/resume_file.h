#pragma once
// The resume file: everything a running section needs to go on after the
// program stopped without ending it (a crash, a kill, a power cut). It lives
// beside the saved test, is rewritten while the section runs and is removed
// when the section ends. Its format is described in the README.

#include <array>
#include <string>
#include <string_view>

#include "engine/test_state.h"
#include "pacing/section_setup.h"
#include "platform/platform.h"

namespace cat {

inline constexpr const char* kResumeFileName = "resume-section.txt";
inline constexpr std::size_t kResumeMaxBytes = 16 * 1024;

// The build a file belongs to; a section is only resumed by the same build.
struct BuildId {
    std::string version; // the program's version
    int testkind = 0;
    int testnumber = 0;
    bool operator==(const BuildId&) const = default;
};
// This program's version with the configured kind and test number.
BuildId thisBuild(const TestState& s);

template <class T> using PositionRecord = std::array<T, kMaxPosition + 1>;

// What the file holds. Positions before `curquest` are confirmed and hold
// their item, answer and times; at `curquest` only the item (once served) and
// the selected option, if any.
struct ResumeRecord {
    BuildId build;
    Level level = Level::Medium;
    int curquest = 1;
    double ability = 0;
    int tieroffset = 0;
    double elapsed = 0;
    int pacequest = 1;
    int pacetenths = 0;
    std::string newline;
    int timehidden = 0;
    PositionRecord<Maybe<int>> served, youranswer, qminutes, qsecs;
    PositionRecord<Maybe<double>> timeratio;
    PositionRecord<int> endtime{}, qseconds{};
    bool operator==(const ResumeRecord&) const = default;
};

// The record of a running section. `level` is the level its set-up used.
ResumeRecord resumeRecordOf(const TestState& s, const BuildId& build);
// The skill level whose set-up gives the section's schedule and title.
Level sectionLevel(const TestState& s);

std::string formatResumeFile(const ResumeRecord& r);
// Ends a file's text with its check line, which covers every byte before it.
std::string withCheckLine(std::string body);

enum class ResumeProblem { None, Damaged, OtherBuild };
// Reads strictly: a file that is cut off, altered, inconsistent or not a
// resume file is Damaged; one written by another build or for another
// section is OtherBuild. `problem` says what is wrong in plain words.
ResumeProblem parseResumeFile(std::string_view bytes, const BuildId& expected, ResumeRecord& out,
                              std::string& problem);

// Puts the section back as the record holds it, running, after the start-up
// step has set the configuration. The clock goes on from the recorded
// section time at the next tick: time while the program was not running
// does not count.
void resumeSection(TestState& s, const ResumeRecord& r);

// Whole minutes left, as the time display shows them, at the recorded time.
int minutesLeft(const ResumeRecord& r, const TestState& configured);

// "resume-section.txt" for test 5; the free test's is "resume-section-test1.txt".
std::string resumeFilePath(const TestState& s, Platform& p);

// Keeps the resume file of the running section: writes it on request (a
// confirmation, Pause, Help, a periodic timer) and removes it when the section
// ends. A failed write leaves the last good file and is reported once.
class ResumeKeeper {
  public:
    ResumeKeeper(TestState& s, Platform& p) : s_(s), p_(p) {}
    // Writes the file when the section is on, or has just ended and its
    // answer page is not yet shown, and the record changed since the last
    // write. With the help open, the record is the section as it will be
    // resumed: with the help closed. Returns false when the write failed.
    bool write(bool helpOpen = false);
    // The section ended or was given up: the file goes, and no write follows.
    void remove();

  private:
    TestState& s_;
    Platform& p_;
    std::string written_; // bytes of the last good write
    bool reported_ = false;
    bool ended_ = false;
};

// At start-up: when a resume file is there, offers to resume its section.
enum class ResumeStart {
    NoFile,   // nothing to resume
    Resumed,  // the state holds the resumed section, `running` 1
    Ended,    // the section had ended; a box said so and the state holds it for its answer page
    Declined, // the user said No; the file was set aside (".declined-1"), or a box said why not
    SetAside, // the file could not be used; it was renamed and a box said so
};
ResumeStart offerResume(TestState& s, Platform& p);

// Whether the section of a record had ended when the program stopped: its
// last answer confirmed, or its time used up.
bool sectionEnded(const ResumeRecord& r, const TestState& configured);

// A file that cannot be used keeps its bytes under a new name beside it:
// `path`.`tag`-1 (-2, ... when taken). Empty when no rename succeeded.
std::string setAside(Platform& p, const std::string& path, const std::string& tag);

// FNV-1a 64 of the bytes, as 16 hexadecimal digits.
std::string fingerprint(std::string_view bytes);

// The box's question.
std::string resumeQuestion(int question, int minutes);

} // namespace cat
