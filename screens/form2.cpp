/*
 * The timed test screen for one section. The constructor builds every control, lets loadTestScreen
 * fill model_ from the shared TestState, pushes the model onto the widgets with applyModel, and
 * starts a 1 ms timer. Each tick hands model_ to sectionTick, which changes it and calls back into
 * applyModel. applyModel compares model_ with shown_, the copy of what the widgets show, and
 * touches only the fields that differ. Button, key and click handlers call engine functions on the
 * same TestState and Platform, then show the result. endSection stops the timer once and announces
 * the end.
 */
#include "screens/form2.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTextOption>

#include "engine/answer_entry.h"
#include "engine/section_clock.h"
#include "pacing/pace_display.h"
#include "platform/qt_platform.h"
#include "platform/qt_widgets.h"
#include "screens/in_test_help.h"
#include "engine/maker.h"

namespace cat {

using namespace ui;

namespace {
// kYellow marks an active state: Next Question when it is armed, Pause while the test is paused,
// and Help while the help is open. kGrey marks the same buttons at rest.
constexpr std::uint32_t kGrey = 0x00C0C0C0;
constexpr std::uint32_t kYellow = 0x0080FFFF;
constexpr std::uint32_t kWhite = 0x00FFFFFF;

// Builds a read-only, white text box. It has no frame unless border is set: the answer and
// question boxes have none, while the passage and help boxes (rcbox, Text2) have one.
QPlainTextEdit* textBox(QWidget* parent, const char* name, int l, int t, int w, int h, double points,
                        bool bold, bool border = false) {
    auto* box = make<QPlainTextEdit>(parent, name, l, t, w, h);
    box->setReadOnly(true);
    setSansFont(box, points, bold);
    if (!border) box->setFrameShape(QFrame::NoFrame);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setBackground(box, kWhite);
    return box;
}

// The text is read as UTF-8. Without the optional arguments the font is 8.25 point, not bold.
QLabel* label(QWidget* parent, const char* name, const char* text, int l, int t, int w, int h,
              double points = 8.25, bool bold = false) {
    auto* lab = make<QLabel>(parent, name, l, t, w, h, QString::fromUtf8(text));
    setSansFont(lab, points, bold);
    return lab;
}

// The shape starts hidden. Only applyModel's box() setter shows it, and only when the model's Box
// for it differs from the last one applied.
ShapeControl* shape(QWidget* parent, const char* name, const Box& b, ShapeControl::Kind kind) {
    auto* f = make<ShapeControl>(parent, name, b.left, b.top, b.width, b.height, kind);
    f->setVisible(false);
    return f;
}

// Copies one value onto its widget when it differs from what the widget shows.
template <class T, class Apply> void sync(T& shown, const T& wanted, Apply apply) {
    // shown is updated before apply, so each new value reaches the widget only once. For example,
    // timeleft "12" on two ticks in a row calls setText only on the first, which matters with a 1
    // ms timer.
    if (shown == wanted) return;
    shown = wanted;
    apply(wanted);
}

}  // namespace

Form2::Form2(TestState& state, Platform& platform)
    : QWidget(nullptr), state_(state), platform_(platform) {
    setObjectName("Form2");
    setWindowTitle("BAXT/KOR TEST");
    setBackground(this, kWhite);
    setDesignSize(this, 9480, 6765);
    buildControls();

    TestState& s = state_;
    // loadTestScreen fills model_ and returns the font choices, which are applied here rather than
    // through applyModel.
    const TestScreenFonts fonts = loadTestScreen(s, model_);
    shape1_->setFill(model_.shape1Fill);
    shape2_->setFill(model_.shape2Fill);
    for (auto* a : answers_)
        setSansFont(a, fonts.answerPoints, fonts.answersBold);
    setSansFont(questiontext_, 9.75, fonts.questionBold);
    setSansFont(questiontext2_, 9.75, fonts.questionBold);
    // Positions 2 and 9 keep the placement of the position before: a resumed
    // section lays out the positions before its own first.
    layoutPositionsBefore(s, model_);
    // shown_ is still default-constructed, so this first pass pushes every field that differs from
    // the defaults and gives the loaded layout.
    applyModel();
    showRecordedChoices();

    // The timer starts in the constructor, so ticks begin as soon as the screen is built, whether
    // or not it has been shown yet.
    timer1_.setTimerType(Qt::PreciseTimer);
    timer1_.setInterval(1);
    connect(&timer1_, &QTimer::timeout, this, &Form2::tick);
    timer1_.start();
}

// A resumed section shows the option selected and the time display as they
// were; a new one has neither selected nor hidden anything.
void Form2::showRecordedChoices() {
    // youranswer holds option codes 1 to 5. For example, 3 checks options_[2] ("C"). Any other
    // value, such as 0, checks nothing.
    const int selected = num(state_.youranswer[state_.curquest]);
    if (selected >= 1 && selected <= 5) options_[selected - 1]->setChecked(true);
    // A timehidden of 1 means the candidate hid the time. The button then offers to show it again.
    if (state_.timehidden == 1) {
        timeleft_->hide();
        pace_->hide();
        command2_->setText("show time");
    }
}

void Form2::buildControls() {
    // Created from the bottom of the stacking order up: later siblings lie on top.
    sectionname_ = label(this, "sectionname", "Section name", 1800, 120, 1695, 255);
    sectionname_->hide();  // shown after the first 20 seconds
    pace_ = label(this, "pace", "pace", 0, 0, 615, 255, 9.75);
    pace_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setForeground(pace_, 0x00000000);
    pace_->setToolTip("This is the Stride Coach pace, it tells you approximately what question you "
                      "should be on to finish the CAT on time.");
    timeleft_ = label(this, "TIMELEFT", "time", -120, 240, 855, 255, 9.75, true);
    timeleft_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setForeground(timeleft_, 0x000000C0);
    timeleft_->setToolTip("This is time remaining. Note: time remaining does not show seconds until "
                          "the last 5 minutes (as on test day).");
    line1_ = makeLine(this, "Line1", 0, 240, 680);
    startlabel_ = label(this, "startlabel",
                        "The top number is the Stride Coach pace, which will tell you approximately "
                        "what question you should be on.",
                        720, 0, 3375, 495, 6.75);
    startlabel_->setWordWrap(true);
    setForeground(startlabel_, 0x000000FF);
    pauseflash_ = label(this, "pauseflash", "test is paused", 3600, 120, 2175, 375, 12, true);
    setForeground(pauseflash_, 0x00C00000);
    pauseflash_->hide();
    questnum_ = label(this, "Questnum", "Question#", 6240, 120, 2055, 255);
    // buildControls runs before loadTestScreen, so model_ still holds its default boxes here.
    // applyModel later moves the shapes, answers and options to the loaded boxes.
    shape2_ = shape(this, "Shape2", model_.shape2, ShapeControl::Kind::Ellipse);
    shape1_ = shape(this, "Shape1", model_.shape1, ShapeControl::Kind::Rectangle);

    const char* answerNames[] = {"answera", "answerb", "answerc", "answerd", "answere"};
    for (int i = 0; i < 5; ++i) {  // answera lowest, answere on top
        const Box& b = model_.answer[i];
        answers_[i] = textBox(this, answerNames[i], b.left, b.top, b.width, b.height, 8.25, true);
    }
    nextquestion_ = makeButton(this, "Nextquestion", "Next Question", 2040, 6120, 1215, 315);
    nextquestion_->setToolTip("Press twice to continue");
    quit_ = makeButton(this, "quit", "Quit", 4920, 6120, 1215, 315);
    quit_->setToolTip("Quit test");
    pause_ = makeButton(this, "pause", "Pause", 3480, 6120, 1215, 315);
    pause_->setToolTip("Press to Pause, press again to re-start");
    const char* optionNames[] = {"a", "b", "C", "D", "E"};
    for (int i = 0; i < 5; ++i) {  // a lowest, E on top
        const Box& b = model_.option[i];
        options_[i] = make<QRadioButton>(this, optionNames[i], b.left, b.top, b.width, b.height);
        setBackground(options_[i], kWhite);
    }
    command1_ = makeButton(this, "Command1", "End Section", 6360, 6120, 1215, 315);
    command1_->setToolTip("End section and go to review page");
    command2_ = makeButton(this, "Command2", "Hide Time", 120, 6120, 855, 315);
    command2_->setToolTip("Hide or Display time");
    helpbutt_ = makeButton(this, "helpbutt", "Help", 7800, 6120, 1215, 315);
    helpbutt_->setToolTip("Pause test and get help");
    rcbox_ = textBox(this, "rcbox", 60, 600, 4335, 5325, 8.25, false, true);
    rcbox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    rcbox_->hide();
    questiontext_ = textBox(this, "Questiontext", 1800, 1560, 8205, 975, 9.75, true);
    text2_ = textBox(this, "Text2", 2280, 720, 5535, 5175, 9.75, false, true);
    text2_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text2_->hide();
    questiontext2_ = textBox(this, "questiontext2", 1920, 600, 7695, 1815, 9.75, true);
    questiontext2_->setVisible(false);
    // Alignment set on the document's default option stays in force for every later setPlainText
    // on this box.
    QTextOption centred = questiontext2_->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    questiontext2_->document()->setDefaultTextOption(centred);
    test1q9pic_ = make<QLabel>(this, "test1q9pic", 3960, 360, 2295, 1215);
    setPicture(test1q9pic_, ui::artwork(":/figure9.png", 4));
    test1q9pic_->hide();

    for (QLabel* l : {sectionname_, pace_, timeleft_, startlabel_, pauseflash_, questnum_}) setBackground(l, kWhite);

    QWidget* order[] = {questiontext_, answers_[0], answers_[1], answers_[2], answers_[3], answers_[4],
                        nextquestion_, quit_,       pause_,      options_[0], options_[1], options_[2],
                        options_[3],   options_[4], command1_,   command2_,   helpbutt_,   rcbox_,
                        text2_,        questiontext2_};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

    for (int i = 0; i < 5; ++i) {
        // Option index i reports answer code i + 1, so option "a" sends 1.
        connect(options_[i], &QRadioButton::clicked, this, [this, i] { answerClicked(i + 1); });
        // A to E and 1 to 5 choose an option as a click on it does; the
        // answer is still confirmed with Next Question or Enter, twice.
        const QChar letter('A' + i), digit('1' + i);
        // Keypad digits carry the keypad modifier, so they need a sequence of their own besides
        // the top-row digit.
        for (const QKeySequence& key : {QKeySequence(Qt::Key_A + i), QKeySequence(Qt::Key_1 + i),
                                       QKeySequence(Qt::KeypadModifier | (Qt::Key_1 + i))})
            connect(new QShortcut(key, this), &QShortcut::activated, this, [this, i] { chooseOption(i); });
        const QString tip = QString("Choose answer %1: click it or its text, or press %1 or %2")
                                .arg(letter)
                                .arg(digit);
        options_[i]->setToolTip(tip);
        answers_[i]->setToolTip(tip);
        // Mouse events of a QPlainTextEdit arrive at its viewport, so the filter is installed
        // there.
        answers_[i]->viewport()->installEventFilter(this);
    }
    connect(nextquestion_, &QAbstractButton::clicked, this, &Form2::nextQuestion);
    // Return is the main keyboard key and Enter the keypad key; both go through enterPressed.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, &Form2::enterPressed);
    connect(pause_, &QAbstractButton::clicked, this, &Form2::pauseClicked);
    connect(command2_, &QAbstractButton::clicked, this, &Form2::hideTimeClicked);
    connect(command1_, &QAbstractButton::clicked, this, &Form2::endSectionClicked);
    connect(quit_, &QAbstractButton::clicked, this, &Form2::quitClicked);
    connect(helpbutt_, &QAbstractButton::clicked, this, &Form2::helpClicked);
}

void Form2::tick() {
    // Before the box that ends the section opens, a box the candidate left
    // open (Quit?, End Section?, a choice missing) is answered No: its
    // question is over.
    const auto ending = [this] {
        closeMessageBoxes();
        emit sectionEnding();
    };
    // sectionTick receives applyModel to call after it changes model_, and ending to call before
    // the end box opens. While the clock is stopped, only the pause text is synced; on expiry the
    // section ends.
    switch (sectionTick(state_, platform_, model_, fill_, [this] { applyModel(); }, ending)) {
    case TickResult::Stopped:
        sync(shown_.pauseflash, model_.pauseflash, [this](const std::string& t) { pauseflash_->setText(qs(t)); });
        break;
    case TickResult::Expired: endSection(); break;
    case TickResult::Running: break;
    }
}

void Form2::applyModel() {
    const TestScreenModel& m = model_;
    TestScreenModel& on = shown_;
    // These helpers turn a widget into a setter that sync can call with the new model value.
    auto text = [](QLabel* w) { return [w](const std::string& t) { w->setText(qs(t)); }; };
    auto plain = [](QPlainTextEdit* w) { return [w](const std::string& t) { w->setPlainText(displayText(t)); }; };
    // A Box carries both geometry and visibility, so one sync moves the widget and shows or hides
    // it.
    auto box = [](QWidget* w) {
        return [w](const Box& b) {
            place(w, b.left, b.top, b.width, b.height);
            w->setVisible(b.visible);
        };
    };
    sync(on.timeleft, m.timeleft, text(timeleft_));
    sync(on.pace, m.pace, text(pace_));
    sync(on.startlabelVisible, m.startlabelVisible, [this](bool v) { startlabel_->setVisible(v); });
    sync(on.sectionnameVisible, m.sectionnameVisible, [this](bool v) { sectionname_->setVisible(v); });
    // When paceBlack is false, the pace text uses the other foreground value instead of black.
    sync(on.paceBlack, m.paceBlack, [this](bool black) { setForeground(pace_, black ? 0x00000000 : 0x000000FF); });
    sync(on.questiontext, m.questiontext, box(questiontext_));
    sync(on.questiontext2, m.questiontext2, box(questiontext2_));
    sync(on.rcbox, m.rcbox, box(rcbox_));
    for (int i = 0; i < 5; ++i) {
        sync(on.answer[i], m.answer[i], box(answers_[i]));
        sync(on.option[i], m.option[i], box(options_[i]));
        sync(on.answers[i], m.answers[i], plain(answers_[i]));
    }
    sync(on.test1q9pic, m.test1q9pic, box(test1q9pic_));
    sync(on.shape1, m.shape1, box(shape1_));
    sync(on.shape2, m.shape2, box(shape2_));
    sync(on.shape1Fill, m.shape1Fill, [this](std::uint32_t c) { shape1_->setFill(c); });
    sync(on.shape2Fill, m.shape2Fill, [this](std::uint32_t c) { shape2_->setFill(c); });
    sync(on.nextquestion, m.nextquestion, box(nextquestion_));
    sync(on.pause, m.pause, box(pause_));
    sync(on.quit, m.quit, box(quit_));
    sync(on.command1, m.command1, box(command1_));
    sync(on.helpbutt, m.helpbutt, box(helpbutt_));
    sync(on.sectionname, m.sectionname, text(sectionname_));
    sync(on.questnum, m.questnum, text(questnum_));
    sync(on.question, m.question, plain(questiontext_));
    sync(on.question2, m.question2, plain(questiontext2_));
    sync(on.passage, m.passage, plain(rcbox_));
}

// Next Question is the default button: Enter presses it, unless the focus is
// on another command button, which Enter then presses.
void Form2::enterPressed() {
    // If the focus is not on a push button (for example on an option after chooseOption), the cast
    // gives null and Next Question is clicked. A focused button that is hidden also falls back to
    // Next Question.
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    (focused && focused->isVisible() ? focused : nextquestion_)->click();
}

// As a click on the option: nothing while it is not there to be clicked (the
// help covers the options while it is open), and the focus goes to the option,
// so that Enter then goes to Next Question, not to a button clicked before.
void Form2::chooseOption(int i) {
    QRadioButton* option = options_[i];
    // helpOpen is checked on its own because the help box covers the options without disabling
    // them.
    if (!option->isVisible() || !option->isEnabled() || helpOpen()) return;
    option->setFocus(Qt::OtherFocusReason);
    option->click();
}

bool Form2::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release chooses. The base filter's result is returned, so the event still
    // reaches the text box.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        for (int i = 0; i < 5; ++i)
            if (watched == answers_[i]->viewport()) chooseOption(i);
    return QWidget::eventFilter(watched, event);
}

