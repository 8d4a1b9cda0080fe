// No section may meet the same question twice. Every reachable section is
// walked through the engine's own answer entry and tier choice, and the items
// it can serve at two different positions are compared: their stems, their
// question lines, and a similarity of wording, numbers and names that catches
// the same problem dressed in new words or the same scenario with a new ask.

#include <gtest/gtest.h>

#include <bitset>
#include <cctype>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/answer_entry.h"
#include "engine/item_bank.h"
#include "engine/position_weights.h"
#include "pacing/section_setup.h"
#include "support/scripted_platform.h"
#include "support/section_driver.h"

namespace cat {
namespace {

using testing::ScriptedPlatform;
using testing::SectionDriver;

// Item ids are the position plus a tier offset that is a multiple of 37; tier t covers ids 37t+1
// to 37t+37.
constexpr int kPositions = 37;
// Reach holds one bit for each (position, tier) pair.
constexpr int kMostTiers = 4;  // the free test has a fourth tier
using Reach = std::bitset<(kPositions + 1) * kMostTiers>;

// ---------------------------------------------------------------------------
// Every pair of item ids that one section can serve at two different positions.

class SectionPaths {
  public:
    // Sets up a kind-0 section the way start-up and the driver do, fills its bank, then walks
    // every answer sequence.
    explicit SectionPaths(int testnumber) {
        s_.testkind = 0;
        s_.testnumber = testnumber;
        s_.freetest = testnumber == kFreeTestnumber;
        fillPositionWeights(s_);
        setUpSection(s_, Level::Medium);
        s_.newline = CRLF2;
        s_.linebreak = CRLF;
        ItemBank::builtIn(0, testnumber).fill(s_);
        walk();
    }

    // Pairs of (item at the earlier position, item at the later position), ordered by position,
    // not by id.
    const std::set<std::pair<int, int>>& servedTogether() const { return pairs_; }
    // The number of distinct (ability, offset) states summed over all positions.
    std::size_t stateCount() const {
        std::size_t n = 0;
        for (const auto& level : levels_)
            n += level.size();
        return n;
    }

  private:
    using State = std::pair<double, int>; // ability, tier offset

    // One confirmed answer at position c, through the engine's own entry.
    State next(int c, State from, bool right) {
        s_.running = 1;
        s_.curquest = c;
        s_.ability = from.first;
        s_.tieroffset = from.second;
        // Records the served item as the tick does before an answer is entered.
        s_.served[c] = c + from.second;
        // Cleared so the two presses below first arm and then confirm.
        s_.nextpresses = 0;
        // key % 5 + 1 is always a different choice: key 5 gives 1 and key 2 gives 3.
        const int key = s_.rightans[c + from.second];
        selectAnswer(s_, right ? key : key % 5 + 1);
        pressNextQuestion(s_, p_);
        pressNextQuestion(s_, p_);
        // The final confirmation opens a box; clearing keeps boxes from piling up over the walk.
        p_.boxes.clear();
        return {s_.ability, s_.tieroffset};
    }

    // The item id at position c for a state, for example position 4 with offset 74 gives 78.
    int itemAt(int c, const State& st) const { return c + st.second; }
    static int bit(int c, int tier) { return c * kMostTiers + tier; }

