/*
 * Tests script every answer the program asks of the platform: `Scripted` wraps any platform,
 * records each message box in `boxes`, answers it from the `answers` queue and takes the time from
 * `now`. Beeps, launches and ends are only counted, and save dialogs take their paths from
 * `savePaths`. `MemoryPlatform` keeps files as name and bytes pairs, searched front to back, and
 * fails writes or renames on demand through `writeError` and `renameError`. A test fills the
 * queues and fields before the calls that use them, and each call takes its answer from the front
 * of its queue.
 */
#pragma once
// A platform for tests: message boxes are answered from a script and recorded,
// the clock is set by hand, beeps, launches and the end are counted.

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace cat::testing {

// One record per box shown; `ignoresTypeAhead` is true only for boxes asked through
// `messageBoxIgnoringTypeAhead`.
struct AskedBox {
    std::string text, title;
    Icon icon;
    Buttons buttons;
    bool ignoresTypeAhead = false;
};

template <class Base> class Scripted : public Base {
public:
    std::deque<int> answers;  // next answers to Yes/No boxes (default Yes)
    std::vector<AskedBox> boxes;
    double now = 0;  // seconds since the midnight before the start: 86405 is 00:00:05 next day
    int beeps = 0;
    int ended = 0;
    int width = 19200;  // 1280 pixels
    std::vector<std::string> launched;
    std::function<void()> whileBoxOpen;  // runs while each box is open
    std::deque<std::string> savePaths;   // next answers to save dialogs (default: cancel)
    std::vector<std::string> saveFolders;  // the folder each save dialog opened in
    std::string documents;                 // when set, stands for the documents folder


    // The box is recorded before `whileBoxOpen` runs, so the hook can read it as `boxes.back()`.
    // An Ok-only box returns `kOk` and leaves `answers` untouched, so queued answers go only to
    // boxes that offer a choice.
    int messageBox(std::string_view text, std::string_view title, Icon icon, Buttons buttons) override {
        boxes.push_back({std::string(text), std::string(title), icon, buttons, ignoringTypeAhead_});
        if (whileBoxOpen) whileBoxOpen();
        if (buttons == Buttons::Ok) return kOk;
        if (answers.empty()) return kYes;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    int messageBoxIgnoringTypeAhead(std::string_view text, std::string_view title, Icon icon,
                                    Buttons buttons) override {
        // The flag is raised around the inner call so that the record made in `messageBox` carries
        // it, then lowered for the next box.
        ignoringTypeAhead_ = true;
        const int answer = messageBox(text, title, icon, buttons);
        ignoringTypeAhead_ = false;
        return answer;
    }
    std::string askSavePath(std::string_view, const std::string& folder, const std::string&,
                            std::string_view) override {
        // The folder is recorded even when the dialog is cancelled; an empty path returned means
        // cancel.
        saveFolders.push_back(folder);
        if (savePaths.empty()) return {};
        std::string path = savePaths.front();
        savePaths.pop_front();
        return path;
    }
    std::string documentsFolder() override {
        return documents.empty() ? Base::documentsFolder() : documents;
    }
    // The clock wraps at midnight while `dayTime` does not: with `now` at 86405, `clock` gives 5
    // and `dayTime` gives 86405.
    float clock() override { return static_cast<float>(std::fmod(now, 86400.0)); }
    double dayTime() override { return now; }
    void beep() override { ++beeps; }
    int screenWidth() override { return width; }
    void launch(std::string_view address) override { launched.emplace_back(address); }
    void endProgram() override { ++ended; }
    std::string lastBoxText() const { return boxes.empty() ? std::string() : boxes.back().text; }

private:
    bool ignoringTypeAhead_ = false;
};

// Declared ahead so the inline `fileExists` can call `fileAt` before its definition.
class MemoryPlatform;
inline std::optional<std::string> fileAt(const MemoryPlatform& p, const std::string& path);

// File and print operations kept in memory, for core tests.
class MemoryPlatform : public Platform {
public:
    int messageBox(std::string_view, std::string_view, Icon, Buttons) override { return kOk; }
    float clock() override { return 0; }
    void beep() override {}
    int screenWidth() override { return 0; }
    void launch(std::string_view) override {}
    void endProgram() override {}
    Outcome readFile(const std::string& path, std::string& contents, std::size_t maxBytes) override;
    Outcome writeFileAtomically(const std::string& path, std::string_view bytes) override;
    bool fileExists(const std::string& path) override { return fileAt(*this, path).has_value(); }
    Outcome removeFile(const std::string& path) override;
    Outcome renameFile(const std::string& from, const std::string& to) override;
    std::string dataFolder() override { return "/data"; }
    std::string documentsFolder() override { return "/documents"; }
    std::string askSavePath(std::string_view, const std::string&, const std::string&,
                            std::string_view) override {
        return {};
    }
    bool printerAvailable() override { return true; }
    Outcome printText(const std::string& text, const std::string&) override {
        printed.push_back(text);
        return {};
    }

    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> printed;
    std::string writeError;   // when set, writes fail with it
    std::string renameError;  // when set, renames fail with it
};

// Only the first entry with the name counts. The size is checked before copying, so on failure
// `contents` keeps what it held.
inline Outcome MemoryPlatform::readFile(const std::string& path, std::string& contents,
                                        std::size_t maxBytes) {
    for (const auto& [name, bytes] : files)
        if (name == path) {
            if (bytes.size() > maxBytes) return {"too large"};
            contents = bytes;
            return {};
        }
    return {"the file " + path + " does not exist"};
}

inline Outcome MemoryPlatform::writeFileAtomically(const std::string& path, std::string_view bytes) {
    // A set `writeError` fails the write before anything is stored or replaced.
    if (!writeError.empty()) return {writeError};
    // An existing name is overwritten in place, keeping the order of `files`; a new one is
    // appended.
    for (auto& [name, old] : files)
        if (name == path) {
            old = std::string(bytes);
            return {};
        }
    files.emplace_back(path, std::string(bytes));
    return {};
}

inline Outcome MemoryPlatform::removeFile(const std::string& path) {
    // Removes every entry with that name. A missing file is not an error.
    std::erase_if(files, [&](const auto& file) { return file.first == path; });
    return {};
}

inline Outcome MemoryPlatform::renameFile(const std::string& from, const std::string& to) {
    // The forced error comes before any check, even when `from` does not exist.
    if (!renameError.empty())
        return {"the file " + from + " cannot be renamed to " + to + ": " + renameError};
    auto named = [&](const std::string& name) {
        return std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.first == name; });
    };
    // An existing target is never overwritten, and this is checked before `from`: renaming a
    // missing "a" onto an existing "b" reports that "b" exists.
    if (named(to) != files.end()) return {"the file " + to + " exists"};
    const auto file = named(from);
    if (file == files.end()) return {"the file " + from + " does not exist"};
    // The entry keeps its place in `files` and its bytes; only the name changes.
    file->first = to;
    return {};
}

// The bytes of a file, or nothing when there is none.
inline std::optional<std::string> fileAt(const MemoryPlatform& p, const std::string& path) {
    for (const auto& [name, bytes] : p.files)
        if (name == path) return bytes;
    return std::nullopt;
}

using ScriptedPlatform = Scripted<MemoryPlatform>;

}  // namespace cat::testing
