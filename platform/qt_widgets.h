#pragma once
// Small helpers every screen uses: twips to pixels, BGR colours and the fonts.

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <cstdint>
#include <string>
#include <type_traits>

namespace cat::ui {

constexpr int px(int twips) { return twips / 15; }
QRect twipsRect(int left, int top, int width, int height);
QColor bgr(std::uint32_t value);
// "MS Sans Serif" and "Arial" both map to Liberation Sans.
QFont sansFont(double points, bool bold = false);
QString qs(const std::string& text);
// A composed text as a text box shows it: CR LF and CR as line ends.
QString displayText(const std::string& text);

// Creates a child widget at a place in twips with an objectName. A label
// draws its text from the top left of its box, whatever the box's height; a
// caller may change the horizontal alignment and keeps the top.
template <class W, class... Args>
W* make(QWidget* parent, const char* name, int left, int top, int width, int height, Args&&... args) {
    auto* w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(name);
    w->setGeometry(twipsRect(left, top, width, height));
    if constexpr (std::is_base_of_v<QLabel, W>) w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return w;
}

// A command button in the graphical style: a flat face of exactly its back colour
// (the palette's Button colour) inside the system's 3-D edge, the caption centred,
// wrapped onto several lines when it is told to.
class GraphicalButton : public QPushButton {
public:
    explicit GraphicalButton(const QString& caption, QWidget* parent = nullptr);
    void setWrapping(bool wrap) { wrap_ = wrap; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool wrap_ = false;
};

// A shape: a solid rectangle, or an ellipse filling its box.
class ShapeControl : public QWidget {
public:
    enum class Kind { Rectangle, Ellipse };
    ShapeControl(Kind kind, QWidget* parent);
    void setFill(std::uint32_t colourBgr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
    QColor fill_;
};

void setBackground(QWidget* w, std::uint32_t colourBgr);
void setForeground(QWidget* w, std::uint32_t colourBgr);
// Back to the system's button face (a standard, not a coloured, button): the
// application's colour, not the one of a coloured form the button stands on.
void useSystemButtonFace(QWidget* w);
// Graphical-style command button in its own back colour.
GraphicalButton* makeButton(QWidget* parent, const char* name, const char* caption, int left, int top,
                            int width, int height, std::uint32_t colourBgr = 0x00C0C0C0);

// Standard-style command button: the system's own look.
QAbstractButton* makeStandardButton(QWidget* parent, const char* name, const char* caption, int left,
                                    int top, int width, int height);

// Labels, shapes and lines lie beneath every button, text box and picture of
// their form; among themselves they keep their order.
void stackLabelsBeneath(QWidget* form);

// Shows a screen maximised, also where no window manager does it for us.
void showMaximized(QWidget* w);

}  // namespace cat::ui
