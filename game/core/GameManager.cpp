// GameManager: level loading through the object pool; a level is destroyed as a whole.
#include "game/core/GameManager.h"

#include "engine/assets/Resources.h"
#include "engine/base/Debug.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/pool/ObjectPool.h"
#include "engine/reflect/ComponentRegistry.h"
#include "game/core/UserConfig.h"
#include "game/menukit/UIManager.h"
#include "game/services/SoundManager.h"
#include "game/services/TarvexBridge.h"

// Owns the loaded level of either mode. LoadLevel resets the control flags, destroys the old
// level, may show the rating prompt, then instantiates the level the profile names for the current
// mode. At most one of currentLevel and currentRopeLevel is set, and both the unloading and
// LoadedLevelPath depend on these two references.
LOODASH_REGISTER_COMPONENT(GameManager);

namespace {
constexpr int kRateCycle = 5;
constexpr int kMusicTracks = 2;  // "Music1" and "Music2"

// Compares registry names as text, so this code needs no level controller headers; the match is
// exact and the first one wins.
Component* ComponentOfType(GameObject* object, const char* typeName) {
    for (auto& c : object->components())
        if (std::string(c->typeName()) == typeName) return c.get();
    return nullptr;
}

// Takes the reference itself so that it can be cleared: the object may outlive this call until the
// end of the frame, but the manager stops counting it as loaded at once.
void DestroyObjectOf(Ref<Component>& component) {
    if (!component) return;
    Object::Destroy(component->gameObject());
    component = nullptr;
}
}  // namespace

std::string GameManager::LevelPath(Mode mode, int level) {
    return (mode == Mode::RopeRescue ? "RopeRescue/Level" : "Level/Level") + std::to_string(level);
}

void GameManager::Visit(FieldVisitor& v) {
    Singleton<GameManager>::Visit(v);
    v.state("toiletGold", toiletGold);
    v("layerBlockLine", layerBlockLine);
    v("layerCharacter", layerCharacter);
    v("layerToilet", layerToilet);
    v("mode", mode);
    v.state("currentLevel", currentLevel);
    v.state("currentRopeLevel", currentRopeLevel);
    v("ropeConsoleController", ropeConsoleController);
    v.state("canControlUI", canControlUI);
    v.state("canControl", canControl);
    v("skinCatalog", skinCatalog);
    v.state("timeStart", timeStart);
}

void GameManager::Start() {
    SoundManager::InitInstance(transform()->parent());
    // The upper bound of the range is exclusive, hence the + 1: the draw is 1 or 2, giving
    // "Music1" or "Music2".
    std::string track = "Music" + std::to_string(Random::Range(1, kMusicTracks + 1));
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayBGMusic(track, true, true);
}

void GameManager::LoadLevel() {
    toiletGold = 0;
    canControlUI = true;
    canControl = true;
    // The old level goes before the new one is loaded, because the loaders below overwrite both
    // references and would lose the object still to be destroyed.
    RecycleLevel();
    canControlUI = true;
    ShowRateMenuAtCycleEnd();
    if (mode == Mode::RopeRescue)
        LoadRopeLevel();
    else
        LoadDrawLevel();
}

// The prompt returns whenever the cycle ends, whether or not the player rated already.
void GameManager::ShowRateMenuAtCycleEnd() {
    int amountPlay = UserConfig::Instance().AmountPlay();
    // Counts 5, 10 and 15 show the prompt. Zero needs its own test, as 0 % 5 is also 0 and would
    // prompt a new player before the first win.
    if (amountPlay > 0 && amountPlay % kRateCycle == 0) UIManager::Instance()->ShowRateMenu();
}

void GameManager::LoadRopeLevel() {
    if (ropeConsoleController)
        ropeConsoleController->SetActive(true);
    else
        Debug::LogError("GameManager: no ropeConsoleController is set");
    std::string path = LevelPath(Mode::RopeRescue, UserConfig::Instance().CurLevelRopeRescue());
    // A failed load returns null here, which leaves no level loaded in either mode.
    currentRopeLevel = InstantiateLevel(path, kRopeLevelType);
    currentLevel = nullptr;
}

void GameManager::LoadDrawLevel() {
    int level = UserConfig::Instance().CurLevel();
    currentLevel = InstantiateLevel(LevelPath(Mode::DrawPee, level), kDrawLevelType);
    currentRopeLevel = nullptr;
    // Analytics is optional: without a bridge the level still starts, just unreported.
    if (TarvexBridge* bridge = TarvexBridge::instance.get())
        bridge->LogLevelStartWithParameter(level, 0);
    // Taken after instantiation, so the time spent loading is not counted as play. Rope levels
    // leave this value untouched.
    timeStart = Time::time();
}

Component* GameManager::InstantiateLevel(const std::string& path, const char* typeName) {
    GameObject* root = InstantiateAsset(path);
    if (!root) return nullptr;
    Component* controller = ComponentOfType(root, typeName);
    if (!controller) {
        Debug::LogError("level '" + path + "' has no " + typeName + " on its root");
        Object::Destroy(root);
        return nullptr;
    }
    // Recorded only once the controller is found, so a failed load never replaces the path.
    currentLevelPath = path;
    return controller;
}

void GameManager::RecycleLevel() {
    DestroyObjectOf(currentLevel);
    if (currentRopeLevel) {
        DestroyObjectOf(currentRopeLevel);
        // The rope input object is switched off only when a rope level was really unloaded;
        // LoadRopeLevel switches it on again if the next level is a rope level too.
        if (ropeConsoleController) ropeConsoleController->SetActive(false);
    }
}

std::string GameManager::LoadedLevelPath() const {
    // RecycleLevel does not clear the path, so the references decide whether it still describes a
    // loaded level.
    return currentLevel || currentRopeLevel ? currentLevelPath : "";
}

GameObject* GameManager::InstantiateAsset(const std::string& assetName) {
    GameObject* asset = LoadAsset(assetName);
    if (!asset) return nullptr;
    return ObjectPool::Spawn(asset, Vector3::zero(), Quaternion::identity());
}

GameObject* GameManager::LoadAsset(const std::string& assetName) {
    if (assetName.empty()) {
        Debug::LogError("GameManager.LoadAsset: the asset name is empty");
        return nullptr;
    }
    return Resources::LoadPrefab(assetName);
}
