#pragma once
#include <QWidget>
#include <optional>

#include "engine/test_state.h"
#include "pacing/section_setup.h"
#include "platform/platform.h"

class QAbstractButton;
class QLabel;
class QPlainTextEdit;
class QRadioButton;

namespace cat {
enum class IntroText;

// The introduction screen: title, text area with three text buttons, the
// Stride Coach levels, "Press to Start" and "Review Prior Test".
class Form1 : public QWidget {
    Q_OBJECT
public:
    Form1(TestState& state, Platform& platform);
    // Gives back the native window and its pixels; showing again recreates them.
    void releaseWindow() { destroy(true, true); }
    // The Stride Coach level chosen on this screen, if any.
    std::optional<Level> chosenLevel() const;

signals:
    void startRequested();  // "Press to Start"
    void reviewLoaded();    // a saved test was read back for review
    void historyRequested();  // "History"
    void closedFromFrame();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showText(IntroText which, QAbstractButton* button);
    void reviewPriorTest();

    TestState& state_;
    Platform& platform_;
    QLabel* title_;
    QPlainTextEdit* text2_;
    QAbstractButton *helpbutt_, *pacerbutt_, *hintsbutt_;
    QRadioButton *high_, *medium_, *low_;
    bool shown_ = false;
};
}  // namespace cat
