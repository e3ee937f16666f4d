// Finding the asset root and resource files.
#include "engine/base/AssetPaths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/BuildInfo.h"

namespace fs = std::filesystem;

namespace {
// Locates the asset root and turns resource paths into files under it. The first root() call
// probes the candidate directories for Config/settings.json and keeps the result in root_, so a
// SetRoot made earlier skips the search. FindFile checks the form of a path before joining root,
// path and extension, and ReadFile takes the full file name that it returns.
bool HasSettings(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "Config" / "settings.json", ec);
}

fs::path ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Where the link cannot be read the result is empty, and the "assets" candidate becomes
    // relative to the working directory.
    return ec ? fs::path() : exe.parent_path();
}

// The install layout, wherever the prefix was put: <prefix>/bin/loodash beside
// <prefix>/share/loodash/assets. An installed game must not read the source tree.
fs::path InstalledBesideExecutable() {
    return ExecutableDir().parent_path() / "share" / "loodash" / "assets";
}
}  // namespace

std::string AssetPaths::Discover() {
    if (const char* env = std::getenv("LOODASH_ASSETS"); env && *env) return env;
    for (const fs::path& candidate :
         {ExecutableDir() / "assets", InstalledBesideExecutable(),
          fs::path(BuildInfo::kSourceAssets), fs::path(BuildInfo::kInstalledAssets)})
        if (HasSettings(candidate)) return candidate.string();
    return BuildInfo::kSourceAssets;
}

const std::string& AssetPaths::root() {
    if (root_.empty()) root_ = Discover();
    return root_;
}

bool AssetPaths::IsValidResourcePath(const std::string& path) {
    // getline yields no empty last part, so "Level/" must be caught here rather than in the loop.
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/'))
        if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string::npos)
            return false;
    return path.find('\0') == std::string::npos;
}

std::optional<std::string> AssetPaths::FindFile(const std::string& path,
                                                std::initializer_list<const char*> extensions) {
    if (!IsValidResourcePath(path)) return std::nullopt;
    std::error_code ec;
    for (const char* ext : extensions) {
        fs::path file = fs::path(root()) / (path + ext);
        if (fs::is_regular_file(file, ec)) return file.string();
    }
    return std::nullopt;
}

std::optional<std::string> AssetPaths::ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    // Inserting nothing sets failbit on content, not on in, so an empty file gives an empty
    // string, not nullopt.
    if (in.bad()) return std::nullopt;
    return content.str();
}
