// SortingLayers: the named draw layers of the world, back to front, from
// assets/Config/sortingLayers.json ({"layers": ["Background", "Default", ...]}). A layer's id
// is its position in that list, so comparing ids orders renderers. "Default" always exists.
#pragma once

#include <string>
#include <vector>

class SortingLayers {
public:
    // The id of a layer name, or -1 when there is no such layer.
    static int IdOf(const std::string& name);
    // The name of a layer id, or empty when there is none.
    static std::string NameOf(int id);
    static int DefaultId() { return IdOf("Default"); }
    static const std::vector<std::string>& names();

    // Replaces the layers from JSON text; false (with an error naming `source`) when invalid.
    static bool LoadJson(const std::string& text, const std::string& source);
    // The next lookup loads the asset again.
    static void Reset();

private:
    static void EnsureLoaded();
    static void UseFallback();

    static inline bool loaded_ = false;
    static inline std::vector<std::string> names_;
};
