/*
 * Runs the prize wheel from filling to payment. Init chooses the locked items and fills the six
 * slots; LuckDraw draws and pays the prize at once, and Spin then only plays the result before the
 * prize is shown. ResetTurntable is the claim and uses luckNum to decide between another small
 * wheel, the big wheel and leaving the scene. Slots and prizes are numbered from 1, while the
 * image arrays start at 0. The spinning_ flag blocks new spins and claims from the draw until the
 * prize appears.
 */
#include "game/ui/LuckPanel.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/G.h"
#include "game/data/L.h"
#include "game/data/Scenes.h"
#include "game/services/AudioManager.h"
#include "game/services/SDKManager.h"
#include "game/ui/LuckCoin.h"
#include "game/ui/LuckManage.h"
#include "game/ui/UnlockManage.h"

namespace df {

namespace {

// The panel that Find returns. Awake sets it and OnDestroy clears it, so coins can reach the panel
// without searching the scene.
LuckPanel* current = nullptr;

constexpr float kShowButtonDelay = 0.8f;
constexpr float kNoThanksDelay = 1.5f;
// Length of half a blink: Spin waits this long dimmed and again at full colour, so five blinks
// take about 1.7 s.
constexpr float kBlinkSeconds = 0.17f;
constexpr int kBlinks = 5;
// These two are numbers of flying coin pictures, not amounts paid; the amount comes from the prize
// record.
constexpr int kCoinsOfCoinSlot = 20;
constexpr int kCoinsOfItemSlot = 50;

void Show(GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
void Show(Component* c, bool active) {
    if (c) c->gameObject()->SetActive(active);
}

SpritePtr LoadSprite(const std::string& path) {
    SpritePtr sprite = Resources::Load<Sprite>(path);
    if (!sprite) Log::Warning("LuckPanel: no sprite ", path);
    return sprite;
}

std::string Upper(std::string text) {
    // toupper is undefined for negative char values, hence the cast. It works byte by byte, so it
    // suits plain ASCII names.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A coin amount of the data; 0 (logged) when the text is no whole number.
int Amount(const std::string& param) {
    int value = 0;
    const auto [end, ec] = std::from_chars(param.data(), param.data() + param.size(), value);
    // Comparing end with the end of the text rejects trailing characters: "20" passes, while "20a"
    // and an empty text are logged and count as 0.
    if (ec != std::errc() || end != param.data() + param.size()) {
        Log::Error("LuckPanel: the prize amount \"", param, "\" is no whole number");
        return 0;
    }
    return value;
}

PrizeType* PrizeRecord(TurntableType type, int id) {
    return G::dc.gd ? G::dc.gd->prizeTypeDict.Get({type, id}) : nullptr;
}

void RegisterMethods() {
    // The lambda runs once per process, so panels created later do not register the methods again.
    static const bool registered = [] {
        Methods::Register("LuckDraw", &LuckPanel::LuckDraw);
        Methods::Register("ResetTurntable", &LuckPanel::ResetTurntable);
        Methods::Register("AgainSmallTurntable", &LuckPanel::AgainSmallTurntable);
        Methods::Register("LookAd", &LuckPanel::LookAd);
        Methods::Register("ShowBtn", &LuckPanel::ShowBtn);
        Methods::Register("ShowNoThanksButton", &LuckPanel::ShowNoThanksButton);
        Methods::Register("CoinTextUp", &LuckPanel::CoinTextUp);
        Methods::Register("ChangeIndexScene", &LuckPanel::ChangeIndexScene);
        return true;
    }();
    (void)registered;
}

}  // namespace

LuckPanel* LuckPanel::Find() {
    return current;
}

// Each wheel type has its own spin counter. LuckDraw raises it and RandomPrize compares it with
// winNum, so both must use the same key.
const std::string& LuckPanel::CounterKey(TurntableType type) {
    return type == TurntableType::BigTurntable ? BIG_TURNTABLE : SMALL_TURNTABLE;
}

int LuckPanel::SlotAt(float angle) {
    // Slot k sits (k - 1) x 60 degrees round from the pointer, so turning the face by that much brings
    // it under the pointer; each slot covers 30 degrees to either side.
    float a = std::fmod(angle, 360.0f);
    // fmod keeps the sign of its argument: -60 stays -60 and becomes 300 here.
    if (a < 0) a += 360.0f;
    // 75 degrees gives floor(105 / 60) = 1 and so slot 2. 340 degrees gives floor(370 / 60) = 6,
    // which the modulo wraps to slot 1.
    return static_cast<int>(std::floor((a + 30.0f) / 60.0f)) % 6 + 1;
}

// --- Creation and start ---

void LuckPanel::Awake() {
    current = this;
    RegisterMethods();
    // Must run before the first Init, because FillSlots works on the images, labels and
    // backgrounds collected here.
    FindSlots();
    SetTextLanguage();
}

void LuckPanel::OnDestroy() {
    if (current == this) current = nullptr;
}

void LuckPanel::FindSlots() {
    GameObject* face = prizes.get();
    // The first child of prizes holds the slots. In each slot the first child is the picture, and
    // that picture's first child is the amount label. A missing level gives a null entry, which is
    // logged here and tested for again where the slots are filled.
    Transform* slots = face && face->transform().childCount() > 0 ? face->transform().GetChild(0) : nullptr;
    for (int i = 0; i < 6; ++i) {
        Transform* slot = slots && i < slots->childCount() ? slots->GetChild(i) : nullptr;
        Transform* picture = slot && slot->childCount() > 0 ? slot->GetChild(0) : nullptr;
        image[i] = picture ? picture->gameObject()->GetComponent<Image>() : nullptr;
        if (!image[i]) Log::Error("获取不到第", i + 1, "奖品的image组件");
        Transform* label = picture && picture->childCount() > 0 ? picture->GetChild(0) : nullptr;
        imageText[i] = label ? label->gameObject()->GetComponent<Text>() : nullptr;
        if (!imageText[i]) Log::Error("获取不到第", i + 1, "奖品的text组件");
        // Remembers the background as it was laid out, before any filling changes it; FillSlots
        // goes back to this look each time.
        if (auto* background = slot ? slot->gameObject()->GetComponent<Image>() : nullptr)
            slotLooks_[i] = background->sprite;
    }
}

void LuckPanel::SetTextLanguage() {
    const std::string font = "Font/" + L::_("FONT");
    Text* title = turntableText ? turntableText->GetComponentInChildren<Text>(true) : nullptr;
    const std::pair<Text*, const char*> captions[] = {
        {title, "LUCKTURNTABLE"},          {goBtnSpinText.get(), "SPIN"},  {lookAdSpinText.get(), "SPIN"},
        {noThankText.get(), "NO,THANKS"},  {gainBtnText.get(), "CLAIM"},   {setTitleText.get(), "SELECT"},
        {setSoundText.get(), "SOUND"},     {SetShakeText.get(), "VIBRO"},
    };
    // Texts that are not set in the scene are skipped, so a panel with fewer captions still works.
    for (const auto& [text, key] : captions) {
        if (!text) continue;
        text->font = font;
        text->text = L::_(key);
    }
    if (GameObject* big = superturntable_title.get()) {
        if (auto* picture = big->GetComponent<Image>()) {
            if (SpritePtr sprite = LoadSprite(kBigTitle + Store::Get().GetString(G::LANG, "en")))
                picture->sprite = sprite;
        }
    }
    // The caption of an item won follows the language as well.
    if (Text* caption = PrizeText.get(); caption && !prizeKey_.empty()) caption->text = L::_(prizeKey_);
}

void LuckPanel::Start() {
    prize = 1;
    weight = 0;
    Init(TurntableType::SmallTurntable);
    CoinTextUp();
    // luckNum is the number of the coming spin, and LuckDraw raises it: 1 and 2 use the small
    // wheel, 3 the big one, and 4 means there is nothing left to spin.
    luckNum = 1;
    Show(lookAdButton.get(), false);
    coin = kCoinTemplate;
    Show(go.get(), false);  // back 0.8 s later (ShowBtn)
}

// --- Filling a wheel ---

void LuckPanel::Init(TurntableType type) {
    Show(turntablePanel.get(), true);
    Show(turntable_core.get(), true);
    // The second wheel appears without the growing animation. GrowIn is also what schedules
    // ShowBtn, so ResetTurntable shows the ad button itself in that case.
    if (luckNum != 2) StartCoroutine(this, GrowIn());
    // Only the first spin uses the plain spin button. Later wheels hide it and offer the way out
    // after 1.5 s.
    if (luckNum >= 2) {
        Show(go.get(), false);
        Show(noThanks.get(), false);
        Invoke(this, "ShowNoThanksButton", kNoThanksDelay, [this] { ShowNoThanksButton(); });
    }
    if (GameObject* face = prizes.get()) {
        // A new wheel starts with slot 1 under the pointer.
        face->transform().SetLocalEulerAngles(Vec3(0.0f));
        if (Transform* parent = face->transform().parent()) parent->SetLocalEulerAngles(Vec3(0.0f));
    }
    // The order matters: FillSlots hands out the entries of luckGoods that ChooseItems has just
    // placed.
    ChooseItems(type);
    FillSlots(type);
}

// Takes items of this wheel in table order, skipping those already unlocked, until luckGoods is
// full. Places left over stay null.
void LuckPanel::ChooseItems(TurntableType type) {
    // Clearing first keeps items of the previous wheel from being offered again; FillSlots takes a
    // null entry as a sign to pay coins in that slot.
    luckGoods.fill(nullptr);
    UnlockManage* manage = UnlockManage::_instance;
    if (!G::dc.gd || !manage) {
        Log::Error("LuckPanel: no game data or no UnlockManage in the scene; the wheel holds coins only");
        return;
    }
    std::size_t placed = 0;
    for (auto& [key, entry] : G::dc.gd->luckGoodsDict) {
        if (key.first != type) continue;
        UnlockGoods* item = manage->GetUnlockGoods(entry->type, entry->typeId);
        if (!item) {
            Log::Error("获取不到解锁物品");
            return;
        }
        if (item->isUnlock) continue;
        luckGoods[placed++] = entry;
        if (placed == luckGoods.size()) return;
    }
}

void LuckPanel::SetSlotBackground(int slot, const std::string& sprite) {
    // The slot's background is the image on the picture's parent, the same object whose first look
    // FindSlots stored.
    Image* picture = image[slot].get();
    Transform* parent = picture ? picture->transform().parent() : nullptr;
    Image* background = parent ? parent->gameObject()->GetComponent<Image>() : nullptr;
    if (!background) return;
    if (SpritePtr s = LoadSprite(sprite)) background->sprite = s;
}

void LuckPanel::ColorSlotBackground(int slot, const Color& color) {
    Image* picture = image[slot].get();
    Transform* parent = picture ? picture->transform().parent() : nullptr;
    if (Image* background = parent ? parent->gameObject()->GetComponent<Image>() : nullptr)
        background->color = color;
}

void LuckPanel::FillSlots(TurntableType type) {
    UnlockManage* manage = UnlockManage::_instance;
    // n counts the item slots met so far and extra points at the next spare record. Records 1 to 6
    // describe the slots, and those from 7 on hold replacement amounts. With two item slots and
    // one locked item, the first slot shows luckGoods[0] and the second pays the amount of record
    // 7.
    std::size_t n = 0;
    int extra = 7;
    for (int i = 0; i < 6; ++i) {
        PrizeType* record = PrizeRecord(type, i + 1);
        if (!record) {
            Log::Error("获取不到奖品类型，确认数据表中是否有第", i + 1, "个奖品的设置");
            return;
        }
        Text* amount = imageText[i].get();
        Image* picture = image[i].get();
        Show(amount, true);
        ColorSlotBackground(i, Color::White());
        // A slot that keeps its look shows its own background, not the one of the wheel filled before.
        if (Image* p = picture ? picture->transform().parent()->gameObject()->GetComponent<Image>() : nullptr)
            p->sprite = slotLooks_[i];
        // The amount's background: the richer slots stand out.
        auto coinLook = [&](int value) {
            // lessGold is tested first, so the second look applies to amounts above manyGold that
            // do not exceed lessGold. Smaller amounts leave the background as it is.
            if (value > lessGold)
                SetSlotBackground(i, kRichSlot);
            else if (value > manyGold)
                SetSlotBackground(i, kRicherSlot);
            if (picture) picture->sprite = LoadSprite(kCoinPicture);
        };
        if (record->type == 1) {
            if (amount) amount->text = "X" + record->param;
            coinLook(Amount(record->param));
        } else if (record->type == 2 && n < luckGoods.size() && luckGoods[n]) {
            goods = manage ? manage->GetUnlockGoods(luckGoods[n]->type, luckGoods[n]->typeId) : nullptr;
            // An item slot pays the item: no amount from an earlier filling stays on its record.
            record->param.clear();
            Show(amount, false);
            SpritePtr unlocked = manage ? manage->GetRelevantObjectIcon(goods)[1] : nullptr;
            if (!unlocked) Log::Error("缺少解锁的icon");
            if (picture) picture->sprite = unlocked;
            SetSlotBackground(i, kItemSlot);
            ++n;
        } else if (record->type == 2) {
            // No locked item left for this slot: it pays an extra coin amount instead.
            PrizeType* extraRecord = PrizeRecord(type, extra);
            if (!extraRecord) {
                Log::Error("获取不到奖品类型，确认数据表中是否有第", extra, "个奖品的设置");
                return;
            }
            // Writes into the shared prize record, not a copy. AddPrize later tells the two kinds
            // of item slot apart by this text: empty pays the item, filled pays coins.
            record->param = extraRecord->param;
            if (amount) amount->text = "X" + record->param;
            SetSlotBackground(i, kCoinForItemSlot);
            // Comes after the background for replaced items, so a large enough amount overrides it
            // with a richer look.
            coinLook(Amount(record->param));
            ++n;
            ++extra;
        }
    }
}

// Scales the wheel, pointer and prizes from 0 to 1 over one second. The button is due after 0.8 s,
// shortly before the growth is complete.
Routine LuckPanel::GrowIn() {
    Show(lookAdButton.get(), false);
    Invoke(this, "ShowBtn", kShowButtonDelay, [this] { ShowBtn(); });
    const Handle<GameObject> parts[] = {turntable, turntablePointer, prizes};
    for (const auto& part : parts)
        if (part) part->transform().SetLocalScale(Vec3(0.0f));
    for (float t = 0.0f; t < 1.0f; t += Time::deltaTime()) {
        for (const auto& part : parts)
            if (part) part->transform().SetLocalScale(Vec3(t));
        co_await NextFrame{};
    }
    // The loop stops before t reaches 1, so the full size is set explicitly.
    for (const auto& part : parts)
        if (part) part->transform().SetLocalScale(Vec3(1.0f));
}

void LuckPanel::ShowBtn() {
    // luckNum is still 1 before the first spin, which needs no ad; afterwards the ad button is the
    // one to show.
    if (luckNum <= 1)
        Show(go.get(), true);
    else
        Show(lookAdButton.get(), true);
}

void LuckPanel::ShowNoThanksButton() {
    Show(noThanks.get(), true);
}

// --- The spin ---

void LuckPanel::LuckDraw() {
    // A second press during a spin would pay another prize, and a luckNum outside 1 to 3 has no
    // wheel to spin.
    if (spinning_ || luckNum < 1 || luckNum > 3) return;
    spinning_ = true;
    // The wheel turns: no button asks for another spin until the prize is claimed.
    Show(go.get(), false);
    Show(lookAdButton.get(), false);
    Show(noThanks.get(), false);
    // Both calls may still be pending from Init or GrowIn and would bring their buttons back while
    // the wheel turns.
    CancelInvoke(this, "ShowNoThanksButton");
    CancelInvoke(this, "ShowBtn");
    // Read before luckNum is raised below; afterwards it would name the next wheel.
    const TurntableType type = luckNum == 3 ? TurntableType::BigTurntable : TurntableType::SmallTurntable;
    // This also pays the prize, so the store is up to date before the wheel starts to move and the
    // animation has no influence on the result.
    prize = RandomPrize(type);
    // A slot reaches 30 degrees to either side, so 2 to 27 degrees stops off centre but inside the
    // slot. Prize 3 with 8 turns and 20 degrees gives 2880 + 120 + 20 = 3020, which SlotAt maps
    // back to slot 3.
    const float jitter = Random::Range(2.0f, 27.0f);
    drawRotation = (LuckManage::_instance ? LuckManage::_instance->RewardNumber(prize)
                                          : LuckManage::StopAngle(prize, LuckManage::kRotationNum)) +
                   jitter;
    auto& store = Store::Get();
    const std::string& key = CounterKey(type);
    // Raised after the draw, so RandomPrize sees 1 on the very first spin, 2 on the next, and so
    // on.
    store.SetInt(key, store.GetInt(key, 1) + 1);
    ++luckNum;
    if (AudioManager* audio = AudioManager::instance.get()) StartCoroutine(audio, audio->PlayLuckAudio());
    StartCoroutine(this, Spin());
}

// Works in two stages: an item whose guaranteed spin has come is paid first if the wheel shows it;
// otherwise the slot is drawn by weight. Either way the prize is paid through AddPrize before the
// slot number is returned.
int LuckPanel::RandomPrize(TurntableType type) {
    const int spins = Store::Get().GetInt(CounterKey(type), 1);
    UnlockManage* manage = UnlockManage::_instance;
    for (LuckGoods* entry : luckGoods) {
        // A winNum of 0 means no guarantee. Another value holds from that spin on, not just on it,
        // so an item missing from the wheel at that moment can still be given later.
        if (!entry || entry->winNum == 0 || spins < entry->winNum || !manage) continue;
        SpritePtr unlocked = manage->GetRelevantObjectIcon(manage->GetUnlockGoods(entry->type, entry->typeId))[1];
        if (!unlocked) continue;
        for (int j = 1; j <= 6; ++j) {
            const Image* picture = image[j - 1].get();
            // A slot does not record its item, so the match goes by the name of the unlocked icon,
            // as in ItemShownBy.
            if (picture && picture->spriteName() == unlocked->name) {
                AddPrize(type, j);
                return j;
            }
        }
    }
    int total = 0;
    // Negative weights count as 0 here and in the loop below; the two sums must agree for the draw
    // to end on a slot.
    for (int k = 1; k <= 6; ++k)
        if (const PrizeType* record = PrizeRecord(type, k)) total += std::max(0, record->weight);
    if (total <= 0) {
        Log::Error("LuckPanel: the six weights of the wheel are all 0; nothing is paid");
        return 1;
    }
    // The upper bound is exclusive, so c lies in 1 to total. Weights 10, 30, 60, 0, 0, 0 with c =
    // 35 leave 25 after slot 1 and -5 after slot 2, so slot 2 wins. Starting from 0 would let a
    // first slot of weight 0 win.
    int c = Random::Range(1, total + 1);
    for (int k = 1; k <= 6; ++k) {
        const PrizeType* record = PrizeRecord(type, k);
        c -= record ? std::max(0, record->weight) : 0;
        if (c <= 0) {
            weight = c;
            AddPrize(type, k);
            return k;
        }
    }
    return 1;
}

// Finds the item behind a slot by comparing icon names over this wheel's entries. The first match
// is returned, so icons need distinct names to be told apart.
LuckGoods* LuckPanel::ItemShownBy(TurntableType type, int slot) const {
    UnlockManage* manage = UnlockManage::_instance;
    const Image* picture = slot >= 1 && slot <= 6 ? image[slot - 1].get() : nullptr;
    if (!manage || !picture || !G::dc.gd) return nullptr;
    for (auto& [key, entry] : G::dc.gd->luckGoodsDict) {
        if (key.first != type) continue;
        SpritePtr unlocked = manage->GetRelevantObjectIcon(manage->GetUnlockGoods(entry->type, entry->typeId))[1];
        if (unlocked && unlocked->name == picture->spriteName()) return entry;
    }
    return nullptr;
}

void LuckPanel::OwnItem(const LuckGoods& entry) {
    UnlockManage* manage = UnlockManage::_instance;
    UnlockGoods* item = manage ? manage->GetUnlockGoods(entry.type, entry.typeId) : nullptr;
    if (!item) return;
    prizeKey_ = Upper(UnlockManage::UnlockTypeName(item));
    if (Text* caption = PrizeText.get()) caption->text = L::_(prizeKey_);
    // From here on ChooseItems skips the item, so a later wheel does not offer it again.
    item->isUnlock = true;
    manage->RenewUnlockData();
    // A pot won is the pot in use from the next level on.
    auto& store = Store::Get();
    if (entry.type == "PopsiclePot") store.SetInt(G::POPSICLE_POT, entry.typeId);
    // This pot is stored as text, unlike the other two: typeId 3 becomes "3_kaoguo".
    if (entry.type == "TaiyakiPot") store.SetString(G::TAIYAKI_POT, std::to_string(entry.typeId) + "_kaoguo");
    if (entry.type == "CyclonePot") store.SetInt(G::CYCLONE_POT, entry.typeId);
}

// Type 1 pays the coins named in the record. Type 2 pays the item shown when param is empty, and
// otherwise the replacement coins that FillSlots wrote there.
void LuckPanel::AddPrize(TurntableType type, int count) {
    const PrizeType* record = PrizeRecord(type, count);
    if (!record) return;
    // A coin prize must leave no item key behind, or SetTextLanguage would replace its amount
    // caption with the name of an earlier item.
    prizeKey_.clear();
    // The argument sets how many coin pictures fly; the sum added to the store is read from the
    // record.
    auto payCoins = [&](int coins) {
        addCoinNum = Amount(record->param);
        auto& store = Store::Get();
        store.SetInt(G::GAME_COIN, store.GetInt(G::GAME_COIN, 0) + addCoinNum);
        if (Text* caption = PrizeText.get()) caption->text = "X" + record->param;
        CoinFly(coins);
    };
    if (record->type == 1) {
        payCoins(kCoinsOfCoinSlot);
    } else if (record->type == 2 && record->param.empty()) {
        if (LuckGoods* entry = ItemShownBy(type, count))
            OwnItem(*entry);
        else
            Log::Error("LuckPanel: slot ", count, " shows no item of the wheel; nothing is paid");
    } else if (record->type == 2) {
        payCoins(kCoinsOfItemSlot);
    }
}

void LuckPanel::CoinFly(int count) {
    GameObject* panel = prizePanel.get();
    if (!panel) return;
    const std::string& path = coin.empty() ? kCoinTemplate : coin;
    for (int i = 0; i < count; ++i) {
        GameObject* made = Instantiate(path, &panel->transform());
        if (!made) return;  // Instantiate has named the missing template
        // Handing over the panel here spares each coin its own lookup in Start.
        if (auto* flying = made->GetComponent<LuckCoin>()) flying->lp = this;
    }
}

Routine LuckPanel::Spin() {
    // An exponential ease from 1 % to 99 % of the way, mapped onto the whole turn so the wheel comes to
    // rest exactly on the drawn slot; at a low frame rate it stops after 6.5 s all the same.
    float t = 0.01f, elapsed = 0.0f;
    GameObject* face = prizes.get();
    while (t < 0.99f && elapsed < kSpinSeconds) {
        t += (1.0f - t) * (0.802f * Time::deltaTime());
        // Maps t from 0.01..0.99 onto 0..1, so t = 0.5 is exactly half the turn. The clamp catches
        // a last step that goes past 0.99.
        const float progress = std::clamp((t - 0.01f) / 0.98f, 0.0f, 1.0f);
        if (face) face->transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, progress * drawRotation));
        elapsed += Time::deltaTime();
        co_await NextFrame{};
    }
    // The loop can also end on its time limit, short of the full turn, so the final angle is set
    // outright.
    if (face) face->transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, drawRotation));
    for (int i = 0; i < kBlinks; ++i) {
        ColorSlotBackground(prize - 1, Color(1, 1, 1, 0.5f));
        co_await WaitForSecondsRealtime{kBlinkSeconds};
        ColorSlotBackground(prize - 1, Color::White());
        co_await WaitForSecondsRealtime{kBlinkSeconds};
    }
    PrizeShow();
    co_await ShowPrizeImage();
}

