/*
 * Opens a link by starting xdg-open through a replaceable spawner. The default one forks twice, so
 * the program runs as a grandchild in its own session, and waits only until the exec has succeeded
 * or failed, not for the program to end.
 */
#include "engine/platform/SystemUrlOpener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "engine/core/Log.h"

namespace df {

SystemUrlOpener::SystemUrlOpener() : SystemUrlOpener(SpawnDetached) {}

SystemUrlOpener::SystemUrlOpener(Spawner spawner) : spawner_(std::move(spawner)) {}

std::vector<std::string> SystemUrlOpener::CommandFor(const std::string& url) {
    return {"xdg-open", url};
}

bool SystemUrlOpener::Launch(const std::string& url) {
    auto argv = CommandFor(url);
    if (spawner_(argv)) return true;
    Log::Error("url: could not start ", argv[0], " to open \"", url, "\"");
    return false;
}

bool SystemUrlOpener::SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    // Everything the child needs is made before fork: after it only exec-safe calls are made.
    std::vector<char*> args;
    // execvp takes non-const pointers but does not change the strings. They point into argv, which
    // outlives the calls here.
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    // The grandchild reports a failed exec through this pipe; a successful exec closes it.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return false;
    pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        close(report[0]);
        setsid();
        pid_t grandchild = fork();
        if (grandchild == 0) {
            int devNull = open("/dev/null", O_RDWR);
            if (devNull >= 0) dup2(devNull, STDIN_FILENO);
            execvp(args[0], args.data());
            int error = errno;
            ssize_t ignored = write(report[1], &error, sizeof error);
            (void)ignored;
            // _exit skips the exit handlers and stdio buffers copied from the game, which must not
            // run or be flushed twice.
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    // The parent must drop its own write end, or the read below would never see the end of the
    // pipe.
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int execError = 0;
    ssize_t n;
    while ((n = read(report[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    bool forked = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // Zero bytes read means the pipe closed without an error report, so the exec worked. If the
    // second fork failed the pipe closes empty too, which is why the child's exit status is also
    // needed.
    return forked && n == 0;
}

}  // namespace df
