// MenuServices: what every menu asks of the rest of the game — the fade, the sound effects,
// the ads and analytics bridge, and the level numbers of the running mode. Each one is a
// no-op when its service is missing (tests, or a scene without it), so a menu never crashes.
#pragma once

#include <functional>
#include <string>

#include "game/core/Mode.h"

class SkeletonGraphic;

class MenuServices {
public:
    // Covers the screen and runs `whileCovered` when it is black.
    static void Fade(std::function<void()> whileCovered);
    // Plays a one-shot effect at full volume.
    static void PlaySound(const std::string& name);
    static void ShowInterstitial(const std::string& placement, std::function<void()> onClose);
    static void ShowRewarded(const std::string& placement, std::function<void()> onCompleted);
    static void SetPropertyLevel(int level);

    static Mode RunningMode();
    static void SetRunningMode(Mode mode);
    static bool CanControlUI();
    static int CurrentLevel(Mode mode);
    static void SetCurrentLevel(Mode mode, int level);
    static int LastLevel(Mode mode);
    // Whether the mode's current level is past its last one.
    static bool IsModeFinished(Mode mode);
    // The catalogue name of a skin, or "" (logged) when the catalogue has no such skin.
    static std::string SkinId(int type, int index);
    // Dresses a menu's character in a catalogue skin and resets it to its setup pose.
    static void WearSkin(SkeletonGraphic* view, int type, int index);
};
