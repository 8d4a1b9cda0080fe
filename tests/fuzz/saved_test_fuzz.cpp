// Feeds arbitrary bytes to the saved-test reader. Beyond not crashing, every
// accepted file must hold values in range, and what the program writes for it
// must be read back and written again to the same bytes. An accepted file then
// goes on as Review Prior Test takes it: into the test state with the item
// bank filled, through the answer page's load step and every explanation, and
// everything the page would show must be in range, and so must the figures of
// its progress chart.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "pacing/section_setup.h"
#include "results/answer_page_rules.h"
#include "results/explanation.h"
#include "results/progress_chart.h"
#include "saved/saved_test.h"
#include "fuzz_platform.h"

namespace {

void fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "saved_test_fuzz: %s %s\n", what, detail.c_str());
    std::abort();
}

bool inRange(const cat::Maybe<int>& v, int low, int high) {
    return !v || (*v >= low && *v <= high);
}

void checkRanges(const cat::SavedTest& t) {
    if (t.numquestions < 1 || t.numquestions > cat::kMaxPosition) fail("numquestions out of range");
    if (t.curquest < 1 || t.curquest > t.numquestions + 1) fail("curquest out of range");
    for (int p = 1; p <= cat::kMaxPosition; ++p) {
        if (!inRange(t.served[p], 0, cat::kMaxItem) || !inRange(t.youranswer[p], 0, 5) ||
            !inRange(t.qminutes[p], 0, 2147483647) || !inRange(t.qsecs[p], 0, 59) ||
            (t.timeratio[p] && !(*t.timeratio[p] >= 0 && std::isfinite(*t.timeratio[p]))))
            fail("position value out of range");
    }
}

bool isLetter(const std::string& text) {
    return text.empty() || (text.size() == 1 && text[0] >= 'A' && text[0] <= 'E');
}

bool printable(const std::string& text) {
    for (const char c : text)
        if ((c < 0x20 || c > 0x7e) && c != '\r' && c != '\n') return false;
    return true;
}

// A text of the chart: UTF-8 without control characters.
bool showable(const std::string& text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

// The chart's figures: one per question, a path no longer than the answers,
// finite axes that hold every point and bar, a summary that can be shown.
void checkChart(const cat::ProgressChart& c) {
    if (c.questions < 1 || c.questions > cat::kMaxPosition) fail("chart: questions out of range");
    if (static_cast<int>(c.positions.size()) != c.questions) fail("chart: positions");
    if (c.path.empty() || static_cast<int>(c.path.size()) > c.questions + 1) fail("chart: path");
    if (!std::isfinite(c.abilityLow) || !std::isfinite(c.abilityHigh) ||
        !(c.abilityLow < c.abilityHigh))
        fail("chart: ability axis");
    for (const cat::AbilityPoint& point : c.path)
        if (!(point.ability >= c.abilityLow && point.ability <= c.abilityHigh))
            fail("chart: a point off the ability axis");
    if (c.secondsStep <= 0 || c.secondsHigh < c.secondsStep) fail("chart: time axis");
    for (const cat::PositionFigures& f : c.positions)
        if (f.seconds && (*f.seconds < 0 || *f.seconds > c.secondsHigh))
            fail("chart: a bar off the time axis");
    for (const std::string& cell : cat::figureRow(c.positions.front()))
        if (!showable(cell)) fail("chart: table cell", cell);
    if (!showable(c.summary) || !showable(cat::abilityDescription(c)) ||
        !showable(cat::timeDescription(c)))
        fail("chart: summary", c.summary);
}

// The answer page of the reviewed test, and every explanation on it.
void reviewAndShow(std::string_view bytes) {
    // As the introduction screen leaves it: its default level set up.
    cat::TestState s;
    cat::setUpSection(s, cat::Level::Medium);
    cat::fuzz::FuzzPlatform platform(bytes);  // Yes to the question, the bytes as the file
    if (!cat::reviewPriorTest(s, platform)) fail("a file the reader takes is refused by Review");
    const cat::AnswerPageLoad page = cat::loadAnswerPage(s, platform);
    if (s.scorelevel < 1 || s.scorelevel > 60) fail("score index out of range");
    const int percentile = s.percentile[s.scorelevel];
    if (percentile < 1 || percentile > 99) fail("percentile out of range");
    if (page.results.rfind("SECTION SCORE:  ", 0) != 0 || !printable(page.results))
        fail("results box:", page.results);
    for (int p = 1; p <= cat::kMaxPosition; ++p) {
        const cat::AnswerRow& row = page.rows[p];
        if (!isLetter(row.answer) || !isLetter(row.right)) fail("a letter out of range");
        if (!printable(row.time) || row.time.size() > 40) fail("time box:", row.time);
        const cat::ExplanationView view = cat::showExplanation(s, p);
        const std::string heading = "Question # " + std::to_string(p) + ", your answer = " + row.answer;
        if (p <= 37 && view.text.rfind(heading, 0) != 0) fail("explanation:", view.text.substr(0, 60));
    }
    checkChart(cat::buildProgressChart(s));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    cat::SavedTest saved;
    std::string problem;
    const bool read = cat::parseSavedTest(bytes, saved, problem);
    if (read != problem.empty()) fail("result and message disagree:", problem);
    if (!read) return 0;
    checkRanges(saved);
    if (!std::isfinite(saved.ability)) fail("ability not finite");

    cat::TestState s;
    cat::applySavedTest(s, saved);
    const std::string written = cat::formatSavedTest(s);
    cat::SavedTest again;
    if (!cat::parseSavedTest(written, again, problem))
        fail("a file this program writes is refused:", problem);
    cat::TestState t;
    cat::applySavedTest(t, again);
    if (cat::formatSavedTest(t) != written) fail("writing again changed the bytes");
    reviewAndShow(bytes);
    return 0;
}
