// A message box is drawn at the program's zoom also when no window is active:
// at start-up, and just after another box or a file dialog has closed.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/qt_platform.h"
#include "platform/qt_widgets.h"

namespace cat {
namespace {

// Opens a box through the platform and reads its font while it is open.
double boxPointSize(QtPlatform& platform) {
    double points = 0;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                points = box->font().pointSizeF();
                box->accept();
            }
    });
    platform.messageBox("The section goes on.", "", Icon::Information, Buttons::Ok);
    return points;
}

TEST(MessageBoxZoom, FollowsTheProgramsWindowsWhenNoneIsActive) {
    QtPlatform platform;
    const double design = QApplication::font().pointSizeF();
    ASSERT_GT(design, 0);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    EXPECT_DOUBLE_EQ(boxPointSize(platform), ui::zoomedPoints(design, 1.0));

    QWidget hiddenScreen; // like the introduction screen before the splash ends
    ui::setDesignSize(&hiddenScreen, 9600, 7200);
    ui::applyZoom(&hiddenScreen, 2.0);
    EXPECT_DOUBLE_EQ(boxPointSize(platform), ui::zoomedPoints(design, 2.0));

    QWidget shownScreen;
    ui::setDesignSize(&shownScreen, 9600, 7200);
    ui::applyZoom(&shownScreen, 1.5);
    shownScreen.show();
    ASSERT_EQ(QApplication::activeWindow(), nullptr); // offscreen: shown, not activated
    EXPECT_DOUBLE_EQ(boxPointSize(platform), ui::zoomedPoints(design, 1.5));
}

} // namespace
} // namespace cat
