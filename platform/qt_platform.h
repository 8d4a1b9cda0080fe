#pragma once
#include <QWidget>

#include "platform/platform.h"

namespace cat {

class QtPlatform : public Platform {
public:
    int messageBox(std::string_view text, std::string_view title, Icon icon,
                   Buttons buttons) override;
    float clock() override;
    void beep() override;
    int screenWidth() override;
    void launch(std::string_view address) override;
    void endProgram() override;
    Outcome readFile(const std::string& path, std::string& contents, std::size_t maxBytes) override;
    Outcome writeFileAtomically(const std::string& path, std::string_view bytes) override;
    std::string dataFolder() override;
    std::string documentsFolder() override;
    bool printerAvailable() override;
    Outcome printText(const std::string& text, const std::string& pdfPath) override;
    // Prints a screen's current image scaled to fit one page.
    Outcome printWidget(QWidget& widget, const std::string& pdfPath);
};

}  // namespace cat
