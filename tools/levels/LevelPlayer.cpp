// LevelPlayer: loading, strokes through the driver, reading the outcome from the level.
#include "tools/levels/LevelPlayer.h"

#include <nlohmann/json.hpp>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TweenManager.h"
#include "game/core/GameManager.h"
#include "game/draw/CharacterController.h"
#include "game/draw/LevelController.h"
#include "game/draw/Toilet.h"
#include "game/rope/CharacterController.h"
#include "game/rope/LevelController.h"
#include "game/rope/RopeController.h"
#include "game/rope/RopeNavigatorController.h"
#include "tools/levels/InProcessGame.h"

using json = nlohmann::json;

namespace {
constexpr int kFramesPerSecond = 60;
// The level's start step runs in the frame after the load; the solutions begin after two.
constexpr int kFramesUntilReady = 2;
// Every run lasts 3 s; a little more lets the last arrival be counted.
constexpr double kDrawDecisionSeconds = CharacterController::kRunSeconds + 0.5;
// The slide takes 0.005 s per rope point and the run 0.5 s per unit: far less than this.
constexpr double kRopeDecisionSeconds = 12.0;

// The cast is unchecked, so this may be used only while a draw level, or none, is current. With no
// level it returns null, which callers test for.
LevelController* DrawLevel() {
    return static_cast<LevelController*>(GameManager::Instance()->currentLevel.get());
}

RopeRescue::LevelController* RopeLevel() {
    return RopeRescue::LevelController::Current();
}

Vector2 Flat(Vector3 v) {
    return {v.x, v.y};
}

Vector2 PlaceOf(const Component* component) {
    return Flat(component->transform()->position());
}

// Points of a line that is not in world space are relative to its transform and are converted
// here, because strokes are played in world coordinates.
std::vector<Vector2> WorldPoints(const LineRenderer& line) {
    std::vector<Vector2> points;
    for (const Vector3& p : line.GetPositions())
        points.push_back(Flat(line.useWorldSpace ? p : line.transform()->TransformPoint(p)));
    return points;
}

json Point(Vector2 p) {
    return json::array({p.x, p.y});
}

// A player starts the next level from the end menu, after the rope win's camera move has
// ended; the tool starts it at once, so it stops that move first.
void StopCameraMoves() {
    if (Camera* camera = Camera::main()) {
        // Tweens are killed by target, and the camera component and its transform are separate
        // targets, so both need a call.
        TweenManager::KillTweensOf(camera);
        TweenManager::KillTweensOf(camera->transform());
    }
}
}  // namespace

bool LevelPlayer::Load(const ShippedLevel& level, std::string& error) {
    StopCameraMoves();
    // Remembered for Play and HintPaths, which use it to choose between the draw and rope levels.
    mode_ = level.mode;
    // The enum's value is the index into its name table, so the table must keep the enum's order.
    const char* mode = EnumNames<Mode>::names[static_cast<int>(level.mode)];
    json answer = game_.Ask({{"cmd", "load"}, {"mode", mode}, {"level", level.number}});
    if (!answer.value("ok", false)) {
        error = answer.value("error", "the level cannot be loaded");
        return false;
    }
    game_.Step(kFramesUntilReady);
    // An accepted load command is not taken as proof: the level object of the requested mode must
    // exist once the frames have run.
    bool loaded = mode_ == Mode::DrawPee ? DrawLevel() != nullptr : RopeLevel() != nullptr;
    if (!loaded) error = "the level did not load";
    return loaded;
}

void LevelPlayer::Wait(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.33 s is 19.8 frames and runs 20, where plain
    // truncation would run 19.
    game_.Step(static_cast<int>(seconds * kFramesPerSecond + 0.5));
}

bool LevelPlayer::PlayStroke(const Stroke& stroke) {
    json points = json::array();
    for (Vector2 p : stroke.points())
        points.push_back(Point(p));
    // A one-point stroke is sent as the same point twice, so that the drag has both a start and an
    // end.
    if (points.size() == 1) points.push_back(points.front());
    return game_.Ask({{"cmd", "drag"}, {"space", "world"}, {"points", points}}).value("ok", false);
}

// Empty strokes are skipped. The first drag the driver refuses ends the play as NotStarted, and
// the remaining strokes are not tried. Otherwise the mode's own check decides, even when no stroke
// was given.
LevelPlayer::Outcome LevelPlayer::Play(const std::vector<Stroke>& strokes) {
    for (const Stroke& stroke : strokes)
        if (!stroke.points().empty() && !PlayStroke(stroke)) return Outcome::NotStarted;
    return mode_ == Mode::DrawPee ? DrawOutcome() : RopeOutcome();
}

