#pragma once
#include <QTimer>
#include <QWidget>

namespace cat {
class Application;

// The splash: banner, title and "Press any key to continue"; ends after 5500 ms,
// at the first character key, or (launcher edition) with the first button.
class FrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit FrmSplash(Application& app);
    QTimer& timer() { return timer_; }
    // What Timer1 does when its 5500 ms are up.
    void timerTick() { finish(); }

protected:
    void keyPressEvent(class QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finish();
    Application& app_;
    QTimer timer_;
    bool finished_ = false;
};
}  // namespace cat
