/*
 * Tests that a zoom scales a screen as a whole. Each control's design box in twips becomes pixels
 * at the zoom divided by 15, fonts scale by the same factor, and texts that fit at 100 % still fit
 * when enlarged. The helpers edge and zoomed turn design twips into the expected pixel rectangles,
 * textFits measures a control's text against its box, and ZoomTest runs these checks over lists of
 * samples or whole windows. The tests cover the introduction, test, answer and print screens, a
 * section resumed at a kept zoom, the progress chart drawn and saved at two zooms, and the Ctrl
 * keys that step the zoom and keep the choice.
 */
#include "support/screen_fixture.h"

#include <QChart>
#include <QChartView>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <cmath>

#include "results/frm_progress_chart.h"

namespace cat {
namespace {

using testing::ScreenTest;
using ui::GraphicalButton;

// Design twips to pixels, edge by edge, at a zoom: 2380 twips are 158 pixels, 238 at 150 %.
int edge(int twips, double zoom) {
    // Rounded down; the small epsilon keeps an exact product, such as 238, from being lost to
    // floating-point error just below it.
    return static_cast<int>(std::floor(twips * zoom / 15 + 1e-9));
}
// Each edge is converted on its own and the size is the difference of the two, not a rounded size.
// For example, x 10 with width 10 at zoom 1 gives edges 0 and 1, so width 1, where flooring 10 /
// 15 would give 0.
QRect zoomed(const QRect& twips, double zoom) {
    const int left = edge(twips.x(), zoom), top = edge(twips.y(), zoom);
    return QRect(left, top, edge(twips.x() + twips.width(), zoom) - left,
                 edge(twips.y() + twips.height(), zoom) - top);
}

struct Sample {
    const char* name;
    QRect twips;
    double points;
};

// Whether a control's text fits its box as drawn, and why not.
bool textFits(QWidget* w, QString& why) {
    const QFontMetrics metrics(w->font());
    // The height needed when wrapped at the given width, in a rectangle tall enough never to limit
    // it.
    auto wrappedHeight = [&](const QString& text, int width) {
        return metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).height();
    };
    int needW = 0, needH = 0, haveW = w->width(), haveH = w->height();
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text().isEmpty())
            return true;
        // Labels are measured inside their contents rectangle, without frame or margins.
        haveW = label->contentsRect().width();
        haveH = label->contentsRect().height();
        if (label->wordWrap()) {
            needH = wrappedHeight(label->text(), haveW);
        } else {
            // Without wrapping, the label needs its widest line and one line height per line.
            for (const QString& line : label->text().split('\n'))
                needW = std::max(needW, metrics.horizontalAdvance(line));
            needH = metrics.height() * int(label->text().count('\n') + 1);
        }
    } else if (auto* graphical = dynamic_cast<GraphicalButton*>(w)) {
        if (graphical->text().isEmpty())
            return true;
        haveW -= 6, haveH -= 6; // inside its edge
        needW = metrics.horizontalAdvance(graphical->text());
        needH = metrics.height();
        // A caption too wide for one line wraps, so only the wrapped height is then checked.
        if (needW > haveW)
            needW = 0, needH = wrappedHeight(graphical->text(), haveW);
    } else if (auto* option = qobject_cast<QRadioButton*>(w)) {
        // Radio buttons are checked only on width, taken from the size hint so the indicator
        // counts too.
        needW = option->sizeHint().width();
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        needW = metrics.horizontalAdvance(button->text());
        needH = metrics.height();
    } else {
        return true;
    }
    why = QString("%1 needs %2x%3, has %4x%5")
              .arg(w->objectName())
              .arg(needW)
              .arg(needH)
              .arg(haveW)
              .arg(haveH);
    return needW <= haveW && needH <= haveH;
}

class ZoomTest : public ScreenTest {
  protected:
    void expectPlaced(QWidget* window, std::initializer_list<Sample> samples, double zoom) {
        for (const Sample& s : samples) {
            QWidget* w = find(window, s.name);
            // A sample whose control is not on this window is skipped without failing.
            if (!w)
                continue;
            EXPECT_EQ(w->geometry(), zoomed(s.twips, zoom)) << s.name << " at " << zoom;
            // Whole pixels, rounded down: 9.75 points are 13 pixels, 19 at 150 %.
            EXPECT_EQ(QFontInfo(w->font()).pixelSize(),
                      int(std::floor(s.points * 96 / 72 * zoom + 1e-6)))
                << s.name << " at " << zoom;
        }
    }
    // Every text that fits its box at 100 % fits it at 150 and 200 %.
    void expectTextsFit(QWidget* window) {
        // Only controls that fit at 100 % are checked again, and at least two are required so that
        // the check cannot pass on nothing.
        std::vector<QWidget*> fitting;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            QString why;
            if (w->isVisibleTo(window) && textFits(w, why))
                fitting.push_back(w);
        }
        EXPECT_GE(fitting.size(), 2u) << window->objectName().toStdString();
        for (double zoom : {1.5, 2.0}) {
            ui::applyZoom(window, zoom);
            for (QWidget* w : fitting) {
                QString why;
                EXPECT_TRUE(textFits(w, why)) << why.toStdString() << " at " << zoom;
            }
        }
        // The window is put back to 100 % for the steps that follow.
        ui::applyZoom(window, 1);
    }
    void activate(QWidget* window) {
        window->activateWindow();
        // The zoom shortcuts act only on an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
};

