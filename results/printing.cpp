/*
 * Prints through a caller-supplied function, or saves a PDF in the documents folder when no
 * printer is installed. The function gets an empty path for the default printer or a PDF path to
 * write, and its Outcome decides both the message and the returned flag. The PDF route asks first,
 * creates the folder if needed and picks a name no earlier save uses.
 */
#include "results/printing.h"

#include <filesystem>

namespace cat {

namespace {

// A name in the folder that no earlier print uses, so nothing is overwritten.
std::string freshPath(const std::string& folder, const std::string& name) {
    const std::filesystem::path base(name);
    std::filesystem::path path = std::filesystem::path(folder) / base;
    // Appends -2, -3 and so on before the extension until no file exists: report.pdf becomes
    // report-2.pdf, then report-3.pdf.
    for (int n = 2; std::filesystem::exists(path); ++n)
        path = std::filesystem::path(folder) /
               (base.stem().string() + "-" + std::to_string(n) + base.extension().string());
    return path.string();
}

}  // namespace

bool printWithFallback(Platform& p, const std::string& pdfName,
                       const std::function<Outcome(const std::string& pdfPath)>& print) {
    if (p.printerAvailable()) {
        const Outcome printed = print("");
        if (!printed.ok())
            p.messageBox("The page could not be printed: " + printed.error, "Print", Icon::Information,
                         Buttons::Ok);
        return printed.ok();
    }
    if (p.messageBox("No printer is installed. Would you like to save the print as a PDF file in "
                     "your documents folder instead?",
                     "Print", Icon::Question, Buttons::YesNo) != kYes)
        return false;
    const std::string folder = p.documentsFolder();
    std::error_code ignored;
    // Any error is dropped here; only the outcome of the print below is reported.
    std::filesystem::create_directories(folder, ignored);
    const std::string path = freshPath(folder, pdfName);
    const Outcome saved = print(path);
    if (saved.ok())
        p.messageBox("The print was saved as " + path, "Print", Icon::Information, Buttons::Ok);
    else
        p.messageBox("The print could not be saved as " + path + ": " + saved.error + ".",
                     "Print", Icon::Information, Buttons::Ok);
    return saved.ok();
}

}  // namespace cat
