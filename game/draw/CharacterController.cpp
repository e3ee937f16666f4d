// CharacterController: drawing, validating and running one character's path.
#include "game/draw/CharacterController.h"

#include "engine/assets/Instantiate.h"
#include "engine/base/Debug.h"
#include "engine/base/Random.h"
#include "engine/events/EventBus.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/pool/ObjectPool.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/core/UserConfig.h"
#include "game/draw/LevelController.h"
#include "game/draw/Toilet.h"
#include "game/menukit/UIManager.h"
#include "game/services/EventVariables.h"
#include "game/services/SoundManager.h"

// Turns finger input into a path for one character and later moves the character along it. Update
// passes input to Press, Drag and Release; isValid is true while a path is being drawn, and
// fingerPositions then holds at least one point. A release on a matching toilet sets findedToilet
// and emits EndDraw but does not start moving, which is a separate call to Run. The run ends in
// Arrive with a won EndGame, or earlier in a trigger hit with a lost one, after which endgame
// stops further reports.
LOODASH_REGISTER_COMPONENT(CharacterController);

namespace {
// Sounds are optional in a level played without the game scene (tests).
void PlayEffect(const std::string& name) {
    if (SoundManager* sounds = SoundManager::instance) sounds->PlaySound(name, false, 0, 1.0f);
}

bool PointerOverUI() {
    UIManager* ui = UIManager::Current();
    return ui && ui->IsPoiterUI();
}

// A random suffix from `first` to `last`, both included.
std::string Numbered(const std::string& name, int first, int last) {
    // Range leaves out its upper bound, so a suffix from 3 to 5 needs Range(3, 6).
    return name + std::to_string(Random::Range(first, last + 1));
}

void SetActive(const Ref<LineRenderer>& line, bool active) {
    if (line) line->gameObject()->SetActive(active);
}

constexpr Color kRefusedColor = Color::FromHex(0xE5383B);
}  // namespace

void CharacterController::Visit(FieldVisitor& v) {
    v("ID", ID);
    v("eTypeCharacter", eTypeCharacter);
    v("lineRenderer", lineRenderer);
    v("invalidLineRenderer", invalidLineRenderer);
    v("skeletonAnimation", skeletonAnimation);
    v.state("fingerPositions", fingerPositions);
    v.state("myToilet", myToilet);
    v.state("isValid", isValid);
    v.state("findedToilet", findedToilet);
    v.state("endgame", endgame);
}

void CharacterController::Start() {
    EventBus::Listen(
        EventVariables::EndGame, [this] { OnEndGame(); }, gameObject());
    ApplyEquippedSkin();
}

void CharacterController::ApplyEquippedSkin() {
    GameManager* manager = GameManager::Current();
    if (!skeletonAnimation || !manager || !manager->skinCatalog) return;
    // The position in the catalogue is the type: list 0 for Male, list 1 for anything else.
    size_t list = eTypeCharacter == ::eTypeCharacter::Male ? 0 : 1;
    const auto& lists = manager->skinCatalog->dataItems;
    const UserConfig& profile = UserConfig::Instance();
    int skin = list == 0 ? profile.SkinMaleUsing() : profile.SkinFemaleUsing();
    // The list bound is tested first because the last test already reads lists[list].
    if (list >= lists.size() || skin < 0 ||
        static_cast<size_t>(skin) >= lists[list].infoItems.size()) {
        Debug::LogError("CharacterController on \"" + gameObject()->name() + "\": no skin " +
                        std::to_string(skin) + " in the catalogue");
        return;
    }
    // Uses the entry's id, where SkinChanger takes idWin from the same catalogue.
    skeletonAnimation->skeleton().SetSkin(lists[list].infoItems[static_cast<size_t>(skin)].id);
    skeletonAnimation->skeleton().SetToSetupPose();
}

void CharacterController::Update() {
    GameManager* manager = GameManager::Current();
    Camera* camera = Camera::main();
    // While control is off no input is handled, neither a new press nor the end of a drag.
    if (!manager || !manager->canControl || !camera) return;
    Vector2 finger = camera->ScreenToWorldPoint(Input::mousePosition());
    bool overUI = PointerOverUI();
    if (Input::GetMouseButtonDown(0) && !overUI) Press(*manager, finger);
    // On the frame of a press Drag runs too, finds no distance from the point just added and only
    // pauses the sound. The release below is not tested against the UI, so lifting the finger over
    // a button still ends the path.
    if (Input::GetMouseButton(0) && !overUI)
        Drag(*manager, finger);
    else if (Input::GetMouseButtonUp(0))
        Release(*manager);
}

void CharacterController::Press(GameManager& manager, Vector2 finger) {
    Collider2D* pressed = Physics2D::OverlapCircle(finger, kPressRadius, manager.layerCharacter);
    if (!pressed) return;
    auto* character = pressed->gameObject()->GetComponent<CharacterController>();
    // Each controller in the level sees the same press, and the ID comparison leaves it to the one
    // that was touched. A character whose path was already accepted cannot be redrawn.
    if (character && !character->findedToilet && character->ID == ID) StartPath(finger);
}

