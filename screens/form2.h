#pragma once
#include <QTimer>
#include <QWidget>
#include <array>

#include "engine/item_bank.h"
#include "engine/test_state.h"
#include "platform/platform.h"
#include "screens/test_screen_layout.h"

class QAbstractButton;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QFrame;

namespace cat {
namespace ui {
class ShapeControl;
}

// The test screen. Its 1 ms timer runs the section; every tick updates the
// screen model, and only what differs reaches the widgets.
class Form2 : public QWidget {
    Q_OBJECT
public:
    Form2(TestState& state, Platform& platform);

    // One tick of Timer1 (public so tests can drive the clock by hand).
    void tick();
    // A resumed section: shown as it was, then the clock stands still, as
    // after Pause, until the candidate presses OK.
    void holdClockAfterResume();
    bool helpOpen() const;

    // A click on an answer's text chooses its option.
    bool eventFilter(QObject* watched, QEvent* event) override;
    QTimer& timer() { return timer1_; }
    const TestScreenModel& model() const { return model_; }

signals:
    // The section is over (last confirmation, time up, or End Section); the timer has stopped.
    void sectionEnded();
    // The last confirmation or the time up: the clock has stopped and the
    // box that says so is about to open.
    void sectionEnding();
    // Moments worth keeping: an answer confirmed (the section goes on), the
    // clock stopped by Pause (before its box opens), the help opened or closed.
    void answerConfirmed();
    void pauseStarted();
    void helpToggled();
    void quitConfirmed();
    void closedFromFrame();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void showRecordedChoices();
    void applyModel();
    void enterPressed();
    void answerClicked(int code);
    void chooseOption(int index);
    void nextQuestion();
    void showNextState();
    void clearEntry();
    void pauseClicked();
    void showPaused(bool paused);
    void hideTimeClicked();
    void endSectionClicked();
    void quitClicked();
    void helpClicked();
    void endSection();

    TestState& state_;
    Platform& platform_;
    TestScreenModel model_;
    TestScreenModel shown_;  // what the widgets show now
    BankFill fill_;
    QTimer timer1_;

    QPlainTextEdit *questiontext_, *questiontext2_, *rcbox_, *text2_;
    std::array<QPlainTextEdit*, 5> answers_{};
    std::array<QRadioButton*, 5> options_{};
    bool ended_ = false;
    QAbstractButton *nextquestion_, *pause_, *quit_, *command1_, *command2_, *helpbutt_;
    QLabel *questnum_, *pauseflash_, *startlabel_, *timeleft_, *pace_, *sectionname_;
    QLabel* test1q9pic_;
    ui::ShapeControl *shape1_, *shape2_;
    QFrame* line1_;
};
}  // namespace cat