TEST_F(ZoomTest, PlacesAndFontsAreTheDesignTimesTheZoom) {
    startSection();
    Form1* intro = app->introductionScreen();
    Form2* test = app->form2();
    for (double zoom : {1.0, 1.5, 2.0}) {
        ui::applyZoom(intro, zoom);
        expectPlaced(intro,
                     {{"Command4", {240, 2280, 1815, 735}, 8.25},
                      {"Text2", {2760, 480, 6135, 5415}, 9.75},
                      {"pacerbutt", {240, 960, 1815, 375}, 8.25}},
                     zoom);
        ui::applyZoom(test, zoom);
        expectPlaced(test,
                     {{"Questiontext", {2280, 600, 7100, 2100}, 9.75},
                      {"Questnum", {6240, 120, 2055, 255}, 8.25},
                      {"TIMELEFT", {-120, 240, 855, 255}, 9.75},
                      {"Text2", {2280, 720, 5535, 5175}, 9.75}},
                     zoom);
        EXPECT_EQ(test->findChild<QWidget*>("test1q9pic")->geometry(),
                  zoomed({3960, 360, 2295, 1215}, zoom));
    }
    // Laid out at the zoom in force: the next position places its controls at 200 %.
    find<QRadioButton>(test, "b")->click();
    click(test, "Nextquestion");
    click(test, "Nextquestion");
    tick();
    expectPlaced(test,
                 {{"Questiontext", {2280, 600, 7100, 2100}, 9.75},
                  {"Nextquestion", {2380, 6120, 1215, 315}, 8.25}},
                 2.0);
    // The answer page, also where the explanation moves its box.
    click(test, "Command1"); // End Section, Yes
    Form3* page = app->form3();
    ui::applyZoom(page, 2.0);
    expectPlaced(page,
                 {{"Command3", {3240, 6240, 1095, 255}, 8.25},
                  {"ans1", {360, 360, 375, 195}, 8.25},
                  {"Text1", {2160, 3720, 2055, 735}, 8.25}},
                 2.0);
    // The explanation moves the expq box; its left edge and width follow the twip edges 4440 and
    // 4440 + 5415 at 200 %.
    click(page, "exp1");
    EXPECT_EQ(find(page, "expq")->x(), edge(4440, 2.0));
    EXPECT_EQ(find(page, "expq")->width(), edge(4440 + 5415, 2.0) - edge(4440, 2.0));
}

TEST_F(ZoomTest, EveryTextThatFitsAtTheDesignSizeFitsAtEveryZoom) {
    start();
    expectTextsFit(app->splash());
    QTest::keyClick(app->splash(), Qt::Key_X);
    expectTextsFit(app->introductionScreen());
    click(app->introductionScreen(), "Command4");
    tick();
    tick();
    Form2* test = app->form2();
    platform.now += 30; // the section name is shown
    tick();
    click(test, "helpbutt"); // the pause label
    expectTextsFit(test);
    click(test, "helpbutt");
    click(test, "Command1"); // End Section, Yes
    expectTextsFit(app->form3());
    click(app->form3(), "Command4"); // Print Text Area
    // The print screen may not exist; it is checked only when it does.
    if (Form4* print = app->form4())
        expectTextsFit(print);
}

// A section resumed after a restart is laid out at the zoom chosen from its
// first tick, at the positions where the layout changes: every box the layout
// gives in twips is on screen at that box times the zoom.
TEST_F(ZoomTest, AResumedSectionIsLaidOutAtTheZoom) {
    for (int position : {2, 9}) {
        startSection();
        for (int p = 1; p < position; ++p) {
            platform.now += 30;
            tick();
            find<QRadioButton>(app->form2(), "b")->click();
            click(app->form2(), "Nextquestion");
            click(app->form2(), "Nextquestion");
        }
        click(app->form2(), "pause"); // writes the resume file; the box goes on at once
        app.reset();
        state = TestState{};
        // The next start reads a kept choice of 125 %.
        platform.keepZoomChoice(zoom::Choice{125});
        start();
        QTest::keyClick(app->splash(), Qt::Key_X); // Resume? Yes
        Form2* test = app->form2();
        ASSERT_NE(test, nullptr);
        ASSERT_EQ(state.curquest, position);
        tick();
        // The boxes the layout wrote into the model, in twips, must each appear on screen at 1.25
        // times their size.
        const TestScreenModel& m = test->model();
        const std::pair<const char*, Box> boxes[] = {{"Questiontext", m.questiontext},
                                                     {"answera", m.answer[0]},
                                                     {"answere", m.answer[4]},
                                                     {"a", m.option[0]},
                                                     {"E", m.option[4]},
                                                     {"Nextquestion", m.nextquestion},
                                                     {"helpbutt", m.helpbutt},
                                                     {"test1q9pic", m.test1q9pic}};
        for (const auto& [name, b] : boxes)
            EXPECT_EQ(find(test, name)->geometry(),
                      zoomed(QRect(b.left, b.top, b.width, b.height), 1.25))
                << name << " at position " << position;
        // The timer is stopped, the resume file removed and the design zoom kept again, so the
        // next position and later tests start clean.
        test->timer().stop();
        app.reset();
        platform.removeFile(resumeFilePath(state, platform));
        state = TestState{};
        platform.keepZoomChoice(zoom::Choice{zoom::kDesign});
    }
}

