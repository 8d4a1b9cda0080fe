#pragma once
#include <QWidget>

namespace cat {
class Application;

// The print screen.
class Form4 : public QWidget {
    Q_OBJECT
public:
    explicit Form4(Application& app);

private:
    Application& app_;
};
}  // namespace cat
