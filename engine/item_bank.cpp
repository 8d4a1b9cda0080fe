/*
 * Turns the embedded item data into composed items. readRaw splits the text into items made of
 * key-value fields. Builder resolves fields borrowed from other items and composes each stem, the
 * five choices and the explanation as Templates, which ItemBank keeps by id with a fill order.
 * fill expands them with the state's separators into TestState's bank arrays, and BankFill repeats
 * that only when the separators have changed.
 */
#include "engine/item_bank.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <stdexcept>

namespace cat {

extern const std::string_view kItemBankSource;
extern const std::string_view kFreeItemBankSource;

namespace {

// These are choices A to D of every DS item, shared by all of them. They are parsed as templates
// directly, without the joiner pass that data texts get.
constexpr std::array<const char*, 4> kDsChoices = {
    "Statement (1) BY ITSELF is sufficient to answer the question, but statement (2) by "
    "itself is not. ",
    "Statement (2) BY ITSELF is sufficient to answer the question, but statement (1) by "
    "itself is not. ",
    "Statements (1) and (2) TAKEN TOGETHER are sufficient to answer the question, even "
    "though NEITHER statement BY ITSELF is sufficient. ",
    "Either statement BY ITSELF is sufficient to answer the question. ",
};

constexpr const char* kDsChoiceEPlain =
    "Statements (1) and (2) TAKEN TOGETHER are NOT sufficient to answer the question";
const char* dsChoiceE(int id) {
    constexpr const char* base = kDsChoiceEPlain;
    // Built once, on the first call; the strings live as long as the program, so the returned
    // pointer stays valid. An id missing from the map throws, so every DS item composed the Test5
    // way needs an entry.
    static const std::map<int, std::string> wordings = [&] {
        std::map<int, std::string> m;
        for (int i : {4, 33, 41, 70, 109}) m[i] = base;
        for (int i : {10, 47, 84, 88, 102}) m[i] = std::string(base) + ",";
        for (int i : {79, 93})
            m[i] = std::string(base) +
                   ", meaning that further information would be needed to answer the question.";
        m[90] = std::string(base) + ", 'requiring more data pertaining to the problem.";
        for (int i : {17, 19, 54, 56})
            m[i] = std::string(base) + ", requiring more data pertaining to the problem.";
        return m;
    }();
    const auto it = wordings.find(id);
    if (it == wordings.end()) throw std::runtime_error("no wording of choice E for item " + std::to_string(id));
    return it->second.c_str();
}

bool contains(std::initializer_list<int> ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Problem-solving stems that do not open with a paragraph break.
bool psWithoutLeadingNewline(int id) {
    return contains({6, 16, 29, 43, 53, 57, 66, 74, 83, 91, 94, 95, 103, 105, 111, 31, 68}, id);
}
bool dsWithLeadingNewline(int id) { return contains({4, 79, 93}, id); }
bool dsSeparatedByNewline(int id) { return contains({17, 54, 79, 93, 102}, id); }

// A line may end after "/", "|" or "!" and between ")(" even where no
// breaking blank is (after "|" also before a no-break space): a word joiner
// (U+2060, invisible) there keeps the expression whole.
std::string joinExpressions(std::string_view text) {
    static constexpr std::string_view kWordJoiner = "\u2060";
    std::string out;
    out.reserve(text.size());
    // Works byte by byte, comparing each byte with the next: "a/b" becomes a, /, joiner, b, while
    // "a/ b" and "a/{newline}" get no joiner. Only ASCII bytes trigger a joiner, so UTF-8
    // multibyte characters pass through unchanged.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const char c = text[i], next = text[i + 1];
        out += c;
        if (next == ' ' || next == '{') continue;
        // The no-break space is matched as its two UTF-8 bytes. It blocks the joiner after "/",
        // ")" and "!", but not after "|".
        const bool noBreakSpace = text.substr(i + 1, 2) == "\u00A0";
        const bool alnumOrOpen = std::isalnum(static_cast<unsigned char>(next)) || next == '(';
        if (c == '|' || (!noBreakSpace && (c == '/' || (c == ')' && next == '(') ||
                                           (c == '!' && alnumOrOpen))))
            out += kWordJoiner;
    }
    // The last byte is copied as it is, so no joiner ever ends the text.
    if (!text.empty()) out += text.back();
    return out;
}

Template contentText(std::string_view value) { return Template::parse(joinExpressions(value)); }

// What the stem puts before a statement of its item.
std::string statementPrefix(std::string_view key) {
    if (key == "statement1") return "(1) ";
    if (key == "statement2") return "(2) ";
    for (std::string_view numeral : {"I", "II", "III", "IV"})
        if (key == numeral) return std::string(numeral) + ". ";
    // Any other key, such as "stem", "question", the choice letters or "explain", gets no prefix,
    // which lets itemTexts prefix every text field.
    return {};
}

using Fields = std::map<std::string, std::string, std::less<>>;

struct RawItem {
    int id = 0;
    int line = 0;
    Fields fields;
};

[[noreturn]] void fail(int line, const std::string& what) {
    throw std::runtime_error("item data, line " + std::to_string(line) + ": " + what);
}

std::vector<RawItem> readRaw(std::string_view source) {
    std::vector<RawItem> raw;
    int lineNo = 0;
    while (!source.empty()) {
        const auto end = source.find('\n');
        std::string_view line = source.substr(0, end);
        source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        if (line.starts_with("item ")) {
            RawItem item;
            // std::stoi reads the leading number after "item " and throws std::invalid_argument if
            // there is none.
            item.id = std::stoi(std::string(line.substr(5)));
            item.line = lineNo;
            if (item.id < 1 || item.id > kMaxItem) fail(lineNo, "item id out of range");
            raw.push_back(std::move(item));
            continue;
        }
        // Splits at the first ": ", so a value may itself contain ": ": "A: x: y" gives key A and
        // value "x: y". A field line that comes before any item line fails.
        const auto colon = line.find(": ");
        if (raw.empty() || colon == std::string_view::npos) fail(lineNo, "expected 'key: value'");
        if (!raw.back().fields.emplace(std::string(line.substr(0, colon)), std::string(line.substr(colon + 2))).second)
            fail(lineNo, "field given twice");
    }
    return raw;
}

class Builder {
public:
    Builder(std::vector<RawItem> raw, ItemBank::Composition composition)
        : raw_(std::move(raw)), plain_(composition == ItemBank::Composition::Plain) {
        for (const auto& r : raw_) {
            if (byId_.count(r.id)) fail(r.line, "item " + std::to_string(r.id) + " given twice");
            byId_[r.id] = &r;
        }
    }