void CharacterController::StartPath(Vector2 finger) {
    EventBus::Emit(EventVariables::StartDraw);
    fingerPositions.clear();
    if (lineRenderer) {
        lineRenderer->transform()->SetPosition(Vector3::zero());
        // Drawn from the character, as the run will go; the path keeps the pressed point.
        const Vector2 at(transform()->position());
        lineRenderer->SetPositionCount(0);
        // When the finger is farther away than the point spacing, the line gets the character's
        // position as an extra first point. The line can then have one point more than
        // fingerPositions, so indexes into the two do not correspond.
        if (Vector2::Distance(at, finger) > kMinPointSpacing)
            lineRenderer->SetPositions({Vector3(at.x, at.y, 0.0f)});
    }
    // Must happen before any Drag, which reads the last point of the path without checking for an
    // empty one.
    AppendPoint(finger);
    isValid = true;
    SetActive(lineRenderer, true);
    if (SoundManager* sounds = SoundManager::instance.get())
        sounds->PlaySoundMedium(Numbered("Drawing", 1, 2), true, 1.0f);
}

void CharacterController::AppendPoint(Vector2 point) {
    fingerPositions.emplace_back(point.x, point.y, 0.0f);
    if (!lineRenderer) return;
    // The count grows first so that the last index exists when the position is written.
    lineRenderer->SetPositionCount(lineRenderer->positionCount() + 1);
    lineRenderer->SetPosition(lineRenderer->positionCount() - 1, fingerPositions.back());
}

void CharacterController::Drag(GameManager& manager, Vector2 finger) {
    if (!isValid) return;
    Vector2 last = fingerPositions.back();
    float distance = Vector2::Distance(last, finger);
    SoundManager* sounds = SoundManager::instance.get();
    // Small movements add no point. The last point stays, so slow movement adds up until it passes
    // the spacing.
    if (distance <= kMinPointSpacing) {
        if (sounds) sounds->PauseSoundMedium();
        return;
    }
    Vector2 direction = (finger - last).normalized();
    // The ray covers the whole stretch from the last accepted point, so a fast finger cannot jump
    // across a thin wall between two frames.
    if (Physics2D::Raycast(last, direction, distance, manager.layerBlockLine)) {
        SetActive(invalidLineRenderer, true);
        // The blocked stretch is shown but not added. Drawing goes on from the last accepted point
        // once the finger is somewhere a straight line can reach.
        if (invalidLineRenderer) invalidLineRenderer->SetPositions({last, finger});
        if (sounds) sounds->PauseSoundMedium();
        return;
    }
    if (invalidLineRenderer && invalidLineRenderer->gameObject()->activeSelf())
        SetActive(invalidLineRenderer, false);
    if (sounds) sounds->ResumeSoundMedium();
    AppendPoint(finger);
}

void CharacterController::Release(GameManager& manager) {
    if (isValid) {
        if (SoundManager* sounds = SoundManager::instance.get()) sounds->StopSoundMedium();
        // The end of the path is read from the visible line, with fingerPositions as the fallback
        // for a character without one.
        Vector2 end = lineRenderer && lineRenderer->positionCount() > 0
                          ? Vector2(lineRenderer->GetPosition(lineRenderer->positionCount() - 1))
                          : Vector2(fingerPositions.back());
        // The ray is so short that it acts as a test of which toilet lies at the end point.
        RaycastHit2D hit = Physics2D::Raycast(end, Vector2::right(), 0.01f, manager.layerToilet);
        myToilet = hit ? hit.collider->gameObject()->GetComponent<Toilet>() : nullptr;
        if (myToilet && myToilet->Match(eTypeCharacter)) {
            findedToilet = true;
            EventBus::Emit(EventVariables::EndDraw);
        } else if (myToilet) {
            Refused(*myToilet);
        } else {
            DiscardPath();
        }
    }
    // Cleared on each release, accepted or not, so later drags do nothing until a new press.
    isValid = false;
}

void CharacterController::DiscardPath() {
    // Only the line is cut back; fingerPositions keeps its points until the next StartPath clears
    // them.
    if (lineRenderer) lineRenderer->SetPositionCount(1);
    SetActive(lineRenderer, false);
    SetActive(invalidLineRenderer, false);
    EventBus::Emit(EventVariables::DiscardDraw);
}

void CharacterController::Refused(Toilet& toilet) {
    // The copy has to be made first, because DiscardPath at the end shortens and hides the line it
    // is taken from.
    FlashRefusedLine();
    toilet.Refuse();
    PlayEffect("Wrong");
    DiscardPath();
}

// A copy of the line, red, fading out on its own; it lives with the level.
void CharacterController::FlashRefusedLine() {
    if (!lineRenderer) return;
    auto* flash = Instantiate(lineRenderer.get(), transform()->parent());
    flash->gameObject()->SetName(kRefusedLineName);
    flash->startColor = flash->endColor = kRefusedColor;
    // Only the alpha is animated, on both ends of the line together, so the colour stays the same
    // while it fades.
    Tweens::To<float>([flash] { return flash->startColor.a; },
                      [flash](float alpha) { flash->startColor.a = flash->endColor.a = alpha; },
                      0.0f, kRefusedFlashSeconds, flash)
        .SetEase(Ease::InQuad)
        .OnComplete([flash] { Object::Destroy(flash->gameObject()); });
}

