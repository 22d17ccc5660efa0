/*
 * Fills the level panel with content for the player's language. Texts go through a table that
 * pairs each field with its key in L, while the title picture and title textures are loaded from
 * paths that end in the stored language code. The three init methods do not depend on one another,
 * and a missing field or asset is logged and leaves the rest to be filled.
 */
#include "game/data/SetContentByLanguage.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture2D.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/G.h"
#include "game/data/L.h"

namespace df {
namespace {

using TextField = Handle<Text> SetContentByLanguage::*;

// Points at a member of the class rather than at a text, so one constant table serves every
// instance.
struct FixedText {
    TextField field;
    const char* fieldName;
    const char* key;  // null: the font only
};

// The field's name is also kept as a string, so that the warning for an unset handle can name it.
#define DF_TEXT(field, key)                       \
    FixedText {                                   \
        &SetContentByLanguage::field, #field, key \
    }
const FixedText kTexts[] = {
    DF_TEXT(nextBtnText, "CONTINUE"),
    DF_TEXT(addSeasoningText, "CONTINUE"),
    DF_TEXT(flavor1Text, "APPEARANCE"),
    DF_TEXT(flavor2Text, "FLAVOR"),
    DF_TEXT(flavor3Text, nullptr),
    DF_TEXT(completeBtnText, "CONTINUE"),
    DF_TEXT(rewardText, "REWARD"),
    DF_TEXT(newLockText, "NEW ITEM"),
    DF_TEXT(passText, "LEVEL COMPLETE"),
    DF_TEXT(nextLevelText, "NEXT LEVEL"),
    DF_TEXT(decorationTipText, "PLACE DECORATION"),
    DF_TEXT(ShakeBtnText, "DONE"),
    DF_TEXT(commentText, "COMMENT"),
    DF_TEXT(goRateText, "SURE"),
    DF_TEXT(cancelText, "CANCEL"),
    DF_TEXT(titleText, "SELECT"),
    DF_TEXT(soundText, "SOUND"),
    DF_TEXT(shakeText, "VIBRO"),
    DF_TEXT(okText, "OK"),
    DF_TEXT(nothankText, "NO,THANKS"),
    DF_TEXT(unlockText, "UNLOCK"),
    DF_TEXT(vipStartText, "START"),
    DF_TEXT(vipSkipText, "SKIP"),
};
#undef DF_TEXT

// "en" stands in until a language has been stored.
std::string StoredLanguage() {
    return Store::Get().GetString(G::LANG, "en");
}

}  // namespace

void SetContentByLanguage::initTextContent(const std::string& font) {
    for (const FixedText& t : kTexts) {
        Text* text = (this->*t.field).get();
        if (!text) {
            Log::Warning("SetContentByLanguage: ", t.fieldName, " is not set");
            continue;
        }
        text->font = font;
        // A null key, as for flavor3Text, leaves the words as they are and changes the font only.
        if (t.key) text->text = L::_(t.key);
    }
}

void SetContentByLanguage::initImageContent() {
    Image* image = perfectImage.get();
    if (!image) {
        Log::Warning("SetContentByLanguage: perfectImage is not set");
        return;
    }
    // With "de" stored the path is "UISprites/timescale_perfect_de"; if that does not load, the
    // image keeps its current sprite.
    const std::string path = "UISprites/timescale_perfect_" + StoredLanguage();
    if (auto sprite = Resources::Load<Sprite>(path))
        image->sprite = sprite;
    else
        Log::Error(path, " does not exist!");
}

void SetContentByLanguage::initMaterialTexture() {
    const std::string lang = StoredLanguage();
    const std::pair<Material*, const char*> materials[] = {
        {title_vip_Material.get(), "MaterialTextures/title_vip_"},
        {title_perfect_Material.get(), "MaterialTextures/title_perfect_"},
        {title_good_Material.get(), "MaterialTextures/title_good_"},
    };
    // The texture is set on the material itself, so everything that shares the material shows it.
    for (const auto& [material, folder] : materials) {
        const std::string path = folder + lang;
        if (!material) {
            Log::Warning("SetContentByLanguage: no material for ", path);
            continue;
        }
        if (auto texture = Resources::Load<Texture2D>(path))
            material->SetTexture("_MainTex", texture);
        else
            Log::Error(path, " does not exist!");
    }
}

}  // namespace df