// Swaps the wheel for the prize panel and copies the winning slot's picture onto it. The payment
// has already been made by AddPrize.
void LuckPanel::PrizeShow() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySfx(audio->upgrade);
    Show(prizePanel.get(), true);
    Show(turntablePanel.get(), false);
    Show(turntable_core.get(), false);
    if (Image* shown = prizeShowImage.get()) {
        if (const Image* won = image[prize - 1].get()) shown->sprite = won->sprite;
    }
    Show(resetButton.get(), true);
    // Cleared only now, which lets ResetTurntable accept the claim.
    spinning_ = false;
}

Routine LuckPanel::ShowPrizeImage() {
    Image* shown = prizeShowImage.get();
    if (!shown) co_return;
    // The image may be destroyed between frames, so the handle is tested again after each wait. At
    // 2.5 per second the growth takes 0.4 s.
    Handle<Image> picture(shown);
    picture->color.a = 1.0f;
    for (float s = 0.0f; s < 1.0f; s += 2.5f * Time::deltaTime()) {
        if (!picture) co_return;
        picture->transform().SetLocalScale(Vec3(s));
        co_await NextFrame{};
    }
    if (picture) picture->transform().SetLocalScale(Vec3(1.0f));
}

// --- Claiming ---

void LuckPanel::ResetTurntable() {
    if (spinning_) return;
    if (!SDKManager::IsMasterSwitchOn()) luckNum = 4;  // no paid spins without ads
    Show(resetButton.get(), false);
    // Runs alongside the code below: the next wheel is filled at once while the old prize shrinks
    // for about 0.4 s.
    StartCoroutine(this, ShrinkPrizeImage());
    if (luckNum <= 2) {
        Init(TurntableType::SmallTurntable);
        // Init does not schedule the button for the second wheel, so it is shown directly.
        Show(lookAdButton.get(), true);
    } else if (luckNum == 3) {
        Show(superturntable_title.get(), true);
        Show(turntableText.get(), false);
        BigTurntable();
    } else {
        ChangeIndexScene();
    }
}