void CharacterController::Run() {
    if (skeletonAnimation) skeletonAnimation->state().SetAnimation(0, "run", true);
    // kRunSeconds is the time for the whole path, so a longer path is run faster, and characters
    // started together with nothing in their way arrive together.
    runTween = Tweens::DOPath(transform(), fingerPositions, kRunSeconds, PathType::Linear,
                              PathMode::Full3D, 10)
                   .SetEase(Ease::Linear)
                   .OnWaypointChange([this](int index) { FaceWaypoint(index); })
                   .OnComplete([this] { Arrive(); });
}

void CharacterController::FaceWaypoint(int index) {
    // The last point has no successor to face, so the direction of the final stretch is kept.
    if (index < 0 || index + 1 >= static_cast<int>(fingerPositions.size())) return;
    float dx = fingerPositions[static_cast<size_t>(index) + 1].x -
               fingerPositions[static_cast<size_t>(index)].x;
    // With x values 0, 2, 2 and 1, the character faces right at index 0, keeps that on the
    // vertical stretch at index 1 and turns left at index 2.
    if (dx > 0) transform()->SetLocalScale({1, 1, 1});
    if (dx < 0) transform()->SetLocalScale({-1, 1, 1});
}

void CharacterController::Arrive() {
    // The value true marks a win. OnEndGame ignores wins, so one character's arrival does not stop
    // the others.
    EventBus::Emit(EventVariables::EndGame, true);
    SpawnEffect("VFX/VFX_Confetti", transform()->position());
    PlayEffect("Star3");
    GameManager* manager = GameManager::Current();
    // The confetti and sound above belong to every arrival; hiding the body and the win effect
    // need a toilet as the goal.
    if (!manager || !LevelGoalIsToilet(*manager)) return;
    HideBody();
    bool male = eTypeCharacter == ::eTypeCharacter::Male;
    // Without a toilet the effect is placed relative to the character itself.
    Vector3 toilet = myToilet ? myToilet->transform()->position() : transform()->position();
    SpawnEffect(male ? "VFX/VFX_Male_Win" : "VFX/VFX_Female_Win",
                toilet + (male ? Vector3(0, -1, 0) : Vector3(0.2f, -1, 0)));
}

bool CharacterController::LevelGoalIsToilet(GameManager& manager) const {
    // The cast gives null when there is no level or it is of another kind, and the answer is then
    // false.
    auto* level = dynamic_cast<LevelController*>(manager.currentLevel.get());
    return level && level->eTypeGoal == ::eTypeGoal::Toilet;
}

void CharacterController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* touched = other->gameObject();
    if (touched->CompareTag("Player") || touched->CompareTag("Trap")) {
        HitPlayerOrTrap(other);
    } else if (touched->CompareTag("ToiletGold")) {
        if (GameManager* manager = GameManager::Current()) PickUpGold(*manager, touched);
    }
}

void CharacterController::HitPlayerOrTrap(Collider2D* other) {
    HideBody();
    // Killed without completing, so Arrive does not run and no win follows the hit.
    runTween.Kill(false);
    // The body is hidden and the run stopped even after a loss, but the event, sound and effect
    // are not repeated.
    if (endgame) return;
    EventBus::Emit(EventVariables::EndGame, false);
    if (other->gameObject()->CompareTag("Player")) {
        PlayEffect("Combat");
        // Placed midway between the two characters: x positions 2 and 4 give 3.
        SpawnEffect("VFX/VFX_Fighting",
                    (transform()->position() + other->transform()->position()) * 0.5f);
    } else {
        PlayEffect(Numbered("Hit ", 3, 5));
        SpawnEffect("VFX/VFX_Trap", transform()->position());
    }
}

void CharacterController::PickUpGold(GameManager& manager, GameObject* gold) {
    ObjectPool::Despawn(gold);
    // Counts on the game manager; the coins in the profile are not touched here.
    manager.toiletGold += 1;
    PlayEffect("Coin");
}

void CharacterController::OnEndGame() {
    // The event carries true for a win. Only a loss stops this character, including one caused by
    // another character.
    if (EventBus::ReadBool(EventVariables::EndGame)) return;
    endgame = true;
    runTween.Kill(false);
}

void CharacterController::HideBody() {
    if (skeletonAnimation) skeletonAnimation->gameObject()->SetActive(false);
}

void CharacterController::SpawnEffect(const std::string& path, Vector3 position) const {
    GameManager* manager = GameManager::Current();
    // Without a game manager the effect is left out, and the same holds when the asset yields no
    // object.
    if (!manager) return;
    if (GameObject* effect = manager->InstantiateAsset(path))
        effect->transform()->SetPosition(position);
}
