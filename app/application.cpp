#include "app/application.h"

#include <QApplication>
#include <chrono>
#include <QIcon>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include "engine/item_bank.h"
#include "platform/qt_accessibility.h"
#include "platform/qt_widgets.h"
#include "results/form3.h"
#include "results/form4.h"
#include "results/frm_progress_chart.h"
#include "results/progress_chart.h"
#include "saved/frm_history.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/frm_splash.h"
#include "screens/startup.h"

namespace cat {

Application::Application(TestState& state, QtPlatform& platform, int testkind, int testnumber)
    : state_(state), platform_(platform), testkind_(testkind), testnumber_(testnumber) {
    QApplication::setWindowIcon(
        QIcon(testnumber == kFreeTestnumber ? ":/cat-practice-free-256.png" : ":/cat-practice-256.png"));
    // The program ends through its own paths only (Quit, a window closed from
    // its frame, the boxes that end it). Qt would otherwise end it when a box
    // closes while only the splash, a tool window, is up.
    QApplication::setQuitOnLastWindowClosed(false);
    ui::useZoomedStyle();
    // At least every 10 seconds of section time, whatever happens on screen.
    resumeTimer_.setInterval(5000);
    connect(&resumeTimer_, &QTimer::timeout, this, &Application::writeResumeFile);
    zoomChoice_ = platform_.zoomChoice();
}

Application::~Application() = default;

void Application::start() {
    startUp(state_, platform_, testkind_, testnumber_);
    auto* splash = new FrmSplash(state_, platform_);  // its load step shows it
    splash_ = splash;
    ui::nameControls(splash);
    connectFlow(splash);
    setUpZoom(splash);
    // The introduction screen stays hidden until the splash ends; its widgets
    // are built once the splash is on screen, so the splash appears at once.
    QTimer::singleShot(0, this, [this] { introductionScreen(); });
}

FrmSplash* Application::splash() { return static_cast<FrmSplash*>(splash_.data()); }

// A screen is loaded on its first use, and a screen reader can name its controls.
template <class Screen> Screen* Application::load(std::unique_ptr<Screen>& screen) {
    if (!screen) {
        screen = std::make_unique<Screen>(state_, platform_);
        ui::nameControls(screen.get());
        connectFlow(screen.get());
        setUpZoom(screen.get());
    }
    return screen.get();
}

// The screen flow: which announcement of which screen leads where.
void Application::connectFlow(FrmSplash* splash) {
    connect(splash, &FrmSplash::ended, this, &Application::endSplash);
    connect(splash, &FrmSplash::closedFromFrame, this, &Application::endProgram);
}

void Application::connectFlow(Form1* form) {
    connect(form, &Form1::startRequested, this, &Application::startSection);
    connect(form, &Form1::reviewLoaded, this, [this] {
        pageSource_ = SittingSource::SavedTest;
        showAnswerPage();
    });
    connect(form, &Form1::historyRequested, this, &Application::showHistory);
    connect(form, &Form1::closedFromFrame, this, &Application::endProgram);
}

void Application::connectFlow(Form2* form) {
    connect(form, &Form2::sectionEnded, this, &Application::finishSection);
    connect(form, &Form2::quitConfirmed, this, &Application::quitSection);
    // Closing the window is no confirmed quit: the section can be resumed.
    connect(form, &Form2::closedFromFrame, this, &Application::endProgram);
    // Written before the end-of-section box opens: a kill behind it loses nothing.
    for (auto moment : {&Form2::answerConfirmed, &Form2::pauseStarted, &Form2::helpToggled,
                        &Form2::sectionEnding})
        connect(form, moment, this, &Application::writeResumeFile);
}

void Application::connectFlow(Form3* form) {
    connect(form, &Form3::printTextRequested, this, &Application::showPrintScreen);
    connect(form, &Form3::quitConfirmed, this, &Application::endProgram);
    connect(form, &Form3::closedFromFrame, this, &Application::endProgram);
    connect(form, &Form3::progressChartRequested, this, &Application::showProgressChart);
}

void Application::connectFlow(Form4* form) {
    connect(form, &Form4::printFinished, this, &Application::returnToAnswerPage);
    connect(form, &Form4::printCancelled, this, &Application::returnToAnswerPage);
}

void Application::connectFlow(FrmHistory* window) {
    connect(window, &FrmHistory::sittingOpened, this, &Application::openSitting);
}

Form1* Application::introductionScreen() { return load(form1_); }

// After the splash, a section that an earlier run left unfinished is offered
// first. The splash is out of sight before the question is asked.
void Application::endSplash() {
    if (FrmSplash* s = splash()) s->hide();
    switch (offerResume(state_, platform_)) {
    case ResumeStart::Resumed: resumeSection(); break;
    case ResumeStart::Ended:  // the section had ended: its answer page, as it would have come
        resumeKeeper_.remove();
        showAnswerPage();
        break;
    default: ui::showMaximized(introductionScreen());
    }
}

// The introduction screen is never shown again once the section or the review
// starts: its window's pixels are given back, its widgets and state are kept.
void Application::releaseIntroductionScreen() {
    if (!form1_) return;
    form1_->hide();
    form1_->releaseWindow();
}

void Application::startSection() {
    closeHistory();
    state_.running = 1;
    releaseIntroductionScreen();
    ui::showMaximized(load(form2_));
    keepResumeFile();
}

void Application::resumeSection() {
    // The test screen's load step sets its own paragraph separator; the
    // resumed section keeps the one it had.
    const std::string newline = state_.newline;
    releaseIntroductionScreen();
    Form2* form = load(form2_);
    state_.newline = newline;
    ui::showMaximized(form);
    keepResumeFile();
    form->holdClockAfterResume();
}

void Application::keepResumeFile() {
    writeResumeFile();
    resumeTimer_.start();
}

void Application::writeResumeFile() { resumeKeeper_.write(form2_ && form2_->helpOpen()); }

void Application::finishSection() {
    resumeTimer_.stop();
    resumeKeeper_.remove();
    showAnswerPage();
}

void Application::quitSection() {
    resumeTimer_.stop();
    resumeKeeper_.remove();
    endProgram();
}

void Application::showAnswerPage() {
    closeHistory();
    if (form2_) form2_->hide();
    releaseIntroductionScreen();
    const bool first = !form3_;
    ui::showMaximized(load(form3_));
    if (first && !pageFromHistory_) recordAnswerPage();
}

void Application::recordAnswerPage() {
    // The level chosen on the introduction screen; a resumed section and a
    // reviewed test show theirs in their time ratios.
    const std::optional<Level> chosen = form1_ ? form1_->chosenLevel() : std::nullopt;
    const Level level =
        pageSource_ == SittingSource::Played && chosen ? *chosen : levelPlayed(state_);
    if (pageSource_ == SittingSource::SavedTest) timeOnScreenFromHistory(state_, platform_);
    recordSitting(state_, platform_, pageSource_, level, std::chrono::system_clock::now());
}

void Application::showHistory() {
    history_ = std::make_unique<FrmHistory>(state_, platform_);
    ui::nameControls(history_.get());
    connectFlow(history_.get());
    setUpZoom(history_.get());
    history_->show();
    history_->raise();
    history_->activateWindow();
}

// The window is closed, not destroyed: this may run while it is on the call stack.
void Application::closeHistory() {
    if (history_) history_->close();
}

void Application::openSitting(const Sitting& sitting) {
    applySitting(state_, sitting);
    pageFromHistory_ = true;
    sittingDate_ = sitting.summary.localTime.substr(0, 10);
    showAnswerPage();
}

void Application::showPrintScreen() { ui::showMaximized(load(form4_)); }

void Application::returnToAnswerPage() {
    if (form4_) form4_->hide();
    ui::showMaximized(form3_.get());
}

// A window beside the answer page, built once: the page's test does not change.
void Application::showProgressChart() {
    FrmProgressChart* chart = load(progressChart_);
    if (!sittingDate_.empty()) chart->setSittingDate(sittingDate_);
    chart->show();
    chart->raise();
    chart->activateWindow();
}

void Application::endProgram() { platform_.endProgram(); }

// Zoom. Each window shows the zoom chosen, or, by default, the largest step at
// which its design fits the screen; the keys step from what it shows.
void Application::setUpZoom(QWidget* window) {
    if (ui::designSize(window).isEmpty())
        return;  // not laid out in twips
    auto keys = [window](std::initializer_list<QKeySequence> sequences, auto action) {
        for (const QKeySequence& sequence : sequences)
            connect(new QShortcut(sequence, window), &QShortcut::activated, window, action);
    };
    keys({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)},
         [this, window] { zoomIn(window); });
    keys({QKeySequence::ZoomOut}, [this, window] { zoomOut(window); });
    keys({QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { resetZoom(); });
    applyZoom(window);
}

void Application::zoomIn(QWidget* window) {
    chooseZoom(zoom::zoomIn(zoomPercent(window), fitPercent(window)));
}

void Application::zoomOut(QWidget* window) {
    chooseZoom(zoom::zoomOut(zoomPercent(window)));
}

void Application::resetZoom() {
    chooseZoom(zoom::Choice{zoom::kDesign});
}

void Application::chooseZoom(zoom::Choice choice) {
    zoomChoice_ = choice;
    platform_.keepZoomChoice(choice);
    for (QWidget* window :
         std::initializer_list<QWidget*>{splash(), form1_.get(), form2_.get(), form3_.get(),
                                         form4_.get(), progressChart_.get(), history_.get()})
        if (window)
            applyZoom(window);
}

void Application::applyZoom(QWidget* window) {
    if (ui::designSize(window).isEmpty())
        return;
    const double zoom = zoomPercent(window) / 100.0;
    if (zoom != ui::zoomOf(window))
        ui::applyZoom(window, zoom);
}

int Application::zoomPercent(const QWidget* window) const {
    return zoom::shownPercent(zoomChoice_, fitPercent(window));
}

int Application::fitPercent(const QWidget* window) const {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return zoom::kDesign;
    QSize available = screen->availableGeometry().size();
    // A window manager's frame takes its share once the window is shown.
    if (window->isVisible())
        available -= window->frameGeometry().size() - window->geometry().size();
    const QSize design = ui::designSize(window);
    return zoom::fitStep(design.width(), design.height(), available.width(), available.height());
}

}  // namespace cat