    // Works forward position by position. levels_[c] numbers each distinct (ability, offset)
    // reached at position c, and merging equal states keeps the work bounded by distinct states
    // rather than by all answer paths.
    void walk() {
        levels_.assign(kPositions + 1, {});
        successors_.assign(kPositions + 1, {});
        levels_[1][{s_.ability, s_.tieroffset}] = 0;
        // Answers at the last position are not explored, because no position follows.
        for (int c = 1; c < kPositions; ++c) {
            successors_[c].resize(levels_[c].size());
            for (const auto& [state, index] : levels_[c]) {
                for (bool right : {true, false}) {
                    const State to = next(c, state, right);
                    // A new state takes the next index; a state already reached keeps its index,
                    // so paths that meet share their successors.
                    auto [it, added] =
                        levels_[c + 1].try_emplace(to, static_cast<int>(levels_[c + 1].size()));
                    successors_[c][index].push_back(it->second);
                }
            }
        }
        // What each state can still meet from its own position on.
        std::vector<std::vector<Reach>> reach(kPositions + 2);
        // A backward pass: a state reaches its own (position, tier) bit plus everything its
        // successors reach.
        for (int c = kPositions; c >= 1; --c) {
            reach[c].resize(levels_[c].size());
            for (const auto& [state, index] : levels_[c]) {
                Reach r;
                // The tier is the offset divided by 37: offset 74 is tier 2.
                r.set(bit(c, state.second / kPositions));
                if (c < kPositions)
                    for (int to : successors_[c][index])
                        r |= reach[c + 1][to];
                reach[c][index] = r;
            }
        }
        // For each state and successor, every later (q, t) bit the successor reaches pairs with
        // this state's item. q + 37t turns the bit back into an id, so q 4 and t 2 give 78.
        for (int c = 1; c < kPositions; ++c)
            for (const auto& [state, index] : levels_[c])
                for (int to : successors_[c][index])
                    for (int q = c + 1; q <= kPositions; ++q)
                        for (int t = 0; t < kMostTiers; ++t)
                            if (reach[c + 1][to].test(bit(q, t)))
                                pairs_.insert({itemAt(c, state), q + t * kPositions});
    }

    TestState s_;
    ScriptedPlatform p_;
    std::vector<std::map<State, int>> levels_;
    std::vector<std::vector<std::vector<int>>> successors_;
    std::set<std::pair<int, int>> pairs_;
};

// Each walk runs once, on first use. The free test number gets the free walk; any other number
// gets the kBankTestnumber walk.
const SectionPaths& paths(int testnumber = kBankTestnumber) {
    static const SectionPaths test5(kBankTestnumber), free(kFreeTestnumber);
    return testnumber == kFreeTestnumber ? free : test5;
}

// The item ids some section can serve.
std::set<int> servedIds(const SectionPaths& walked) {
    // Collects both ids of every pair, so an item served only at position 37 still appears.
    std::set<int> ids;
    for (const auto& [a, b] : walked.servedTogether()) ids.insert({a, b});
    return ids;
}

// ---------------------------------------------------------------------------
// Content features of a stem and the comparison of two stems.

std::string lower(std::string text) {
    for (char& ch : text)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

// Runs of blanks become one space, leading and trailing blanks are dropped, then the text is
// lowered: "  A\r\n b " gives "a b".
std::string collapsed(const std::string& text) {
    std::string out;
    for (char ch : text) {
        const bool blank = ch == ' ' || ch == '\r' || ch == '\n' || ch == '\t';
        if (blank) {
            if (!out.empty() && out.back() != ' ')
                out += ' ';
        } else {
            out += ch;
        }
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return lower(out);
}

// Spelled numbers count as numbers. "one" is absent here and appears only as a stop word.
const std::map<std::string, double>& numberWords() {
    static const std::map<std::string, double> words = {
        {"two", 2},     {"three", 3},   {"four", 4},    {"five", 5},   {"six", 6},
        {"seven", 7},   {"eight", 8},   {"nine", 9},    {"ten", 10},   {"eleven", 11},
        {"twelve", 12}, {"twenty", 20}, {"thirty", 30}, {"forty", 40}, {"fifty", 50}};
    return words;
}

// Words that say nothing about the scenario of a question.
const std::set<std::string>& stopWords() {
    // Number words are added as stop words, so they count as numbers but never as shared wording.
    static const std::set<std::string> words = [] {
        std::set<std::string> w;
        std::istringstream list("what which following value values number numbers integer integers "
                                "positive different many "
                                "each that this than then with from have must will would could "
                                "after they their there these "
                                "those into when where whose equal also only other more less least "
                                "greatest possible given "
                                "same how does true below above case cases exactly total the and "
                                "are for has its not but was "
                                "can any all one who his her she him you our per off out use may "
                                "had new own too hundred "
                                "thousand");
        for (std::string word; list >> word;)
            w.insert(word);
        for (const auto& [word, value] : numberWords())
            w.insert(word);
        return w;
    }();
    return words;
}

struct StemFeatures {
    std::string stem;     // collapsed, lower case
    std::string question; // first line of the stem
    std::set<std::string> words;
    std::vector<double> numbers; // in order of appearance, number words included
    std::set<std::string> names;
};

StemFeatures featuresOf(const std::string& stem) {
    StemFeatures f;
    f.stem = collapsed(stem);
    // Takes the first line after any leading line ends: "\nIs xy > 0?\n(1)..." gives "Is xy > 0?".
    const auto firstLine =
        stem.substr(0, stem.find_first_of("\r\n", stem.find_first_not_of("\r\n")));
    f.question = collapsed(firstLine);
    std::string text = stem;
    // The stock phrase is removed so it adds no shared words; 17 is its length.
    for (auto at = text.find("(arithmetic mean)"); at != std::string::npos;
         at = text.find("(arithmetic mean)"))
        text.erase(at, 17);
    for (std::size_t i = 0; i < text.size();) {
        const auto ch = static_cast<unsigned char>(text[i]);
        if (std::isdigit(ch)) {
            std::string digits;
            // A comma or point counts only when a digit follows. "1,250.5" gives 1250.5, while a
            // closing comma or full stop is left out.
            while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) ||
                                       ((text[i] == ',' || text[i] == '.') && i + 1 < text.size() &&
                                        std::isdigit(static_cast<unsigned char>(text[i + 1]))))) {
                if (text[i] != ',')
                    digits += text[i];
                ++i;
            }
            f.numbers.push_back(std::stod(digits));
        } else if (std::isalpha(ch)) {
            const std::size_t start = i;
            while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])))
                ++i;
            const std::string raw = text.substr(start, i - start);
            std::string word = lower(raw);
            if (const auto n = numberWords().find(word); n != numberWords().end())
                f.numbers.push_back(n->second);
            // A capitalised word inside a sentence is a name.
            if (raw.size() >= 3 && std::isupper(static_cast<unsigned char>(raw[0])) && start >= 2 &&
                text[start - 1] == ' ' &&
                (std::islower(static_cast<unsigned char>(text[start - 2])) ||
                 text[start - 2] == ','))
                f.names.insert(word);
            // Words of one or two letters add nothing more.
            if (word.size() < 3)
                continue;
            // A plural s is dropped from words over three letters, but not from a double s:
            // "pipes" becomes "pipe" and "class" stays.
            if (word.size() > 3 && word.back() == 's' && word[word.size() - 2] != 's')
                word.pop_back();
            if (!stopWords().count(word))
                f.words.insert(word);
        } else {
            ++i;
        }
    }
    return f;
}

