#pragma once
// Starting the game (or a helper such as Xvfb) as a child process for the tests that kill or signal
// it, reading what it prints as it goes.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace df::testing {

class ChildProcess {
  public:
    // Runs args[0] with the other args; env entries replace (or, with an empty value, remove) those
    // of this process. Stdout comes through a pipe; stderr goes to errFile.
    ChildProcess(std::vector<std::string> args, const std::map<std::string, std::string>& env,
                 const std::string& errFile) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> vars;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (!env.count(entry.substr(0, entry.find('=')))) vars.push_back(entry);
        }
        for (const auto& [name, value] : env)
            if (!value.empty()) vars.push_back(name + "=" + value);
        std::vector<char*> envp;
        for (auto& v : vars) envp.push_back(v.data());
        envp.push_back(nullptr);

        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        if (posix_spawn(&pid_, args[0].c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        out_ = out[0];
    }
    ~ChildProcess() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // All the child printed so far.
    const std::string& output() const { return text_; }

    // Reads what the child prints until the deadline, or until it closes its stdout, or (when given)
    // until the output holds `until`. True when `until` was seen (or, without one, always).
    bool ReadUntil(std::chrono::steady_clock::time_point deadline, const std::string& until = {}) {
        char buffer[4096];
        while (out_ >= 0 && std::chrono::steady_clock::now() < deadline) {
            if (!until.empty() && text_.find(until) != std::string::npos) return true;
            pollfd p{out_, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (poll(&p, 1, static_cast<int>(std::max<long long>(left.count(), 0))) <= 0) continue;
            const ssize_t n = read(out_, buffer, sizeof buffer);
            if (n <= 0) break;
            text_.append(buffer, static_cast<std::size_t>(n));
        }
        return until.empty() || text_.find(until) != std::string::npos;
    }

    // Sends the signal, reads what is left of the output and waits for the end. The wait status.
    int SignalAndWait(int signal) {
        kill(pid_, signal);
        return Wait();
    }
    int Wait() {
        char buffer[4096];
        for (ssize_t n; out_ >= 0 && (n = read(out_, buffer, sizeof buffer)) > 0;)
            text_.append(buffer, static_cast<std::size_t>(n));
        int status = 0;
        waitpid(pid_, &status, 0);
        reaped_ = true;
        return status;
    }

  private:
    pid_t pid_ = 0;
    int out_ = -1;
    bool reaped_ = false;
    std::string text_;
};

}  // namespace df::testing
