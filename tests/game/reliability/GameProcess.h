// GameProcess: the loodash executable run as a child process under the automation driver,
// for the tests that need a real process (killed at random moments, restarted on the same
// data folder). It is started with posix_spawn — never through a shell — with pipes on
// standard input and output; standard error goes to a file the test can read. The
// executable is found through $LOODASH_BINARY, which CTest sets.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

class GameProcess {
public:
    // The executable named by $LOODASH_BINARY, or nullopt when it is unset or missing.
    static std::optional<std::string> Binary();

    // Starts `binary` with `args` and this process's environment plus `environment`
    // ("NAME=value" entries); `errorFile` receives its standard error.
    GameProcess(const std::string& binary, const std::vector<std::string>& args,
                const std::filesystem::path& errorFile,
                const std::vector<std::string>& environment = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // Writes one command line; false once the game no longer reads.
    bool Send(const std::string& line);
    // The next answer line, parsed; nullopt when the output ended or is not JSON.
    std::optional<nlohmann::json> Read();
    // Send, then Read.
    std::optional<nlohmann::json> Ask(const std::string& line);
    // SIGKILL, then reaps the child.
    void Kill();
    // Closes its input and waits; the exit status, or -1 when it did not exit normally.
    int Finish();
    // Everything the game wrote to standard error so far.
    std::string ErrorOutput() const;

private:
    void CloseInput();
    int Reap();

    pid_t pid_ = -1;
    int input_ = -1;
    std::FILE* output_ = nullptr;
    std::filesystem::path errorFile_;
};