template <class T> std::set<T> common(const std::set<T>& a, const std::set<T>& b) {
    std::set<T> out;
    for (const auto& x : a)
        if (b.count(x))
            out.insert(x);
    return out;
}

// Empty when the two stems are unrelated; otherwise why they are alike.
std::string likeness(const StemFeatures& a, const StemFeatures& b) {
    // The checks run in order, and the first reason found is returned.
    if (a.stem == b.stem)
        return "same stem";
    if (a.question == b.question)
        return "same question: " + a.question;
    const auto words = common(a.words, b.words);
    std::string shared;
    for (const auto& w : words)
        shared += " " + w;
    // Overlap is shared words over the smaller word set, with at least 1 as divisor: 4 shared
    // words against a 5-word set give 0.8.
    const double overlap =
        static_cast<double>(words.size()) /
        static_cast<double>(std::max<std::size_t>(1, std::min(a.words.size(), b.words.size())));
    if ((words.size() >= 4 && overlap >= 0.6) || (words.size() >= 3 && overlap >= 0.75))
        return "same wording:" + shared;

    std::set<double> numbersA, numbersB;
    // Numbers of 2 or less are ignored in both sets and runs.
    for (double n : a.numbers)
        if (n > 2)
            numbersA.insert(n);
    for (double n : b.numbers)
        if (n > 2)
            numbersB.insert(n);
    // Runs are adjacent number pairs, such as 6 then 9 in both the tank and pool stems below.
    std::set<std::pair<double, double>> runsA, runsB;
    for (std::size_t i = 0; i + 1 < a.numbers.size(); ++i)
        if (a.numbers[i] > 2 && a.numbers[i + 1] > 2)
            runsA.insert({a.numbers[i], a.numbers[i + 1]});
    for (std::size_t i = 0; i + 1 < b.numbers.size(); ++i)
        if (b.numbers[i] > 2 && b.numbers[i + 1] > 2)
            runsB.insert({b.numbers[i], b.numbers[i + 1]});
    // Shared numbers count only when at least one content word is also shared.
    if ((!common(runsA, runsB).empty() || common(numbersA, numbersB).size() >= 3) && !words.empty())
        return "same numbers, shared words:" + shared;
    // A shared name needs at least three shared words as well.
    if (!common(a.names, b.names).empty() && words.size() >= 3)
        return "same people, shared words:" + shared;
    return "";
}

