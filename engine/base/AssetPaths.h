// AssetPaths: where content lives on disk and how a resource path ("Level/Level12",
// "Musics/Music1") maps to a file. The root is found whatever the working directory:
// $LOODASH_ASSETS, then assets/ next to the executable, ../share/loodash/assets from the
// executable (an installed copy, whatever prefix it went to), the source tree the build
// recorded, and the data directory the build meant to install to.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

class AssetPaths {
public:
    static const std::string& root();
    static void SetRoot(std::string dir) { root_ = std::move(dir); }

    // A resource path is relative, '/'-separated, with no "..", no empty part and no
    // extension; anything else could reach outside the asset folder.
    static bool IsValidResourcePath(const std::string& path);
    // The first existing file for `path` with one of `extensions` (".json", ".wav"...).
    static std::optional<std::string> FindFile(const std::string& path,
                                               std::initializer_list<const char*> extensions);
    // Reads a whole file; nullopt when it cannot be read.
    static std::optional<std::string> ReadFile(const std::string& file);

private:
    static std::string Discover();
    static inline std::string root_;
};
