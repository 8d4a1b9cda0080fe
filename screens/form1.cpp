#include "screens/form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <algorithm>

#include "pacing/section_setup.h"
#include "platform/qt_widgets.h"
#include "saved/saved_test.h"
#include "screens/startup.h"

namespace cat {

using namespace ui;

namespace {
constexpr std::uint32_t kHighlight = 0x0080FFFF;
}

Form1::Form1(TestState& state, Platform& platform)
    : QWidget(nullptr), state_(state), platform_(platform) {
    setObjectName("Form1");
    setWindowTitle("BAXT/KOR INTRODUCTION");
    setBackground(this, 0x00C0C0C0);
    setDesignSize(this, 9480, 6465);
    TestState& s = state_;

    title_ = make<QLabel>(this, "Label1", 120, 0, 6855, 375);
    setSansFont(title_, 17.25, true);
    helpbutt_ = makeButton(this, "helpbutt", "Instructions", 240, 480, 1815, 375, kHighlight);
    pacerbutt_ = makeButton(this, "pacerbutt", "About the Stride Coach", 240, 960, 1815, 375);
    hintsbutt_ = makeButton(this, "hintsbutt", "How to buy", 240, 1440, 1815, 375);
    for (auto* b : {pacerbutt_, hintsbutt_}) useSystemButtonFace(b);
    auto* start = makeButton(this, "Command4", "Press to Start", 240, 2280, 1815, 735, 0x0080FF80);
    setSansFont(start, 8.25, true);
    auto* review = makeButton(this, "Command1", "Review Prior Test", 240, 3120, 1815, 495, 0x008080FF);
    // Between the text buttons and "Press to Start", where no control stands.
    auto* history = makeButton(this, "History", "History", 240, 1875, 1815, 345);
    useSystemButtonFace(history);
    history->setToolTip("Your earlier sittings: scores over time, and each answer page again");
    auto* label3 = make<QLabel>(this, "Label3", 120, 3720, 2655, 1095,
                                QString("Set your skill level for the Stride Coach  (see above- About "
                                        "Stride Coach for more information). This does not adjust the "
                                        "skill level of the test, only the Stride Coach's speed."));
    label3->setWordWrap(true);
    setSansFont(label3, 8.25);
    high_ = make<QRadioButton>(this, "high", 120, 4680, 2055, 495, QString("High (>84 Percentile)"));
    medium_ = make<QRadioButton>(this, "medium", 120, 5040, 2175, 495, QString("Medium (50-84 Percentile)"));
    low_ = make<QRadioButton>(this, "low", 120, 5400, 2415, 495, QString("Low Scorer (<50 Percentile)"));
    // The options stand on the screen's own grey; a caption wider in our font
    // than in the design widens its option instead of being cut.
    for (auto* option : {high_, medium_, low_}) {
        setSansFont(option, 8.25);
        growToText(option);
    }
    text2_ = make<QPlainTextEdit>(this, "Text2", 2760, 480, 6135, 5415);
    setSansFont(text2_, 9.75);
    text2_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setBackground(text2_, 0x00FFFFFF);  // a text box keeps its white on the grey form
    text2_->setTabChangesFocus(true);

    // Focus order: medium, high, low, Press to Start, help, how to buy, about, text, review, history.
    QWidget* order[] = {medium_, high_, low_, start, helpbutt_, hintsbutt_, pacerbutt_, text2_, review, history};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

    connect(high_, &QRadioButton::clicked, this, [&s] { setUpSection(s, Level::High); });
    connect(medium_, &QRadioButton::clicked, this, [&s] { setUpSection(s, Level::Medium); });
    connect(low_, &QRadioButton::clicked, this, [&s] { setUpSection(s, Level::Low); });
    connect(helpbutt_, &QAbstractButton::clicked, this, [this] { showText(IntroText::Instructions, helpbutt_); });
    connect(pacerbutt_, &QAbstractButton::clicked, this, [this] { showText(IntroText::StrideCoach, pacerbutt_); });
    connect(hintsbutt_, &QAbstractButton::clicked, this, [this] { showText(IntroText::HowToBuy, hintsbutt_); });
    connect(start, &QAbstractButton::clicked, this, &Form1::startRequested);
    connect(review, &QAbstractButton::clicked, this, [this] { reviewPriorTest(); });
    connect(history, &QAbstractButton::clicked, this, &Form1::historyRequested);

    // The load step's screen part; the run's configuration is already set.
    if (s.freetest == 0) hintsbutt_->hide();
    text2_->setPlainText(displayText(startupText(s)));
    title_->setText(qs(titleCaption(s)));
    // The title grows to its text where our font runs wider than the design's.
    growToText(title_);
    stackLabelsBeneath(this);
}

void Form1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_) return;
    shown_ = true;
    // Medium is first in the focus order; taking the focus selects it.
    medium_->setFocus();
    if (!medium_->isChecked()) {
        medium_->setChecked(true);
        setUpSection(state_, Level::Medium);
    }
}

std::optional<Level> Form1::chosenLevel() const {
    if (high_->isChecked()) return Level::High;
    if (medium_->isChecked()) return Level::Medium;
    if (low_->isChecked()) return Level::Low;
    return std::nullopt;
}

void Form1::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closedFromFrame();
}

void Form1::showText(IntroText which, QAbstractButton* button) {
    text2_->setPlainText(displayText(introText(state_, which)));
    for (QAbstractButton* b : {helpbutt_, pacerbutt_, hintsbutt_}) {
        if (b == button)
            setBackground(b, kHighlight);
        else
            useSystemButtonFace(b);
    }
}

void Form1::reviewPriorTest() {
    if (cat::reviewPriorTest(state_, platform_)) emit reviewLoaded();
}

}  // namespace cat