// ---------------------------------------------------------------------------

TEST(ItemBankRepeats, TheWalkCoversEverySectionTheEngineServes) {
    const auto& together = paths().servedTogether();
    // Positions 1 to 3 always come from tier 1; from position 4 on every tier is met.
    EXPECT_TRUE(together.count({38, 39}));
    EXPECT_TRUE(together.count({40, 4}));
    EXPECT_TRUE(together.count({40, 78}));
    EXPECT_FALSE(together.count({38, 2}));
    // Sections run through the real tick land only on pairs the walk found.
    std::mt19937 random(14);
    for (int run = 0; run < 60; ++run) {
        SectionDriver d;
        const int skill = run % 3; // weak, middling and strong candidates
        for (int c = 1; c <= kPositions; ++c) {
            const int chance = skill == 0 ? 25 : skill == 1 ? 60 : 90;
            d.answerRight(static_cast<int>(random() % 100) < chance);
        }
        // Every pair of positions a real run served must be among the pairs the walk found.
        for (int c = 1; c < kPositions; ++c)
            for (int q = c + 1; q <= kPositions; ++q)
                ASSERT_TRUE(together.count({num(d.s.served[c]), num(d.s.served[q])}))
                    << "positions " << c << " and " << q << " in run " << run;
    }
}

// Parameterised over the bank test and the free test.
class EachTest : public ::testing::TestWithParam<int> {};

TEST_P(EachTest, NoSectionMeetsTheSameProblemTwice) {
    const int testnumber = GetParam();
    TestState s;
    // Single-'\n' separators for the filled stems; featuresOf treats any \r or \n as a break.
    s.newline = "\n";
    s.linebreak = "\n";
    ItemBank::builtIn(0, testnumber).fill(s);
    std::map<int, StemFeatures> features;
    // Features are computed once for each id, however many pairs it is in.
    for (const auto& [a, b] : paths(testnumber).servedTogether())
        for (int id : {a, b})
            if (!features.count(id))
                features[id] = featuresOf(s.qtext[id]);
    for (const auto& [a, b] : paths(testnumber).servedTogether()) {
        // Stops at the first empty stem before comparing it.
        ASSERT_FALSE(s.qtext[a].empty()) << a;
        const std::string why = likeness(features[a], features[b]);
        EXPECT_EQ(why, "") << "items " << a << " and " << b << " can meet in one section:\n"
                           << s.qtext[a] << "\n---\n"
                           << s.qtext[b];
    }
}

// The bank holds exactly the items some section can serve: none missing,
// none that no section reaches.
TEST_P(EachTest, TheBankHoldsEveryReachableItemAndNoOther) {
    const int testnumber = GetParam();
    const std::set<int> reachable = servedIds(paths(testnumber));
    const std::vector<int>& order = ItemBank::builtIn(0, testnumber).fillOrder();
    // Comparing as sets ignores the fill order and any repeated id.
    EXPECT_EQ(std::set<int>(order.begin(), order.end()), reachable);
}

