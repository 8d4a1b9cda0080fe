#pragma once
// Texts written as content, with the separators left as placeholders that are
// expanded with the values `newline` and `linebreak` hold at that moment.

#include <string>
#include <string_view>
#include <vector>

namespace cat {

class Template {
public:
    Template() = default;
    // Parses "{newline}" and "{linebreak}"; "{maker}", "{site}", "{support}" and
    // "{korsupport}" become the maker's details.
    static Template parse(std::string_view text);

    Template& append(const Template& other);
    Template& appendText(std::string_view text);
    Template& appendNewline();
    Template& appendLinebreak();

    std::string expand(std::string_view newline, std::string_view linebreak) const;
    bool empty() const { return pieces_.empty(); }

private:
    enum class Kind { Text, Newline, Linebreak };
    struct Piece {
        Kind kind;
        std::string text;
    };
    std::vector<Piece> pieces_;
};

}  // namespace cat
