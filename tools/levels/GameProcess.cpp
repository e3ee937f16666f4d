// GameProcess: posix_spawn with standard output on a pipe and standard error in a file.
#include "tools/levels/GameProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

// Spawns the executable with its output redirected, reads the pipe until the child's side closes,
// and then collects the exit status and the error text. Sending standard error to a file leaves a
// single pipe to drain, so the child cannot stall on a second one. The child gets this process's
// environment.
extern char** environ;

namespace {
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[65536];
    // A read of 0 means that the writers have all closed the pipe. An interrupted read is retried;
    // another error ends the loop and keeps the text so far.
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

GameProcess::Result GameProcess::Run(const std::vector<std::string>& args) const {
    Result result;
    std::vector<char*> argv;
    // argv borrows the strings' own buffers, so executable_ and args must stay unchanged until the
    // spawn.
    argv.push_back(const_cast<char*>(executable_.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    char errorFile[] = "/tmp/loodash-levels-stderr-XXXXXX";
    int errorFd = mkstemp(errorFile);
    int out[2];
    if (errorFd < 0 || pipe(out) != 0) {
        result.errors = std::string("cannot prepare the child's output: ") + std::strerror(errno);
        if (errorFd >= 0) {
            close(errorFd);
            unlink(errorFile);
        }
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errorFd, STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, executable_.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go before ReadAll, or the pipe would never report
    // its end.
    close(out[1]);
    close(errorFd);
    if (spawned != 0) {
        result.errors = "cannot start " + executable_ + ": " + std::strerror(spawned);
    } else {
        // Reading comes before waitpid: a child with more output than the pipe holds would block,
        // and both sides would wait forever.
        result.lines = SplitLines(ReadAll(out[0]));
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // A child killed by a signal keeps exitCode at -1.
        if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
        result.errors = ReadFile(errorFile);
        if (WIFSIGNALED(status))
            result.errors += "killed by signal " + std::to_string(WTERMSIG(status)) + "\n";
    }
    close(out[0]);
    unlink(errorFile);
    return result;
}
