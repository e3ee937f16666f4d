// GameProcess: spawning the game with piped standard streams, talking to it line by line,
// and ending it.
#include "tests/game/reliability/GameProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>

// Runs a child on two pipes and trades newline-ended commands for JSON answers with it. The
// constructor spawns the child and keeps one end of each pipe; Send writes to input_, Read takes
// lines from output_, and Ask joins the two. Kill and Finish both go through Reap, which collects
// the status and sets pid_ back to -1. The same value marks a child that did not start, so Kill
// then does nothing and Finish returns -1.
extern char** environ;

std::optional<std::string> GameProcess::Binary() {
    const char* binary = std::getenv("LOODASH_BINARY");
    if (!binary || !*binary || !std::filesystem::exists(binary)) return std::nullopt;
    return std::string(binary);
}

GameProcess::GameProcess(const std::string& binary, const std::vector<std::string>& args,
                         const std::filesystem::path& errorFile,
                         const std::vector<std::string>& environment)
    : errorFile_(errorFile) {
    // A game killed mid-write must not take the test down with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    int toGame[2];
    int fromGame[2];
    // Close-on-exec keeps the parent's pipe ends out of the child. If the child held a copy of
    // toGame[1], it would not see its input end and Finish could wait for ever. The copies dup2
    // makes do stay open across exec.
    if (pipe2(toGame, O_CLOEXEC) != 0) return;
    if (pipe2(fromGame, O_CLOEXEC) != 0) {
        close(toGame[0]);
        close(toGame[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toGame[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromGame[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** entry = environ; *entry; ++entry)
        envp.push_back(*entry);
    for (const std::string& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    if (posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
        pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The child's ends are closed here even when the spawn failed. While the parent held
    // fromGame[1], Read would get no end of file after the child's death.
    close(toGame[0]);
    close(fromGame[1]);
    input_ = toGame[1];
    output_ = fdopen(fromGame[0], "r");
}

GameProcess::~GameProcess() {
    if (pid_ > 0) Kill();
    CloseInput();
    if (output_) std::fclose(output_);
}

bool GameProcess::Send(const std::string& line) {
    const std::string text = line + "\n";
    size_t written = 0;
    while (written < text.size()) {
        // A pipe may accept only part of the text, so the loop goes on from the first unwritten
        // byte.
        ssize_t n = write(input_, text.data() + written, text.size() - written);
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

std::optional<nlohmann::json> GameProcess::Read() {
    if (!output_) return std::nullopt;
    char* line = nullptr;
    size_t capacity = 0;
    ssize_t length = getline(&line, &capacity, output_);
    // At end of output getline returns -1, which becomes an empty text; the buffer is freed either
    // way.
    std::string text = length > 0 ? std::string(line, static_cast<size_t>(length)) : "";
    std::free(line);
    if (text.empty()) return std::nullopt;
    auto answer = nlohmann::json::parse(text, nullptr, false);
    if (answer.is_discarded()) return std::nullopt;
    return answer;
}

std::optional<nlohmann::json> GameProcess::Ask(const std::string& line) {
    if (!Send(line)) return std::nullopt;
    return Read();
}

void GameProcess::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    Reap();
}

int GameProcess::Finish() {
    CloseInput();
    return Reap();
}

std::string GameProcess::ErrorOutput() const {
    std::ifstream in(errorFile_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void GameProcess::CloseInput() {
    if (input_ >= 0) close(input_);
    input_ = -1;
}

int GameProcess::Reap() {
    if (pid_ <= 0) return -1;
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // Forgetting the pid keeps a later Kill from signalling another process that was given the
    // same number.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
