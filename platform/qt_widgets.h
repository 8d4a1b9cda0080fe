#pragma once
// Small helpers every screen uses: twips to pixels at the window's zoom, BGR
// colours and the fonts.

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

namespace cat::ui {

// The one place where design units become pixels: 15 twips a logical pixel at
// a zoom of 1 (100 %), times the zoom. Each edge is rounded down, so boxes that
// touch in the design touch at every zoom.
int toPixels(int twips, double zoom);
QRect toPixels(const QRect& twips, double zoom);
// A font's design size in points at a zoom: the largest whole pixel size not
// above the design's times the zoom.
double zoomedPoints(double points, double zoom);

// Every control is placed, sized and given its font in design units; the
// window it lies on holds the zoom (1 until a zoom is applied to it).
double zoomOf(const QWidget* w);
// Places a control at a box in twips, at its window's zoom.
void place(QWidget* w, int left, int top, int width, int height);
QRect designRect(const QWidget* w);
// A window's design size in twips; the zoom applies it unless the window is maximised.
void setDesignSize(QWidget* window, int width, int height);
// The design size in pixels at 100 %.
QSize designSize(const QWidget* window);
// The control's font: Liberation Sans at a design size in points, at its window's zoom.
void setSansFont(QWidget* w, double points, bool bold = false);
// The control is at least as wide as its text, at every zoom.
void growToText(QWidget* w);
// A picture drawn at its design size times the zoom, smoothly scaled. Its
// design size is its size in device-independent pixels: a picture drawn
// larger than that (device pixel ratio above 1) stays sharp when zoomed.
void setPicture(QLabel* label, const QPixmap& picture);
// Artwork rendered at `scale` times its size on screen: scaled down at every
// zoom up to that factor, it stays sharp.
QPixmap artwork(const QString& resource, qreal scale);
// Called after a zoom is applied to the window: for what a window places by rules
// of its own.
void onZoom(QWidget* window, std::function<void(double zoom)> relayout);
// Lays the whole window out again at a zoom: every control placed through the
// helpers above, its font, pictures and lines, the window's own size and font.
void applyZoom(QWidget* window, double zoom);

// The style's own sizes (option circles, check boxes, scroll bars) at the zoom
// of the window they are drawn in. Set once for the program.
void useZoomedStyle();

QColor bgr(std::uint32_t value);
// "MS Sans Serif" and "Arial" both map to Liberation Sans. For what is not a
// control (charts, printing); controls take theirs through setSansFont.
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
    place(w, left, top, width, height);
    if constexpr (std::is_base_of_v<QLabel, W>) w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return w;
}

// A horizontal line, as thick as one design pixel at the zoom.
QFrame* makeLine(QWidget* parent, const char* name, int left, int top, int width);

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
