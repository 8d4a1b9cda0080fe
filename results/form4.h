#pragma once
#include <QWidget>

class QAbstractButton;
class QPlainTextEdit;

namespace cat {
class Application;

// The print screen: asks whether the printer is ready, then prints the text
// handed over by the answer page.
class Form4 : public QWidget {
    Q_OBJECT
public:
    explicit Form4(Application& app);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void print();

    Application& app_;
    QAbstractButton *command1_, *command2_;
    QPlainTextEdit* text1_;
};
}  // namespace cat
