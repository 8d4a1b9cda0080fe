// Feeds arbitrary bytes to the resume-file reader. Beyond not crashing, an
// accepted file must be one the program can go on with: written again it
// reads back as the same record; put back into the test state, a section that
// had ended gives its answer page with everything in range, and one that had
// not runs a tick and takes an answer.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/answer_entry.h"
#include "engine/item_bank.h"
#include "engine/position_weights.h"
#include "results/answer_page_rules.h"
#include "saved/resume_file.h"
#include "screens/test_screen_layout.h"
#include "fuzz_platform.h"

namespace {

// Aborting makes the fuzzer keep the input as a crash, with the reason printed first.
void fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "resume_file_fuzz: %s %s\n", what, detail.c_str());
    std::abort();
}

using Machine = cat::fuzz::FuzzPlatform;

// The one start state used both for the build id and for resuming. Its screenwidth equals
// FuzzPlatform::screenWidth, and position weights are filled before a section can go on.
cat::TestState configured() {
    cat::TestState s;
    s.testkind = 0;
    s.testnumber = 5;
    s.screenwidth = 19200;
    cat::fillPositionWeights(s);
    return s;
}

// running is cleared and the built-in bank fills the state before loadAnswerPage, which must leave
// scorelevel within 1..60.
void showAnswerPage(cat::TestState& s, Machine& machine) {
    s.running = 0;
    cat::ItemBank::builtIn().fill(s);
    const cat::AnswerPageLoad page = cat::loadAnswerPage(s, machine);
    if (s.scorelevel < 1 || s.scorelevel > 60) fail("score index out of range");
    if (page.results.rfind("SECTION SCORE:  ", 0) != 0) fail("results box:", page.results);
}

// A resumed, unfinished section must survive two ticks and then accept an answer for the question
// it stood at.
void goOn(cat::TestState& s, Machine& machine) {
    cat::TestScreenModel model;
    cat::BankFill fill;
    cat::loadTestScreen(s, model);
    cat::layoutPositionsBefore(s, model);
    const double elapsed = s.elapsed;
    const int at = s.curquest;
    // The first tick may not end the section nor move elapsed; the clock moves only afterwards, by
    // 5 seconds.
    if (cat::sectionTick(s, machine, model, fill, [] {}) != cat::TickResult::Running)
        fail("a section that had not ended ended at its first tick");
    if (s.elapsed != elapsed) fail("the section time moved at the first tick");
    machine.now += 5;
    cat::sectionTick(s, machine, model, fill, [] {});
    cat::selectAnswer(s, 2);
    cat::pressNextQuestion(s, machine);
    // The answer counts only on the second press; that result must be Confirmed or Finished, and
    // curquest must rise by exactly one.
    const cat::NextResult result = cat::pressNextQuestion(s, machine);
    if (result != cat::NextResult::Confirmed && result != cat::NextResult::Finished)
        fail("the resumed section took no answer");
    if (s.curquest != at + 1) fail("the answer moved to another question");
    if (s.qseconds[at] < 0) fail("negative time at the question answered");
}

}  // namespace

// Input the reader refuses is fine as long as it gives a message exactly when the result is not
// None.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const cat::TestState start = configured();
    const cat::BuildId build = cat::thisBuild(start);
    cat::ResumeRecord record;
    std::string problem;
    const cat::ResumeProblem read = cat::parseResumeFile(bytes, build, record, problem);
    if ((read == cat::ResumeProblem::None) != problem.empty())
        fail("result and message disagree:", problem);
    if (read != cat::ResumeProblem::None) return 0;

    // A record accepted once must come back equal after formatting and parsing with the same build
    // id.
    const std::string written = cat::formatResumeFile(record);
    cat::ResumeRecord again;
    if (cat::parseResumeFile(written, build, again, problem) != cat::ResumeProblem::None)
        fail("a file this program writes is refused:", problem);
    if (!(again == record)) fail("writing again changed the record");
    const int minutes = cat::minutesLeft(record, start);
    if (minutes < 0 || minutes > 75) fail("minutes left out of range");

    // A copy, so start stays untouched for sectionEnded, which picks the branch below.
    cat::TestState s = start;
    Machine machine;
    cat::resumeSection(s, record);
    if (cat::sectionEnded(record, start))
        showAnswerPage(s, machine);
    else
        goOn(s, machine);
    return 0;
}
