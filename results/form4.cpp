#include "results/form4.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPlainTextEdit>

#include "platform/qt_widgets.h"
#include "results/printing.h"

namespace cat {

using namespace ui;

Form4::Form4(TestState& state, Platform& platform)
    : QWidget(nullptr), state_(state), platform_(platform) {
    setObjectName("Form4");
    setWindowTitle("Print Question");
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::HighlightedText));
    setPalette(palette);
    setAutoFillBackground(true);
    setDesignSize(this, 9405, 8565);

    text1_ = make<QPlainTextEdit>(this, "Text1", 120, 0, 9195, 8535);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSansFont(text1_, 8.25);
    text1_->hide();
    // Load step: the buttons stand right of the screen's centre, one above the other.
    command1_ = makeButton(this, "Command1", "Is printer ready?", 0, 2400, 2535, 735, 0x0080FF80);
    command2_ = makeButton(this, "Command2", "Cancel printing", 0, 3360, 2535, 735, 0x008080FF);
    for (auto* b : {command1_, command2_})
        setSansFont(b, 12, true);
    placeButtons(1);
    onZoom(this, [this](double zoom) { placeButtons(zoom); });
    connect(command1_, &QAbstractButton::clicked, this, &Form4::print);
    connect(command2_, &QAbstractButton::clicked, this, &Form4::printCancelled);
}

// The screen's width is measured in the design's twips at the zoom shown, so
// the buttons stay right of the screen's centre at every zoom.
void Form4::placeButtons(double zoom) {
    const float width = static_cast<float>(state_.screenwidth / zoom);
    const int left = static_cast<int>((width - 1800) / 2);
    for (QWidget* b : {command1_, command2_}) {
        const QRect design = designRect(b);
        place(b, left, design.y(), design.width(), design.height());
    }
}

// Closing it from the window frame cancels the print.
void Form4::closeEvent(QCloseEvent* event) {
    event->accept();
    emit printCancelled();
}

void Form4::print() {
    const std::string& text = state_.printtext;
    text1_->show();
    command1_->hide();
    command2_->hide();
    text1_->setPlainText(displayText(text));
    // The whole text is printed, over as many pages as it needs.
    printWithFallback(platform_, "question.pdf",
                      [&](const std::string& pdfPath) { return platform_.printText(text, pdfPath); });
    text1_->hide();
    command1_->show();
    command2_->show();
    emit printFinished();
}

}  // namespace cat
