#pragma once
// The item banks built into the program, one per test of the series that has
// its questions here: content parsed once from the embedded data files,
// composed into the test state by the fill.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content_template.h"
#include "engine/test_state.h"

namespace cat {

// The tests whose items are built in: BAXT Quantitative test 5, and the
// series' free test (test 1) with a fourth, hardest tier.
inline constexpr int kBankTestkind = 0;
inline constexpr int kBankTestnumber = 5;
inline constexpr int kFreeTestnumber = 1;

enum class ItemKind { None, PS, PSR, DS };

struct Item {
    ItemKind kind = ItemKind::None;
    int rightans = 0;
    Template stem;
    std::array<Template, 5> choices;
    Template explain;
};

class ItemBank {
public:
    // How the stems of a test are put together: test 5 has its own
    // exceptions; the free test composes every item the plain way.
    enum class Composition { Test5, Plain };
    // Parses the data; throws std::runtime_error naming the line on a fault.
    static ItemBank parse(std::string_view source, Composition composition = Composition::Test5);
    // The bank of a test built into the program; empty for a test without items here.
    static const ItemBank& builtIn(int testkind = kBankTestkind, int testnumber = kBankTestnumber);
    // Whether the program holds the items of the test.
    static bool holds(int testkind, int testnumber);

    const Item& item(int id) const { return items_.at(id); }
    // Ids in fill order.
    const std::vector<int>& fillOrder() const { return order_; }

    // Writes every item into the bank members of the state, composed with the
    // separators the state holds now.
    void fill(TestState& s) const;

private:
    std::array<Item, kMaxItem + 1> items_{};
    std::vector<int> order_;
};

// One text of an item as the screens show it, separators as line ends: a stem,
// question or statement (with the "(1) " or "I. " the stem puts before it), a
// choice or an explanation, with `field` its key in the content file.
struct ItemText {
    int id = 0;
    std::string field;
    std::string text;
};
std::vector<ItemText> itemTexts(std::string_view source);

// The fill as the clock tick runs it: the composed texts depend only on the
// separators, so it recomposes only when they changed since the last fill.
class BankFill {
public:
    // Without a bank, the one of the state's test.
    BankFill() = default;
    explicit BankFill(const ItemBank& bank) : bank_(&bank) {}
    void operator()(TestState& s);

private:
    const ItemBank* bank_ = nullptr;
    bool done_ = false;
    std::string newline_, linebreak_;
};

}  // namespace cat
