// Choosing and creating the data folder.
#include "app/DataDirectory.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
// An environment variable that is set but empty counts as unset, and the current folder is the
// last resort.
fs::path DefaultDataHome() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return fs::path(xdg) / "loodash";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "loodash";
    return fs::current_path() / ".loodash";
}
}  // namespace

std::optional<DataDirectory> DataDirectory::Prepare(const std::optional<std::string>& requested,
                                                    bool temporary, std::string& error) {
    std::error_code ec;
    // A requested folder wins over temporary and is then kept at exit.
    if (!requested && temporary) {
        std::string pattern = (fs::temp_directory_path(ec) / "loodash-XXXXXX").string();
        // Creates the folder and writes its real name over the X's in pattern, so pattern is the
        // path from here on.
        if (!mkdtemp(pattern.data())) {
            error = "cannot create a temporary data directory";
            return std::nullopt;
        }
        return DataDirectory(pattern, true);
    }
    fs::path dir = requested ? fs::path(*requested) : DefaultDataHome();
    fs::create_directories(dir, ec);
    // Judges by the outcome: an existing folder passes, a plain file of that name fails.
    if (!fs::is_directory(dir, ec)) {
        error = "data directory '" + dir.string() + "' cannot be created";
        return std::nullopt;
    }
    return DataDirectory(fs::absolute(dir, ec).string(), false);
}

DataDirectory::DataDirectory(DataDirectory&& other) noexcept
    : path_(std::move(other.path_)), removeAtExit_(other.removeAtExit_) {
    // Only one object may own the removal; otherwise destroying the moved-from one would delete a
    // folder still in use.
    other.removeAtExit_ = false;
}

DataDirectory::~DataDirectory() {
    if (!removeAtExit_) return;
    std::error_code ec;
    // The error_code form reports failures without throwing, which a destructor must not do.
    fs::remove_all(path_, ec);
}
