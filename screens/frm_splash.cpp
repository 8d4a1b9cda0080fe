#include "screens/frm_splash.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <qdrawutil.h>
#include <algorithm>

#include "engine/maker.h"
#include "platform/qt_widgets.h"
#include "screens/screen_texts.h"
#include "screens/startup.h"

namespace cat {

using namespace ui;

namespace {
QString content(const char* name) { return qs(screenText(name).expand(CRLF, CRLF)); }

QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
              int height, double points) {
    auto* l = make<QLabel>(parent, name, left, top, width, height, text);
    setSansFont(l, points);
    return l;
}
}  // namespace

FrmSplash::FrmSplash(TestState& state, Platform& platform)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), state_(state), platform_(platform) {
    setObjectName("frmSplash");
    setAttribute(Qt::WA_DeleteOnClose);
    setBackground(this, 0x00FFFFFF);
    const TestState& s = state_;

    auto* banner = make<QLabel>(this, "Picture2", 2160, 240, 4815, 855);
    setPicture(banner, artwork(":/banner.png", 4)); // 317 x 61 pixels at 100 %
    banner->setAccessibleName(QString::fromUtf8(maker::kName));
    auto* title = label(this, "Label1", qs(splashTitle(s)), 120, 1320, 8775, 615, 17.25);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setForeground(title, 0x00800000);
    label(this, "Label2", "Press any key to continue", 3120, 2520, 2535, 255, 8.25);
    // One-line labels grow to their text where our font runs wider than the design's.
    for (QLabel* line :
         {label(this, "lblPlatform", "Windows 95/98/2000/NT", 120, 3600, 1785, 210, 8.25),
          label(this, "Label5", "Free BAXT/KOR* test with Stride Coach built-in", 120, 3840, 3375,
                255, 8.25),
          label(this, "Label3", content("splash-trademark"), 120, 4080, 6015, 255, 8.25)})
        growToText(line);
    label(this, "legalNotice", content("splash-legal"), 120, 4320, 8415, 495, 8.25)
        ->setWordWrap(true);

    struct Launcher {
        const char *name, *caption;
        int left, top, width;
    };
    const Launcher launchers[] = {
        {"korbut1", "KOR Math 1 (FREE)", 1080, 1800, 2295}, {"korbut2", "KOR Math 2", 1080, 2400, 2295},
        {"korbut3", "KOR Math 3", 1080, 3000, 2295},        {"korbut4", "KOR Verbal 1", 3720, 1800, 2055},
        {"korbut5", "KOR Verbal 2", 3720, 2400, 2055},      {"korbut6", "KOR Verbal 3", 3720, 3000, 2055},
        {"korbut7", "KOR Analytical 1", 6000, 1800, 2055},  {"korbut8", "KOR Analytical 2", 6000, 2400, 2055},
        {"korbut9", "KOR Analytical 3", 6000, 3000, 2055},
    };
    const bool launcher = s.testkind == 2 && s.testnumber == 0;
    for (const auto& l : launchers) {
        auto* b = makeButton(this, l.name, l.caption, l.left, l.top, l.width, 495, 0x00C0E0FF);
        b->setVisible(launcher);
        b->setFocusPolicy(Qt::NoFocus);
        if (std::string_view(l.name) == "korbut1") {
            setSansFont(b, 9.75, true);
            connect(b, &QAbstractButton::clicked, this, [this] { finish(); });
        } else if (std::string_view(l.name) == "korbut4") {
            connect(b, &QAbstractButton::clicked, this, &FrmSplash::explainLaunchers);
        }
    }

    stackLabelsBeneath(this);

    const int height = s.testnumber > 1 ? 2970 : 5070;
    setDesignSize(this, 8940, height);
    // Centred on the screen, also after a zoom has sized it anew.
    auto centre = [this] {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->geometry().center() - rect().center());
    };
    centre();
    onZoom(this, [centre](double) { centre(); });

    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);  // a coarse timer is off by up to 5 %, 275 ms
    timer_.setInterval(5500);
    connect(&timer_, &QTimer::timeout, this, &FrmSplash::timerTick);
    qApp->installEventFilter(this);
    show();
    activateWindow();  // the keys go to the splash, also without a window manager
    timer_.start();
}

// The splash receives every key before its controls do.
bool FrmSplash::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FrmSplash::keyPressEvent(QKeyEvent* event) {
    if (!event->text().isEmpty()) finish();  // Enter and Escape produce characters too
}

// The timer may end the splash while this box is open: the splash is then hidden
// at once and unloaded only when the box has returned, so nothing is deleted
// under the open box.
void FrmSplash::explainLaunchers() {
    boxOpen_ = true;
    state_.msgresult = platform_.messageBox("Press the green buttons to view each question's explanation",
                                            "Explanations", Icon::Information, Buttons::Ok);
    boxOpen_ = false;
    if (finished_) close();
}

void FrmSplash::finish() {
    if (finished_) return;
    finished_ = true;
    timer_.stop();
    qApp->removeEventFilter(this);
    if (boxOpen_) hide();
    emit ended();
    if (!boxOpen_) close();
}

// Closed from the window manager rather than ended: the program ends.
void FrmSplash::closeEvent(QCloseEvent* event) {
    event->accept();
    if (!finished_) {
        finished_ = true;
        timer_.stop();
        qApp->removeEventFilter(this);
        emit closedFromFrame();
    }
}

// A sizable tool-window border and no title bar: the edge is drawn here, and
// pressing on it resizes the window.
void FrmSplash::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette system = QApplication::palette();
    qDrawWinPanel(&painter, rect(), system, false, nullptr);
    qDrawPlainRect(&painter, rect().adjusted(2, 2, -2, -2), system.color(QPalette::Button), kBorder - 2);
}

void FrmSplash::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    Qt::Edges edges;
    if (at.x() < kBorder) edges |= Qt::LeftEdge;
    if (at.x() >= width() - kBorder) edges |= Qt::RightEdge;
    if (at.y() < kBorder) edges |= Qt::TopEdge;
    if (at.y() >= height() - kBorder) edges |= Qt::BottomEdge;
    if (edges && windowHandle()) windowHandle()->startSystemResize(edges);
}

}  // namespace cat
