#include "support/screen_fixture.h"

#include <QAccessible>
#include <map>
#include <vector>

#include "platform/qt_accessibility.h"
#include "engine/maker.h"
#include "results/frm_progress_chart.h"
#include "saved/frm_history.h"

namespace cat {
namespace {

using testing::ScreenTest;

QAccessibleInterface* reader(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }
QString spoken(QWidget* w, QAccessible::Text t = QAccessible::Name) { return reader(w)->text(t); }

// Every screen of a run: splash, introduction, test screen, answer page, progress
// chart, print screen, and the history window of the introduction screen.
class AccessibilityTest : public ScreenTest {
protected:
    std::vector<QWidget*> everyScreen() {
        start();
        std::vector<QWidget*> screens{app->splash(), app->introductionScreen()};
        splashNames = names(app->splash());
        QTest::keyClick(app->splash(), Qt::Key_X);
        click(app->introductionScreen(), "History");
        QWidget* history = app->history();
        click(app->introductionScreen(), "Command4");
        tick();
        tick();
        screens.push_back(app->form2());
        click(app->form2(), "Command1");  // End Section, Yes
        screens.push_back(app->form3());
        click(app->form3(), "ProgressChart");
        screens.push_back(app->progressChart());
        click(app->form3(), "Command4");  // Print Text Area
        screens.push_back(app->form4());
        screens.push_back(history);
        screens.erase(screens.begin());  // the splash is gone by now; its names were taken above
        return screens;
    }
    static std::map<QString, QString> names(QWidget* screen) {
        std::map<QString, QString> out;
        for (QWidget* w : screen->findChildren<QWidget*>())
            if (!w->objectName().isEmpty()) out[w->objectName()] = spoken(w);
        return out;
    }
    std::map<QString, QString> splashNames;
};

TEST_F(AccessibilityTest, EveryControlOnEveryScreenHasAName) {
    for (QWidget* screen : everyScreen()) {
        for (QWidget* w : screen->findChildren<QWidget*>()) {
            const QString name = w->objectName();
            // Toolkit parts (scroll bars, viewports) and the separator lines are not controls;
            // hidden ones are not met (those shown later are in the next test).
            if (name.isEmpty() || name.startsWith("qt_") || name.startsWith("Line")) continue;
            if (!w->isVisibleTo(screen)) continue;
            EXPECT_FALSE(spoken(w).trimmed().isEmpty())
                << screen->objectName().toStdString() << " " << name.toStdString();
        }
    }
    EXPECT_EQ(splashNames["Picture2"], maker::kName);
}

TEST_F(AccessibilityTest, ControlsAreNamedForWhatTheyHold) {
    const std::vector<QWidget*> screens = everyScreen();
    QWidget *form1 = screens[0], *form2 = screens[1], *form3 = screens[2], *chart = screens[3],
            *form4 = screens[4], *history = screens[5];
    const std::tuple<QWidget*, const char*, const char*> cases[] = {
        {form1, "Text2", "Introduction text"},
        {form1, "medium", "Medium (50-84 Percentile)"},  // a caption stays the name
        {form2, "a", "Answer A"},
        {form2, "b", "Answer B"},
        {form2, "C", "Answer C"},
        {form2, "D", "Answer D"},
        {form2, "E", "Answer E"},
        {form2, "answera", "Choice A"},
        {form2, "answere", "Choice E"},
        {form2, "Questiontext", "Question"},
        {form2, "TIMELEFT", "Time left"},
        {form2, "pace", "Stride Coach pace"},
        {form2, "Command1", "End Section"},  // a trailing number alone does not rename
        {form2, "Text2", "Help text"},
        {form3, "Text1", "Results"},
        {form3, "expq", "Explanation"},
        {form3, "Text2", "Column help"},
        {form3, "ans1", "Your answer, question 1"},
        {form3, "rans37", "Right answer, question 37"},
        {form3, "sec12", "Time and Stride Coach ratio, question 12"},
        {form3, "exp41", "Explanation of question 41"},
        {form3, "Command1", "Quit "},
        {chart, "chartPage", "Progress chart"},
        {chart, "abilityChart", "Ability score after each question"},
        {chart, "timeChart", "Time per question against the Stride Coach allowance"},
        {chart, "figures", "Figures of the progress chart, one row per question"},
        {chart, "SaveAs", "Save as..."},
        {form4, "Text1", "Text to print"},
        {history, "trend", "Score and percentile across sittings"},
        {history, "sittings", "Sittings, newest first"},
        {history, "Export", "Export to CSV..."},
    };
    for (const auto& [screen, control, name] : cases)
        EXPECT_EQ(spoken(find(screen, control)), name) << control;

    // The options keep no visible caption and are read as radio buttons.
    for (const char* option : {"a", "b", "C", "D", "E"}) {
        EXPECT_TRUE(find<QRadioButton>(form2, option)->text().isEmpty());
        EXPECT_EQ(reader(find(form2, option))->role(), QAccessible::RadioButton);
    }
}

TEST_F(AccessibilityTest, TooltipsAreTheDescriptions) {
    int described = 0;
    for (QWidget* screen : everyScreen())
        for (QWidget* w : screen->findChildren<QWidget*>()) {
            if (w->toolTip().isEmpty()) continue;
            ++described;
            EXPECT_EQ(w->accessibleDescription(), w->toolTip()) << w->objectName().toStdString();
            EXPECT_EQ(spoken(w, QAccessible::Description), w->toolTip());
        }
    EXPECT_GT(described, 41 * 4);  // the test screen's buttons and four tooltips per answer row
    EXPECT_EQ(spoken(find(app->form2(), "Nextquestion"), QAccessible::Description),
              "Press twice to continue");
}

// The time left and the pace are named for their meaning, and a reader still gets
// the figures they show, as they change.
TEST_F(ScreenTest, LiveLabelsKeepTheirFiguresReadable) {
    startSection();
    Form2* form = app->form2();
    for (const char* name : {"TIMELEFT", "pace"}) {
        auto* label = find<QLabel>(form, name);
        QAccessibleTextInterface* text = reader(label)->textInterface();
        ASSERT_NE(text, nullptr) << name;
        EXPECT_FALSE(label->text().isEmpty());
        EXPECT_EQ(text->text(0, text->characterCount()), label->text());
        EXPECT_EQ(spoken(label, QAccessible::Value), label->text());
    }
    auto* timeleft = find<QLabel>(form, "TIMELEFT");
    const QString before = timeleft->text();
    platform.now += 600;
    tick();
    ASSERT_NE(timeleft->text(), before);
    EXPECT_EQ(reader(timeleft)->textInterface()->text(0, -1), timeleft->text());
    EXPECT_EQ(spoken(timeleft), "Time left");
}

// A reader that was listening while the screen was built already holds the label's
// plain interface; naming replaces it.
TEST(Accessibility, LiveLabelNamedAfterItsInterfaceExisted) {
    QWidget screen;
    screen.setObjectName("Form2");
    auto* label = new QLabel(" 74", &screen);
    label->setObjectName("TIMELEFT");
    label->setToolTip("This is time remaining.");
    ASSERT_EQ(reader(label)->textInterface(), nullptr);
    ui::nameControls(&screen);
    ui::nameControls(&screen);  // a second call changes nothing
    ASSERT_NE(reader(label)->textInterface(), nullptr);
    EXPECT_EQ(reader(label)->textInterface()->text(0, 3), " 74");
    EXPECT_EQ(spoken(label), "Time left");
    EXPECT_EQ(spoken(label, QAccessible::Description), "This is time remaining.");
}

}  // namespace
}  // namespace cat
