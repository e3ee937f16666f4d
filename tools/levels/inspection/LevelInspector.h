// LevelInspector: loads one level asset as the game does and checks what the game relies on:
// the mode's level controller on the root, references that resolve, a hint, characters with
// distinct IDs and toilets enough to admit them (draw), a home, a goal, a character and a
// toilet (rope), and nothing that starts inside a collider that blocks drawn paths or the
// rope, and nothing that lies under a button of the in-game bar on the reference screen or a
// tall one (1080x2400). It also records the level's layout and counts the mechanics it uses. The
// level is woken in the active scene only long enough to ask the physics world, and never runs a
// frame.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/Mode.h"
#include "tools/levels/inspection/LevelLayout.h"

class Collider2D;
class Component;
class GameObject;

// What one inspection found; `problems` are texts without the asset path.
struct LevelInspection {
    std::string path;
    Mode mode = Mode::DrawPee;
    bool loaded = false;  // built, with the mode's controller: its layout is known
    std::vector<std::string> problems;
    LevelLayout layout;
    std::vector<std::pair<std::string, int>> mechanics;  // in MechanicNames order

    int Mechanic(const std::string& name) const;
};

class LevelInspector {
public:
    // Two obstacles closer than this leave the rope a narrow passage.
    static constexpr float kNarrowPassage = 1.0f;

    // `blockingLayers`: the layers that refuse a drawn path (the game's layerBlockLine).
    explicit LevelInspector(int blockingLayers) : blockingLayers_(blockingLayers) {}
    // The blocking layers the game scene gives its game manager; nullopt with an error.
    static std::optional<int> GameBlockingLayers();
    // The mechanics counted per level of a mode, in report order.
    static const std::vector<std::string>& MechanicNames(Mode mode);

    LevelInspection Inspect(Mode mode, const std::string& path) const;
    LevelInspection InspectDocument(Mode mode, const std::string& path,
                                    const nlohmann::json& document) const;

private:
    // A gameplay object of the level and what kind of piece it is ("Male", "Wall", "Laser").
    struct Piece {
        std::string kind;
        GameObject* object;
    };
    using Pieces = std::vector<Piece>;

    // An inspection with every mechanic at zero.
    static LevelInspection Blank(Mode mode, const std::string& path);
    void InspectLive(GameObject* root, LevelInspection& out) const;
    void InspectDraw(GameObject* root, const Pieces& pieces, LevelInspection& out) const;
    void InspectRope(GameObject* root, LevelInspection& out) const;
    Pieces Classify(GameObject* root) const;
    // Objects whose kind comes from another component's reference.
    struct Landmarks {
        std::vector<GameObject*> doors;
        GameObject* ropeToilet = nullptr;
    };
    void ClassifyTree(GameObject* object, const Landmarks& landmarks, Pieces& out) const;
    std::string KindOf(GameObject* object, const Landmarks& landmarks) const;
    bool Blocks(Collider2D* collider) const;
    // Colliders that refuse a path (and, in rope levels, the obstacles the rope wraps).
    std::vector<Collider2D*> BlockingColliders(GameObject* root, Mode mode) const;
    static void CheckStartsClear(GameObject* object, const std::string& label,
                                 const std::vector<Collider2D*>& colliders, const char* what,
                                 LevelInspection& out);
    static void CheckToiletsAdmitCharacters(GameObject* root, LevelInspection& out);
    static void CheckDistinctIds(GameObject* root, LevelInspection& out);
    static void CountPieces(const Pieces& pieces, LevelInspection& out);
    static void CheckClearOfBar(const Pieces& pieces, LevelInspection& out);
    static void CountRopeExtras(GameObject* root, Component* level, LevelInspection& out);

    int blockingLayers_;
};
