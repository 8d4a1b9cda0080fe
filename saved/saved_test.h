#pragma once
// The saved-test file: 42 lines of comma-separated numbers, CR LF line ends.

#include <string>
#include <string_view>

#include "engine/test_state.h"
#include "platform/platform.h"

namespace cat {

inline constexpr const char* kSavedTestName = "savetestbaxt5m.dat";
inline constexpr std::size_t kSavedTestMaxBytes = 64 * 1024;

// The values a saved test holds.
struct SavedTest {
    double ability = 0;
    int numquestions = 0;
    int curquest = 0;
    PositionArray<Maybe<int>> served, youranswer, qminutes, qsecs;
    PositionArray<Maybe<double>> timeratio;
};

std::string formatSavedTest(const TestState& s);
// Parses strictly; on a problem returns false and a plain-words message.
bool parseSavedTest(std::string_view bytes, SavedTest& out, std::string& problem);
void applySavedTest(TestState& s, const SavedTest& saved);
// The values of the state that a saved test would hold.
SavedTest savedTestOf(const TestState& s);

// "savetestbaxt5m.dat" for test 5, "savetestbaxt1m.dat" for the free test: the
// programs of the series never write each other's file.
std::string savedTestName(int testnumber);
std::string savedTestPath(const TestState& s, Platform& p);
// Save Test: writes the file atomically; a failure is reported in a message box.
bool saveTest(TestState& s, Platform& p);
// Review Prior Test up to the answer page: the confirmation, the strict read
// and the bank fill. Returns true when the answer page should be shown; on any
// problem a message box names it and the state is left exactly as it was.
bool reviewPriorTest(TestState& s, Platform& p);

}  // namespace cat
