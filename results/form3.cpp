#include "results/form3.h"

#include <QCloseEvent>

#include "app/application.h"
#include "platform/qt_widgets.h"

namespace cat {

Form3::Form3(Application& app) : QWidget(nullptr), app_(app) {
    setObjectName("Form3");
    setWindowTitle("ANSWER PAGE: Click \"How to..\" for column explanations.");
    ui::setBackground(this, 0x00FFFFFF);
    resize(ui::px(10830), ui::px(7500));
}

void Form3::closeEvent(QCloseEvent* event) {
    event->accept();
    app_.platform().endProgram();
}

}  // namespace cat
