/*
 * Chooses the screens' zoom and stores the choice: fitStep finds the largest step at which a
 * design fits, shownPercent caps a fixed choice at that step, and zoomIn and zoomOut move between
 * the kSteps. toText and parseChoice turn a Choice into the settings text and back.
 */
#include "platform/zoom_steps.h"

#include <algorithm>
#include <charconv>

namespace cat::zoom {

int fitStep(int designWidth, int designHeight, int availableWidth, int availableHeight) {
    int best = kDesign;
    for (int step : kSteps) {
        // In whole numbers: design x step / 100 must not exceed the available pixels.
        const bool fits = static_cast<long long>(designWidth) * step <= availableWidth * 100LL &&
                          static_cast<long long>(designHeight) * step <= availableHeight * 100LL;
        // Every step is tried, and the largest one above 100 that fits is kept. For example, a 722
        // x 500 design on a 1920 x 1040 area fits at 200, but at 250 the height gives 125000,
        // which is above 104000, so the result is 200.
        if (step > best && fits)
            best = step;
    }
    return best;
}

int shownPercent(Choice choice, int fit) {
    return choice.fits() ? fit : std::min(choice.percent, fit);
}

Choice zoomIn(int shown, int fit) {
    // Reaching fit returns Choice{}, which means fit again. With fit 150, a shown 100 gives 125,
    // and a shown 125 gives fit.
    for (int step : kSteps)
        if (step > shown)
            return step < fit ? Choice{step} : Choice{};
    return Choice{};
}

Choice zoomOut(int shown) {
    int smaller = kSteps[0];
    for (int step : kSteps)
        if (step < shown)
            smaller = step;
    return Choice{smaller};
}

std::string toText(Choice choice) {
    return choice.fits() ? "fit" : std::to_string(choice.percent);
}

Choice parseChoice(std::string_view text) {
    int percent = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), percent);
    // Empty text, trailing characters or a number that is not in kSteps all read as fit.
    if (error != std::errc() || end != text.data() + text.size())
        return Choice{};
    return std::ranges::find(kSteps, percent) != std::end(kSteps) ? Choice{percent} : Choice{};
}

} // namespace cat::zoom
