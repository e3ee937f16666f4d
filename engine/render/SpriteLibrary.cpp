// SpriteLibrary: loads the sprite file once, then tessellates each (sprite, size bucket) on first
// use. Buckets are eighth-octave steps of the drawn width and height, close enough that corner
// radii look right and few enough that the cache stays small.
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/assets/FieldJson.h"
#include "engine/base/AssetPaths.h"
#include "engine/base/BoundedJson.h"
#include "engine/base/Debug.h"
#include "engine/base/Triangulator.h"
#include "engine/render/ShapeTessellator.h"

namespace {

// Turns named lists of vector shapes into triangle meshes sized for drawing. Get loads the library
// if needed, rounds the drawn size to a pair of buckets and looks in the cache; on a miss it finds
// the sprite by name and tessellates its shapes into a new cached mesh. LoadJson and Reset drop
// the sprites and the meshes together, so no mesh outlives the shapes it was built from.
constexpr float kBucketsPerOctave = 8.0f;
constexpr size_t kMaxCachedMeshes = 4096;
constexpr const char* kLibraryPath = "Sprites/Library";

// Sizes below one pixel count as one, which keeps the logarithm from going negative. For 100
// pixels, log2 is about 6.64, times 8 is 53.15, so the bucket is 53.
int Bucket(float pixels) {
    return static_cast<int>(std::lround(std::log2(std::max(pixels, 1.0f)) * kBucketsPerOctave));
}

// The inverse of Bucket up to rounding: bucket 53 gives about 98.7 pixels. Meshes are built for
// this size and not for the caller's, so a cached mesh does not depend on which size in the bucket
// was asked for first.
float BucketPixels(int bucket) {
    return std::exp2(static_cast<float>(bucket) / kBucketsPerOctave);
}

// Gathers the problems of all shapes before logging them, so one load reports everything wrong
// with the sprite. Returns true only when there were none; otherwise the caller discards `out`.
bool ReadSprite(const std::string& name, const nlohmann::json& shapes, const std::string& source,
                std::vector<SpriteShape>& out) {
    if (!shapes.is_array()) {
        Debug::LogError(source + ": sprite \"" + name + "\" must be a list of shapes");
        return false;
    }
    FieldErrors errors;
    auto noReferences = [&](const FieldSlot&, const std::string&, const std::string& path) {
        errors.Add(path, "sprite shapes have no references");
    };
    out.resize(shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i) {
        FieldJson::ReadObject([&](FieldVisitor& v) { out[i].Visit(v); }, shapes[i],
                              FieldReadMode::Asset, noReferences, name + "/" + std::to_string(i),
                              errors);
    }
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i].kind != ShapeKind::Polygon) continue;
        // The triangulation is run just for its error text, so a bad polygon is refused at load
        // time. The point count is tested first to give a clearer message.
        std::string problem = out[i].points.size() < 3
                                  ? "a polygon needs at least 3 points"
                                  : Triangulator::Triangulate(out[i].points).error;
        if (!problem.empty()) errors.Add(name + "/" + std::to_string(i) + "/points", problem);
    }
    for (const std::string& line : errors.lines)
        Debug::LogError(source + ": " + line);
    return errors.empty();
}

}  // namespace

size_t SpriteLibrary::CacheKeyHash::operator()(const CacheKey& key) const {
    // Packs both buckets into one number: 3 and 5 become 0x0000000300000005. The casts through
    // uint32_t keep the sign of one from spilling into the other's half.
    const uint64_t buckets = uint64_t{static_cast<uint32_t>(std::get<1>(key))} << 32 |
                             static_cast<uint32_t>(std::get<2>(key));
    // The web build's size_t has 32 bits: the high half is folded in so both buckets count.
    const uint64_t mixed = buckets * 0x9E3779B97F4A7C15ull;
    return std::hash<std::string>()(std::get<0>(key)) ^ static_cast<size_t>(mixed ^ (mixed >> 32));
}

