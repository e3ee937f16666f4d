// FadeMenu: the transition's timeline as one routine.
#include "game/core/FadeMenu.h"

#include "engine/base/Debug.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/RenderSystem.h"

// Runs a screen change behind a cover: Fade switches the object on and starts FadeRoutine, which
// hands the action to the transition and switches the object off at the end. The object's active
// flag is the only record of a running fade, and IsFading reads just that.
LOODASH_REGISTER_COMPONENT(FadeMenu);

namespace {
constexpr const char* kAstcFormat = "ASTC_4x4";
}

bool FadeMenu::SupportASTCFormat() {
    return RenderSystem::SupportsTextureFormat(kAstcFormat);
}

bool FadeMenu::IsLowMemoryDevice() {
    // Both conditions must hold: a device with ASTC never counts as low, and one without it that
    // reports exactly 512 MB does not either.
    return !SupportASTCFormat() && RenderSystem::graphicsMemoryMB() < kLowGraphicsMemoryMB;
}

void FadeMenu::Visit(FieldVisitor& v) {
    Singleton<FadeMenu>::Visit(v);
    v("blockObj", blockObj);
    v("transitionUI", transitionUI);
}

void FadeMenu::Start() {
    gameObject()->SetActive(false);
}

void FadeMenu::Fade(std::function<void()> action) {
    ActionList<> list;
    list.AddListener(std::move(action));
    Fade(std::move(list));
}

void FadeMenu::Fade(ActionList<> action) {
    // Start and every finished fade leave the object inactive, so it is switched on before the
    // routine starts on it.
    gameObject()->SetActive(true);
    StartCoroutine(FadeRoutine(std::move(action)));
}

bool FadeMenu::IsFading() const {
    return gameObject()->activeSelf();
}

Routine FadeMenu::FadeRoutine(ActionList<> action) {
    SetBlocking(true);
    if (transitionUI) {
        transitionUI->FadeIn(std::move(action));
    } else {
        Debug::LogError("FadeMenu has no transitionUI; the action runs at once");
        action.Invoke();
    }
    co_await Seconds{kBlockedSeconds};
    SetBlocking(false);
    if (transitionUI) transitionUI->FadeOut();
    co_await Seconds{TransitionUI::kFadeSeconds};
    gameObject()->SetActive(false);
}

void FadeMenu::SetBlocking(bool blocking) {
    if (blockObj) blockObj->SetActive(blocking);
}
