#pragma once
// The clock reading of the section: seconds since midnight, single precision.
// The local time of day is read once, when the program starts; from then on
// the reading is advanced by a monotonic clock and wrapped at midnight. Clocks
// going back or forward for daylight saving, or set by the user or by time
// synchronisation, then change nothing in a running section.

#include <cmath>

namespace cat {

class DayClock {
public:
    static constexpr double kDay = 86400;

    // `secondsSinceMidnight` of the local clock and `monotonic` (any origin,
    // in seconds) read at the same moment.
    DayClock(double secondsSinceMidnight, double monotonic)
        : startOfDay_(secondsSinceMidnight), startMonotonic_(monotonic) {}

    // The reading for a later value of the same monotonic clock.
    float reading(double monotonic) const {
        return static_cast<float>(std::fmod(dayTime(monotonic), kDay));
    }
    // Seconds since the midnight before the start, not wrapped.
    double dayTime(double monotonic) const { return startOfDay_ + (monotonic - startMonotonic_); }

private:
    double startOfDay_;
    double startMonotonic_;
};

}  // namespace cat
