/*
 * Keeps each control's design geometry in twips and its font in points as properties on the
 * widget, and turns them into pixels at the zoom stored on its window. The make, place,
 * setSansFont, setPicture and makeLine helpers store a design value and apply it at once at the
 * window's current zoom, so a control made after a zoom comes out right. applyZoom later reapplies
 * every stored value at a new zoom and then runs the window's ZoomHooks. Colours arrive packed as
 * blue-green-red integers, and two widgets paint themselves: a bevelled button and a flat
 * rectangle or ellipse.
 */
#include "platform/qt_widgets.h"

#include <algorithm>
#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <qdrawutil.h>

#include <cmath>

namespace cat::ui {

namespace {
// Design values kept on each control, and the zoom on its window.
constexpr const char* kTwips = "catTwips";
constexpr const char* kPoints = "catPoints";
constexpr const char* kGrowToText = "catGrowToText";
constexpr const char* kPicture = "catPicture";
constexpr const char* kLine = "catLine";
constexpr const char* kDesignSize = "catDesignSize";
constexpr const char* kZoom = "catZoom";
// At zoom 1 one pixel is 15 twips, so 1500 twips are 100 pixels.
constexpr int kTwipsPerPixel = 15;

// What a window runs after its controls took a new zoom.
class ZoomHook : public QObject {
  public:
    // Parented to the window, so it is destroyed with it; applyZoom finds it among the window's
    // direct children.
    ZoomHook(QObject* parent, std::function<void(double)> relayout)
        : QObject(parent), relayout_(std::move(relayout)) {}
    void run(double zoom) const { relayout_(zoom); }

  private:
    std::function<void(double)> relayout_;
};

// Only widgets with stored design points are touched; the rest inherit their parent's zoomed font.
void applyFont(QWidget* w, double zoom) {
    const QVariant points = w->property(kPoints);
    if (!points.isValid())
        return;
    QFont f = w->font();
    f.setPointSizeF(zoomedPoints(points.toDouble(), zoom));
    w->setFont(f);
}

void applyPicture(QLabel* label, double zoom) {
    const QPixmap original = label->property(kPicture).value<QPixmap>();
    const qreal ratio = label->devicePixelRatioF();
    // Scaled from the original at the exact zoom, in device pixels, never from
    // a rounded box size.
    const QSize device = (original.deviceIndependentSize() * zoom * ratio).toSize();
    // When no scaling is needed the original is shown as it is, with no smoothing pass.
    if (device == original.size() && original.devicePixelRatio() == ratio) {
        label->setPixmap(original);
        return;
    }
    QPixmap scaled = original.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    label->setPixmap(scaled);
}

void applyLine(QFrame* line, double zoom) {
    // At least one pixel thick: zoom 1.5 gives qRound 2, and the height never drops below that
    // thickness.
    const int thickness = std::max(1, qRound(zoom));
    line->setLineWidth(thickness);
    line->setFixedHeight(std::max(thickness, toPixels(designRect(line), zoom).height()));
}

// Only ever widens, to the text's size hint; a wide control keeps its width.
void growToTextNow(QWidget* w) {
    const int width = std::max(w->width(), w->sizeHint().width());
    if (width != w->width())
        w->resize(width, w->height());
}
} // namespace

// Text is drawn at whole pixel sizes: rounding one up would make a text wider
// than its box grew, so the size is rounded down instead.
double zoomedPoints(double points, double zoom) {
    // At zoom 1 the design points are returned untouched.
    if (zoom == 1)
        return points;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96;
    // Example: 8.25 pt at zoom 1.5 and 96 dpi is 16.5 pixels, floored to 16, giving 12 pt. The
    // 1e-6 keeps an exact whole value from losing a pixel to rounding error.
    const double pixels = std::floor(points * zoom * dpi / 72 + 1e-6);
    return std::max(1.0, pixels) * 72 / dpi;
}

namespace {
// Scales the radio and check indicators, their label spacing and the scroll bar width by the zoom
// of the widget's window; other metrics, and calls with no widget, keep the style's value.
class ZoomedStyle : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int size = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_RadioButtonLabelSpacing:
        case PM_CheckBoxLabelSpacing:
        case PM_ScrollBarExtent:
            return widget ? qRound(size * zoomOf(widget)) : size;
        default:
            return size;
        }
    }
};
} // namespace

// Installs the style only once; a repeated call leaves the current ZoomedStyle in place.
void useZoomedStyle() {
    if (!dynamic_cast<ZoomedStyle*>(QApplication::style()))
        QApplication::setStyle(new ZoomedStyle);
}

int toPixels(int twips, double zoom) {
    // Floors, with a tiny margin against rounding error: 1500 twips at zoom 1.25 give 125 pixels.
    return static_cast<int>(std::floor(twips * zoom / kTwipsPerPixel + 1e-9));
}

