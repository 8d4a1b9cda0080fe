#include "platform/qt_widgets.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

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
    w->setAutoFillBackground(false);
    w->setPalette(QPalette());
}

void setForeground(QWidget* w, std::uint32_t colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, bgr(colour));
    p.setColor(QPalette::Text, bgr(colour));
    p.setColor(QPalette::ButtonText, bgr(colour));
    w->setPalette(p);
}

QAbstractButton* makeButton(QWidget* parent, const char* name, const char* caption, int left, int top,
                            int width, int height, std::uint32_t colour) {
    auto* b = make<QPushButton>(parent, name, left, top, width, height, QString::fromUtf8(caption));
    b->setFont(sansFont(8.25));
    setBackground(b, colour);
    return b;
}

void showMaximized(QWidget* w) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) w->setGeometry(screen->availableGeometry());
    w->showMaximized();
    w->activateWindow();
}

}  // namespace cat::ui