    // Ids in position order, tier by tier within a position.
    std::vector<int> ids(int questions) const {
        // Walks each position's ids with a stride of `questions` and keeps those present. With 37
        // questions, position 1 offers ids 1, 38, 75, 112, 149 and 186.
        std::vector<int> out;
        for (int p = 1; p <= questions; ++p)
            for (int id = p; id <= kMaxItem; id += questions)
                if (byId_.count(id)) out.push_back(id);
        return out;
    }
    Item build(int id) {
        // The zero passed to find never reaches an error message, because build is called only
        // with ids that ids() took from byId_.
        const RawItem& r = find(id, 0);
        Item item;
        const std::string kind = field(r, "kind");
        item.kind = kind == "PS" ? ItemKind::PS : kind == "PS-R" ? ItemKind::PSR
                  : kind == "DS" ? ItemKind::DS : (fail(r.line, "unknown kind"), ItemKind::None);
        const std::string answer = field(r, "answer");
        if (answer.size() != 1 || answer[0] < 'A' || answer[0] > 'E') fail(r.line, "answer must be A to E");
        // Letters map to codes 1 to 5, so "C" becomes 3; these are the codes that selectAnswer
        // stores.
        item.rightans = answer[0] - 'A' + 1;

        // Kind and answer always come from the item itself. The text may come from another item
        // through same-as, and question-of or explain-of override it for the stem and choices or
        // for the explanation. Each reference is followed only one step.
        const RawItem& content = contentSource(r, "same-as");
        const RawItem& question = r.fields.count("question-of") ? contentSource(r, "question-of") : content;
        composeStem(item, id, question);
        composeChoices(item, id, question);
        const RawItem& explanation = r.fields.count("explain-of") ? contentSource(r, "explain-of") : content;
        item.explain = contentText(field(explanation, "explain"));
        return item;
    }

private:
    const RawItem& find(int id, int line) const {
        const auto it = byId_.find(id);
        if (it == byId_.end()) fail(line, "item " + std::to_string(id) + " is missing");
        return *it->second;
    }
    const RawItem& contentSource(const RawItem& r, const char* key) const {
        const auto it = r.fields.find(key);
        if (it == r.fields.end()) return r;
        // A referenced id that is absent fails with the referring item's line.
        return find(std::stoi(it->second), r.line);
    }
    static std::string field(const RawItem& r, const char* key) {
        const auto it = r.fields.find(key);
        if (it == r.fields.end()) fail(r.line, std::string("missing field '") + key + "'");
        return it->second;
    }

