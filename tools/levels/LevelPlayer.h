// LevelPlayer: plays one level of either mode through the real game the way a finger does,
// and says how it ended. It loads the level, runs the frames until the level takes input,
// lets time pass, plays strokes through the driver's pointer (one frame per point) and runs
// the frames until the level is decided. It also reads what the loaded level offers a
// player: the draw characters and toilets, the rope's end and goal, and the hint's path(s)
// from the level's data, shown or not.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Vector2.h"
#include "game/core/eTypeCharacter.h"
#include "tools/levels/ShippedLevel.h"
#include "tools/levels/Stroke.h"

class InProcessGame;

class LevelPlayer {
public:
    enum class Outcome {
        Won,
        Lost,
        NotStarted,  // a path was refused, or the rope was not released on the goal
    };
    struct Spot {
        std::string name;
        Vector2 position;
    };
    struct Character : Spot {
        eTypeCharacter type = eTypeCharacter::Male;
    };
    struct Toilet : Spot {
        bool admitsMale = true;
        bool admitsFemale = true;
        bool Admits(eTypeCharacter type) const {
            return type == eTypeCharacter::Male ? admitsMale : admitsFemale;
        }
    };

    explicit LevelPlayer(InProcessGame& game) : game_(game) {}

    // Loads `level` and runs the frames until it takes input; false with `error` set.
    bool Load(const ShippedLevel& level, std::string& error);
    void Wait(double seconds);
    // Plays the strokes in order, then runs the frames until the level is decided.
    Outcome Play(const std::vector<Stroke>& strokes);

    // Of the loaded draw level, in hierarchy order.
    std::vector<Character> Characters() const;
    std::vector<Toilet> Toilets() const;
    // Of the loaded rope level.
    Vector2 RopeEnd() const;
    Vector2 Goal() const;
    // Every line of the loaded level's hint, in the order the hint holds them, whether or
    // not the hint shows; empty when the level has none.
    std::vector<std::vector<Vector2>> HintPaths() const;

    static const char* Describe(Outcome outcome);

private:
    bool PlayStroke(const Stroke& stroke);
    Outcome DrawOutcome();
    Outcome RopeOutcome();

    InProcessGame& game_;
    Mode mode_ = Mode::DrawPee;
};
