#pragma once
// Keeps the owned flags of the unlockable items ("IsUnlock"), looks the items up, names their
// pictures, and counts finished levels towards the item being earned.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"
#include "game/data/GameRecords.h"
#include "game/ui/UnlockProgress.h"

namespace df {

class UnlockManage : public Component {
  public:
    static inline UnlockManage* _instance = nullptr;

    ~UnlockManage() override;

    // Loads the game data when none is loaded, creates the flags on the first run, then loads them.
    void Awake() override;
    void OnDestroy() override;

    // First run: order-0 items are owned, the rest not; stores the text.
    void ReadJson();
    // Copies "IsUnlock" into every record's isUnlock, extending the text for records added since.
    void UnlockInit();
    // Stores the text rebuilt from the records' isUnlock fields.
    void RenewUnlockData();

    // The first record in table order with that type and typeId, or null.
    UnlockGoods* GetUnlockGoods(const std::string& type, int typeId) const;
    // Null for 0; otherwise the first record in table order with that unlockOrder, or null.
    UnlockGoods* GetUnlockGoods(int unlockOrder) const;

    // Resource paths of the locked (0) and unlocked (1) picture; both empty for an unknown kind.
    static std::array<std::string, 2> RelevantObjectIconPaths(const UnlockGoods& goods);
    // The two sprites; a picture that is not packaged stays null (logged).
    std::array<SpritePtr, 2> GetRelevantObjectIcon(const UnlockGoods* goods) const;
    // goods.name, or "" when it has none.
    static std::string UnlockTypeName(const UnlockGoods* goods);

    // Counts the finished level ("GameLevel") towards the item being earned, grants a free item
    // that is complete, and says what the panel shows. Writes "UnlockOrder", "UnlockDegree",
    // "LastLevel" and the flags as the panel's opening does.
    UnlockProgress CountLevel(bool isRewardLevel);
    // After the rewarded video: the item just offered ("UnlockOrder" - 1) becomes owned. Null when
    // there is none.
    UnlockGoods* GrantByVideo();

    // The first stage in table order with endLevel >= level, or null.
    static const LevelDegree* StageOf(int level);
    // Some stage with endLevel >= level lists it as a "Luck" reward (capital L only).
    static bool IsLuckLevel(int level);
    // The strip of the stage of level: sprites of the levels to come and the special rewards.
    std::vector<UnlockStripNode> StageStrip(int level) const;

  private:
    std::vector<UnlockGoods*> Records() const;
    // Flags stored beyond the table (records removed by an update): kept, not thrown away.
    std::vector<std::string> extraFlags_;
};

}  // namespace df
