/*
 * Holds text as a list of pieces, either literal text runs or separator markers, so the separators
 * can be chosen later. parse turns marked-up text into pieces. The append methods build or join
 * lists, merging adjacent text. expand writes the output with whatever newline and linebreak
 * strings it is given at that moment.
 */
#include "engine/content_template.h"

#include "engine/maker.h"

namespace cat {

Template Template::parse(std::string_view text) {
    Template t;
    while (!text.empty()) {
        const auto open = text.find('{');
        if (open == std::string_view::npos) {
            t.appendText(text);
            break;
        }
        t.appendText(text.substr(0, open));
        const auto close = text.find('}', open);
        // Without a closing brace the name is empty, so it matches nothing and the brace is kept
        // as text.
        const auto name = close == std::string_view::npos
                              ? std::string_view{}
                              : text.substr(open + 1, close - open - 1);
        if (name == "newline") {
            t.appendNewline();
        } else if (name == "linebreak") {
            t.appendLinebreak();
        } else if (name == "maker") {
            t.appendText(maker::kName);
        } else if (name == "site") {
            t.appendText(maker::kSite);
        } else if (name == "support") {
            t.appendText(maker::kSupportEmail);
        } else if (name == "korsupport") {
            t.appendText(maker::kKorSupportEmail);
        } else {
            // Only the brace is consumed, so scanning resumes right after it: "{x}" stays as
            // written, and a later brace inside it is still examined.
            t.appendText("{");  // a plain brace
            text.remove_prefix(open + 1);
            continue;
        }
        text.remove_prefix(close + 1);
    }
    return t;
}

Template& Template::appendText(std::string_view text) {
    if (text.empty()) return *this;
    // Joining onto the last text piece keeps text runs merged, and append relies on this too.
    if (!pieces_.empty() && pieces_.back().kind == Kind::Text)
        pieces_.back().text += text;
    else
        pieces_.push_back({Kind::Text, std::string(text)});
    return *this;
}

Template& Template::appendNewline() {
    pieces_.push_back({Kind::Newline, {}});
    return *this;
}

Template& Template::appendLinebreak() {
    pieces_.push_back({Kind::Linebreak, {}});
    return *this;
}

Template& Template::append(const Template& other) {
    for (const auto& p : other.pieces_) {
        if (p.kind == Kind::Text)
            appendText(p.text);
        else
            pieces_.push_back(p);
    }
    return *this;
}

std::string Template::expand(std::string_view newline, std::string_view linebreak) const {
    std::string out;
    for (const auto& p : pieces_) {
        switch (p.kind) {
        case Kind::Text: out += p.text; break;
        case Kind::Newline: out += newline; break;
        case Kind::Linebreak: out += linebreak; break;
        }
    }
    return out;
}

}  // namespace cat
