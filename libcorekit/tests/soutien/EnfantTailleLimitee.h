#pragma once

#include <csignal>
#include <functional>
#include <optional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace essais {

// Runs the action in a child process whose files may not grow past limite
// bytes, as on a full disk: the child's answer, or nothing when it did not end
// by itself. The limit binds root too, and the test process keeps its own.
inline std::optional<bool> DansEnfantTailleLimitee(rlim_t limite, std::function<bool()> const &action)
{
    pid_t const pid = ::fork();
    if (pid < 0)
        return std::nullopt;
    if (pid == 0) {
        // A write past the limit must fail, not end the child.
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit const r{limite, limite};
        if (::setrlimit(RLIMIT_FSIZE, &r) != 0)
            ::_exit(3);
        ::_exit(action() ? 0 : 1);
    }
    int etat = 0;
    if (::waitpid(pid, &etat, 0) != pid || !WIFEXITED(etat) || WEXITSTATUS(etat) > 1)
        return std::nullopt;
    return WEXITSTATUS(etat) == 0;
}

} // namespace essais
