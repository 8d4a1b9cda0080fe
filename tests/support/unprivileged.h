#pragma once
// A folder that may not be written, met as an unprivileged user (a full disk
// is in file_size_limit.h).

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace cat::testing {

// Runs `step` as a user meets a folder's permissions (root passes them all):
// directly when not root, else in a child process as the user nobody. What the
// step returned, or nothing when that was not possible.
inline std::optional<std::string> asUnprivileged(const std::function<std::string()>& step) {
    if (::geteuid() != 0)
        return step();
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        constexpr uid_t kNobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(77);
        const std::string out = step();
        [[maybe_unused]] const ssize_t written = ::write(channel[1], out.data(), out.size());
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(got));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return out;
}

} // namespace cat::testing