Routine LuckPanel::ShrinkPrizeImage() {
    Handle<Image> picture = prizeShowImage;
    for (float s = 0.0f; s < 1.0f; s += 2.5f * Time::deltaTime()) {
        if (picture) {
            picture->transform().SetLocalScale(Vec3(1.0f - s));
            picture->color.a = 1.0f - 0.5f * s;
        }
        co_await NextFrame{};
    }
    if (GameObject* panel = prizePanel.get()) {
        // Coins still in flight are removed with the panel that holds them, so none of them
        // carries on when the panel is shown for the next prize.
        for (LuckCoin* flying : panel->GetComponentsInChildren<LuckCoin>(true)) Destroy(flying->gameObject());
        panel->SetActive(false);
    }
    // Coins cut short on their way still count: the counter shows what the store holds.
    CoinTextUp();
}

void LuckPanel::BigTurntable() {
    // Sets the number itself, so the big wheel and its ad placement are right even when this is
    // called without the spins before it.
    luckNum = 3;
    Show(superturntable_title.get(), true);
    Show(turntableText.get(), false);
    Show(smallBg.get(), false);
    Show(bigBg.get(), true);
    Init(TurntableType::BigTurntable);
}

void LuckPanel::AgainSmallTurntable() {
    Init(TurntableType::SmallTurntable);
}

