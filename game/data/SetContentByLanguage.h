#pragma once
// On the in-level panel: writes the fixed texts, the language's title picture and the language's title
// textures when the panel is set up.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace df {

class SetContentByLanguage : public Component {
  public:
    Handle<Text> nextBtnText, addSeasoningText, flavor1Text, flavor2Text, flavor3Text, completeBtnText,
        rewardText, newLockText, passText, nextLevelText, decorationTipText, ShakeBtnText, commentText,
        goRateText, cancelText, titleText, soundText, shakeText, okText, nothankText, unlockText,
        vipStartText, vipSkipText;
    Handle<Image> perfectImage;
    std::shared_ptr<Material> title_vip_Material, title_perfect_Material, title_good_Material;

    // The level's font (GameManager.curFont) on all 23 texts, then each fixed text through L.
    void initTextContent(const std::string& font);
    // The perfect title in the stored language.
    void initImageContent();
    // The three title materials show the stored language's textures.
    void initMaterialTexture();
};

}  // namespace df
