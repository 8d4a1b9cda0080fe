#pragma once
// The platform of the fuzz targets: Yes to every box, a clock set by hand,
// one file whose bytes are given, and no other effect.

#include <cmath>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace cat::fuzz {

class FuzzPlatform : public Platform {
public:
    explicit FuzzPlatform(std::string_view bytes = {}) : bytes_(bytes) {}
    double now = 50000;  // seconds since the midnight before the start

    int messageBox(std::string_view, std::string_view, Icon, Buttons) override { return kYes; }
    float clock() override { return static_cast<float>(std::fmod(now, 86400.0)); }
    double dayTime() override { return now; }
    void beep() override {}
    int screenWidth() override { return 19200; }
    void launch(std::string_view) override {}
    void endProgram() override {}
    Outcome readFile(const std::string&, std::string& contents, std::size_t) override {
        contents = bytes_;
        return {};
    }
    Outcome writeFileAtomically(const std::string&, std::string_view) override { return {}; }
    bool fileExists(const std::string&) override { return true; }
    Outcome removeFile(const std::string&) override { return {}; }
    Outcome renameFile(const std::string&, const std::string&) override { return {}; }
    std::string dataFolder() override { return "/data"; }
    std::string documentsFolder() override { return "/documents"; }
    std::string askSavePath(std::string_view, const std::string&, const std::string&,
                            std::string_view) override {
        return {};
    }
    bool printerAvailable() override { return false; }
    Outcome printText(const std::string&, const std::string&) override { return {}; }

private:
    std::string bytes_;
};

}  // namespace cat::fuzz
