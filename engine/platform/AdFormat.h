// AdFormat: the four kinds of advertisement the ad network serves, and their names as the
// game reports them ("interstitial", "rewarded", "banner", "appopen").
#pragma once

#include <string>

enum class AdFormat { Interstitial, Rewarded, Banner, AppOpen };

constexpr int kAdFormatCount = 4;

std::string AdFormatName(AdFormat format);
// Interstitial, rewarded and app-open ads cover the screen; the banner does not.
bool IsFullScreen(AdFormat format);
