#include "platform/qt_widgets.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

namespace cat::ui {

QRect twipsRect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}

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
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QChar('\r'), QChar('\n'));
    return shown;
}

void setBackground(QWidget* w, std::uint32_t colour) {
    QPalette p = w->palette();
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
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = face.adjusted(4, 4, -4, -4);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

ShapeControl::ShapeControl(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeControl::setFill(std::uint32_t colour) {
    fill_ = bgr(colour);
    update();
}

void ShapeControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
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
    b->setFont(sansFont(8.25));
    setBackground(b, colour);
    return b;
}

QAbstractButton* makeStandardButton(QWidget* parent, const char* name, const char* caption, int left,
                                    int top, int width, int height) {
    auto* b = make<QPushButton>(parent, name, left, top, width, height, QString::fromUtf8(caption));
    b->setFont(sansFont(8.25));
    return b;
}

void stackLabelsBeneath(QWidget* form) {
    QList<QWidget*> lower;
    for (QObject* child : form->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w) continue;
        const auto* label = qobject_cast<QLabel*>(w);
        const bool picture = label && !label->pixmap().isNull();
        const bool line = w->metaObject() == &QFrame::staticMetaObject;
        if ((label && !picture) || line || dynamic_cast<ShapeControl*>(w)) lower.append(w);
    }
    for (auto it = lower.rbegin(); it != lower.rend(); ++it) (*it)->lower();
}

void showMaximized(QWidget* w) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) w->setGeometry(screen->availableGeometry());
    w->showMaximized();
    w->activateWindow();
}

}  // namespace cat::ui
