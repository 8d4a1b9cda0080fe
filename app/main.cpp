#include <signal.h>

#include <QApplication>

#include "app/application.h"
#include "screens/startup.h"

int main(int argc, char** argv) {
    // A file-size limit (ulimit -f) makes a write fail with "File too large",
    // reported like a full disk, instead of ending the program.
    ::signal(SIGXFSZ, SIG_IGN);
    QApplication qt(argc, argv);
    QApplication::setApplicationName("cat-practice");
    QApplication::setOrganizationName(QString());
    cat::QtPlatform platform;
    // A build for a section or test whose items are not built in says so, and ends.
    const std::string missing = cat::missingQuestionsMessage(CAT_TESTKIND, CAT_TESTNUMBER);
    if (!missing.empty()) {
        platform.messageBox(missing, "BAXT/KOR", cat::Icon::Information, cat::Buttons::Ok);
        return 1;
    }
    cat::TestState state;
    cat::Application app(state, platform, CAT_TESTKIND, CAT_TESTNUMBER);
    app.start();
    return QApplication::exec();
}
