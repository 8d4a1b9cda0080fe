/*
 * Checks that a second SingleInstance for the same data folder finds the first one running and can
 * ask it to come forward. An instance for a different folder, or one created after the first is
 * destroyed, counts as first.
 */
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "app/single_instance.h"

namespace cat {
namespace {

TEST(SingleInstance, ALaterCopyAsksTheFirstToComeForwardAndOnlyCopiesOfOneFolderMeet) {
    QTemporaryDir runtime;
    // Points the runtime directory at a temporary folder for the whole test; it is unset at the
    // end.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    auto first = std::make_unique<SingleInstance>("/data/one");
    EXPECT_TRUE(first->first());
    int asked = 0;
    QObject::connect(first.get(), &SingleInstance::showRequested, [&] { ++asked; });

    SingleInstance elsewhere("/data/two"); // another data folder: no meeting
    EXPECT_TRUE(elsewhere.first());

    SingleInstance later("/data/one");
    EXPECT_FALSE(later.first());
    EXPECT_TRUE(later.askFirstToShow());
    QElapsedTimer waited;
    waited.start();
    // The request arrives through the event loop, so events are processed for up to 5 seconds.
    while (asked == 0 && waited.elapsed() < 5000)
        QCoreApplication::processEvents();
    EXPECT_EQ(asked, 1);

    first.reset(); // the first copy ends: its lock goes with it
    SingleInstance next("/data/one");
    EXPECT_TRUE(next.first());
    qunsetenv("XDG_RUNTIME_DIR");
}

} // namespace
} // namespace cat
