#pragma once
// The one record of shared state. Every screen and rule reads and writes it.

#include <array>
#include <optional>
#include <string>

namespace cat {

inline constexpr const char* CR = "\r";
inline constexpr const char* CRLF = "\r\n";
inline constexpr const char* CRLF2 = "\r\n\r\n";

inline constexpr int kMaxItem = 200;     // item ids 0..200
inline constexpr int kMaxPosition = 41;  // answer page and saved file cover 1..41
inline constexpr int kMaxPassage = 100;
inline constexpr int kMaxWeight = 42;

// A value that may never have been assigned. It reads as 0 in arithmetic and
// as the empty text in displays and in the saved file.
template <class T> using Maybe = std::optional<T>;
template <class T> constexpr T num(const Maybe<T>& v) { return v.value_or(T{}); }

template <class T> using ItemArray = std::array<T, kMaxItem + 1>;
template <class T> using PositionArray = std::array<T, kMaxItem + 1>;

struct TestState {
    // Configuration (set at start-up).
    int testkind = 0;
    int testnumber = 5;
    int freetest = 0;
    int showscore = 1;
    int offerlink = 0;
    int screenwidth = 0;  // twips
    std::string newline = CRLF2;
    std::string linebreak;  // empty until the test screen loads

    // Section set-up.
    int numquestions = 0;
    int timelimit = 0;
    std::string sectiontitle;
    std::array<int, kMaxPosition + 1> pacetime{};
    std::array<double, kMaxWeight + 1> qweight{};

    // Item bank, indexed by item id.
    ItemArray<std::string> qtext, choicea, choiceb, choicec, choiced, choicee, explain;
    ItemArray<int> rightans{};
    std::array<std::string, kMaxPassage + 1> passage;

    // Per position.
    PositionArray<Maybe<int>> youranswer, served, qminutes, qsecs;
    PositionArray<Maybe<double>> timeratio;
    PositionArray<int> endtime{}, qseconds{};
    std::array<std::string, kMaxPosition + 1> yrletter, riletter;

    // Adaptive engine.
    int curquest = 0;
    double ability = 0;
    int tieroffset = 0;
    int nextpresses = 0;

    // Section clock.
    int running = 0;
    double clockbase = 0;
    int dayshift = 0;
    double elapsed = 0;
    int secsleft = 0;
    int minsleft = 0;
    int secspart = 0;
    double pausestart = 0;
    int timehidden = 0;

    // Pace display.
    int pacequest = 0;
    int pacetenths = 0;

    // Answer page, printing and saving.
    int scorelevel = 0;
    std::array<int, 101> percentile{};
    int rightreasoning = 0, rightreading = 0, rightgrammar = 0;
    int helpshown = 0;
    int testsaved = 0;
    std::string printtext;
    int msgresult = 0;

    bool baxtFamily() const { return testkind < 2; }
};

}  // namespace cat
