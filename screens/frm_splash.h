#pragma once
#include <QTimer>
#include <QWidget>

#include "engine/test_state.h"
#include "platform/platform.h"

namespace cat {

// The splash: banner, title and "Press any key to continue"; ends after 5500 ms,
// at the first character key, or (launcher edition) with the first button.
class FrmSplash : public QWidget {
    Q_OBJECT
public:
    FrmSplash(TestState& state, Platform& platform);
    QTimer& timer() { return timer_; }
    // What Timer1 does when its 5500 ms are up.
    void timerTick() { finish(); }

signals:
    // The splash has ended; it closes (and deletes itself) right after.
    void ended();
    void closedFromFrame();

protected:
    void keyPressEvent(class QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(class QCloseEvent* event) override;
    void paintEvent(class QPaintEvent* event) override;
    void mousePressEvent(class QMouseEvent* event) override;

private:
    static constexpr int kBorder = 4;  // pixels of the sizable border
    void finish();
    void explainLaunchers();
    TestState& state_;
    Platform& platform_;
    QTimer timer_;
    bool finished_ = false;
    bool boxOpen_ = false;
};
}  // namespace cat
