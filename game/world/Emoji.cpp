/*
 * Shows one picture out of a list for a numeric expression and hides the whole box again; both
 * calls can also be reached by name through Methods.
 */
#include "game/world/Emoji.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/ui/Image.h"

namespace df {

void Emoji::Awake() {
    // Animation events and scene bindings call these by name.
    static const bool registered = [] {
        Methods::Register("Hide", &Emoji::Hide);
        Methods::Register("SetExpression", &Emoji::SetExpression);
        return true;
    }();
    (void)registered;
}

void Emoji::SetExpression(int expression) {
    // Shown before the range check, so a number outside the list still brings up the box, with the
    // picture it had.
    gameObject()->SetActive(true);
    if (expression < 0 || expression >= static_cast<int>(emojis.size())) {
        Log::Warning("Emoji has no picture for expression ", expression);
        return;
    }
    if (emojiImg) emojiImg->sprite = emojis[static_cast<std::size_t>(expression)];
}

void Emoji::Hide() {
    gameObject()->SetActive(false);
}

}  // namespace df