void LuckPanel::LookAd() {
    // Ignored while the wheel turns, so no ad is started for a spin that LuckDraw would refuse.
    if (!SDKManager::IsMasterSwitchOn() || spinning_) return;
    UpgradeSceneByRewardedAds();
}

void LuckPanel::UpgradeSceneByRewardedAds() {
    const std::string& placement =
        luckNum == 3 ? SDKManager::PLACEMENT_LUCK_BIG : SDKManager::PLACEMENT_LUCK_SMALL;
    // Without a video SDKManager shows the no-ads toast itself and the spin button stays.
    if (!SDKManager::PlayRewardedAd(placement)) return;
    // The ad can outlast the panel. Both callbacks hold a handle and do nothing if the panel is
    // gone when they run.
    Handle<LuckPanel> self(this);
    SDKManager::successCallback = [self] {
        LuckPanel* panel = self.get();
        if (!panel) return;
        Show(panel->lookAdButton.get(), false);
        Invoke(panel, "LuckDraw", 0.0f, [self] {
            if (LuckPanel* p = self.get()) p->LuckDraw();
        });
    };
}

void LuckPanel::CoinTextUp() {
    // Reads the stored total instead of counting coins up. The prize is stored before the coins
    // fly, so the first one to land already brings the full new amount.
    if (Text* counter = coinsText.get()) counter->text = G::FormatNum(Store::Get().GetInt(G::GAME_COIN, 0));
}

void LuckPanel::ChangeIndexScene() {
    SceneManager::LoadScene(Scenes::INDEX_SCENE);
    Resources::UnloadUnusedAssets();
}

}  // namespace df
