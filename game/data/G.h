/*
 * Holds names, constants and helpers that belong to no single object, so other code reaches them
 * as static members without creating a G. The strings are defined once here because writer and
 * reader must use the same text: L and LanguageSetting, for example, meet through LANG. Two pieces
 * of state live alongside them: the shared data centre and the decimal separator. The separator
 * has to be set before a number is formatted, since text already produced does not change
 * afterwards.
 */
#pragma once
// Persisted key names, tween ids, shared constants and small helpers used across the game.

#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/data/DataCenter.h"

namespace df {

// All members are static, and inline lets the strings and dc be defined in this header while the
// program still has just one of each.
class G {
  public:
    // Persisted keys. Keys built from an index append it: GAME_TASTE_WATER + "0".
    static inline const std::string GAME_LEVEL = "GameLevel";
    static inline const std::string GAME_COIN = "GameCoin";
    static inline const std::string GAME_PRICE = "GamePrice";
    static inline const std::string GAME_RESET = "GameReset";
    static inline const std::string GAME_PREVIOUS_LEVEL = "GamePreviousLevel";
    static inline const std::string GAME_PREVIOUS_GLOBAL_LEVEL = "GamePreviousGlobalLevel";
    static inline const std::string GAME_CUR_LEVEL_DATA = "GameCurLevelData";
    static inline const std::string GAME_MODEL_NAME = "GameModelName";
    static inline const std::string GAME_MODEL_CUR_ID = "GameModelCurId";
    static inline const std::string GAME_MODEL_ID = "GameModelId";
    static inline const std::string GAME_CUR_TASTE = "GameCurTaste";
    // No separator stands between name and index, so index 12 gives "GameTasteWater12". A key
    // meant to take an index should not itself end in a digit: "A1" + "2" and "A" + "12" would be
    // the same text.
    static inline const std::string GAME_TASTE_WATER = "GameTasteWater";
    // The constant and its text are spelled independently. Renaming the constant affects only the
    // code, but changing the quoted text makes values saved under the old text unreachable.
    static inline const std::string GMAE_CUR_TASTE_WATER = "GameCurTasteWater";
    static inline const std::string SNAPPER_BAKE_TASTE_OUT = "SnapperBakeTasteOutName";
    static inline const std::string SNAPPER_BAKE_TASTE_IN = "SnapperBakeTasteInName";
    static inline const std::string SNAPPER_BAKE_DEGREE = "SnapperBakeDegree";
    static inline const std::string FOOD_PROCEPURAL_INDEX = "FoodProcepuralIndex";
    static inline const std::string GAME_SEASONING = "GameSeasoning";
    static inline const std::string GAME_MC_SEASONING = "GameMcSeasoning";
    static inline const std::string GAME_MCFLURRY_GLASS_NAME = "GameMcFlurryGlassName";
    static inline const std::string GAME_MCFLURRY_SPOON_NAME = "GameMcFlurrySpoonName";
    static inline const std::string GAME_SAUCE_TOUCH = "GameSauceTouch";
    static inline const std::string GAME_SAUCE_HEIGHT = "GameSauceHeight";
    static inline const std::string GAME_CUR_CUIPI_SCORE = "GameCurCuiPiScore";
    static inline const std::string GAME_CUI_SKILL = "GameCurSkill";
    static inline const std::string GAME_RESULT_STAR = "GameResultStar";
    static inline const std::string GAME_RESULT_MODEL = "GameResultModel";
    static inline const std::string Game_RESULT_TASTE = "GameResultTaste";
    static inline const std::string GAME_RESULT_GLASS = "GameResultGlass";
    static inline const std::string GAME_RESULT_SPOON = "GameResultSpoon";
    static inline const std::string GAME_GUEST_ID = "GuestId";
    static inline const std::string SPECIAL_NPC_LEVEL = "SpecialNpcLevel";
    static inline const std::string GAME_REWARDLEVEL_ID = "RewardLevelId";
    static inline const std::string POPSICLE_POT = "Popsicle_Pot";
    static inline const std::string TAIYAKI_POT = "Taiyaki_Pot";
    // This text has no underscore, unlike the two pot keys above, so the three cannot be built
    // from a pot name by one pattern.
    static inline const std::string CYCLONE_POT = "CyclonePot";
    static inline const std::string UNLOCK_IS = "IsUnlock";
    static inline const std::string UNLOCK_ORDER = "UnlockOrder";
    static inline const std::string UNLOCK_DEGREE = "UnlockDegree";
    static inline const std::string SCENE_UPGRADE = "SceneUpgrade";
    static inline const std::string UPGRADE_ONLINE_TIME = "UpgradeOnlineTime";
    static inline const std::string NO_SHOW_UPGRADE_BTN = "NoShowUpGradeBtn";
    static inline const std::string FIRST_PLAN_RETRY_LEVEL_COUNT = "FirstPlanRetryLevelCount";
    static inline const std::string SECOND_PLAN_NEXT_LEVEL_COUNT = "SecondPlanNextLevelCount";
    static inline const std::string SECOND_PLAN_CLICK_BUTTON_COUNT = "SecondPlanClickCount";
    static inline const std::string FIRST_LOGIN_TIME = "first_login_time";
    static inline const std::string LOGIN_TIME = "login_time";
    static inline const std::string AUDIO = "Audio";
    static inline const std::string Haptic = "Haptic";
    // Holds the language code itself, such as "en". L builds the table path from it and
    // LanguageSetting writes it. If this text changed, a saved choice would no longer be found and
    // L would fall back to "cn" until a code is stored again.
    static inline const std::string LANG = "Language";

