#pragma once
// Starts the real screens on the offscreen platform with a scripted platform
// answering message boxes and a clock set by hand.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "app/application.h"
#include "platform/qt_platform.h"
#include "results/form3.h"
#include "results/form4.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/frm_splash.h"
#include "support/scripted_platform.h"

namespace cat::testing {

using ScriptedQtPlatform = Scripted<QtPlatform>;

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { QStandardPaths::setTestModeEnabled(true); }
    void TearDown() override {
        app.reset();
        QApplication::processEvents();
    }

    void start(int testkind = 0, int testnumber = 5) {
        platform.now = 1000;
        app = std::make_unique<Application>(state, platform, testkind, testnumber);
        app->start();
    }
    // From start-up to a running section: splash ended by a key, Press to Start, first ticks.
    void startSection(int testkind = 0, int testnumber = 5) {
        start(testkind, testnumber);
        QTest::keyClick(app->splash(), Qt::Key_X);
        click(app->introductionScreen(), "Command4");
        tick();
        tick();
    }
    void tick() { app->form2()->tick(); }

    template <class W = QWidget> static W* find(QWidget* screen, const char* name) {
        W* w = screen->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void click(QWidget* screen, const char* name) { find<QAbstractButton>(screen, name)->click(); }
    static QString text(QWidget* screen, const char* name) {
        if (auto* l = screen->findChild<QLabel*>(name)) return l->text();
        if (auto* b = screen->findChild<QAbstractButton*>(name)) return b->text();
        if (auto* t = screen->findChild<QPlainTextEdit*>(name)) return t->toPlainText();
        ADD_FAILURE() << "no control " << name;
        return {};
    }
    static QColor back(QWidget* screen, const char* name) {
        return find(screen, name)->palette().color(QPalette::Button);
    }

    TestState state;
    ScriptedQtPlatform platform;
    std::unique_ptr<Application> app;
};

}  // namespace cat::testing