    void composeStem(Item& item, int id, const RawItem& q) const {
        Template& stem = item.stem;
        switch (item.kind) {
        case ItemKind::PS:
            // Plain composition always opens a PS stem with a newline; Test5 composition skips it
            // for the listed ids.
            if (plain_ || !psWithoutLeadingNewline(id)) stem.appendNewline();
            stem.append(contentText(field(q, "stem")));
            break;
        case ItemKind::PSR: {
            stem.append(contentText(field(q, "question")));
            for (const char* numeral : {"I", "II", "III", "IV"}) {
                const auto it = q.fields.find(numeral);
                if (it == q.fields.end()) continue;
                stem.appendLinebreak().appendText(statementPrefix(numeral));
                stem.append(contentText(it->second));
            }
            break;
        }
        case ItemKind::DS: {
            // In Test5 composition, id 79 gets newline, question, newline, "(1) " statement,
            // newline, "(2) " statement. A plain DS item puts linebreaks between the parts and has
            // no leading newline.
            const bool byNewline = !plain_ && dsSeparatedByNewline(id);
            auto separator = [&] { byNewline ? stem.appendNewline() : stem.appendLinebreak(); };
            if (!plain_ && dsWithLeadingNewline(id)) stem.appendNewline();
            stem.append(contentText(field(q, "question")));
            for (const char* key : {"statement1", "statement2"}) {
                separator();
                stem.appendText(statementPrefix(key)).append(contentText(field(q, key)));
            }
            break;
        }
        case ItemKind::None: break;
        }
    }

    void composeChoices(Item& item, int id, const RawItem& q) const {
        if (item.kind == ItemKind::DS) {
            for (int i = 0; i < 4; ++i) item.choices[i] = Template::parse(kDsChoices[i]);
            // Choice E is added as plain text without parsing, so any braces in its wording stay
            // literal.
            item.choices[4].appendText(plain_ ? kDsChoiceEPlain : dsChoiceE(id));
            return;
        }
        constexpr std::array<const char*, 5> keys = {"A", "B", "C", "D", "E"};
        for (int i = 0; i < 5; ++i) item.choices[i] = contentText(field(q, keys[i]));
    }

    std::vector<RawItem> raw_;
    std::map<int, const RawItem*> byId_;
    bool plain_ = false;
};

}  // namespace

std::vector<ItemText> itemTexts(std::string_view source) {
    static const std::set<std::string, std::less<>> textKeys = {
        "stem", "question", "I", "II", "III", "IV", "statement1", "statement2",
        "A",    "B",        "C", "D",  "E",   "explain"};
    std::vector<ItemText> texts;
    // Lists only the fields present on each item itself, in the map's key order, without following
    // same-as. Both separators become "\n", so statement1 "x" yields "(1) x".
    for (const RawItem& r : readRaw(source))
        for (const auto& [key, value] : r.fields)
            if (textKeys.count(key))
                texts.push_back({r.id, key, statementPrefix(key) + contentText(value).expand("\n", "\n")});
    return texts;
}

ItemBank ItemBank::parse(std::string_view source, Composition composition) {
    constexpr int kQuestions = 37;
    Builder builder(readRaw(source), composition);
    ItemBank bank;
    // Test 5's order: ids 38, 39, 40, then position by position from 4.
    bank.order_ = builder.ids(kQuestions);
    for (int id : bank.order_) bank.items_[id] = builder.build(id);
    return bank;
}

bool ItemBank::holds(int testkind, int testnumber) {
    return testkind == kBankTestkind &&
           (testnumber == kBankTestnumber || testnumber == kFreeTestnumber);
}

const ItemBank& ItemBank::builtIn(int testkind, int testnumber) {
    // Both banks are parsed on the first call whatever test is asked for, so a fault in either
    // data file throws from that call.
    static const ItemBank test5 = parse(kItemBankSource);
    static const ItemBank free = parse(kFreeItemBankSource, Composition::Plain);
    static const ItemBank none;
    // A test that is not held gets the empty bank, whose fill writes nothing.
    if (!holds(testkind, testnumber)) return none;
    return testnumber == kFreeTestnumber ? free : test5;
}

void ItemBank::fill(TestState& s) const {
    for (int id : order_) {
        const Item& item = items_[id];
        // Only ids in order_ are written; other slots of the state's arrays keep their contents.
        s.qtext[id] = item.stem.expand(s.newline, s.linebreak);
        s.choicea[id] = item.choices[0].expand(s.newline, s.linebreak);
        s.choiceb[id] = item.choices[1].expand(s.newline, s.linebreak);
        s.choicec[id] = item.choices[2].expand(s.newline, s.linebreak);
        s.choiced[id] = item.choices[3].expand(s.newline, s.linebreak);
        s.choicee[id] = item.choices[4].expand(s.newline, s.linebreak);
        s.rightans[id] = item.rightans;
        s.explain[id] = item.explain.expand(s.newline, s.linebreak);
    }
}

void BankFill::operator()(TestState& s) {
    // The check looks only at the separators. linebreak starts empty, so a fill made before it is
    // set is redone once it changes.
    if (done_ && s.newline == newline_ && s.linebreak == linebreak_) return;
    (bank_ ? *bank_ : ItemBank::builtIn(s.testkind, s.testnumber)).fill(s);
    newline_ = s.newline;
    linebreak_ = s.linebreak;
    done_ = true;
}

}  // namespace cat
