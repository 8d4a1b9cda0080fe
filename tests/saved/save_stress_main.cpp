// Saves two different tests in turn, over and over, to one path through the
// program's real atomic write. save_kill_test.sh kills it at random moments
// and checks that the file is always one of the two, complete. With "once" it
// saves a single time and ends.
//   save_stress <saved-file> <folder for the two expected files> [once]

#include <QCoreApplication>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/qt_platform.h"
#include "saved/saved_test.h"

namespace {

cat::TestState savedTest(int answered, double ability) {
    cat::TestState s;
    s.numquestions = 37;
    s.ability = ability;
    s.curquest = answered + 1;
    for (int p = 1; p <= answered; ++p) {
        s.served[p] = p + 37;
        s.youranswer[p] = p % 5 + 1;
        s.qminutes[p] = p % 4;
        s.qsecs[p] = (p * 17) % 60;
        s.timeratio[p] = (p % 23) * 0.1;
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const bool once = argc == 4 && std::string(argv[3]) == "once";
    if (argc != 3 && !once) {
        std::fprintf(stderr, "usage: save_stress <saved-file> <folder for a.dat and b.dat> [once]\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    const std::string path = argv[1], folder = argv[2];
    const std::string tests[2] = {cat::formatSavedTest(savedTest(37, 40.5)),
                                  cat::formatSavedTest(savedTest(19, 27.3))};
    std::ofstream(folder + "/a.dat", std::ios::binary) << tests[0];
    std::ofstream(folder + "/b.dat", std::ios::binary) << tests[1];

    cat::QtPlatform platform;
    for (unsigned long long n = 0;; ++n) {
        const cat::Outcome saved = platform.writeFileAtomically(path, tests[n % 2]);
        if (!saved.ok()) {
            std::fprintf(stderr, "save %llu failed: %s\n", n, saved.error.c_str());
            return 1;
        }
        if (once) return 0;
        if (n == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}
