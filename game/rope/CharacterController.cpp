// RopeRescue::CharacterController: the slide, the run, the win and the death.
#include "game/rope/CharacterController.h"

#include <algorithm>

#include <cmath>
#include <string>

#include "engine/base/Debug.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/pool/ObjectPool.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/UserConfig.h"
#include "game/menukit/UIManager.h"
#include "game/rope/LevelController.h"
#include "game/services/SoundManager.h"
#include "game/services/Vibration.h"

namespace RopeRescue {

// Drives a rescue as a chain of tween completions: the slide started by Move ends in ArriveAtGoal,
// whose run ends in ArriveAtToilet, which starts WinRoutine. Die kills the tweens on the
// transform, so a slide or run cut short never reaches the win, and starts LoseRoutine instead.
// `isDie` lets the loss happen once. Goal and toilet come from the current LevelController, and
// the skins from the GameManager's catalogue at the index the user's profile holds.
LOODASH_REGISTER_COMPONENT(CharacterController);

namespace {
constexpr float kCameraZoom = 1.88f;
constexpr float kCameraRise = 1.75f;
constexpr float kCameraSeconds = 1.0f;
constexpr float kToiletSeatX = 0.06f;
constexpr int kPathResolution = 10;

// Sounds are optional in a level played without the game scene (tests).
void PlayEffect(const std::string& name) {
    if (SoundManager* sounds = SoundManager::instance) sounds->PlaySound(name, false, 0, 1.0f);
}

void StopMediumSound() {
    if (SoundManager* sounds = SoundManager::instance) sounds->StopSoundMedium();
}

void SetActive(const Ref<SkeletonAnimation>& view, bool active) {
    if (view) view->gameObject()->SetActive(active);
}
}  // namespace

void CharacterController::Visit(FieldVisitor& v) {
    v("eTypeCharacter", eTypeCharacter);
    v("hp", hp);
    v("txt", txt);
    v("anim", anim);
    v("winAnim", winAnim);
    v.state("coll2D", coll2D);
    v.state("rb2D", rb2D);
    v.state("isDie", isDie);
}

void CharacterController::Start() {
    coll2D = GetComponent<Collider2D>();
    rb2D = GetComponent<Rigidbody2D>();
    if (const InfoItem* skin = EquippedSkin()) WearSkin(anim.get(), skin->id);
}

// Returns null without a log when there is no manager or catalogue, and with an error when the
// index is out of range; callers then leave the skin alone. Male reads list 0, any other type list
// 1. With three items in a list, indices 0 to 2 are accepted and 3 is rejected.
const InfoItem* CharacterController::EquippedSkin() const {
    GameManager* manager = GameManager::Current();
    if (!manager || !manager->skinCatalog) return nullptr;
    const size_t list = eTypeCharacter == ::eTypeCharacter::Male ? 0 : 1;
    const auto& lists = manager->skinCatalog->dataItems;
    const UserConfig& profile = UserConfig::Instance();
    const int skin = list == 0 ? profile.SkinMaleUsing() : profile.SkinFemaleUsing();
    // The list index is tested first because the last test already reads `lists[list]`, and the
    // sign is tested before the cast, which would turn -1 into a huge index.
    if (list >= lists.size() || skin < 0 ||
        static_cast<size_t>(skin) >= lists[list].infoItems.size()) {
        Debug::LogError("RopeRescue.CharacterController on '" + gameObject()->name() +
                        "': no skin " + std::to_string(skin) + " in the catalogue");
        return nullptr;
    }
    return &lists[list].infoItems[static_cast<size_t>(skin)];
}

// The setup pose is restored after the skin is set, so the reset already works with the new skin.
void CharacterController::WearSkin(SkeletonAnimation* view, const std::string& skin) {
    if (!view) return;
    view->skeleton().SetSkin(skin);
    view->skeleton().SetToSetupPose();
}

void CharacterController::Move(std::vector<Vector3> paths, float duration) {
    if (paths.empty()) {
        Debug::LogError("RopeRescue.CharacterController: Move got an empty path");
        return;
    }
    if (anim) anim->state().SetAnimation(0, "slide", true);
    if (SoundManager* sounds = SoundManager::instance)
        sounds->PlaySoundMedium("Moving", true, 1.0f);
    // The rope's points become the character's own positions here: a point at (2, 3) turns into
    // (1.865, 1.484). `paths` is a copy, so the caller's rope is not moved.
    for (Vector3& p : paths)
        p += Vector3(kHangX, kHangY, 0.0f);
    Tweens::DOPath(transform(), std::move(paths), duration, PathType::Linear, PathMode::TopDown2D,
                   kPathResolution)
        .SetEase(Ease::Linear)
        .OnComplete([this] { ArriveAtGoal(); });
}

void CharacterController::ArriveAtGoal() {
    StopMediumSound();
    LevelController* level = LevelController::Current();
    if (!level || !level->goal || !level->toilet) {
        Debug::LogError("RopeRescue.CharacterController: the level has no goal or toilet");
        return;
    }
    // The slide ends at the hanging offset, so the character is placed afresh below the goal: with
    // the goal at y 2 it stands at y 1.2. The run that follows changes only x and keeps this
    // height.
    const Vector3 arrival = level->goal->position() + Vector3(0.0f, -kDropBelowGoal, 0.0f);
    transform()->SetPosition(arrival);
    if (anim) anim->state().SetAnimation(0, "run", true);
    const Vector3 toiletPosition = level->toilet->position();
    FocusCamera(arrival, toiletPosition);
    // A negative x scale mirrors the character for a toilet on the left.
    transform()->SetLocalScale(level->dirLeftToilet ? Vector3(-1, 1, 1) : Vector3(1, 1, 1));
    // The time grows with the distance, which keeps the running speed at two units a second: from
    // x 1 to x 4 takes 1.5 seconds.
    const float seconds = std::fabs(toiletPosition.x - arrival.x) * kRunSecondsPerUnit;
    Tweens::DOMoveX(transform(), toiletPosition.x, seconds)
        .SetEase(Ease::Linear)
        .OnComplete([this] { ArriveAtToilet(); });
}

// The camera closes in on the stretch between the goal and the toilet, but never past the
// level's own view: beyond it there is no world to show, only the sky colour.
void CharacterController::FocusCamera(Vector3 character, Vector3 toiletPosition) const {
    Camera* camera = Camera::main();
    if (!camera) return;
    const float size = camera->orthographicSize;
    const float zoomed = size / kCameraZoom;
    Tweens::To<float>([camera] { return camera->orthographicSize; },
                      [camera](float s) { camera->orthographicSize = s; }, zoomed, kCameraSeconds,
                      camera)
        .SetEase(Ease::Linear);
    const Vector3 from = camera->transform()->position();
    // The room is how far the centre can shift while the zoomed view stays inside the starting
    // one. With size 5 the zoomed size is about 2.66, leaving about 2.34 vertically; at aspect 0.5
    // that is 1.17 horizontally, so a camera at x 0 aiming for x 2 stops at 1.17.
    const float roomX = (size - zoomed) * camera->aspect();
    const float roomY = size - zoomed;
    const Vector3 middle(
        std::clamp((character.x + toiletPosition.x) * 0.5f, from.x - roomX, from.x + roomX),
        std::clamp((character.y + toiletPosition.y) * 0.5f + kCameraRise, from.y - roomY,
                   from.y + roomY),
        -10.0f);
    Tweens::DOMove(camera->transform(), middle, kCameraSeconds).SetEase(Ease::Linear);
}

void CharacterController::ArriveAtToilet() {
    // With the collider off, a trap can no longer turn the win into a loss during the delay before
    // the menu.
    if (coll2D) coll2D->SetEnabled(false);
    PlayEffect("Confetti");
    Vibration::Vibrate(kVibrateMs);
    LevelController* level = LevelController::Current();
    if (level && level->toilet) {
        const Vector3 t = level->toilet->position();
        transform()->SetLocalPosition(Vector3(t.x - kToiletSeatX, t.y - kDropBelowGoal, 0.0f));
    }
    // The win view is a separate skeleton that replaces the running one, so it needs its own skin,
    // `idWin`, from the same catalogue item.
    SetActive(anim, false);
    SetActive(winAnim, true);
    if (const InfoItem* skin = EquippedSkin()) WearSkin(winAnim.get(), skin->idWin);
    StartCoroutine(WinRoutine());
}

Routine CharacterController::WinRoutine() {
    UserConfig& profile = UserConfig::Instance();
    // The level number advances before the wait, so it is already the next one when the win menu
    // appears.
    profile.SetCurLevelRopeRescue(profile.CurLevelRopeRescue() + 1);
    co_await Seconds{kEndDelaySeconds};
    UIManager::Instance()->ShowWinMenu();
}

// Tells what was touched by its tag; other tags are ignored. A gold toilet goes back to the pool
// and adds one to the manager's count, if there is a manager.
void CharacterController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* touched = other->gameObject();
    if (touched->CompareTag("Trap")) {
        if (isDie) return;
        TweenManager::KillTweensOf(transform());
        Die();
    } else if (touched->CompareTag("ToiletGold")) {
        ObjectPool::Despawn(touched);
        if (GameManager* manager = GameManager::Current()) manager->toiletGold += 1;
        PlayEffect("Coin");
    }
}

