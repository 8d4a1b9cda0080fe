// The launcher edition's screens (section kind 2, test 0) in a real window. A
// build for the launcher edition ends at start-up, as its questions are not
// built in; this program runs its splash and screen flow all the same.
#include <QApplication>

#include "app/application.h"

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    QApplication::setApplicationName("cat-practice");
    cat::QtPlatform platform;
    cat::TestState state;
    cat::Application app(state, platform, 2, 0);
    app.start();
    return QApplication::exec();
}
