#include <QApplication>

#include "app/application.h"

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    QApplication::setApplicationName("cat-practice");
    QApplication::setOrganizationName(QString());
    cat::TestState state;
    cat::QtPlatform platform;
    cat::Application app(state, platform, CAT_TESTKIND, CAT_TESTNUMBER);
    app.start();
    return QApplication::exec();
}
