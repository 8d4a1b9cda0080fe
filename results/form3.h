#pragma once
#include <QWidget>

namespace cat {
class Application;

// The answer page.
class Form3 : public QWidget {
    Q_OBJECT
public:
    explicit Form3(Application& app);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Application& app_;
};
}  // namespace cat