// Each edge is converted on its own and the size is their difference, so neighbours sharing an
// edge in twips share it in pixels. Example at zoom 1: left 100 and width 100 give left 6, right
// 13, width 7, and a neighbour at 200 starts at 13.
QRect toPixels(const QRect& twips, double zoom) {
    const int left = toPixels(twips.x(), zoom), top = toPixels(twips.y(), zoom);
    return QRect(left, top, toPixels(twips.x() + twips.width(), zoom) - left,
                 toPixels(twips.y() + twips.height(), zoom) - top);
}

// The zoom lives on the top-level window; before any applyZoom it is 1.
double zoomOf(const QWidget* w) {
    const QVariant zoom = w->window()->property(kZoom);
    return zoom.isValid() ? zoom.toDouble() : 1.0;
}

void place(QWidget* w, int left, int top, int width, int height) {
    const QRect twips(left, top, width, height);
    if (w->property(kTwips).toRect() != twips)
        w->setProperty(kTwips, twips);
    // Placed at the window's current zoom, so a control placed after a zoom matches the others.
    w->setGeometry(toPixels(twips, zoomOf(w)));
    if (w->property(kGrowToText).toBool())
        growToTextNow(w);
}

QRect designRect(const QWidget* w) {
    return w->property(kTwips).toRect();
}

void setDesignSize(QWidget* window, int width, int height) {
    // Kept for applyZoom, which resizes the window from it at each zoom.
    window->setProperty(kDesignSize, QSize(width, height));
    window->resize(toPixels(QRect(0, 0, width, height), zoomOf(window)).size());
}

QSize designSize(const QWidget* window) {
    // Converted at zoom 1: the window's pixel size at 100 %.
    return toPixels(QRect(QPoint(), window->property(kDesignSize).toSize()), 1).size();
}

void setSansFont(QWidget* w, double points, bool bold) {
    QFont f("Liberation Sans");
    f.setBold(bold);
    w->setFont(f);
    w->setProperty(kPoints, points);
    applyFont(w, zoomOf(w));
}

void growToText(QWidget* w) {
    w->setProperty(kGrowToText, true);
    growToTextNow(w);
}

// `scale` is the device pixel ratio, so a 2× artwork shows at half its pixel count.
QPixmap artwork(const QString& resource, qreal scale) {
    // Read as an image, so that no cache keeps its pixels once its window has gone.
    QPixmap picture = QPixmap::fromImage(QImage(resource));
    picture.setDevicePixelRatio(scale);
    return picture;
}

void setPicture(QLabel* label, const QPixmap& picture) {
    label->setProperty(kPicture, picture);
    applyPicture(label, zoomOf(label));
}

// The hook lives as long as the window; several hooks run in the order of the window's children.
void onZoom(QWidget* window, std::function<void(double)> relayout) {
    new ZoomHook(window, std::move(relayout));
}