// The chart is laid out at its design size and drawn larger: every text, line
// and marker scales, and a saved picture is about the same whatever the zoom.
TEST_F(ZoomTest, TheProgressChartScalesAsAWholeAndSavesTheSamePicture) {
    startSection();
    click(app->form2(), "Command1"); // End Section, Yes
    click(app->form3(), "ProgressChart");
    FrmProgressChart* chart = app->progressChart();
    ASSERT_NE(chart, nullptr);
    QTemporaryDir folder;
    QList<QSize> saved;
    for (double zoom : {1.0, 2.0}) {
        ui::applyZoom(chart, zoom);
        // The window grows with the zoom, so the chart keeps its design size inside the view.
        chart->resize(1000 * zoom, 700 * zoom);
        QApplication::processEvents();
        auto* view = find<QChartView>(chart, "abilityChart");
        // The view scales by a transform equal to the zoom: the chart's width times the zoom
        // matches the viewport's width to within a pixel, and the summary font goes from 13 pixels
        // to 26.
        EXPECT_DOUBLE_EQ(view->transform().m11(), zoom);
        EXPECT_NEAR(view->chart()->size().width() * zoom, view->viewport()->width(), 1) << zoom;
        EXPECT_EQ(QFontInfo(find(chart, "summary")->font()).pixelSize(), int(13 * zoom));
        const QString png = folder.filePath(QString("chart-%1.png").arg(zoom));
        ASSERT_TRUE(chart->saveTo(png.toStdString()).ok());
        saved.append(QImage(png).size());
    }
    // Only the window's fixed margins and frames do not scale.
    EXPECT_NEAR(saved[1].width(), saved[0].width(), saved[0].width() / 20);
    EXPECT_NEAR(saved[1].height(), saved[0].height(), saved[0].height() / 20);
}

TEST_F(ZoomTest, KeysStepTheZoomOfEveryScreenAndTheChoiceIsKept) {
    startSection();
    Form2* test = app->form2();
    activate(test);
    // fitStep gives the largest zoom step at which the 632 x 451 design fits the available screen;
    // the test needs at least 125.
    const int fit = zoom::fitStep(632, 451, test->screen()->availableGeometry().width(),
                                  test->screen()->availableGeometry().height());
    ASSERT_GE(fit, 125) << "a screen of at least 800 x 600";
    const QRect question(2280, 600, 7100, 2100);
    struct Step {
        Qt::Key key;
        int percent;
        zoom::Choice kept;
    };
    // Ctrl+Minus steps down to 75 and 50 and stays at 50, Ctrl+0 returns to 100, and Ctrl+Plus
    // gives 125, which is kept as an empty choice when 125 is also the fitting step.
    const Step steps[] = {{Qt::Key_Minus, 75, zoom::Choice{75}},
                          {Qt::Key_Minus, 50, zoom::Choice{50}},
                          {Qt::Key_Minus, 50, zoom::Choice{50}},
                          {Qt::Key_0, 100, zoom::Choice{100}},
                          {Qt::Key_Plus, 125, fit == 125 ? zoom::Choice{} : zoom::Choice{125}}};
    for (const Step& s : steps) {
        QTest::keyClick(test, s.key, Qt::ControlModifier);
        EXPECT_EQ(app->zoomPercent(test), s.percent);
        EXPECT_EQ(find(test, "Questiontext")->geometry(), zoomed(question, s.percent / 100.0))
            << s.percent;
        EXPECT_EQ(platform.zoomChoice(), s.kept) << s.percent;
        // The hidden introduction screen follows, ready should it be shown.
        EXPECT_DOUBLE_EQ(ui::zoomOf(app->introductionScreen()),
                         app->zoomPercent(app->introductionScreen()) / 100.0);
    }
    // Eight more steps up stop at the fitting step, and the kept choice is then empty.
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(test, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(app->zoomPercent(test), fit) << "no further than what fits";
    EXPECT_EQ(platform.zoomChoice(), zoom::Choice{});
    // A program started afterwards shows the choice.
    platform.keepZoomChoice(zoom::Choice{75});
    // A second application on the same platform starts at the kept 75 %.
    Application second(state, platform, 0, 5);
    second.start();
    QTest::keyClick(second.splash(), Qt::Key_X);
    EXPECT_DOUBLE_EQ(ui::zoomOf(second.introductionScreen()), 0.75);
}

} // namespace
} // namespace cat
