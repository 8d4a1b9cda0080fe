#pragma once
// What a screen reader hears: every control gets a name that says what it holds and,
// where it has a tooltip, that tooltip as its description. Nothing on the screen changes.

class QWidget;

namespace cat::ui {

// Names the controls of a freshly built screen, found by their objectName. Controls
// with a caption keep the caption as their name. The time-left and pace labels are
// named for their meaning and offer their current text to the reader as well.
// Safe to call more than once.
void nameControls(QWidget* screen);

}  // namespace cat::ui
