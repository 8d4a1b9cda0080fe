#include "saved/saved_test.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

#include "engine/item_bank.h"
#include "platform/number_text.h"

namespace cat {

namespace {

constexpr int kLines = 1 + kMaxPosition;

template <class T> std::string field(const Maybe<T>& v) {
    return v ? plainText(*v) : std::string();
}

// ---- Reading ----------------------------------------------------------------

// Where a field sits, for the messages.
struct Place {
    int line;
    const char* name;
};

std::string lineName(int line) {
    if (line == 1) return "line 1 (the header)";
    return "line " + std::to_string(line) + " (question " + std::to_string(line - 1) + ")";
}

// A field's text as a message can show it: short, and without control bytes.
std::string shown(std::string_view text) {
    constexpr std::size_t kShown = 20;
    std::string out = "\"";
    for (const char c : text.substr(0, kShown)) out += (c >= 0x20 && c < 0x7F) ? c : '?';
    if (text.size() > kShown) out += "...";
    return out + "\"";
}

std::string fieldName(const Place& at) {
    return lineName(at.line) + ": the " + at.name + " field";
}

// A decimal number as this program writes it: an optional minus, digits with
// an optional point (".7" and "0.7" alike, but not "7." or "."), and for reals
// the exponent that very small values get ("1.5E-05").
bool isNumberText(std::string_view t, bool real) {
    std::size_t i = 0;
    if (i < t.size() && t[i] == '-') ++i;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        return i - from;
    };
    const std::size_t whole = digits();
    if (real && i < t.size() && t[i] == '.') {
        ++i;
        if (digits() == 0) return false;
    } else if (whole == 0) {
        return false;
    }
    if (real && i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == t.size();
}

// Reads one field; the first problem, in plain words, goes to `problem`.
class FieldReader {
public:
    explicit FieldReader(std::string& problem) : problem_(problem) {}

    bool failed() const { return !problem_.empty(); }

    // A whole number from `low` to `high`; empty gives unset when allowed.
    Maybe<int> whole(std::string_view t, const Place& at, long long low, long long high,
                     bool mayBeEmpty) {
        if (!checkText(t, at, mayBeEmpty, false)) return std::nullopt;
        long long value = 0;
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
        const bool negative = t[0] == '-';
        if (!negative && (ec == std::errc::result_out_of_range || value > high)) {
            fail(fieldName(at) + " holds " + shown(t) + ", which is too large; it must be " +
                 rangeText(low, high));
            return std::nullopt;
        }
        if (ec != std::errc() || end != t.data() + t.size() || value < low ||
            (negative && low >= 0)) {
            fail(fieldName(at) + " holds " + shown(t) + ", but it must be " + rangeText(low, high));
            return std::nullopt;
        }
        return static_cast<int>(value);
    }

    // A finite real number, not negative unless `mayBeNegative`.
    Maybe<double> real(std::string_view t, const Place& at, bool mayBeNegative, bool mayBeEmpty) {
        if (!checkText(t, at, mayBeEmpty, true)) return std::nullopt;
        // from_chars wants a digit before the point.
        std::string text(t);
        const std::size_t sign = text[0] == '-' ? 1 : 0;
        if (text[sign] == '.') text.insert(sign, "0");
        double value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
            fail(fieldName(at) + " holds " + shown(t) + ", which is too large or too small");
            return std::nullopt;
        }
        if (!mayBeNegative && t[0] == '-') {
            fail(fieldName(at) + " holds " + shown(t) + ", but it must not be negative");
            return std::nullopt;
        }
        return value;
    }

    void fail(std::string text) {
        if (problem_.empty()) problem_ = std::move(text);
    }

private:
    // The shape of the text; false (with the problem noted) when it is no
    // number, or an empty field where none may be.
    bool checkText(std::string_view t, const Place& at, bool mayBeEmpty, bool real) {
        if (failed()) return false;
        if (t.empty()) {
            if (!mayBeEmpty) fail(fieldName(at) + " is empty");
            return false;
        }
        if (t.find(' ') != std::string_view::npos) {
            fail(fieldName(at) + " holds " + shown(t) +
                 " with a blank; fields are separated by commas alone");
            return false;
        }
        if (!isNumberText(t, real)) {
            const bool number = isNumberText(t, true);
            fail(fieldName(at) + " holds " + shown(t) + ", which is not " +
                 (number ? "a whole number" : "a number"));
            return false;
        }
        return true;
    }

