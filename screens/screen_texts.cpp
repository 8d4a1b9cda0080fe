/*
 * Turns one embedded text source into named templates. readSections splits the source into
 * "[name]" sections, and screenText parses every section once into a static map and looks names up
 * in it. The test hook returns a section's raw joined text without parsing it.
 */
#include "screens/screen_texts.h"

#include <map>
#include <stdexcept>

namespace cat {

extern const std::string_view kScreenTextSource;

namespace {

std::map<std::string, std::string, std::less<>> readSections(std::string_view source) {
    std::map<std::string, std::string, std::less<>> sections;
    std::string* current = nullptr;
    while (!source.empty()) {
        const auto end = source.find('\n');
        std::string_view line = source.substr(0, end);
        // A last line with no '\n' takes the rest of the source, so the loop ends.
        source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.starts_with('#')) continue;
        if (line.starts_with('[') && line.ends_with(']')) {
            current = &sections[std::string(line.substr(1, line.size() - 2))];
            continue;
        }
        // Lines are joined with no line ends. Text before the first header is dropped, and a
        // repeated header appends to its earlier section.
        if (current) *current += line;
    }
    return sections;
}

}  // namespace

const Template& screenText(std::string_view name) {
    // Built on the first call and kept for the program's life, so the references it returns stay
    // valid.
    static const auto templates = [] {
        std::map<std::string, Template, std::less<>> t;
        for (const auto& [key, text] : readSections(kScreenTextSource))
            t.emplace(key, Template::parse(text));
        return t;
    }();
    const auto it = templates.find(name);
    if (it == templates.end()) throw std::out_of_range("no screen text " + std::string(name));
    return it->second;
}

std::string parseScreenTextsForTest(std::string_view source, std::string_view name) {
    const auto sections = readSections(source);
    const auto it = sections.find(name);
    return it == sections.end() ? std::string() : it->second;
}

}  // namespace cat
