#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Each test process has a home of its own, so the files one test leaves in
    // the data folder (a saved test, a resume file) never reach a test that
    // runs beside it.
    QTemporaryDir home;
    if (home.isValid()) qputenv("HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setApplicationName("cat-practice");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
