// Keeps the resume file of a running section, as the program does, but as
// fast as it can: the section time moves on before every write, so every
// write is a new file. resume_kill_test.sh kills it at random moments.
//   resume_stress write     writes to the data folder until killed
//   resume_stress check <file>   exit status 0 when the file is a whole resume file

#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/position_weights.h"
#include "pacing/section_setup.h"
#include "platform/qt_platform.h"
#include "saved/resume_file.h"

namespace {

// A section at question 12 with eleven confirmed answers.
cat::TestState runningSection() {
    cat::TestState s;
    fillPositionWeights(s);
    setUpSection(s, cat::Level::Medium);
    s.running = 1;
    s.curquest = 12;
    s.ability = 31.3;
    for (int p = 1; p < 12; ++p) {
        s.served[p] = p + 37;
        s.youranswer[p] = p % 5 + 1;
        s.endtime[p] = 100 * p;
        s.qseconds[p] = 100;
        s.qminutes[p] = 1;
        s.qsecs[p] = 40;
        s.timeratio[p] = 0.6;
    }
    s.served[12] = 49;
    s.elapsed = 1200;
    return s;
}

int check(const char* path) {
    cat::QtPlatform platform;
    std::string bytes, problem;
    const cat::Outcome read = platform.readFile(path, bytes, cat::kResumeMaxBytes);
    if (!read.ok()) {
        std::printf("%s\n", read.error.c_str());
        return 1;
    }
    cat::TestState s = runningSection();
    cat::ResumeRecord record;
    if (parseResumeFile(bytes, cat::thisBuild(s), record, problem) != cat::ResumeProblem::None) {
        std::printf("%s\n", problem.c_str());
        return 1;
    }
    std::printf("elapsed %.2f\n", record.elapsed);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("cat-practice");
    if (argc == 3 && std::strcmp(argv[1], "check") == 0)
        return check(argv[2]);
    if (argc != 2 || std::strcmp(argv[1], "write") != 0) {
        std::fprintf(stderr, "usage: resume_stress write | resume_stress check <file>\n");
        return 2;
    }
    cat::TestState s = runningSection();
    cat::QtPlatform platform;
    cat::ResumeKeeper keeper(s, platform);
    for (unsigned long long n = 0;; ++n) {
        s.elapsed += 0.25;
        if (s.elapsed > 4000)
            s.elapsed = 1200;
        if (!keeper.write())
            return 1;
        if (n == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}
