/*
 * Writes into qweight, from index 2, the per-position weights that abilityAfter adds or subtracts.
 * A testkind above 1 gets one sequence, any other gets another, and the free test then overwrites
 * the first eight.
 */
#include "engine/position_weights.h"

#include <algorithm>
#include <initializer_list>

namespace cat {
namespace {

void put(TestState& s, int first, std::initializer_list<double> values) {
    // The longer list fills indices 2 to 42, which is the last of qweight's 43 slots.
    std::copy(values.begin(), values.end(), s.qweight.begin() + first);
}

}  // namespace

void fillPositionWeights(TestState& s) {
    if (s.testkind > 1) {
        put(s, 2, {1.8, 1.5, 1.5, 1.3, 1.3, 1.3, 1.3, 1.3, 1.1, 1.1, 1.1, 1.1, 1.1, 1.1,
                   1.0, 1.0, 1.1, 1.0, 1.0, 1.0, 1.0, 0.9, 0.9, 0.6, 0.8, 0.8, 0.8, 0.7,
                   0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1});
    } else {
        put(s, 2, {1.8, 1.8, 1.5, 1.3, 1.3, 1.0, 1.0, 1.0, 0.7, 0.7, 0.7, 0.7, 0.5, 0.7,
                   0.7, 0.7, 0.6, 0.6, 0.6, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5,
                   0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.2, 0.2, 0.2, 0.2});
    }
    if (s.freetest == 1) put(s, 2, {3.1, 3.0, 1.0, 1.0, 1.0, 1.0, 0.8, 0.8});
}

}  // namespace cat
