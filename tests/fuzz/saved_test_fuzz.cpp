// Feeds arbitrary bytes to the saved-test reader. Beyond not crashing, every
// accepted file must hold values in range, and what the program writes for it
// must be read back and written again to the same bytes.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "saved/saved_test.h"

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
    return 0;
}
