#pragma once
#include <QWidget>
#include <array>

#include "engine/test_state.h"
#include "platform/qt_platform.h"

class QAbstractButton;
class QLabel;
class QPlainTextEdit;
class QFrame;

namespace cat {
namespace ui {
class ShapeControl;
}

// The answer page: the table of answers, the results, the column help, the
// explanations, printing, Save Test and Quit.
class Form3 : public QWidget {
    Q_OBJECT
public:
    // The Qt platform, not only the interface: "Print Screen" prints this window's image.
    Form3(TestState& state, QtPlatform& platform);

signals:
    // "Print Text Area": `printtext` holds the text to print.
    void printTextRequested();
    void quitConfirmed();
    // "Progress Chart": the chart of this page's test.
    void progressChartRequested();
    void closedFromFrame();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Row {
        QLabel* number = nullptr;
        QPlainTextEdit *ans = nullptr, *rans = nullptr, *sec = nullptr;
        QAbstractButton* exp = nullptr;
    };
    void buildControls();
    void setKeyboardOrder();
    void load();
    void toggleHelp();
    void applyHelp(bool shown, const std::string& caption, unsigned colour, const std::string& text);
    void explain(int position);
    void saveTest();
    void printTextArea();
    void printScreen();
    void getMore();
    void quit();

    TestState& state_;
    QtPlatform& platform_;
    std::array<Row, kMaxPosition + 1> rows_{};
    QPlainTextEdit *text1_, *expq_, *text2_;
    QLabel *scoretext_, *test1q9pic_;
    ui::ShapeControl *shape1_, *shape2_;
    QAbstractButton *getmore_, *command2_, *command3_, *command4_, *command5_, *command1_;
    QAbstractButton* progressChart_;
};
}  // namespace cat