void Form2::answerClicked(int code) {
    // selectAnswer may change nextpresses, so the Next button is redrawn from the state
    // afterwards.
    selectAnswer(state_, code);
    showNextState();
}

void Form2::showNextState() {
    // A nextpresses of 1 means a first press is waiting to be confirmed: the button turns yellow
    // and reads "Confirm". Any other count shows a grey "Next Question".
    const bool armed = state_.nextpresses == 1;
    setBackground(nextquestion_, armed ? kYellow : kGrey);
    nextquestion_->setText(armed ? QStringLiteral("Confirm") : QStringLiteral("Next Question"));
}

void Form2::nextQuestion() {
    // pressNextQuestion calls clearEntry when it accepts an answer, and emits sectionEnding before
    // its end box. Its result then decides between answerConfirmed and endSection.
    const NextResult result = pressNextQuestion(
        state_, platform_, [this] { clearEntry(); }, [this] { emit sectionEnding(); });
    showNextState();
    if (result == NextResult::Confirmed) emit answerConfirmed();
    if (result == NextResult::Finished) endSection();
}

// A confirmed answer leaves no option selected and the button unarmed.
void Form2::clearEntry() {
    for (auto* o : options_) {
        // A checked, auto-exclusive radio button cannot be unchecked by setChecked(false).
        // Exclusivity is turned off for the call and restored afterwards.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    showNextState();
}

void Form2::pauseClicked() {
    // pauseSection toggles the pause in the engine and reports the new state through showPaused.
    pauseSection(state_, platform_, [this](bool paused) { showPaused(paused); });
}

void Form2::showPaused(bool paused) {
    setBackground(pause_, paused ? kYellow : kGrey);
    // Only the change to paused emits pauseStarted; resuming only greys the button.
    if (paused) emit pauseStarted();
}

void Form2::holdClockAfterResume() {
    tick();  // the first tick shows no texts yet: they come with the bank fill
    tick();
    // The hold box opens only if the section is still running after those two ticks.
    if (state_.running != 1) return;
    // The message names the current question; for example, curquest 7 gives "The section goes on
    // at question 7."
    stopClockFor(state_, platform_,
                 "The section goes on at question " + std::to_string(state_.curquest) +
                     ". The clock stands still until you press OK.",
                 "Resume", [this](bool paused) { showPaused(paused); }, true);
}

// isHidden reflects the explicit show and hide calls in helpClicked, independent of whether the
// window itself is on screen.
bool Form2::helpOpen() const { return !text2_->isHidden(); }

void Form2::hideTimeClicked() {
    TestState& s = state_;
    // The count steps 0 to 1 (hidden). Any other result, for example 1 to 2, is reset to 0 and the
    // time is shown.
    s.timehidden += 1;
    const bool hidden = s.timehidden == 1;
    if (!hidden) s.timehidden = 0;
    timeleft_->setVisible(!hidden);
    pace_->setVisible(!hidden);
    command2_->setText(hidden ? "show time" : "hide time");
}

void Form2::endSectionClicked() {
    // Only Yes ends the section. running is cleared first, so the engine sees the section as
    // stopped.
    if (platform_.messageBox("Are you sure you want to end the test section?", "Quit?",
                                   Icon::Question, Buttons::YesNo) != kYes)
        return;
    state_.running = 0;
    endSection();
}

void Form2::quitClicked() {
    TestState& s = state_;
    Platform& p = platform_;
    if (p.messageBox("Are you sure you want to quit?", "Quit?", Icon::Question, Buttons::YesNo) != kYes)
        return;
    // The free tests say goodbye with an offer of the full course.
    if (s.testnumber == 1 && (s.testkind == 0 || s.testkind == 2)) {
        const bool baxt = s.testkind == 0;
        const std::string exam = baxt ? "BAXT" : "KOR";
        s.msgresult = p.messageBox(
            "We hope you have found our free " + exam + " MATH section useful. Email " +
                (baxt ? maker::kSupportEmail : maker::kKorSupportEmail) + " with any questions. " +
                maker::kName + " offers 5 complete " + exam +
                " CAT tests as part of its online prep course. Goto " + maker::kSite +
                " for more information.",
            "Online Prep Course", Icon::Information, Buttons::Ok);
    }
    // Reached after any Yes, whether or not the offer was shown.
    emit quitConfirmed();
}

void Form2::helpClicked() {
    TestState& s = state_;
    Platform& p = platform_;
    // The branch follows s.running: a nonzero value opens the help and shows its text, and zero
    // closes it through closeHelp. Either way helpToggled is emitted.
    if (s.running != 0) {
        setBackground(helpbutt_, kYellow);
        text2_->show();
        text2_->setPlainText(displayText(openHelp(s, p)));
        helpbutt_->setText("Continue?");
        pauseflash_->show();
    } else {
        setBackground(helpbutt_, kGrey);
        closeHelp(s, p);
        text2_->hide();
        helpbutt_->setText("Help");
        pauseflash_->hide();
    }
    emit helpToggled();
}

void Form2::endSection() {
    // Expiry, the last confirmation and End Section can each reach here; the flag lets only the
    // first stop the timer and emit sectionEnded.
    if (ended_) return;
    ended_ = true;
    timer1_.stop();  // the screen is never shown again
    emit sectionEnded();
}

void Form2::closeEvent(QCloseEvent* event) {
    // The close is accepted here; what follows it is left to whatever receives closedFromFrame.
    event->accept();
    emit closedFromFrame();
}

}  // namespace cat