void applyZoom(QWidget* window, double zoom) {
    // Fonts set directly, before any zoom, are the design's: they scale too.
    const bool first = !window->property(kZoom).isValid();
    window->setProperty(kZoom, zoom);
    // findChildren searches recursively, so controls inside nested containers are zoomed too.
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    QList<QWidget*> everything = controls;
    everything.append(window);
    for (QWidget* w : everything)
        if (first && w->testAttribute(Qt::WA_SetFont) && !w->property(kPoints).isValid())
            w->setProperty(kPoints, w->font().pointSizeF());
    // The window's own font is inherited by every control that sets none.
    if (!window->property(kPoints).isValid())
        window->setProperty(kPoints, QApplication::font().pointSizeF());
    applyFont(window, zoom);
    for (QWidget* w : controls) {
        applyFont(w, zoom);
        const QVariant twips = w->property(kTwips);
        if (twips.isValid())
            w->setGeometry(toPixels(twips.toRect(), zoom));
        if (w->property(kLine).toBool())
            applyLine(static_cast<QFrame*>(w), zoom);
        if (w->property(kPicture).isValid())
            applyPicture(static_cast<QLabel*>(w), zoom);
    }
    // Runs after every font and geometry is set: the size hint depends on the new font, and the
    // geometry set above would undo an earlier growth.
    for (QWidget* w : controls)
        if (w->property(kGrowToText).toBool())
            growToTextNow(w);
    const QVariant size = window->property(kDesignSize);
    // A maximized or full-screen window keeps the size the system gave it.
    if (size.isValid() && !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        window->resize(toPixels(QRect(QPoint(), size.toSize()), zoom).size());
    // Hooks run last, so a relayout sees the final fonts and geometry.
    for (QObject* child : window->children())
        if (const auto* hook = dynamic_cast<const ZoomHook*>(child))
            hook->run(zoom);
}

// Packed as 0x00BBGGRR: 0x0000FF is red and 0xFF0000 is blue.
QColor bgr(std::uint32_t v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

QFont sansFont(double points, bool bold) {
    QFont f("Liberation Sans");
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QString qs(const std::string& text) { return QString::fromStdString(text); }

QString displayText(const std::string& text) {
    QString shown = qs(text);
    // CRLF is replaced first, so "a\r\nb" gets one line break and not two.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QChar('\r'), QChar('\n'));
    return shown;
}

void setBackground(QWidget* w, std::uint32_t colour) {
    QPalette p = w->palette();
    // Window, Button and Base all take the colour, so frames, buttons and text fields show it;
    // auto-fill makes the background painted.
    p.setColor(QPalette::Window, bgr(colour));
    p.setColor(QPalette::Button, bgr(colour));
    p.setColor(QPalette::Base, bgr(colour));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void useSystemButtonFace(QWidget* w) {
    const QColor face = QGuiApplication::palette().color(QPalette::Button);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, face);
    p.setColor(QPalette::Button, face);
    w->setPalette(p);
}

void setForeground(QWidget* w, std::uint32_t colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, bgr(colour));
    p.setColor(QPalette::Text, bgr(colour));
    p.setColor(QPalette::ButtonText, bgr(colour));
    w->setPalette(p);
}

GraphicalButton::GraphicalButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

// Paints its own face: the palette's button colour, a bevel sunken while down or checked, and the
// caption inset 3 pixels and shifted by one pixel when sunken; it wraps only when wrap_ is set.
void GraphicalButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect face = rect();
    const bool sunken = isDown() || isChecked();
    painter.fillRect(face, palette().color(QPalette::Button));
    qDrawWinButton(&painter, face, palette(), sunken, nullptr);
    QRect caption = face.adjusted(3, 3, -3, -3);
    if (sunken) caption.translate(1, 1);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(caption, Qt::AlignCenter | Qt::TextShowMnemonic | (wrap_ ? Qt::TextWordWrap : 0), text());
    // A dotted ring while the focus came by keyboard, inside the edges even of
    // the small explanation buttons, dark on every face colour.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        // A quarter of the shorter side, kept between 2 and 4: a button 12 pixels high gets 3. The
        // extra -1 keeps the one-pixel pen inside the right and bottom edges.
        const int inset = std::clamp(std::min(face.width(), face.height()) / 4, 2, 4);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(face.adjusted(inset, inset, -inset - 1, -inset - 1));
    }
}

ShapeControl::ShapeControl(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    // Clicks pass through to the controls beneath the shape.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeControl::setFill(std::uint32_t colour) {
    fill_ = bgr(colour);
    update();
}

void ShapeControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A rectangle fills its whole box; any other kind is an antialiased ellipse filling the box.
    if (kind_ == Kind::Rectangle) {
        painter.fillRect(rect(), fill_);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill_);
    painter.drawEllipse(QRectF(rect()));
}

GraphicalButton* makeButton(QWidget* parent, const char* name, const char* caption, int left, int top,
                            int width, int height, std::uint32_t colour) {
    auto* b = make<GraphicalButton>(parent, name, left, top, width, height, QString::fromUtf8(caption));
    setSansFont(b, 8.25);
    setBackground(b, colour);
    return b;
}

QAbstractButton* makeStandardButton(QWidget* parent, const char* name, const char* caption, int left,
                                    int top, int width, int height) {
    auto* b = make<QPushButton>(parent, name, left, top, width, height, QString::fromUtf8(caption));
    setSansFont(b, 8.25);
    return b;
}

QFrame* makeLine(QWidget* parent, const char* name, int left, int top, int width) {
    // A design height of 15 twips is one pixel at zoom 1; applyLine raises it to the line's
    // thickness.
    auto* line = make<QFrame>(parent, name, left, top, width, 15);
    line->setFrameShape(QFrame::HLine);
    line->setProperty(kLine, true);
    applyLine(line, zoomOf(line));
    return line;
}

void stackLabelsBeneath(QWidget* form) {
    QList<QWidget*> lower;
    for (QObject* child : form->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w) continue;
        const auto* label = qobject_cast<QLabel*>(w);
        const bool picture = label && !label->pixmap().isNull();
        // Compares exact classes, so QFrame subclasses such as QLabel or containers are not taken
        // as lines.
        const bool line = w->metaObject() == &QFrame::staticMetaObject;
        if ((label && !picture) || line || dynamic_cast<ShapeControl*>(w)) lower.append(w);
    }
    // Lowering from last to first leaves the lowered controls in their original order beneath all
    // the others, the first bottommost; only direct children of the form are moved.
    for (auto it = lower.rbegin(); it != lower.rend(); ++it) (*it)->lower();
}

void showMaximized(QWidget* w) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) w->setGeometry(screen->availableGeometry());
    w->showMaximized();
    // Makes it the active window, which the message boxes then take as their parent and their
    // zoom.
    w->activateWindow();
}

}  // namespace cat::ui