// Reached from a trap, from Explosion and from SetHP, so it guards itself against a second call,
// which would start another LoseRoutine.
void CharacterController::Die() {
    if (isDie) return;
    Vibration::Vibrate(kVibrateMs);
    PlayEffect("Getting Hit Funny" + std::to_string(Random::Range(1, 3)));
    if (coll2D) coll2D->SetEnabled(false);
    // Stops the slide or run together with its completion step, which would otherwise carry the
    // dead character on to the goal or toilet.
    TweenManager::KillTweensOf(transform());
    isDie = true;
    if (txt) txt->gameObject()->SetActive(false);
    StopMediumSound();
    LoseGame();
    if (GameManager* manager = GameManager::Current()) {
        // The effect is placed at the spot of death; without a manager or the asset the loss goes
        // on without it.
        if (GameObject* effect = manager->InstantiateAsset("VFX/VFX_Trap"))
            effect->transform()->SetPosition(transform()->position());
    }
    SetActive(anim, false);
}

void CharacterController::LoseGame() {
    StartCoroutine(LoseRoutine());
}

Routine CharacterController::LoseRoutine() {
    // The level stays in place for this second and is recycled just before the lose menu is
    // requested.
    co_await Seconds{kEndDelaySeconds};
    if (GameManager* manager = GameManager::Current()) manager->RecycleLevel();
    UIManager::Instance()->ShowLoseMenu();
}

// Zero or less kills at once; the label is written first, and Die then hides it.
void CharacterController::SetHP(int value) {
    hp = value;
    if (txt) txt->SetText(std::to_string(value));
    if (value <= 0) Die();
}

}  // namespace RopeRescue
