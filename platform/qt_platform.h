#pragma once
#include <QWidget>
#include <functional>

#include "platform/day_clock.h"
#include "platform/platform.h"
#include "platform/zoom_steps.h"

namespace cat {

// The size at which an image of `image` logical pixels, shown at `screenDpi`,
// prints on a page of `page` device pixels at `printerDpi`: its natural size,
// or scaled down, keeping its shape, to fit the page.
QSize printedSize(QSize image, double screenDpi, QSize page, double printerDpi);

class QtPlatform : public Platform {
public:
    QtPlatform();
    int messageBox(std::string_view text, std::string_view title, Icon icon,
                   Buttons buttons) override;
    int messageBoxIgnoringTypeAhead(std::string_view text, std::string_view title, Icon icon,
                                    Buttons buttons) override;
    float clock() override;
    double dayTime() override;
    void beep() override;
    int screenWidth() override;
    void launch(std::string_view address) override;
    void endProgram() override;
    Outcome readFile(const std::string& path, std::string& contents, std::size_t maxBytes) override;
    Outcome writeFileAtomically(const std::string& path, std::string_view bytes) override;
    bool fileExists(const std::string& path) override;
    Outcome removeFile(const std::string& path) override;
    Outcome renameFile(const std::string& from, const std::string& to) override;
    std::string dataFolder() override;
    std::string documentsFolder() override;
    std::string askSavePath(std::string_view title, const std::string& folder,
                            const std::string& name, std::string_view filters) override;
    bool printerAvailable() override;
    Outcome printText(const std::string& text, const std::string& pdfPath) override;
    // Prints an area of a screen's current image on one page at its design size
    // (as large as at 100 % on a 96-dots-per-inch screen, whatever the zoom),
    // scaled down only to fit the page.
    Outcome printWidget(QWidget& widget, const QRect& area, const std::string& pdfPath);
    // Prints a drawing of the given size scaled to fit one page, turned to
    // landscape when it is wider than tall; drawn as lines and text, not as an image.
    Outcome printDrawing(const QSize& size, const std::function<void(QPainter&)>& draw,
                         const std::string& pdfPath);

    // The zoom the candidate chose, kept in the program's settings file in the
    // user's configuration folder (cat-practice/cat-practice.conf).
    zoom::Choice zoomChoice() const;
    void keepZoomChoice(zoom::Choice choice);

  private:
    DayClock dayClock_;
};

// Answers every message box still open as its escape button would (No, or OK
// where that is the only button). A box whose question no longer applies (the
// section ended under it) must not stay open behind the next screen.
void closeMessageBoxes();

}  // namespace cat
