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
#include <algorithm>
#include <climits>
#include <map>
#include <gtest/gtest.h>
#include <memory>

#include "app/application.h"
#include "platform/qt_platform.h"
#include "platform/qt_widgets.h"
#include "results/form3.h"
#include "results/form4.h"
#include "saved/resume_file.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/frm_splash.h"
#include "support/scripted_platform.h"

namespace cat::testing {

using ScriptedQtPlatform = Scripted<QtPlatform>;

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        QStandardPaths::setTestModeEnabled(true);
        // A section left running by an earlier test would be offered for resuming.
        platform.removeFile(resumeFilePath(state, platform));
        // The screens at their design size, as the tests place and measure them.
        platform.keepZoomChoice(zoom::Choice{zoom::kDesign});
    }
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
    // The colour that covers most of a control as it is drawn.
    static QColor drawnColour(QWidget* w) {
        const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        std::map<QRgb, int> counts;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
        const auto most = std::max_element(counts.begin(), counts.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        return most == counts.end() ? QColor() : QColor(most->first);
    }
    static QColor textColour(QWidget* screen, const char* name) {
        return find(screen, name)->palette().color(QPalette::WindowText);
    }
    // Place in the stacking order of its form: higher lies on top.
    static int stackIndex(QWidget* w) { return w->parentWidget()->children().indexOf(w); }
    // Labels, shapes and lines lie beneath every button, text box and picture.
    static void expectLabelsBeneath(QWidget* form) {
        int highestLight = -1, lowestHeavy = INT_MAX;
        QString light, heavy;
        for (QWidget* w : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const auto* label = qobject_cast<QLabel*>(w);
            const bool lightweight = (label && label->pixmap().isNull()) ||
                                     w->metaObject() == &QFrame::staticMetaObject ||
                                     dynamic_cast<ui::ShapeControl*>(w);
            const int at = stackIndex(w);
            if (lightweight && at > highestLight) highestLight = at, light = w->objectName();
            if (!lightweight && at < lowestHeavy) lowestHeavy = at, heavy = w->objectName();
        }
        EXPECT_LT(highestLight, lowestHeavy) << form->objectName().toStdString() << ": "
                                             << light.toStdString() << " lies over " << heavy.toStdString();
    }

    TestState state;
    ScriptedQtPlatform platform;
    std::unique_ptr<Application> app;
};

}  // namespace cat::testing
