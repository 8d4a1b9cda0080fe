// Save Test and Review Prior Test on the real platform, against real files and
// folders in the ways a user's machine lets them down: a full disk, a
// read-only folder, a folder that cannot be entered, a pipe or a device where
// the file should be, a data folder whose name is not ASCII or not even UTF-8.
// Each must give a box naming the cause, leave the state and the old file as
// they were, and never wait.

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <tuple>

#include "platform/qt_file_system.h"
#include "platform/qt_platform.h"
#include "saved/saved_test.h"
#include "support/unprivileged.h"
#include "support/file_size_limit.h"
#include "support/scripted_platform.h"

namespace cat {
namespace {

namespace fs = std::filesystem;
using Platform = testing::Scripted<QtPlatform>;

// A section ended at position `answered` + 1 with the given ability.
TestState section(int answered, double ability) {
    TestState s;
    s.numquestions = 37;
    s.ability = ability;
    s.curquest = answered + 1;
    for (int p = 1; p <= answered; ++p) {
        s.served[p] = p + 37;
        s.youranswer[p] = p % 5 + 1;
        s.qminutes[p] = p % 3;
        s.qsecs[p] = (p * 13) % 60;
        s.timeratio[p] = (p % 17) * 0.1;
    }
    return s;
}

auto reviewedPart(const TestState& s) {
    return std::tuple(s.ability, s.numquestions, s.curquest, s.served, s.youranswer, s.qminutes,
                      s.qsecs, s.timeratio, s.rightans, s.testsaved, s.newline);
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class SavedFileFaults : public ::testing::Test {
protected:
    void SetUp() override {
        QCoreApplication::setApplicationName("cat-practice");
        char pattern[] = "/tmp/cat-saved-faults-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        ::chmod(root_.c_str(), 0755);  // the unprivileged cases must reach it
        useDataHome(root_ + "/data");
    }
    void TearDown() override {
        for (const auto& entry : fs::recursive_directory_iterator(root_))
            if (entry.is_directory() && !entry.is_symlink()) fs::permissions(entry, fs::perms::all);
        fs::remove_all(root_);
        if (hadDataHome_)
            ::setenv("XDG_DATA_HOME", oldDataHome_.c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }

    void useDataHome(const std::string& folder) {
        ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
        folder_ = folder + "/cat-practice";
        file_ = folder_ + "/" + kSavedTestName;
    }
    // The data folder with a saved test of its own in it.
    std::string withOldSave() {
        fs::create_directories(folder_);
        const std::string old = formatSavedTest(section(37, 40.5));
        writeBytes(file_, old);
        ::chmod(file_.c_str(), 0644);
        return old;
    }

    std::string root_, folder_, file_;

private:
    const char* dataHome_ = std::getenv("XDG_DATA_HOME");
    bool hadDataHome_ = dataHome_ != nullptr;
    std::string oldDataHome_ = dataHome_ ? dataHome_ : "";
};

// What a save or review did, in a form that can cross a pipe from a child.
struct Result {
    bool ok = false;
    bool stateKept = false;
    std::string box;  // text of the last box
};

Result save(const TestState& state) {
    TestState s = state;
    Platform p;
    Result r;
    r.ok = saveTest(s, p);
    r.stateKept = s.testsaved == state.testsaved;
    r.box = p.lastBoxText();
    return r;
}

Result review() {
    TestState s;
    const auto before = reviewedPart(s);
    Platform p;
    Result r;
    // A read that waits on a pipe would hang here: the alarm ends the test instead.
    ::alarm(10);
    r.ok = reviewPriorTest(s, p);
    ::alarm(0);
    r.stateKept = reviewedPart(s) == before;
    r.box = p.lastBoxText();
    return r;
}

// Runs `step` as an unprivileged user (nobody), as a user meets a folder's
// permissions: root passes them all. Returns false when that is not possible.
bool asUnprivileged(const std::function<Result()>& step, Result& result) {
    const auto message = testing::asUnprivileged([&] {
        const Result r = step();
        return std::string(r.ok ? "1" : "0") + (r.stateKept ? "1" : "0") + r.box;
    });
    if (!message || message->size() < 2) return false;
    result = {(*message)[0] == '1', (*message)[1] == '1', message->substr(2)};
    return true;
}

TEST_F(SavedFileFaults, FullDiskSaysSoAndKeepsTheOldFile) {
    const std::string old = withOldSave();
    // A full disk as an unprivileged user can make one: no file may grow.
    const Result r = [] {
        const testing::FileSizeLimit full(0);
        return save(section(19, 27.3));
    }();

    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.stateKept);
    EXPECT_EQ(r.box, "The test could not be saved to " + file_ +
                         ": File too large.\r\n\r\nA test saved before, if any, is unchanged.");
    EXPECT_EQ(readBytes(file_), old);
    EXPECT_EQ(namesIn(folder_), std::vector<std::string>{kSavedTestName});
}

TEST_F(SavedFileFaults, ReadOnlyFolderSaysSoAndKeepsTheOldFile) {
    const std::string old = withOldSave();
    ::chown(folder_.c_str(), 65534, 65534);
    ::chmod(folder_.c_str(), 0555);
    Result r;
    if (!asUnprivileged([] { return save(section(19, 27.3)); }, r))
        GTEST_SKIP() << "cannot become an unprivileged user, and root may write anywhere";
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.stateKept);
    EXPECT_TRUE(contains(r.box, file_ + ": Permission denied.")) << r.box;
    EXPECT_EQ(readBytes(file_), old);
}

TEST_F(SavedFileFaults, FolderThatCannotBeEnteredIsNamedAsSuch) {
    withOldSave();
    ::chown(folder_.c_str(), 65534, 65534);
    ::chmod(folder_.c_str(), 0644);  // listed, but not entered
    Result r;
    if (!asUnprivileged(review, r))
        GTEST_SKIP() << "cannot become an unprivileged user, and root may enter any folder";
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.stateKept);
    EXPECT_EQ(r.box, "The saved test could not be read: the file " + file_ +
                         " cannot be reached: Permission denied.");
}

TEST_F(SavedFileFaults, PipesDevicesAndFoldersAreRefusedWithoutWaiting) {
    fs::create_directories(folder_);
    writeBytes(root_ + "/elsewhere.dat", formatSavedTest(section(5, 31)));
    ASSERT_EQ(::mkfifo((root_ + "/pipe").c_str(), 0644), 0);
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* named;
    };
    const Case cases[] = {
        {"a named pipe", [](const std::string& f) { ::mkfifo(f.c_str(), 0644); }, "is a named pipe"},
        {"a link to a named pipe",
         [&](const std::string& f) { fs::create_symlink(root_ + "/pipe", f); }, "is a named pipe"},
        {"a link to a device", [](const std::string& f) { fs::create_symlink("/dev/zero", f); },
         "is a device"},
        {"a folder", [](const std::string& f) { fs::create_directory(f); }, "is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(file_);
        const Result read = review();
        EXPECT_FALSE(read.ok);
        EXPECT_TRUE(read.stateKept);
        EXPECT_EQ(read.box, "The saved test could not be read: " + file_ + " " + c.named +
                                ", not a file.");
        const Result saved = save(section(3, 33));
        EXPECT_FALSE(saved.ok);
        EXPECT_TRUE(contains(saved.box, c.named + std::string(", not a file; it was left as it is")))
            << saved.box;
        EXPECT_EQ(namesIn(folder_), std::vector<std::string>{kSavedTestName});
        fs::remove(file_);
    }
    // A link to a saved test kept elsewhere is read through, and a save
    // replaces that file, keeping the link.
    fs::create_symlink(root_ + "/elsewhere.dat", file_);
    EXPECT_TRUE(review().ok);
    const TestState later = section(9, 29.1);
    EXPECT_TRUE(save(later).ok);
    EXPECT_TRUE(fs::is_symlink(file_));
    EXPECT_EQ(readBytes(root_ + "/elsewhere.dat"), formatSavedTest(later));
}

// A file of /proc says its size is 0 and holds far more.
TEST_F(SavedFileFaults, AFileLargerThanItsSizeSaysIsNamedByWhatWasRead) {
    std::string contents;
    const Outcome read = files::readRegularFile("/proc/self/smaps", contents, 1024);
    EXPECT_EQ(read.error, "the file /proc/self/smaps is far too large (more than 1024 bytes)");
    EXPECT_TRUE(contents.empty());
}

TEST_F(SavedFileFaults, DataFolderNamesThatAreNotAsciiOrNotUtf8) {
    for (const std::string name : {"Übungstests für Jürgen", "daten-\xff\xfe-latin1-\xe9"}) {
        useDataHome(root_ + "/" + name);
        const Result missing = review();
        // The path as the user gave it, not another name for it.
        EXPECT_EQ(missing.box, "The saved test could not be read: the file " + file_ +
                                   " does not exist.");
        const TestState saved = section(12, 34.5);
        EXPECT_TRUE(save(saved).ok);
        EXPECT_EQ(readBytes(file_), formatSavedTest(saved)) << "not at the path given";
        EXPECT_TRUE(review().ok);
    }
}

TEST_F(SavedFileFaults, OnlyStaleTemporaryFilesOfOurOwnAreRemoved) {
    withOldSave();
    const std::string base = folder_ + "/" + kSavedTestName;
    const std::vector<std::string> kept = {
        std::string(kSavedTestName) + ".bak",     std::string(kSavedTestName) + ".Ab12345",
        std::string(kSavedTestName) + ".Ab-123",  "other.dat.Ab1234",
        std::string(kSavedTestName) + ".Link12",  std::string(kSavedTestName) + ".Held12",
    };
    for (const std::string& name : kept) writeBytes(folder_ + "/" + name, "not ours");
    fs::remove(folder_ + "/" + kept[4]);
    fs::create_symlink(root_ + "/nowhere", folder_ + "/" + kept[4]);
    // A save in progress holds the lock on its temporary file.
    const int held = ::open((folder_ + "/" + kept[5]).c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    writeBytes(base + ".Stale1", "left by a save that was killed");
    writeBytes(base + ".x9Y8z7", "");

    EXPECT_TRUE(save(section(4, 30.6)).ok);
    ::close(held);
    std::vector<std::string> expected = kept;
    expected.push_back(kSavedTestName);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(folder_), expected);
    EXPECT_TRUE(files::isTemporaryName("savetestbaxt5m.dat.x9Y8z7", kSavedTestName));
}

// Every file the program writes goes through one writer. Whatever goes wrong,
// whether the bytes come at once or in parts, the file that was there stays
// byte for byte, nothing else is left in the folder, and the reason is the
// system's.
TEST_F(SavedFileFaults, EveryWriteFaultKeepsTheOldFileAndLeavesNothingBehind) {
    const std::string big(300000, 'x');  // more than a file may grow below
    struct Case {
        const char* what;
        std::function<void()> before, after;
        bool unprivileged;
        std::string said;
    };
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    const auto limitFileSize = [&](rlim_t bytes) {
        return [&limit, bytes] {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit small{bytes, limit.rlim_max};
            ::setrlimit(RLIMIT_FSIZE, &small);
        };
    };
    const auto unlimit = [&] { ::setrlimit(RLIMIT_FSIZE, &limit); };
    const Case cases[] = {
        {"a disk full before the first byte", limitFileSize(0), unlimit, false, "File too large"},
        {"a disk that fills up during the write", limitFileSize(65536), unlimit, false,
         "File too large"},
        {"a read-only folder",
         [&] {
             ::chown(folder_.c_str(), 65534, 65534);
             ::chmod(folder_.c_str(), 0555);
         },
         [&] { ::chmod(folder_.c_str(), 0755); }, true, "Permission denied"},
        {"a file its owner made read-only", [&] { ::chmod(file_.c_str(), 0444); },
         [&] { ::chmod(file_.c_str(), 0644); }, false,
         file_ + " is marked read-only; it was left as it is"},
    };
    const auto writeAtOnce = [&] {
        const Outcome written = files::replaceFile(file_, big);
        return Result{written.ok(), true, written.error};
    };
    const auto writeInParts = [&] {
        files::SaveFile file(file_);
        for (int part = 0; part < 100; ++part) file.write(std::string_view(big).substr(0, 3000));
        const bool committed = file.commit();
        return Result{committed, !file.write("more") && !file.commit(), file.error()};
    };
    for (const Case& c : cases) {
        for (const auto& write : {std::function<Result()>(writeAtOnce), std::function<Result()>(writeInParts)}) {
            SCOPED_TRACE(c.what);
            const std::string old = withOldSave();
            c.before();
            Result r;
            const bool ran = c.unprivileged ? asUnprivileged(write, r) : (r = write(), true);
            c.after();
            if (!ran) continue;  // root, and no unprivileged user to become
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.stateKept) << "a failed writer took more";
            EXPECT_TRUE(contains(r.box, c.said)) << r.box;
            EXPECT_EQ(readBytes(file_), old);
            EXPECT_EQ(namesIn(folder_), std::vector<std::string>{kSavedTestName});
        }
    }
    ::signal(SIGXFSZ, SIG_DFL);
}

