#include <gtest/gtest.h>

#include "engine/section_clock.h"
#include "platform/day_clock.h"
#include "support/section_driver.h"

namespace cat {
namespace {

using testing::SectionDriver;

TEST(SectionClock, TimeLeftCaptions) {
    // Seconds of section time -> caption; the limit is 4499 s.
    const std::pair<double, const char*> cases[] = {
        {0.5, " 74: 00"},         // whole minutes, cut down, never 75
        {4499 - 299.5, " 4: 59"},  // 299 s left
        {4499 - 298.5, " "},       // 298: even seconds blink off
        {4499 - 7.5, " 0: 07"},    // two-digit seconds
        {4499 - 2.5, " "},         // 2 s left, even
    };
    for (const auto& [elapsed, caption] : cases) {
        SectionDriver d(1000);
        EXPECT_EQ(d.tickAt(static_cast<float>(1000 + elapsed)), TickResult::Running);
        EXPECT_EQ(d.model.timeleft, caption) << elapsed;
    }
}

TEST(SectionClock, ExpiresOnceBelowTwoSecondsLeft) {
    SectionDriver d(1000);
    EXPECT_EQ(d.tickAt(1000 + 4497.0f), TickResult::Running);
    EXPECT_EQ(d.tickAt(1000 + 4497.5f), TickResult::Expired);
    EXPECT_EQ(d.s.running, 0);
    EXPECT_EQ(d.p.lastBoxText(), "Time has expired!");
    EXPECT_EQ(d.tickAt(1000 + 4498.0f), TickResult::Stopped);
    EXPECT_EQ(d.p.boxes.size(), 1u);
}

TEST(SectionClock, PauseAndHelpDoNotCount) {
    SectionDriver d(1000);
    d.tickAt(1100);
    const std::string before = d.model.timeleft;
    // The pause box stays open for 60 s.
    d.p.whileBoxOpen = [&] { d.p.now += 60; };
    pauseSection(d.s, d.p, [](bool) {});
    d.p.whileBoxOpen = nullptr;
    EXPECT_EQ(d.p.lastBoxText(),
              "Test is now paused, press OK to continue. (NOTE: this feature is not available test day.)");
    d.tick();
    EXPECT_DOUBLE_EQ(d.s.elapsed, 100);
    EXPECT_EQ(d.model.timeleft, before);
    // Two help visits of 120 and 30 s.
    for (float visit : {120.0f, 30.0f}) {
        openHelp(d.s, d.p);
        d.p.now += visit;
        EXPECT_EQ(d.tick(), TickResult::Stopped);
        closeHelp(d.s, d.p);
        EXPECT_EQ(d.s.newline, CRLF);
    }
    d.tick();
    EXPECT_DOUBLE_EQ(d.s.elapsed, 100);
}

TEST(SectionClock, PauseInsideTheHelpCountsTheTimeBeforeIt) {
    SectionDriver d(1000);
    openHelp(d.s, d.p);  // at 1000
    d.p.now = 1050;
    d.p.whileBoxOpen = [&] { d.p.now = 1080; };
    pauseSection(d.s, d.p, [](bool) {});
    EXPECT_EQ(d.s.running, 1);  // the clock runs again with the help still on screen
    d.tick();
    EXPECT_DOUBLE_EQ(d.s.elapsed, 50);
}

// The fake clock counts on past 86400 as the real one counts days.
TEST(SectionClock, RunsOnAcrossMidnight) {
    SectionDriver d(86300);  // 100 s before midnight
    d.tickAt(86399.9);
    d.tickAt(86400 + 5);
    EXPECT_NEAR(d.s.elapsed, 105, 0.01);
}

// Ticks far apart across midnight (a machine asleep): no tick reads the clock
// near midnight, and the gap may be more than half a day, or more than a day.
TEST(SectionClock, MidnightWithoutATickNearItAfterAnyGap) {
    struct Case {
        double start, later, elapsed;
        const char* timeleft;
    };
    const Case cases[] = {
        {86300, 86400 + 3.5, 103.5, " 73: 00"},
        {82800, 86400 + 18 * 3600, 19 * 3600, " "},  // 23:00 to 18:00: 19 hours
        {3600, 2 * 86400 + 1800, 2 * 86400 - 1800, " "},
    };
    for (const Case& c : cases) {
        SectionDriver d(c.start);
        const TickResult result = d.tickAt(c.later);
        EXPECT_NEAR(d.s.elapsed, c.elapsed, 0.01);
        EXPECT_EQ(result, c.elapsed < 4497 ? TickResult::Running : TickResult::Expired);
        if (result == TickResult::Running) {
            EXPECT_EQ(d.model.timeleft, c.timeleft);
        }
    }
}

TEST(SectionClock, HelpAndPauseAcrossMidnight) {
    SectionDriver help(86300);
    help.tickAt(86390);
    openHelp(help.s, help.p);
    help.p.now = 86400.1;  // closed just after midnight
    closeHelp(help.s, help.p);
    EXPECT_EQ(help.tickAt(86400.15), TickResult::Running);
    EXPECT_NEAR(help.s.elapsed, 90.05, 0.01);

    SectionDriver pause(86300);
    pause.tickAt(86390);
    pause.p.whileBoxOpen = [&] { pause.p.now = 86400.05; };
    pauseSection(pause.s, pause.p, [](bool) {});
    EXPECT_EQ(pause.tickAt(86400.1), TickResult::Running);
    EXPECT_NEAR(pause.s.elapsed, 90.05, 0.01);
}

// The platform's reading: the time of day read once at start-up, then moved on
// by a monotonic clock (seconds from any origin) and wrapped at midnight.
TEST(SectionClock, DayClockAdvancesByTheMonotonicClockAlone) {
    const DayClock clock(7190, 5000);  // 01:59:50, the start of a night of clock changes
    EXPECT_EQ(clock.reading(5000), 7190);
    EXPECT_EQ(clock.reading(5040.5), 7230.5);
    const DayClock late(86390, 120);
    EXPECT_EQ(late.reading(135), 5);  // wraps at midnight
    EXPECT_EQ(late.reading(120 + 86400 + 1), 86391);
}

// Ten minutes of section across 02:00, the moment the local clock goes back or
// forward an hour: the wall clock is not read again, so nothing moves.
TEST(SectionClock, ClockChangesDuringASectionChangeNothing) {
    for (const double startOfDay : {7190.0, 86300.0}) {  // before 02:00 and before midnight
        const DayClock clock(startOfDay, 1000);
        SectionDriver d(clock.dayTime(1000));
        for (int second = 1; second <= 600; ++second)
            EXPECT_EQ(d.tickAt(clock.dayTime(1000 + second)), TickResult::Running);
        EXPECT_NEAR(d.s.elapsed, 600, 0.01);
        EXPECT_EQ(d.model.timeleft, " 64: 00");  // 4499 - 600 = 3899 s: 64 whole minutes
    }
}

TEST(SectionClock, PauseLabelWhileStopped) {
    SectionDriver d(1000);
    d.s.running = 0;
    d.p.now = 1002;
    d.tick();
    EXPECT_EQ(d.model.pauseflash, " ");
    d.p.now = 1003.25f;
    d.tick();
    EXPECT_EQ(d.model.pauseflash, "test is paused");
}

TEST(PaceDisplay, CaptionsAlongTheSchedule) {
    SectionDriver d(1000);
    EXPECT_EQ(d.model.pace, " 1 . 0");
    const std::pair<float, const char*> steps[] = {
        {77.5f, " 1 . 5"}, {154.9f, " 1 . 9"}, {155.5f, " 2 . 9"}, {155.6f, " 2 . 0"}, {230, " 2 . 5"}};
    for (const auto& [elapsed, caption] : steps) {
        d.tickAt(1000 + elapsed);
        EXPECT_EQ(d.model.pace, caption) << elapsed;
    }
}

TEST(PaceDisplay, CatchesUpOnePositionPerTick) {
    SectionDriver d(1000);
    d.tickAt(1000 + 460);  // past entries 155, 305, 455
    EXPECT_EQ(d.s.pacequest, 2);
    d.tick();
    d.tick();
    EXPECT_EQ(d.s.pacequest, 4);
    d.tick();
    EXPECT_EQ(d.s.pacequest, 4);
}

TEST(TestScreen, StartLabelAndSectionName) {
    SectionDriver d(1000);
    d.tickAt(1020);
    EXPECT_TRUE(d.model.startlabelVisible);
    EXPECT_FALSE(d.model.sectionnameVisible);
    d.tickAt(1020.5f);
    EXPECT_FALSE(d.model.startlabelVisible);
    EXPECT_TRUE(d.model.sectionnameVisible);
    EXPECT_TRUE(d.model.paceBlack);
    EXPECT_EQ(d.model.sectionname, "Quantitative");
}

TEST(TestScreen, FirstTickShowsEmptyTextsThenTheItem) {
    TestState s;
    testing::ScriptedPlatform p;
    fillPositionWeights(s);
    setUpSection(s, Level::Medium);
    s.running = 1;
    TestScreenModel m;
    BankFill fill;
    loadTestScreen(s, m);
    sectionTick(s, p, m, fill, [] {});
    EXPECT_EQ(m.question, "");
    sectionTick(s, p, m, fill, [] {});
    EXPECT_EQ(m.question, s.qtext[38]);
    EXPECT_EQ(m.questnum, "Question 1 of  37");
    EXPECT_EQ(m.answers[0], "5");
}

}  // namespace
}  // namespace cat
