#pragma once
#include <functional>
#include <string>

#include "platform/platform.h"

namespace cat {

// Prints through `print` (given a PDF path, or an empty path for the default
// printer). Without a printer it offers to save a PDF in the documents folder
// instead and says where it went; a failure is reported. True when printed.
bool printWithFallback(Platform& p, const std::string& pdfName,
                       const std::function<Outcome(const std::string& pdfPath)>& print);

}  // namespace cat
