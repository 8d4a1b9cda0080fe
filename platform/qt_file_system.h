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

// Replaces the file at `path` with `bytes`, or leaves the old file exactly as
// it was: the bytes go to a temporary file beside it, every write is checked,
// the file is flushed to the disk and only then renamed over the old one, and
// the folder is flushed after. Temporary files that an earlier save left
// behind when it was killed are removed first.
Outcome replaceFile(const std::string& path, std::string_view bytes);

// Whether anything (a file, a folder, a link) has this name.
bool exists(const std::string& path);

// Removes a file and flushes its folder, so that the removal outlasts a power
// cut. A file that is not there is no failure.
Outcome removeFile(const std::string& path);

// Gives a file a new name in its folder, never replacing a file that already
// has that name, and flushes the folder.
Outcome renameWithoutReplacing(const std::string& from, const std::string& to);

// The temporary files of `replaceFile` for `path` are named `path` + "." +
// six letters or digits.
bool isTemporaryName(std::string_view name, std::string_view finalName);

// $XDG_DATA_HOME (when absolute) or ~/.local/share, then `appName`.
std::string userDataFolder(const std::string& appName);

}  // namespace cat::files