    static constexpr float STICK_X = 4.0f;
    // The masterSwitch fields of AdsConfig and RateGameConfig default to 0, so a data file that
    // leaves the key out does not match this value.
    static constexpr int MASTER_SWITCH_ON = 1;
    static constexpr int LEVEL_START_ID = 1;
    static constexpr float FIRE_AUDIO_LENGTH = 0.7f;
    // A number, not to be confused with LANG, which is the store key for the chosen code.
    static constexpr int Language = 2;  // "en" and "cn"

    // Kinds of UnlockGoods.type.
    static inline const std::string UNLOCK_TYPE_POPSICLE_TASTE = "PopsicleTaste";
    static inline const std::string UNLOCK_TYPE_TAIYAKI_TASTE_OUT = "TaiyakiTasteOut";
    static inline const std::string UNLOCK_TYPE_TAIYAKI_TASTE_IN = "TaiyakiTasteIn";
    // The text says "Model" where the constant says SHAPE, here and for the taiyaki.
    // UnlockGoods.type is a string from the data file, so it is the quoted text that has to agree
    // with the file.
    static inline const std::string UNLOCK_TYPE_POPSICLE_SHAPE = "PopsicleModel";
    static inline const std::string UNLOCK_TYPE_TAIYAKI_SHAPE = "TaiyakiModel";

    // Tween ids.
    static inline const std::string TWEEN_CHOOSE_WATER = "TweenChooseWater";
    static inline const std::string TWEEN_OPEN_MOULD = "TweenOpenMould";
    static inline const std::string TWEEN_ADD_SEASONING = "TweenAddSeasoning";
    static inline const std::string TWEEN_SEASON_SHAKE = "TweenSeasoningShake";
    static inline const std::string TWEEN_MAIN_CAMERA_MOVE = "TweenMainCameraMove";
    static inline const std::string TWEEN_MOULD_SHAKE_ROTATE = "TweenMouldShakeRotate";
    static inline const std::string TWEEN_MOULD_SHAKE_POSITION = "TweenMouldShakePosition";

    // The single data centre; dc.gd is the loaded game data.
    static inline DataCenter dc;

    // 999 -> "999", 1500 -> "1.50K", 2500000 -> "2.50M", 1000000001 -> "1.00B".
    static std::string FormatNum(long long num);
    // The decimal separator FormatNum writes: the user's locale in the window game, "." otherwise.
    static void SetDecimalSeparator(std::string separator);
    static const std::string& DecimalSeparator();

    // True with the given probability: a [0, 1] draw above 1 - probability.
    static bool Guess(float probability);

    // "r,g,b" floats (alpha 1); extra parts are ignored. (0,0,0,0) with an error logged when the
    // text does not hold three numbers.
    static Color ColorFromString(const std::string& colorS);

    // Pop-in: from scale 0 up to 1.2 and back to 1; pop-out: down to 0 (the caller hides the panel).
    static SequenceHandle PanelShowAni(Transform& panel, bool isActive);

  private:
    // A string rather than a char, so a separator that takes several bytes in UTF-8 fits too. With
    // "," in place, 1500 is written "1,50K".
    static inline std::string decimalSeparator_ = ".";
};

}  // namespace df
