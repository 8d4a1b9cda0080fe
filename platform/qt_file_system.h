#pragma once
// Part of the platform implementation beside Qt (plain POSIX calls, where Qt's
// file classes hide errors or block): whole-file reads and durable
// replacements on a POSIX file system. Paths are
// byte strings, passed to the system as they are: a folder name that is not
// valid UTF-8 still names the folder the user meant. Errors are in plain
// words with the system's reason ("No space left on device").

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace cat::files {

// Reads a regular file of at most `maxBytes`. Anything else (a named pipe, a
// device, a folder, also behind a symbolic link) is refused before it is
// opened, so a read never waits for a writer.
Outcome readRegularFile(const std::string& path, std::string& contents, std::size_t maxBytes);

// Every file the program writes goes through a SaveFile: the bytes go to a
// temporary file beside the destination, every write is checked, the file is
// flushed to the disk and only then renamed over the destination, and the
// folder is flushed after. Until commit() succeeds the destination is
// untouched, and a SaveFile given up (or destroyed) before it removes its
// temporary file. Refused from the start: a destination that is a folder, a
// pipe or a device, and a file whose owner-write permission is off.
// Temporary files that a killed save left behind are removed first.
//
//     files::SaveFile file(path);
//     file.write(header);
//     for (...) file.write(row);
//     if (!file.commit()) report(file.error());
class SaveFile {
public:
    explicit SaveFile(std::string path);
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // Appends bytes; false once anything has failed.
    bool write(std::string_view bytes);
    // Puts the complete file in place; false when it is not there.
    bool commit();
    // The first failure in plain words with the system's reason ("No space
    // left on device"); empty while all is well.
    const std::string& error() const { return error_; }
    bool ok() const { return error_.empty() && !committed_; }

private:
    bool createTemporary();
    bool failWith(int error);
    void fail(std::string error);
    void discard();

    std::string requested_, path_, temporary_, error_;
    int fd_ = -1;
    bool committed_ = false;
};

// The whole file at once through a SaveFile.
Outcome replaceFile(const std::string& path, std::string_view bytes);

// Whether anything (a file, a folder, a link) has this name.
bool exists(const std::string& path);

// Removes a file and flushes its folder, so that the removal outlasts a power
// cut. A file that is not there is no failure.
Outcome removeFile(const std::string& path);

// Gives a file a new name in its folder, never replacing a file that already
// has that name, and flushes the folder.
Outcome renameWithoutReplacing(const std::string& from, const std::string& to);

// The temporary files of a SaveFile for `path` are named `path` + "." +
// six letters or digits.
bool isTemporaryName(std::string_view name, std::string_view finalName);

// $XDG_DATA_HOME (when absolute) or ~/.local/share, then `appName`.
std::string userDataFolder(const std::string& appName);

}  // namespace cat::files
