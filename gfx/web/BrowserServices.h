#pragma once
// What the page takes from the browser in place of the desktop's services: the player's saves, the
// seed, the local clock and the link opener.

#include <cstdint>
#include <memory>

#include "engine/platform/HapticsBackend.h"
#include "engine/platform/UrlOpener.h"
#include "engine/store/KeyValueStore.h"

namespace df {

// The player's saves in this browser.
std::unique_ptr<KeyValueStore> MakeBrowserStore();
// A fresh seed for each visit.
std::uint32_t BrowserSeed();
// Opens allowed links (see UrlOpener::IsAllowed) in a new tab that cannot reach back into the game.
std::unique_ptr<UrlOpener> MakeBrowserUrlOpener();
// The phone's vibration through navigator.vibrate, as long a pulse as the desktop's rumble; where the
// browser has none (or the player has not touched the page yet) a pulse is nothing.
std::unique_ptr<HapticsBackend> MakeBrowserHaptics();

}  // namespace df
