#pragma once
// The zoom of the screens. A screen's design is one logical pixel per 15 twips
// at 100 %; the zoom multiplies every place, size and font of it. These are the
// rules for choosing the zoom; the widgets apply it (platform/qt_widgets).

#include <string>
#include <string_view>

namespace cat::zoom {

// The percentages the zoom keys step through.
inline constexpr int kSteps[] = {50, 75, 100, 125, 150, 175, 200, 250, 300, 400};
inline constexpr int kDesign = 100;

// The largest step, 100 or more, at which a design of the given size in pixels
// at 100 % fits the available area; 100 when not even that fits.
int fitStep(int designWidth, int designHeight, int availableWidth, int availableHeight);

// The candidate's choice: fit each screen (the default) or one fixed step.
struct Choice {
    int percent = 0; // 0: fit
    bool fits() const { return percent == 0; }
    bool operator==(const Choice&) const = default;
};

// The zoom a screen whose fit step is `fit` shows under a choice: a fixed step
// never larger than what fits.
int shownPercent(Choice choice, int fit);
// One step larger than `shown`, up to what fits; reaching it chooses fit again,
// so the screens keep fitting on another monitor.
Choice zoomIn(int shown, int fit);
// One step smaller than `shown`, down to the smallest step.
Choice zoomOut(int shown);

// The settings file's text: "fit" or the percentage. Any other text reads as fit.
std::string toText(Choice choice);
Choice parseChoice(std::string_view text);

} // namespace cat::zoom