const SpriteMesh& SpriteLibrary::Get(const std::string& name, Vector2 pixelSize) {
    EnsureLoaded();
    CacheKey key = KeyFor(name, pixelSize);
    // Only known sprites are cached, so a hit needs no look-up by name.
    auto cached = cache_.find(key);
    if (cached != cache_.end()) return cached->second;
    auto sprite = sprites_.find(name);
    if (sprite == sprites_.end()) {
        // insert reports true only for a name not yet in the set, which limits the message to one
        // per name until the library is reloaded or reset.
        if (reportedUnknown_.insert(name).second) {
            Debug::LogError("SpriteLibrary: no sprite named \"" + name + "\"");
        }
        return Square();
    }
    // A full cache is emptied whole, which destroys the meshes handed out before. Callers must
    // therefore not keep a returned reference across another Get.
    if (cache_.size() >= kMaxCachedMeshes) cache_.clear();
    // Creates an empty mesh in place, and the shapes are then appended in list order, so later
    // shapes lie on top.
    SpriteMesh& mesh = cache_[key];
    Vector2 bucketSize(BucketPixels(std::get<1>(key)), BucketPixels(std::get<2>(key)));
    for (const SpriteShape& shape : sprite->second)
        ShapeTessellator::Append(shape, bucketSize, mesh);
    return mesh;
}

bool SpriteLibrary::Has(const std::string& name) {
    EnsureLoaded();
    return sprites_.count(name) > 0;
}

std::vector<std::string> SpriteLibrary::Names() {
    EnsureLoaded();
    std::vector<std::string> names;
    for (const auto& [name, shapes] : sprites_)
        names.push_back(name);
    return names;
}

bool SpriteLibrary::LoadJson(const std::string& text, const std::string& source) {
    loaded_ = true;
    // The old library goes before the new text is parsed, so a document that fails to parse leaves
    // no sprites at all.
    sprites_.clear();
    cache_.clear();
    reportedUnknown_.clear();
    std::string error;
    auto parsed = BoundedJson::Parse(text, source, error);
    if (!parsed) {
        Debug::LogError(error);
        return false;
    }
    const nlohmann::json& root = *parsed;
    if (!root.is_object() || !root.contains("sprites") || !root["sprites"].is_object()) {
        Debug::LogError(source + ": not a sprite library (expected {\"sprites\": {...}})");
        return false;
    }
    bool ok = true;
    for (const auto& [name, shapes] : root["sprites"].items()) {
        std::vector<SpriteShape> parsed;
        if (ReadSprite(name, shapes, source, parsed)) {
            // Good sprites are kept even when others in the file are bad; the result is still
            // false then.
            sprites_[name] = std::move(parsed);
        } else {
            ok = false;
        }
    }
    return ok;
}

void SpriteLibrary::Reset() {
    loaded_ = false;
    sprites_.clear();
    cache_.clear();
    reportedUnknown_.clear();
}

void SpriteLibrary::EnsureLoaded() {
    if (loaded_) return;
    auto file = AssetPaths::FindFile(kLibraryPath, {".json"});
    auto text = file ? AssetPaths::ReadFile(*file) : std::nullopt;
    if (!text) {
        // Marks the missing file as handled, so it is not searched for again until Reset.
        loaded_ = true;
        Debug::LogError(std::string("SpriteLibrary: cannot read ") + kLibraryPath + ".json");
        return;
    }
    LoadJson(*text, *file);
}

SpriteLibrary::CacheKey SpriteLibrary::KeyFor(const std::string& name, Vector2 pixelSize) {
    return {name, Bucket(pixelSize.x), Bucket(pixelSize.y)};
}

const SpriteMesh& SpriteLibrary::Square() {
    // Two triangles, 0 1 2 and 0 2 3, share the diagonal. The last list stays empty, which makes
    // IndicesFor use the full index list for opaque tints too.
    static const SpriteMesh square{{{0, 0}, {1, 0}, {1, 1}, {0, 1}},
                                   {Color::white(), Color::white(), Color::white(), Color::white()},
                                   {0, 1, 2, 0, 2, 3},
                                   {}};
    return square;
}
