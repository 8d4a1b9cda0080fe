#pragma once
// The long screen texts, kept as content in screens/content/texts.txt.
#include <string>
#include <string_view>

#include "engine/content_template.h"

namespace cat {
// The text named `name`; throws std::out_of_range when there is none.
const Template& screenText(std::string_view name);
// Parses a texts file: sections "[name]", line ends dropped, '#' comments.
std::string parseScreenTextsForTest(std::string_view source, std::string_view name);
}  // namespace cat
