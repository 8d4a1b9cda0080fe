#pragma once
// Owns the screens and is the one place that knows the screen flow: each screen
// announces what happened, and the connections made here decide what comes next.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "engine/test_state.h"
#include "platform/qt_platform.h"
#include "saved/history.h"
#include "saved/resume_file.h"

namespace cat {

class FrmSplash;
class Form1;
class Form2;
class Form3;
class Form4;
class FrmProgressChart;
class FrmHistory;

class Application : public QObject {
    Q_OBJECT
public:
    Application(TestState& state, QtPlatform& platform, int testkind, int testnumber);
    ~Application() override;

    // Start-up: the introduction screen's load step, which loads the splash.
    void start();

    // The moves between screens; the screens' signals drive them.
    void endSplash();
    void startSection();
    // A section interrupted in an earlier run goes on (the state holds it).
    void resumeSection();
    // The section is over, or given up with Quit: its resume file goes.
    void finishSection();
    void quitSection();
    void showAnswerPage();
    void showPrintScreen();
    void returnToAnswerPage();
    void showProgressChart();
    // The History window, read afresh each time it opens.
    void showHistory();
    // A sitting from the history, shown as its answer page like a review.
    void openSitting(const Sitting& sitting);
    void endProgram();

    FrmSplash* splash();
    // The introduction screen, built on first use.
    Form1* introductionScreen();
    Form2* form2() { return form2_.get(); }
    Form3* form3() { return form3_.get(); }
    Form4* form4() { return form4_.get(); }
    FrmProgressChart* progressChart() { return progressChart_.get(); }
    FrmHistory* history() { return history_.get(); }

    // The zoom keys of every window: Ctrl+plus, Ctrl+minus, Ctrl+0.
    void zoomIn(QWidget* window);
    void zoomOut(QWidget* window);
    void resetZoom();
    // The zoom a window shows now, in percent.
    int zoomPercent(const QWidget* window) const;

  private:
    void releaseIntroductionScreen();
    void setUpZoom(QWidget* window);
    void chooseZoom(zoom::Choice choice);
    void applyZoom(QWidget* window);
    int fitPercent(const QWidget* window) const;
    void keepResumeFile();
    void writeResumeFile();
    template <class Screen> Screen* load(std::unique_ptr<Screen>& screen);
    void connectFlow(FrmSplash* splash);
    void connectFlow(Form1* form);
    void connectFlow(Form2* form);
    void connectFlow(Form3* form);
    void connectFlow(Form4* form);
    void connectFlow(FrmProgressChart*) {}  // the chart window leads nowhere
    void connectFlow(FrmHistory* window);
    void closeHistory();
    // Adds the sitting of the answer page just shown to the history.
    void recordAnswerPage();

    TestState& state_;
    QtPlatform& platform_;
    int testkind_, testnumber_;
    QPointer<QObject> splash_;  // deletes itself when it closes
    std::unique_ptr<Form1> form1_;
    std::unique_ptr<Form2> form2_;
    std::unique_ptr<Form3> form3_;
    std::unique_ptr<Form4> form4_;
    std::unique_ptr<FrmProgressChart> progressChart_;
    std::unique_ptr<FrmHistory> history_;
    // Where the answer page's test comes from: a section played in this run, a
    // saved test reviewed, or a sitting of the history (recorded already).
    SittingSource pageSource_ = SittingSource::Played;
    bool pageFromHistory_ = false;
    std::string sittingDate_;  // of a sitting reopened from the history
    ResumeKeeper resumeKeeper_{state_, platform_};
    // Writes the resume file while a section runs; the test screen's 1 ms
    // tick never writes a file itself.
    QTimer resumeTimer_;
    zoom::Choice zoomChoice_;
};

}  // namespace cat