TEST_F(SavedFileFaults, AWriterGivenUpOrStillWritingLeavesTheOldFileAndOtherWritersAlone) {
    const std::string old = withOldSave();
    {
        files::SaveFile abandoned(file_);
        EXPECT_TRUE(abandoned.write("half a file"));
        EXPECT_EQ(namesIn(folder_).size(), 2u);  // the old file and the temporary one
    }
    EXPECT_EQ(readBytes(file_), old);
    EXPECT_EQ(namesIn(folder_), std::vector<std::string>{kSavedTestName});

    // A second writer's clean-up passes over the first one's temporary file
    // while that is still being written.
    files::SaveFile first(file_);
    first.write("first, ");
    EXPECT_TRUE(files::replaceFile(file_, "second").ok());
    first.write("complete");
    EXPECT_TRUE(first.commit()) << first.error();
    EXPECT_EQ(readBytes(file_), "first, complete");
    EXPECT_EQ(namesIn(folder_), std::vector<std::string>{kSavedTestName});
}

TEST_F(SavedFileFaults, SaveTestRefusesASavedTestMadeReadOnly) {
    const std::string old = withOldSave();
    ::chmod(file_.c_str(), 0444);
    const Result r = save(section(19, 27.3));  // also as root, who could write it
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.stateKept);
    EXPECT_EQ(r.box, "The test could not be saved to " + file_ + ": " + file_ +
                         " is marked read-only; it was left as it is.\r\n\r\nA test saved "
                         "before, if any, is unchanged.");
    EXPECT_EQ(readBytes(file_), old);
}

}  // namespace
}  // namespace cat
