// SpriteLibrary: the game's named vector sprites (assets/Sprites/Library.json), each a list of
// shapes in the unit box. Sprites are tessellated on demand and cached per drawn-size bucket,
// so curves get more segments when drawn bigger.
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/SpriteMesh.h"
#include "engine/render/SpriteShape.h"

class SpriteLibrary {
public:
    // The sprite tessellated for drawing at about `pixelSize`. An unknown name gives a plain
    // white square and logs one error per name.
    static const SpriteMesh& Get(const std::string& name, Vector2 pixelSize);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();

    // Replaces the library with sprites parsed from JSON text; false (with an error) when the
    // text is not a valid library. `source` names it in messages.
    static bool LoadJson(const std::string& text, const std::string& source);
    // Drops everything; the next Get loads assets/Sprites/Library.json again.
    static void Reset();

private:
    using CacheKey = std::tuple<std::string, int, int>;
    struct CacheKeyHash {
        size_t operator()(const CacheKey& key) const;
    };
    static void EnsureLoaded();
    static CacheKey KeyFor(const std::string& name, Vector2 pixelSize);
    static const SpriteMesh& Square();

    static inline bool loaded_ = false;
    static inline std::map<std::string, std::vector<SpriteShape>> sprites_;
    // Hashed: every sprite drawn looks itself up here once a frame.
    static inline std::unordered_map<CacheKey, SpriteMesh, CacheKeyHash> cache_;
    static inline std::set<std::string> reportedUnknown_;
};