// Names each instance "Test" followed by its test number.
INSTANTIATE_TEST_SUITE_P(Tests, EachTest, ::testing::Values(kBankTestnumber, kFreeTestnumber),
                         [](const auto& info) { return "Test" + std::to_string(info.param); });

TEST(ItemBankRepeats, TheFreeTestReachesItsFourthTierFromPositionSeven) {
    const std::set<int> ids = servedIds(paths(kFreeTestnumber));
    // Position 1 comes from tier 1, position 2 from tiers 1 and 2; the large
    // first weights keep tier 3 out of reach until position 7.
    for (const int unreachable : {1, 2, 75, 112, 113, 114, 115, 116, 117})
        EXPECT_FALSE(ids.count(unreachable)) << unreachable;
    for (const int reachable : {38, 39, 76, 3, 77, 118, 148})
        EXPECT_TRUE(ids.count(reachable)) << reachable;
    EXPECT_EQ(ids.size(), 139u);
}

// The comparison itself, on repeats that once were in the bank and on pairs
// that only share a topic.
TEST(ItemBankRepeats, LikenessFindsTheSameProblemInNewWords) {
    // alike is the expected result of likeness for the pair.
    struct Pair {
        const char* a;
        const char* b;
        bool alike;
    };
    // The first pair matches on its first line. The tank and pool pair shares the run 6, 9. The
    // machine and tank pair shares only the number 6 and no run, and is expected unlike.
    const Pair pairs[] = {
        {"Is xy > 0?\n(1) x + y > 0\n(2) x - y > 0", "Is xy > 0?\n(1) x + y > 0\n(2) x > y", true},
        {"A store raises the price of a jacket by 20 percent. Later it lowers the new price by 20 "
         "percent. "
         "The final price is what percent of the original price?",
         "The price of a jacket was raised by 20 percent, and later the new price was lowered by "
         "25 percent. "
         "The final price is what percent of the original price?",
         true},
        {"The average (arithmetic mean) of five numbers is 18. When one of the numbers is removed, "
         "the average "
         "of the remaining four numbers is 16. What number was removed?",
         "The average (arithmetic mean) of four numbers is 15. When one of the numbers is removed, "
         "the average "
         "of the remaining three numbers is 12. What number was removed?",
         true},
        {"How many positive integers less than 200 are divisible by 4 or by 6, but not by both?",
         "How many positive integers less than 500 are multiples of 4 or multiples of 6, but not "
         "multiples of "
         "both 4 and 6?",
         true},
        {"An inlet pipe can fill an empty tank in 6 hours, and a drain can empty the full tank in "
         "9 hours. "
         "Both work at constant rates. How many hours will it take to fill the tank?",
         "Working alone at constant rates, pump P can empty a full pool in 6 hours and pump Q can "
         "empty it in "
         "9 hours. How much time passes until the pool is empty?",
         true},
        {"Five people, among them Ann and Ben, stand in a row. In how many of the possible orders "
         "is Ann "
         "somewhere to the left of Ben but not directly next to him?",
         "Five people, including Ana and Ben, are to be seated in a row of five chairs. If Ana and "
         "Ben must not "
         "sit next to each other, how many different seating arrangements are possible?",
         true},
        {"Working alone at its constant rate, machine A can complete a job in 4 hours; machine B "
         "can complete "
         "the same job in 6 hours. Machine A works alone for 1 hour, and then both machines "
         "together finish "
         "it. How many hours do the two machines work together?",
         "An inlet pipe can fill an empty tank in 6 hours, and a drain can empty the full tank in "
         "9 hours. "
         "Both work at constant rates. How many hours will it take to fill the tank?",
         false},
        {"What is the value of the two-digit positive integer n?\n(1) The sum of the digits of n "
         "is 9.",
         "If n is the greatest integer for which 3^n is a factor of the product of all the "
         "integers from 1 "
         "to 30, inclusive, what is the value of n?",
         false},
    };
    for (const auto& p : pairs)
        EXPECT_EQ(likeness(featuresOf(p.a), featuresOf(p.b)) != "", p.alike) << p.a << "\n---\n"
                                                                             << p.b;
}

} // namespace
} // namespace cat
