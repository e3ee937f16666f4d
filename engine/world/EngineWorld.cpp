// The reset order, from what the scenes use to what everything uses.
#include "engine/world/EngineWorld.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Application.h"
#include "engine/base/Debug.h"
#include "engine/base/Settings.h"
#include "engine/events/EventBus.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformServices.h"
#include "engine/pool/ObjectPool.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkeletonFigure.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/FrameLoop.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/tween/TweenManager.h"

void EngineWorld::Reset() {
    FrameLoop::Reset();  // scenes, destroys, routines, the main-thread queue, the clock
    Resources::Clear();
    ObjectPool::Reset();
    TweenManager::Reset();
    EventBus::Reset();
    PlatformServices::Reset();
    Input::Reset();
    RenderSystem::Reset();  // the window goes before the fonts and SDL do
    FontLibrary::Reset();
    SpriteLibrary::Reset();
    SortingLayers::Reset();
    AudioSystem::Reset();
    AudioClip::ClearCache();
    SkeletonData::ClearCache();
    SkeletonFigure::ClearLookCache();
    PlayerPrefs::Use(nullptr);
    Settings::Reset();
    Application::Reset();
    Debug::Clear();
}
