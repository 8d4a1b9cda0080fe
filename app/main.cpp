#include <signal.h>

#include <QApplication>

#include "app/application.h"
#include "app/single_instance.h"
#include "screens/startup.h"

#ifndef CAT_PROGRAM_NAME
#define CAT_PROGRAM_NAME "cat-practice"
#endif

int main(int argc, char** argv) {
    // A file-size limit (ulimit -f) makes a write fail with "File too large",
    // reported like a full disk, instead of ending the program.
    ::signal(SIGXFSZ, SIG_IGN);
    QApplication qt(argc, argv);
    QApplication::setApplicationName(CAT_PROGRAM_NAME);
    QApplication::setOrganizationName(QString());
    cat::QtPlatform platform;
    // A build for a section or test whose items are not built in says so, and ends.
    const std::string missing = cat::missingQuestionsMessage(CAT_TESTKIND, CAT_TESTNUMBER);
    if (!missing.empty()) {
        platform.messageBox(missing, "BAXT/KOR", cat::Icon::Information, cat::Buttons::Ok);
        return 1;
    }
    // One copy at a time: a second start brings the first to the front and ends.
    cat::SingleInstance instance(platform.dataFolder());
    if (!instance.first()) {
        if (!instance.askFirstToShow())
            platform.messageBox("The program is already running.", "BAXT/KOR",
                                cat::Icon::Information, cat::Buttons::Ok);
        return 0;
    }
    QObject::connect(&instance, &cat::SingleInstance::showRequested, &cat::bringWindowsToFront);
    cat::TestState state;
    cat::Application app(state, platform, CAT_TESTKIND, CAT_TESTNUMBER);
    app.start();
    return QApplication::exec();
}
