#pragma once
#include <QWidget>

class QAbstractButton;
class QLabel;
class QPlainTextEdit;
class QRadioButton;

namespace cat {
class Application;
enum class IntroText;

// The introduction screen: title, text area with three text buttons, the
// Stride Coach levels, "Press to Start" and "Review Prior Test".
class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(Application& app);
    // Gives back the native window and its pixels; showing again recreates them.
    void releaseWindow() { destroy(true, true); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showText(IntroText which, QAbstractButton* button);
    void reviewPriorTest();

    Application& app_;
    QLabel* title_;
    QPlainTextEdit* text2_;
    QAbstractButton *helpbutt_, *pacerbutt_, *hintsbutt_;
    QRadioButton *high_, *medium_, *low_;
    bool shown_ = false;
};
}  // namespace cat
