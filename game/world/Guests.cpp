/*
 * Picks the level's customer and turns it into a placed, wired Guest. CreateGuest needs level
 * filled in first: it asks ChooseGuest for an index and template path, stores the index so that a
 * retry can repeat it, instantiates the template under the spawner and sets the bubble picture. It
 * then hands the guest its fields and, as the last step, starts its behaviour.
 */
#include "game/world/Guests.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/data/G.h"
#include "game/world/Guest.h"

namespace df {

GuestChoice Guests::ChooseGuest(const GuestLevel& level, KeyValueStore& store) {
    GuestChoice choice;
    choice.isReset = store.GetInt(G::GAME_RESET, 0) == 1;
    // A scene without ordinary templates still gets a valid index, and its path names what is missing.
    const int count = std::max(level.ordinaryGuestCount, 1);
    // A retry takes the stored index, capped at the last template. Otherwise the templates cycle
    // with the level: with 5 of them, level 1 gives 0 and level 7 gives 1.
    if (choice.isReset) {
        choice.n = std::min(store.GetInt(G::GAME_GUEST_ID, 0), count - 1);
    } else {
        const int m = (level.gameLevel - 1) % count;
        // The C++ remainder keeps the sign of the dividend, so level 0 with 5 templates gives -1,
        // which is wrapped to 4.
        choice.n = m < 0 ? m + count : m;
    }
    if (level.npcId != 0) store.SetInt(G::SPECIAL_NPC_LEVEL, 1);
    std::string family = kOrdinaryFamily;
    if (level.isRewardLevel) {
        choice.n = level.rewardNpcName;
        family = kRewardFamily;
    } else if (level.npcId > 0) {
        choice.n = choice.isReset ? store.GetInt(G::GAME_GUEST_ID, 1) : level.npcId;
        family = kRewardFamily;
    }
    choice.path = family + std::to_string(choice.n);
    return choice;
}

std::string Guests::BubbleSpritePath(TargetFood food, const std::string& targetIconName) {
    return (food == TargetFood::SnapperBake ? "SpritePrefab/TargetSnapperBake/"
                                            : "SpritePrefab/TargetPopsicle/") +
           targetIconName;
}

Guest* Guests::CreateGuest() {
    KeyValueStore& store = Store::Get();
    const GuestChoice choice = ChooseGuest(level, store);
    store.SetInt(G::GAME_GUEST_ID, choice.n);

    GameObject* object = Instantiate(choice.path, &transform());
    Guest* guest = object ? object->GetComponent<Guest>() : nullptr;
    if (!guest) {
        Log::Error("Guest template ", choice.path, object ? " has no Guest component" : " is missing");
        if (object) Destroy(object);
        return nullptr;
    }
    guest->transform().SetLocalScale(Vec3(0.0f));
    // Reads the spawner's position before it moves below. Under an unrotated, unscaled spawner
    // this puts the guest at world (1, 0, 0), and the move then carries it along.
    guest->transform().SetLocalPosition(Vec3(1.0f, 0.0f, 0.0f) - transform().position());

    if (choice.isReset)
        transform().SetPosition(kSpawnerPos);
    else
        DOMove(transform(), kSpawnerPos, 0.1f).SetTarget(this);

    SetBubbleSprite();
    guest->gs = this;
    guest->wantedItemId = level.targetIconName;
    guest->targetPos = targetPos ? targetPos->localPosition() : Vec3(0.0f);
    // Depends on npcId alone: a reward level with npcId 0 uses the reward family but is not VIP.
    guest->isVipLevel = level.npcId > 0;
    guest->bottomPad = bottomPad;
    guest->SetTargetFood(level.food);
    guest->GuestBehaviour(choice.isReset);
    return guest;
}

void Guests::SetBubbleSprite() {
    if (!GuestTargerIcon || GuestTargerIcon->transform().childCount() == 0) return;
    Image* icon = GuestTargerIcon->transform().GetChild(0)->gameObject()->GetComponent<Image>();
    if (!icon) return;
    const std::string path = BubbleSpritePath(level.food, level.targetIconName);
    auto sprite = Resources::Load<Sprite>(path);
    if (!sprite) {
        Log::Warning("Bubble picture ", path, " is missing");
        return;
    }
    icon->sprite = sprite;
}

Vec3 Guests::GetPopsicle() const {
    return popsiclePos ? popsiclePos->position() : transform().position();
}

}  // namespace df
