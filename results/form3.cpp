/*
 * Builds and runs the answer page window. It holds a two-column table with each position's answer,
 * right answer and time, an explanation button on each row, and the help, save, print, web and
 * quit buttons. The constructor places the controls in twips and then load copies one
 * AnswerPageLoad onto them. Each later press goes through a rule function (toggleColumnHelp,
 * showExplanation, getMoreAddress) and through applyHelp, and these share the help state kept in
 * the TestState. Printing the text area, the progress chart, quitting and closing are passed on as
 * signals.
 */
#include "results/form3.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QShortcut>

#include "platform/qt_widgets.h"
#include "results/answer_page_rules.h"
#include "results/explanation.h"
#include "results/printing.h"
#include "saved/saved_test.h"
#include "engine/maker.h"

namespace cat {

using namespace ui;

namespace {
constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr std::uint32_t kLightGreen = 0x00C0FFC0;
constexpr std::uint32_t kLightYellow = 0x0080FFFF;
constexpr int kDesignWidth = 10830, kDesignHeight = 7500;

// A graphical button whose caption wraps, in a bold font at the given size.
GraphicalButton* wrappingButton(QWidget* parent, const char* name, const char* caption, int left, int top,
                                int width, int height, std::uint32_t colour, double points) {
    GraphicalButton* b = makeButton(parent, name, caption, left, top, width, height, colour);
    b->setWrapping(true);
    setSansFont(b, points, true);
    return b;
}

// The verbal breakdown joins its lines with LF CR: each pair is one line break.
QString breakdownText(const std::string& text) {
    // For example, "a\n\rb" becomes "a\nb", which displayText then shows as two lines.
    QString shown = qs(text);
    shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    return displayText(shown.toStdString());
}

// One table cell, 195 twips high. It is read-only, with no frame, no wrapping, no margin and no
// scroll bars, so a short text fills the small box.
QPlainTextEdit* cell(QWidget* parent, const QString& name, int left, int top, int width,
                     const char* tip, bool bold) {
    auto* box = make<QPlainTextEdit>(parent, name.toUtf8().constData(), left, top, width, 195);
    box->setReadOnly(true);
    box->setFrameShape(QFrame::NoFrame);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->document()->setDocumentMargin(0);
    setSansFont(box, 8.25, bold);
    box->setToolTip(tip);
    setBackground(box, kWhite);
    return box;
}

// With scroll set, the area is framed and always shows a vertical bar; without it, the area has no
// frame.
QPlainTextEdit* textArea(QWidget* parent, const char* name, int l, int t, int w, int h, bool bold,
                         bool scroll) {
    auto* box = make<QPlainTextEdit>(parent, name, l, t, w, h);
    setSansFont(box, 8.25, bold);
    box->setVerticalScrollBarPolicy(scroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    if (!scroll) box->setFrameShape(QFrame::NoFrame);
    setBackground(box, kWhite);
    return box;
}
}  // namespace

Form3::Form3(TestState& state, QtPlatform& platform)
    : QWidget(nullptr), state_(state), platform_(platform) {
    setObjectName("Form3");
    setWindowTitle("ANSWER PAGE: Click \"How to..\" for column explanations.");
    setBackground(this, kWhite);
    setDesignSize(this, kDesignWidth, kDesignHeight);
    buildControls();
    load();
}

void Form3::buildControls() {
    // Figures first: the text areas are stacked above them.
    shape2_ = make<ShapeControl>(this, "Shape2", 6480, 360, 855, 975, ShapeControl::Kind::Ellipse);
    shape1_ = make<ShapeControl>(this, "Shape1", 6480, 840, 855, 495, ShapeControl::Kind::Rectangle);
    // Both shapes share one fill colour.
    for (ShapeControl* shape : {shape1_, shape2_}) shape->setFill(0x00FF8080);
    test1q9pic_ = make<QLabel>(this, "test1q9pic", 5880, 360, 2295, 1215);
    // The figure is rendered at four times its screen size, so it stays sharp at every zoom up to
    // 400 %.
    setPicture(test1q9pic_, ui::artwork(":/figure9.png", 4));
    for (QWidget* w : {static_cast<QWidget*>(shape1_), static_cast<QWidget*>(shape2_),
                       static_cast<QWidget*>(test1q9pic_)})
        w->hide();

    auto* header = make<QLabel>(this, "Label44", 120, 0, 4215, 255,
                                QString("#   Yr  Ri   Ti   SC   Ex     #  Yr  Ri  Ti   SC   Ex"));
    setSansFont(header, 8.25, true);
    setForeground(header, 0x00C00000);
    makeLine(this, "Line3", 120, 240, 4200);

    for (int n = 1; n <= kMaxPosition; ++n) {
        const bool left = n <= 27;
        // Positions 1..27 fill the left column and 28 onwards the right, 240 twips apart, so
        // position 28 sits at top 360 beside position 1.
        const int top = 360 + 240 * (left ? n - 1 : n - 28);
        Row& r = rows_[n];
        const QString number = QString::number(n) + ".";
        // Left-column numbers from 10 start at 120 and are left-aligned. The others are
        // right-aligned so they end at 255 or 2535; for example, position 5's box runs from -45 to
        // 255.
        if (left && n >= 10)
            r.number = make<QLabel>(this, "", 120, top, 240, 255, number);
        else
            r.number = make<QLabel>(this, "", (left ? 255 : 2535) - 300, top, 300, 255, number);
        // The name is built at run time, so it is set after make.
        r.number->setObjectName(QString("number%1").arg(n));
        r.number->setAlignment((left && n >= 10 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop);
        setSansFont(r.number, 8.25);
        r.ans = cell(this, QString("ans%1").arg(n), left ? 360 : 2520, top, 375, "Your answer", true);
        r.ans->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
        r.rans = cell(this, QString("rans%1").arg(n), left ? 720 : 2880, top, 255, "Right answer", true);
        r.sec = cell(this, QString("sec%1").arg(n), left ? 960 : 3120, top, 855,
                     "Time taken to answer this question", false);
        r.exp = makeButton(this, "", "", left ? 1800 : 3960, top, 255, 195, kLightGreen);
        r.exp->setObjectName(QString("exp%1").arg(n));
        r.exp->setToolTip("Click for explanation");
        // Each explanation button captures its own position n.
        connect(r.exp, &QAbstractButton::clicked, this, [this, n] { explain(n); });
    }

    text1_ = textArea(this, "Text1", 2160, 3720, 2055, 735, true, false);
    text1_->setReadOnly(true);
    scoretext_ = make<QLabel>(this, "scoretext", 2160, 4560, 2055, 735);
    setSansFont(scoretext_, 8.25);
    scoretext_->hide();
    getmore_ = wrappingButton(this, "getmore", "Download more BAXT tests and interpret your score", 2160, 4920,
                              2175, 855, kLightGreen, 9.75);
    getmore_->hide();
    auto* comments = make<QLabel>(this, "Label33", 2160, 5280, 2415, 15,
                                  QString("Send comments or questions to %1 ").arg(maker::kSupportEmail));
    setSansFont(comments, 8.25);
    command2_ = wrappingButton(this, "Command2", "How to use this page", 2160, 5880, 975, 975, 0x008080FF, 8.25);
    command5_ = makeStandardButton(this, "Command5", "Print Screen", 3240, 5880, 1095, 255);
    command5_->hide();
    command3_ = makeButton(this, "Command3", "Save Test", 3240, 6240, 1095, 255);
    command1_ = makeStandardButton(this, "Command1", "Quit ", 3240, 6600, 1095, 255);
    // Below "How to use this page" and Quit, across the free width of the left
    // half so that its caption fits, and looking like Save Test.
    progressChart_ = makeButton(this, "ProgressChart", "Progress Chart", 2160, 6960, 2175, 255);
    command4_ = makeButton(this, "Command4", "Print Text Area", 4440, 0, 1455, 255, 0x00C0FFFF);
    command4_->hide();
    expq_ = textArea(this, "expq", 4440, 240, 5415, 6615, false, true);
    expq_->setPlainText("Press \"How to use this page\" for column explanations.\n");
    text2_ = textArea(this, "Text2", 4440, 240, 5415, 6615, false, true);
    text2_->hide();

    // This runs after every control exists, so that all labels, shapes and lines go beneath the
    // buttons, text areas and picture.
    stackLabelsBeneath(this);
    setKeyboardOrder();

    connect(command2_, &QAbstractButton::clicked, this, &Form3::toggleHelp);
    connect(command3_, &QAbstractButton::clicked, this, &Form3::saveTest);
    connect(command4_, &QAbstractButton::clicked, this, &Form3::printTextArea);
    connect(command5_, &QAbstractButton::clicked, this, &Form3::printScreen);
    connect(getmore_, &QAbstractButton::clicked, this, &Form3::getMore);
    connect(command1_, &QAbstractButton::clicked, this, &Form3::quit);
    connect(progressChart_, &QAbstractButton::clicked, this, &Form3::progressChartRequested);
}

// From the keyboard: the page's buttons first, then the explanation buttons,
// then the text areas. The row boxes are read, not visited: a screen reader
// finds them in the accessibility tree. Save Test and Print Text Area also
// answer to the desktop's usual keys.
void Form3::setKeyboardOrder() {
    QList<QWidget*> order = {command3_, progressChart_, command5_, command4_, command1_, command2_, getmore_};
    for (int n = 1; n <= kMaxPosition; ++n) {
        // The row boxes leave the tab chain, and only their explanation buttons join it.
        for (QWidget* box : {rows_[n].ans, rows_[n].rans, rows_[n].sec}) box->setFocusPolicy(Qt::NoFocus);
        order.append(rows_[n].exp);
    }
    order.append({text1_, expq_, text2_});
    // Links each widget to the next one, in the order built above.
    for (qsizetype i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);

    command3_->setToolTip("Save this test (Ctrl+S)");
    command4_->setToolTip("Print the text area (Ctrl+P)");
    const auto shortcut = [this](QKeySequence::StandardKey key, QAbstractButton* button) {
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, button, [button] {
            // A hidden or disabled button ignores its key, so Ctrl+P does nothing while Print Text
            // Area is hidden.
            if (button->isVisible() && button->isEnabled()) button->click();
        });
    };
    shortcut(QKeySequence::Save, command3_);
    shortcut(QKeySequence::Print, command4_);
}

void Form3::load() {
    const AnswerPageLoad page = loadAnswerPage(state_, platform_);
    // An empty caption leaves getmore hidden, as it was built.
    if (!page.getMoreCaption.empty()) {
        getmore_->setText(qs(page.getMoreCaption));
        getmore_->show();
    }
    command4_->setVisible(page.printButtons);
    command5_->setVisible(page.printButtons);
    // The load step's toggle decides whether the page opens with the help shown.
    applyHelp(page.help.shown, page.help.caption, page.help.colour, page.help.text);
    if (page.narrow) {
        // On a narrow screen each area keeps its place and height, but its width is cut to 5000
        // twips and its font becomes 10 points.
        for (QPlainTextEdit* area : {expq_, text2_}) {
            const QRect design = designRect(area);
            place(area, design.x(), design.y(), 5000, design.height());
            setSansFont(area, 10);
        }
    }
    for (int n = 1; n <= kMaxPosition; ++n) {
        const AnswerRow& row = page.rows[n];
        Row& r = rows_[n];
        for (QWidget* w : {static_cast<QWidget*>(r.number), static_cast<QWidget*>(r.ans),
                           static_cast<QWidget*>(r.rans), static_cast<QWidget*>(r.sec),
                           static_cast<QWidget*>(r.exp)})
            w->setVisible(row.shown);
        // Every row gets its texts; a row that is not filled gets empty ones.
        r.ans->setPlainText(qs(row.answer));
        r.rans->setPlainText(qs(row.right));
        r.sec->setPlainText(qs(row.time));
        // A wrong examined answer is red and a time above twice the allowance is blue; otherwise
        // both are black.
        setForeground(r.ans, row.answerRed ? 0x000000FF : 0x00000000);
        setForeground(r.sec, row.timeBlue ? 0x00FF0000 : 0x00000000);
    }
    if (!page.scoretext.empty()) {
        scoretext_->setText(breakdownText(page.scoretext));
        scoretext_->show();
    }
    text1_->setPlainText(displayText(page.results));
}

void Form3::toggleHelp() {
    const HelpToggle help = toggleColumnHelp(state_, false);
    applyHelp(help.shown, help.caption, help.colour, help.text);
}

void Form3::applyHelp(bool shown, const std::string& caption, unsigned colour, const std::string& text) {
    setBackground(command2_, colour);
    command2_->setText(qs(caption));
    // Hiding leaves the old help text in Text2 and only hides the box.
    if (shown) text2_->setPlainText(displayText(text));
    text2_->setVisible(shown);
}

void Form3::explain(int position) {
    const ExplanationView view = showExplanation(state_, position);
    expq_->setPlainText(displayText(view.text));
    // The reset turns the toggle grey and hides Text2, except at positions 19 and 20.
    if (view.resetHelp) applyHelp(false, "How to use this page", 0x00C0C0C0, {});
    // Keeps the current design width, so the narrow 5000-twip width set by load survives each
    // press.
    place(expq_, 4440, view.expqTop, designRect(expq_).width(), view.expqHeight);
    shape1_->setVisible(view.shape1);
    shape2_->setVisible(view.shape2);
    // Keep leaves the picture as the previous press left it.
    if (view.picture != ExplanationView::Picture::Keep)
        test1q9pic_->setVisible(view.picture == ExplanationView::Picture::Show);
}

void Form3::saveTest() {
    // A failed save leaves the button unchanged; a successful one turns it light yellow and
    // captions it "Test Saved".
    if (!cat::saveTest(state_, platform_)) return;
    setBackground(command3_, kLightYellow);
    command3_->setText("Test Saved");
}

void Form3::printTextArea() {
    TestState& s = state_;
    // Prints what is on show: the help in Text2 when it is visible, otherwise the explanation. The
    // text goes through the state to whatever handles printTextRequested.
    s.printtext = (text2_->isVisible() ? text2_ : expq_)->toPlainText().toStdString();
    emit printTextRequested();
}

void Form3::printScreen() {
    // Prints the window's design area in pixels at the current zoom, and gives printWithFallback a
    // PDF file name.
    printWithFallback(platform_, "answer-page.pdf", [this](const std::string& pdfPath) {
        return platform_.printWidget(
            *this, toPixels(QRect(0, 0, kDesignWidth, kDesignHeight), zoomOf(this)), pdfPath);
    });
}

void Form3::getMore() {
    const std::string address = getMoreAddress(state_);
    if (!address.empty()) platform_.launch(address);
}

void Form3::quit() {
    TestState& s = state_;
    Platform& p = platform_;
    // Any answer other than yes cancels the quit.
    if (p.messageBox("Are you sure you want to quit?", "Quit?", Icon::Question, Buttons::YesNo) != kYes)
        return;
    // The web offer appears only for test 1 of kinds 0 and 2 with offerlink 1, and quitConfirmed
    // follows whatever the answer.
    if (s.offerlink == 1 && s.testnumber == 1 && (s.testkind == 0 || s.testkind == 2)) {
        const bool baxt = s.testkind == 0;
        const std::string question = std::string(" Would you like to get more ") + (baxt ? "BAXT" : "KOR") +
                                     " resources and find out how to interpret your score? ";
        if (p.messageBox(question, "Quit?", Icon::Question, Buttons::YesNo) == kYes)
            p.launch(std::string(maker::kSite) + (baxt ? "/baxttest.html" : "/kortest.html"));
    }
    emit quitConfirmed();
}

void Form3::closeEvent(QCloseEvent* event) {
    // Closing from the window frame asks nothing, unlike Quit, and always lets the window close.
    event->accept();
    emit closedFromFrame();
}

}  // namespace cat
