// DataDirectory: where the profile, analytics log and notification schedule live.
// Default: $XDG_DATA_HOME/loodash (or ~/.local/share/loodash), created when missing.
// Automated runs default to a fresh temporary folder removed at exit, so a test never
// touches a player's real profile.
#pragma once

#include <optional>
#include <string>

class DataDirectory {
public:
    // Prepares the folder; on failure returns nullopt with `error` set.
    static std::optional<DataDirectory> Prepare(const std::optional<std::string>& requested,
                                                bool temporary, std::string& error);
    DataDirectory(DataDirectory&& other) noexcept;
    DataDirectory& operator=(DataDirectory&&) = delete;
    ~DataDirectory();

    const std::string& path() const { return path_; }

private:
    DataDirectory(std::string path, bool removeAtExit)
        : path_(std::move(path)), removeAtExit_(removeAtExit) {}
    std::string path_;
    bool removeAtExit_;
};
