// TextLayoutCache: keyed by everything Lay reads (the text, its rectangle, size, weight and
// alignment), packed into one string.
#include "engine/render/TextLayoutCache.h"

#include <cstring>

#include "engine/render/DrawList.h"

// The numbers and flags fill a fixed-length prefix, so the text can follow without a separator.
// Floats are compared by their bytes: 0.0 and -0.0 give different keys, which costs only a second
// layout.
std::string TextLayoutCache::KeyOf(const DrawText& text) {
    const float numbers[] = {text.rect.x, text.rect.y, text.rect.width, text.rect.height,
                             text.fontSize};
    std::string key(sizeof numbers + 2, '\0');
    std::memcpy(key.data(), numbers, sizeof numbers);
    key[sizeof numbers] = static_cast<char>(text.align);
    key[sizeof numbers + 1] = text.bold ? 1 : 0;
    return key + text.utf8;
}

// The returned reference survives later insertions, since map nodes do not move, but not the
// EndFrame that drops its entry.
const std::vector<TextLine>& TextLayoutCache::Lay(const DrawText& text) {
    auto [entry, added] = entries_.try_emplace(KeyOf(text));
    if (added) entry->second.lines = TextLayout::Lay(text);
    entry->second.used = true;
    return entry->second.lines;
}

void TextLayoutCache::EndFrame() {
    // Must run before the flags are cleared, or every entry would be erased.
    std::erase_if(entries_, [](const auto& entry) { return !entry.second.used; });
    for (auto& [key, entry] : entries_)
        entry.used = false;
}