LevelPlayer::Outcome LevelPlayer::DrawOutcome() {
    // Input stays open until every character has an accepted path.
    if (GameManager::Instance()->canControl) return Outcome::NotStarted;
    // With runs of 3 s this is 3.5 * 60 = 210 frames.
    const int limit = static_cast<int>(kDrawDecisionSeconds * kFramesPerSecond);
    // The level is fetched anew for each test, so one that disappears during a step ends the loop
    // instead of leaving a stale pointer.
    for (int frame = 0; frame < limit && DrawLevel() && !DrawLevel()->IsDecided(); ++frame)
        game_.Step(1);
    LevelController* level = DrawLevel();
    // A level that has gone, or is still undecided when the frames run out, counts as lost.
    if (!level || !level->IsDecided()) return Outcome::Lost;
    // Decided does not mean won: a single character that has seen the lost game makes the whole
    // level lost.
    for (const Ref<CharacterController>& c : level->Characters())
        if (c && c->HasSeenLostGame()) return Outcome::Lost;
    return Outcome::Won;
}

LevelPlayer::Outcome LevelPlayer::RopeOutcome() {
    // The release on the goal takes the bar's buttons away.
    if (GameManager::Instance()->canControlUI) return Outcome::NotStarted;
    // 12 s at 60 frames per second gives at most 720 frames.
    const int limit = static_cast<int>(kRopeDecisionSeconds * kFramesPerSecond);
    // The rope level is not asked for a verdict; arrival is read from the character's win
    // animation object having become active.
    auto arrived = [](RopeRescue::CharacterController* c) {
        return c->winAnim && c->winAnim->gameObject()->activeSelf();
    };
    for (int frame = 0; frame < limit; ++frame) {
        RopeRescue::LevelController* level = RopeLevel();
        RopeRescue::CharacterController* character = level ? level->character.get() : nullptr;
        // Tested before arrival, so a dead character loses even if its win animation is showing. A
        // missing level or character also counts as lost.
        if (!character || character->isDie) return Outcome::Lost;
        if (arrived(character)) return Outcome::Won;
        game_.Step(1);
    }
    // Neither death nor arrival within the limit is reported as a loss, so a stuck run cannot hang
    // the tool.
    return Outcome::Lost;
}

// Positions are those at the time of the call, so a caller wanting the starting places must ask
// before playing. Without a current level the list is empty.
std::vector<LevelPlayer::Character> LevelPlayer::Characters() const {
    std::vector<Character> characters;
    if (LevelController* level = DrawLevel())
        for (CharacterController* c :
             level->gameObject()->GetComponentsInChildren<CharacterController>())
            characters.push_back({{c->gameObject()->name(), PlaceOf(c)}, c->eTypeCharacter});
    return characters;
}

std::vector<LevelPlayer::Toilet> LevelPlayer::Toilets() const {
    std::vector<Toilet> toilets;
    // Inside this class plain Toilet means the nested result struct; the leading :: selects the
    // game's component.
    if (LevelController* level = DrawLevel())
        for (::Toilet* t : level->gameObject()->GetComponentsInChildren<::Toilet>()) {
            Toilet spot{{t->gameObject()->name(), PlaceOf(t)}};
            // Each flag excludes only the opposite type: a Male toilet gets admitsMale true and
            // admitsFemale false, while a type that is neither Male nor Female admits both.
            spot.admitsMale = t->eTypeToilet != eTypeToilet::Female;
            spot.admitsFemale = t->eTypeToilet != eTypeToilet::Male;
            toilets.push_back(spot);
        }
    return toilets;
}

// Any missing link in the chain from level to navigator gives a default Vector2 rather than an
// error, so the result means something only after a rope level has loaded.
Vector2 LevelPlayer::RopeEnd() const {
    RopeRescue::LevelController* level = RopeLevel();
    if (!level || !level->rope || !level->rope->navigator) return {};
    return Flat(level->rope->navigator->CacheTransform()->position());
}

Vector2 LevelPlayer::Goal() const {
    RopeRescue::LevelController* level = RopeLevel();
    return level && level->goal ? Flat(level->goal->position()) : Vector2{};
}

// The two modes keep their hint object in different places, so mode_ from the last Load picks the
// source. Points are returned in world space, ready to be used as strokes.
std::vector<std::vector<Vector2>> LevelPlayer::HintPaths() const {
    GameObject* hint = nullptr;
    if (mode_ == Mode::DrawPee && DrawLevel()) hint = DrawLevel()->HintObject();
    if (mode_ == Mode::RopeRescue && RopeLevel()) hint = RopeLevel()->hint.get();
    std::vector<std::vector<Vector2>> paths;
    if (hint)
        for (LineRenderer* line : hint->GetComponentsInChildren<LineRenderer>(true))
            paths.push_back(WorldPoints(*line));
    return paths;
}

const char* LevelPlayer::Describe(Outcome outcome) {
    switch (outcome) {
        case Outcome::Won:
            return "won";
        case Outcome::Lost:
            return "lost";
        case Outcome::NotStarted:
            return "not started (a path refused or the rope not released on the goal)";
    }
    // Reached only by a value outside the enum, since each enumerator returns above. Leaving out a
    // default case lets the compiler warn when a new outcome is not handled.
    return "?";
}
