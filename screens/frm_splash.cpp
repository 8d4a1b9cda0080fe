#include "screens/frm_splash.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <algorithm>

#include "platform/qt_widgets.h"
#include "screens/screen_texts.h"
#include "screens/startup.h"

namespace cat {

using namespace ui;

namespace {
QString content(const char* name) { return qs(screenText(name).expand(CRLF, CRLF)); }

QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
              int height, const QFont& f) {
    auto* l = make<QLabel>(parent, name, left, top, width, height, text);
    l->setFont(f);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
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
    banner->setPixmap(QPixmap(":/banner.png"));
    auto* title = label(this, "Label1", qs(splashTitle(s)), 120, 1320, 8775, 615, sansFont(17.25));
    title->setAlignment(Qt::AlignCenter);
    setForeground(title, 0x00800000);
    label(this, "Label2", "Press any key to continue", 3120, 2520, 2535, 255, sansFont(8.25));
    // One-line labels grow to their text where our font runs wider than the design's.
    for (QLabel* line : {label(this, "lblPlatform", "Windows 95/98/2000/NT", 120, 3600, 1785, 210, sansFont(8.25)),
                         label(this, "Label5", "Free BAXT/KOR* test with Stride Coach built-in", 120, 3840, 3375, 255,
                               sansFont(8.25)),
                         label(this, "Label3", content("splash-trademark"), 120, 4080, 6015, 255, sansFont(8.25))})
        line->resize(std::max(line->width(), line->sizeHint().width()), line->height());
    label(this, "legalNotice", content("splash-legal"), 120, 4320, 8415, 495, sansFont(8.25))->setWordWrap(true);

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
            b->setFont(sansFont(9.75, true));
            connect(b, &QAbstractButton::clicked, this, [this] { finish(); });
        } else if (std::string_view(l.name) == "korbut4") {
            connect(b, &QAbstractButton::clicked, this, [this] {
                state_.msgresult = platform_.messageBox(
                    "Press the green buttons to view each question's explanation", "Explanations",
                    Icon::Information, Buttons::Ok);
            });
        }
    }

    const int height = s.testnumber > 1 ? 2970 : 5070;
    resize(px(8940), px(height));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    timer_.setSingleShot(true);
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

void FrmSplash::finish() {
    if (finished_) return;
    finished_ = true;
    timer_.stop();
    qApp->removeEventFilter(this);
    emit ended();
    close();
}

}  // namespace cat
