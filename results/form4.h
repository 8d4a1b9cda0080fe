#pragma once
#include <QWidget>

#include "engine/test_state.h"
#include "platform/platform.h"

class QAbstractButton;
class QPlainTextEdit;

namespace cat {

// The print screen: asks whether the printer is ready, then prints the text
// handed over by the answer page.
class Form4 : public QWidget {
    Q_OBJECT
public:
    Form4(TestState& state, Platform& platform);

signals:
    // Either way the answer page comes back.
    void printFinished();
    void printCancelled();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void print();
    void placeButtons(double zoom);

    TestState& state_;
    Platform& platform_;
    QAbstractButton *command1_, *command2_;
    QPlainTextEdit* text1_;
};
}  // namespace cat