    static std::string rangeText(long long low, long long high) {
        if (high == std::numeric_limits<int>::max()) return "0 or more";
        return "from " + std::to_string(low) + " to " + std::to_string(high);
    }

    std::string& problem_;
};

// Blanks after a separator (a comma or a line end) are skipped, as the reader
// of a stream of values does; blanks anywhere else are refused by the field.
std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = line.find(',', from);
        std::string_view field = line.substr(from, comma - from);
        field.remove_prefix(std::min(field.find_first_not_of(' '), field.size()));
        fields.push_back(field);
        if (comma == std::string_view::npos) return fields;
        from = comma + 1;
    }
}

// Length of the line end at `pos`: CR LF, LF alone or CR alone; 0 for none.
std::size_t lineEndAt(std::string_view bytes, std::size_t pos) {
    if (pos >= bytes.size()) return 0;
    if (bytes[pos] == '\r') return pos + 1 < bytes.size() && bytes[pos + 1] == '\n' ? 2 : 1;
    return bytes[pos] == '\n' ? 1 : 0;
}

// Finds the line that starts at `pos`; false with the problem noted when the
// file ended before it. Lines end with CR LF as this program writes them, or
// with LF or CR alone; the last line may have no line end at all.
bool nextLine(std::string_view bytes, std::size_t& pos, int number, std::string_view& line,
              std::string& problem) {
    if (pos == bytes.size()) {
        problem = "the file ends after line " + std::to_string(number - 1) + "; a saved test has " +
                  std::to_string(kLines) + " lines";
        return false;
    }
    const std::size_t end = std::min(bytes.find_first_of("\r\n", pos), bytes.size());
    line = bytes.substr(pos, end - pos);
    pos = end + lineEndAt(bytes, end);
    return true;
}

bool wrongFieldCount(const std::vector<std::string_view>& fields, std::size_t expected, int line,
                     const char* names, std::string& problem) {
    if (fields.size() == expected) return false;
    problem = lineName(line) + " has " + std::to_string(fields.size()) +
              (fields.size() == 1 ? " field" : " fields") + "; it must have " +
              std::to_string(expected) + " (" + names + ")";
    return true;
}

// Control characters and bytes above 127 have no place in the file. Lines are
// counted as the reader counts them: CR LF, LF or CR alone ends one.
bool hasNonText(std::string_view bytes, std::string& problem) {
    int line = 1;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte == '\n' || (byte == '\r' && (at + 1 == bytes.size() || bytes[at + 1] != '\n')))
            ++line;
        if ((byte < 0x20 && byte != '\r' && byte != '\n') || byte >= 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "%02X", byte);
            problem = "line " + std::to_string(line) + " holds a byte that is not text (hex " +
                      code + "); the file is not a saved test";
            return true;
        }
    }
    return false;
}

}  // namespace

// Numbers in plain decimal text: a value below 1 keeps its zero ("0.7"), and
// the reader takes ".7" as well. Unset values are empty fields.
std::string formatSavedTest(const TestState& s) {
    std::string out = plainText(s.ability) + ',' + plainText(s.numquestions) + ',' +
                      plainText(s.curquest) + CRLF;
    for (int p = 1; p <= kMaxPosition; ++p) {
        out += field(s.served[p]) + ',' + field(s.youranswer[p]) + ',' + field(s.qminutes[p]) +
               ',' + field(s.qsecs[p]) + ',' + field(s.timeratio[p]) + CRLF;
    }
    return out;
}

