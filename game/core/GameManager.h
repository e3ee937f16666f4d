// GameManager: the central manager of the game scene. It knows the running mode, loads and
// unloads the level of that mode ("Level/Level<n>" or "RopeRescue/Level<n>" with the
// profile's current level), holds the control flags that gameplay input and the in-game
// menu obey, the physics layer masks and the skin catalogue that levels and menus share,
// records when a draw level started, and asks for the rating prompt when a level loads at
// the end of a five-win cycle. Reached through Singleton<GameManager>::Instance().
#pragma once

#include <string>

#include "engine/physics/LayerMask.h"
#include "engine/scene/Ref.h"
#include "game/core/Mode.h"
#include "game/core/ShopSkinCatalog.h"
#include "game/toolkit/Singleton.h"

class GameManager : public Singleton<GameManager> {
    LOODASH_COMPONENT("GameManager")

public:
    static constexpr int MAX_LEVEL = 70;
    static constexpr int MAX_LEVEL_ROPE = 35;
    static constexpr float CAMERA_SIZE_LEVEL = 2.6f;

    // Registry names of the level roots' components.
    static constexpr const char* kDrawLevelType = "LevelController";
    static constexpr const char* kRopeLevelType = "RopeRescue.LevelController";

    // The resource path of a level: "Level/Level3", "RopeRescue/Level2".
    static std::string LevelPath(Mode mode, int level);

    void Visit(FieldVisitor& v) override;
    // Creates the sound manager beside this manager and starts a background track.
    void Start() override;

    // Unloads whatever level is loaded, then loads the current level of the running mode.
    void LoadLevel();
    // Destroys the loaded level of either mode; with nothing loaded it does nothing.
    void RecycleLevel();
    // An instance of the prefab at `assetName` from the object pool, at the world origin with
    // no rotation and no parent; null (with an error) for an empty name or a missing asset.
    GameObject* InstantiateAsset(const std::string& assetName);
    // The resource path of the loaded level, or "" when none is loaded.
    std::string LoadedLevelPath() const;

    int toiletGold = 0;
    LayerMask layerBlockLine;
    LayerMask layerCharacter;
    LayerMask layerToilet;
    Mode mode = Mode::DrawPee;
    // The root components of the loaded level (a draw or a rope level controller), or null.
    Ref<Component> currentLevel;
    Ref<Component> currentRopeLevel;
    // The rope-mode input object of the game scene; active only while a rope level is loaded.
    Ref<GameObject> ropeConsoleController;
    bool canControlUI = true;
    bool canControl = true;
    Ref<ShopSkinCatalog> skinCatalog;
    float timeStart = 0.0f;

private:
    GameObject* LoadAsset(const std::string& assetName);
    void ShowRateMenuAtCycleEnd();
    void LoadRopeLevel();
    void LoadDrawLevel();
    // The level's root component of type `typeName`, or null; a root without it is an error
    // and is destroyed, so that no unowned level stays in the scene.
    Component* InstantiateLevel(const std::string& path, const char* typeName);

    std::string currentLevelPath;
};
