// GameProcess: runs the loodash executable as a child process, without a shell, and collects
// what it wrote on standard output (one driver answer per line). Standard error goes to a
// file so that a failing run can show why.
#pragma once

#include <string>
#include <vector>

class GameProcess {
public:
    struct Result {
        int exitCode = -1;  // -1 when the program could not be started or did not exit
        std::vector<std::string> lines;
        std::string errors;
    };

    explicit GameProcess(std::string executable) : executable_(std::move(executable)) {}

    // Runs the game with `args` and waits for it.
    Result Run(const std::vector<std::string>& args) const;

private:
    std::string executable_;
};