bool parseSavedTest(std::string_view bytes, SavedTest& out, std::string& problem) {
    problem.clear();
    if (bytes.empty()) {
        problem = "the file is empty";
        return false;
    }
    if (bytes.size() > kSavedTestMaxBytes) {
        problem = "the file is far larger than a saved test can be (" +
                  std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    if (hasNonText(bytes, problem)) return false;

    SavedTest saved;
    FieldReader read(problem);
    std::size_t pos = 0;
    std::string_view line;

    if (!nextLine(bytes, pos, 1, line, problem)) return false;
    auto fields = splitFields(line);
    if (wrongFieldCount(fields, 3, 1, "ability, number of questions, current question", problem))
        return false;
    saved.ability = read.real(fields[0], {1, "ability"}, true, false).value_or(0);
    saved.numquestions =
        read.whole(fields[1], {1, "number of questions"}, 1, kMaxPosition, false).value_or(0);
    const int lastCurquest = saved.numquestions + 1;
    saved.curquest =
        read.whole(fields[2], {1, "current question"}, 1, lastCurquest, false).value_or(0);
    if (read.failed()) return false;

    constexpr int kMaxWhole = std::numeric_limits<int>::max();
    for (int p = 1; p <= kMaxPosition; ++p) {
        const int number = p + 1;
        if (!nextLine(bytes, pos, number, line, problem)) return false;
        fields = splitFields(line);
        if (wrongFieldCount(fields, 5, number, "item, answer, minutes, seconds, time ratio",
                            problem))
            return false;
        saved.served[p] = read.whole(fields[0], {number, "item"}, 0, kMaxItem, true);
        saved.youranswer[p] = read.whole(fields[1], {number, "answer"}, 0, 5, true);
        saved.qminutes[p] = read.whole(fields[2], {number, "minutes"}, 0, kMaxWhole, true);
        saved.qsecs[p] = read.whole(fields[3], {number, "seconds"}, 0, 59, true);
        saved.timeratio[p] = read.real(fields[4], {number, "time ratio"}, false, true);
        if (read.failed()) return false;
    }
    pos += lineEndAt(bytes, pos);  // one empty line may follow the last
    if (pos != bytes.size()) {
        problem = "the file goes on after line " + std::to_string(kLines) +
                  "; a saved test has exactly " + std::to_string(kLines) + " lines";
        return false;
    }
    out = saved;
    return true;
}

namespace {
// The values a saved test holds, copied between it and the state either way.
template <class From, class To> void copySavedValues(const From& from, To& to) {
    to.ability = from.ability;
    to.numquestions = from.numquestions;
    to.curquest = from.curquest;
    for (int p = 1; p <= kMaxPosition; ++p) {
        to.served[p] = from.served[p];
        to.youranswer[p] = from.youranswer[p];
        to.qminutes[p] = from.qminutes[p];
        to.qsecs[p] = from.qsecs[p];
        to.timeratio[p] = from.timeratio[p];
    }
}
}  // namespace

void applySavedTest(TestState& s, const SavedTest& saved) { copySavedValues(saved, s); }

SavedTest savedTestOf(const TestState& s) {
    SavedTest saved;
    copySavedValues(s, saved);
    return saved;
}

std::string savedTestName(int testnumber) {
    return "savetestbaxt" + std::to_string(testnumber) + "m.dat";
}

std::string savedTestPath(const TestState& s, Platform& p) {
    return p.dataFolder() + "/" + savedTestName(s.testnumber);
}

bool saveTest(TestState& s, Platform& p) {
    const std::string path = savedTestPath(s, p);
    const Outcome written = p.writeFileAtomically(path, formatSavedTest(s));
    if (!written.ok()) {
        p.messageBox("The test could not be saved to " + path + ": " + written.error +
                         ".\r\n\r\nA test saved before, if any, is unchanged.",
                     "Save Test", Icon::Information, Buttons::Ok);
        return false;
    }
    s.testsaved = 1;
    return true;
}

bool reviewPriorTest(TestState& s, Platform& p) {
    if (p.messageBox("Have you saved a test? Do not press 'yes' if you have not saved a test!",
                     "Continue?", Icon::Question, Buttons::YesNo) != kYes)
        return false;

    std::string bytes, problem;
    SavedTest saved;
    const Outcome read = p.readFile(savedTestPath(s, p), bytes, kSavedTestMaxBytes);
    if (!read.ok())
        problem = read.error;
    else
        parseSavedTest(bytes, saved, problem);
    if (!problem.empty()) {
        p.messageBox("The saved test could not be read: " + problem + ".", "Review Prior Test",
                     Icon::Information, Buttons::Ok);
        return false;
    }

    s.newline = CRLF;
    s.linebreak = CRLF;
    applySavedTest(s, saved);
    ItemBank::builtIn(s.testkind, s.testnumber).fill(s);
    return true;
}

}  // namespace cat
