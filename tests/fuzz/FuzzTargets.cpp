/*
 * Feeds arbitrary bytes to the program's readers and aborts as soon as one breaks a promise it
 * makes about its results. Each entry function calls Prepare, views the bytes as text, runs one
 * reader or several that must agree, and passes what it finds to Check. Refusing bad text is an
 * allowed outcome; some readers show it in their return value, others only by logging an error,
 * which Refused notices through the errorsLogged counter. Targets lists the entry functions by
 * name for whoever runs them.
 */
#include "tests/fuzz/FuzzTargets.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <sqlite3.h>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/Script.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "game/data/DataCenter.h"
#include "game/data/DataText.h"
#include "game/data/DataValidator.h"
#include "game/data/G.h"
#include "game/data/L.h"
#include "game/data/ModelParam.h"
#include "game/ui/ResultScore.h"
#include "game/ui/TasteRow.h"
#include "game/world/GameScene.h"

namespace df::fuzz {
namespace {

namespace fs = std::filesystem;

// Error lines logged so far. The readers report bad text by logging; that is how a reader tells the
// harness it refused the text. Everything else is dropped, so the fuzzer is not slowed by the log.
long long errorsLogged = 0;

// The static's initialiser runs once per process, at the first input, and later calls cost next to
// nothing. It has to come before any reader, because without this sink errorsLogged does not move
// and Refused would report that nothing was refused.
void Prepare() {
    static bool done = [] {
        Log::SetSink([](LogLevel level, std::string_view) {
            if (level == LogLevel::Error) ++errorsLogged;
        });
        Screen::SetSize(750, 1334);
        return true;
    }();
    (void)done;
}

[[noreturn]] void Broken(const std::string& promise, std::string_view input) {
    std::fprintf(stderr, "fuzz: broken promise: %s\n", promise.c_str());
    // The input is a view with no terminating zero, so the precision is what bounds the read. At
    // most 400 bytes are printed, and printing stops earlier at a zero byte; the size in front
    // gives the true length.
    std::fprintf(stderr, "fuzz: input (%zu bytes): %.*s\n", input.size(),
                 static_cast<int>(std::min<std::size_t>(input.size(), 400)), input.data());
    // Abort is what makes a broken promise count as a crash for the process running the target.
    std::abort();
}

void Check(bool held, const std::string& promise, std::string_view input) {
    if (!held) Broken(promise, input);
}

// Views the caller's buffer without copying, so the result must not be kept after the entry
// function returns. A size of 0 gives an empty view.
std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

bool Finite(const Color& c) {
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

bool InUnitRange(const Color& c) {
    // Both comparisons are false for NaN, so a channel that is not a number fails here without a
    // separate test.
    auto unit = [](float v) { return v >= 0.0f && v <= 1.0f; };
    return unit(c.r) && unit(c.g) && unit(c.b) && unit(c.a);
}

// Runs a reader and tells whether it logged an error, i.e. refused its text.
template <class F>
bool Refused(F&& reader) {
    // The counter only grows and is never reset, so the difference is what matters. One error line
    // or several within the reader mean the same: refused.
    const long long before = errorsLogged;
    reader();
    return errorsLogged != before;
}

// ---- the game data file ------------------------------------------------------------------------

template <class Table>
void ReadLevels(Table& levels, bool vouched, bool needsOrder, std::string_view input) {
    // vouched says the validator found nothing wrong with the file, and only then must an order
    // parse. needsOrder narrows that further to the levels that cannot do without one. The count
    // check holds for any file, as two pieces of code parse the same text and have to agree.
    for (LevelData& level : levels) {
        const std::vector<int>* order = level.TasteOrders();
        if (order) Check(static_cast<int>(order->size()) == ResultScore::TasteCount(level.tasteOrder),
                         "the result panel counts as many tastes as the level parses", input);
        if (vouched && needsOrder)
            Check(order != nullptr, "a validated popsicle level has a taste order that parses", input);
        // The result is dropped; the call is here to see that it gets through whatever the record
        // holds.
        level.GetSnapperBakeTaste();
    }
}

template <class Models>
void ReadModels(const Models& models, bool vouched, std::string_view input) {
    for (const auto& model : models) {
        // Records from a file the validator refused are parsed too, and there a failure is fine.
        auto param = ModelParam::Parse(model.param_);
        if (vouched) Check(param.has_value(), "a validated mould's param_ parses", input);
    }
}

template <class Tastes>
void ReadHtmlTastes(const Tastes& tastes, bool vouched, std::string_view input) {
    for (const auto& taste : tastes) {
        // HtmlColor returns a colour even when it cannot read the text, so the logged error is the
        // only sign of a refusal.
        const bool refused = Refused([&] { TasteRow::HtmlColor(taste.tasteColor); });
        if (vouched) Check(!refused, "a validated taiyaki taste's colour reads", input);
    }
}

}  // namespace

// Runs the validator on the raw text, loads the same text the way the game does, and then reads
// the records' inner texts. The promise goes one way: what the validator passes must load and
// read. A file it complains about may still load, and its records are then read with the vouched
// checks off.
int DataFile(const std::uint8_t* data, std::size_t size) {
    Prepare();
    const std::string_view input = Text(data, size);
    const bool clean = ValidateGameDataText(input, "game_data.json").empty();

    // Load takes no text, so the input has to be registered under the path the loader reads before
    // Load is called.
    Resources::AddText(DataCenter::kGameDataPath, std::string(input));
    DataCenter center;
    DataError error;
    const bool loaded = center.Load(&error);
    if (clean) Check(loaded, "the loader reads what the validator passes (" + error.message + ")", input);
    // gd is dereferenced only past this point, after a successful load.
    if (!loaded) return 0;

    GameData& gd = *center.gd;
    // Only the popsicle levels pass true for needsOrder; the other three lists may have an order
    // that does not parse, even in a validated file.
    ReadLevels(gd.levelDatas, clean, true, input);
    ReadLevels(gd.snapperBakeLevelDatas, clean, false, input);
    ReadLevels(gd.mcFlurryLevelDatas, clean, false, input);
    ReadLevels(gd.coneIceCreamLevelDatas, clean, false, input);
    ReadModels(gd.popsicleModels, clean, input);
    ReadModels(gd.snapperBakeModels, clean, input);
    for (auto& taste : gd.popsicles) {
        const bool refused = Refused([&] { taste.GetColor(); });
        if (clean) Check(!refused, "a validated popsicle taste's colour reads", input);
    }
    ReadHtmlTastes(gd.snapperBakeTasteOuts, clean, input);
    ReadHtmlTastes(gd.snapperBakeTasteIns, clean, input);
    for (const auto& level : gd.globalLevelDatas) {
        Color colour;
        // An empty background colour is allowed in a validated file, so it is skipped and not
        // counted as unreadable.
        if (level.backgroundColor.empty()) continue;
        const bool read = GameScene::TryParseHtmlColor(level.backgroundColor, colour);
        if (clean) Check(read, "a validated background colour reads", input);
    }
    return 0;
}

// ---- texts inside records ----------------------------------------------------------------------

int ModelParamText(const std::uint8_t* data, std::size_t size) {
    Prepare();
    const std::string_view input = Text(data, size);
    std::string why;
    auto param = ModelParam::Parse(input, &why);
    if (!param) {
        Check(!why.empty(), "a refused param_ says why", input);
        return 0;
    }
    // A number too large for a float can turn into infinity while parsing, so accepted positions
    // are checked for that as well as for NaN.
    for (const auto& p : param->positions)
        Check(std::isfinite(p.x) && std::isfinite(p.y), "pour positions are numbers", input);
    return 0;
}

// Holds three readers of the same text against each other: the level's own parser, ParseIntList,
// and the result panel's TasteCount. They must accept the same texts and agree on the contents and
// the count.
int TasteOrderText(const std::uint8_t* data, std::size_t size) {
    Prepare();
    const std::string_view input = Text(data, size);
    LevelData level;
    level.tasteOrder = std::string(input);
    const std::vector<int>* order = level.TasteOrders();
    const auto list = ParseIntList(input);
    Check(list.has_value() == (order != nullptr), "the level parses its order as the list does", input);
    if (order) {
        // Reading *list needs no test of its own: the check above has already ended the process if
        // only one of the two had parsed.
        Check(*order == *list, "the level keeps the parsed order", input);
        Check(static_cast<int>(order->size()) == ResultScore::TasteCount(level.tasteOrder),
              "the result panel counts as many tastes as the level parses", input);
    }
    return 0;
}

int ColourText(const std::uint8_t* data, std::size_t size) {
    Prepare();
    const std::string input(Text(data, size));
    Color floats;
    const bool refused = Refused([&] { floats = G::ColorFromString(input); });
    // Only finiteness is asked of this reader, while the HTML readers below must also stay within
    // 0..1.
    if (!refused) Check(Finite(floats), "a colour read from r,g,b is made of numbers", input);

    Color html;
    if (GameScene::TryParseHtmlColor(input, html))
        Check(InUnitRange(html), "an HTML colour's channels lie in 0..1", input);
    Color row;
    const bool rowRefused = Refused([&] { row = TasteRow::HtmlColor(input); });
    // Checked before looking at rowRefused, because the colour handed back for unreadable text
    // must be in range too.
    Check(InUnitRange(row), "the taste row's colour channels lie in 0..1", input);
    if (!rowRefused) {
        Color scene;
        // The parse comes first in the condition, so scene is filled before it is compared. The
        // comparison is exact: whatever the row accepts, the scene must accept with the very same
        // channels.
        Check(GameScene::TryParseHtmlColor(input, scene) && scene == row,
              "the scene reads an HTML colour as the taste row does", input);
    }
    return 0;
}

// ---- language tables ---------------------------------------------------------------------------

int LanguageTable(const std::uint8_t* data, std::size_t size) {
    Prepare();
    // The store is installed once and serves all later inputs. It lives in memory, so the language
    // setting below touches no file.
    static bool stored = [] {
        Store::Install(std::make_unique<MemoryStore>());
        return true;
    }();
    (void)stored;
    const std::string_view input = Text(data, size);
    // The fuzzed table is the English one; the Chinese one is sound, so a lookup shows either
    // language's text or the key itself.
    const std::string other = R"({"TAP TO PLAY": "点击开始", "NEXT": "下一关"})";
    Resources::AddText("data/languages/en", std::string(input));
    Resources::AddText("data/languages/cn", other);
    // The language is chosen and the tables are registered before Reset, so that the lookups that
    // follow start from this input and not from the one before.
    Store::Get().SetString(G::LANG, "en");
    L::Reset();

    auto table = ParseStringObject(input, "en.json", nullptr);
    const auto otherTable = *ParseStringObject(other, "cn.json", nullptr);
    // The keys cover one or two that the Chinese table has, an empty key, and one with a real line
    // break, which lookups treat specially.
    for (const std::string key : {"TAP TO PLAY", "NEXT", "", "LINE\nBREAK"}) {
        const std::string shown = L::_(key);
        bool fromOther = false;
        for (const auto& [k, v] : otherTable) fromOther = fromOther || v == shown;
        bool fromTable = false;
        if (table)
            for (const auto& [k, v] : *table) fromTable = fromTable || v == shown;
        // If the fuzzed table lacks NEXT, the Chinese text or NEXT itself are fine answers.
        // Anything else would be text from nowhere, such as a leftover from an earlier input.
        Check(shown == key || fromOther || fromTable, "a lookup shows a text of a table or the key", input);
    }
    if (table) {
        // A sound table answers for each of its keys (up to a few), or gives the key back for an
        // empty text.
        int asked = 0;
        for (const auto& [key, value] : *table) {
            // The count includes keys that are then skipped for their line break, so at most 16
            // entries are looked at however large the table is.
            if (++asked > 16) break;
            if (key.find('\n') != std::string::npos) continue;  // looked up as backslash-n
            const std::string shown = L::_(key);
            Check(shown == (value.empty() ? key : value), "a loaded table answers for its own keys", input);
        }
    }
    L::Reset();
    return 0;
}

// ---- scripts -----------------------------------------------------------------------------------

namespace {

// A game that answers the script from the names it is asked about, so every branch of the player is
// reachable: names of even length are clickable, phases follow the tick count.
class StandInGame : public ScriptTargets {
  public:
    // ScriptText uses this as its loop counter, which is how Phase moves on while the script runs.
    long long tick = 0;

    std::optional<Vec2> Clickable(const std::string& name, int index, std::string* whyNot) override {
        // A name of 8 letters with index 3 is at (8, 3), while one of 7 letters is refused with a
        // reason. The remainder keeps x under 750 even for very long names.
        if (name.size() % 2 == 0) return Vec2(static_cast<float>(name.size() % 750), static_cast<float>(index % 1334));
        *whyNot = "not shown";
        return std::nullopt;
    }
    std::optional<Vec2> Pickable(const std::string& name, const std::string& sprite, std::string* whyNot) override {
        // Found when the two lengths add up to a multiple of three: 4 and 2 are found, 4 and 3 are
        // not.
        if ((name.size() + sprite.size()) % 3 == 0) return Vec2(10, 20);
        *whyNot = "no such sprite";
        return std::nullopt;
    }
    // The points Pickable hands out have x 10 and so count as over the interface.
    bool IsOverInterface(const Vec2& p) override { return p.x < 400; }
    std::string Phase() override {
        static const char* phases[] = {"", "GamePhase_Prepare", "GamePhase_Waiting", "GamePhase_Freezing"};
        // Each phase lasts 90 ticks, 1.5 seconds of script time, and the four repeat every 360:
        // tick 200 is GamePhase_Waiting and tick 360 is the empty phase again.
        return phases[(tick / 90) % 4];
    }
};

}  // namespace

int ScriptText(const std::uint8_t* data, std::size_t size) {
    Prepare();
    const std::string_view input = Text(data, size);
    ScriptError error;
    auto commands = ParseScript(input, &error);
    if (!commands) {
        Check(error.line >= 1 && !error.message.empty(), "a refused script names its line and why", input);
        return 0;
    }
    for (const auto& c : *commands) {
        Check(c.line >= 1, "every command knows its line", input);
        // Only NaN is ruled out; an endless wait is allowed, and the tick limit below cuts it
        // short.
        Check(!std::isnan(c.seconds), "a script's times are numbers", input);
    }
    InputSystem inputSystem;
    StandInGame game;
    // The commands are moved from here on, so the checks on them come first. The input system and
    // the game are declared before the player and therefore outlive it.
    ScriptPlayer player(std::move(*commands), inputSystem, game);
    // A minute of game time at most: long waits are the script's right, the harness only samples them.
    for (game.tick = 0; game.tick < 3600; ++game.tick) {
        // Time is passed in seconds, so tick 90 is 1.5. Leaving the loop after 3600 ticks with the
        // script still running is no failure.
        const auto status = player.BeforeTick(static_cast<double>(game.tick) / 60.0);
        if (status == ScriptPlayer::Status::Failed) {
            Check(!player.failure().empty(), "a failed script says why", input);
            break;
        }
        if (status == ScriptPlayer::Status::Done) break;
        inputSystem.BeginFrame();
    }
    return 0;
}

// ---- the store file ----------------------------------------------------------------------------

namespace {

// A folder of this process's own, removed at exit.
class Scratch {
  public:
    Scratch() {
        std::string base = fs::exists("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string();
        std::string pattern = base + "/df-fuzz-store-XXXXXX";
        // mkdtemp replaces the six X characters in place with a unique ending, so it needs a
        // writable string, and the path is taken from pattern only afterwards.
        if (!mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
    }
    ~Scratch() {
        // The error code overload keeps a failed removal from throwing out of the destructor. A
        // broken promise ends in abort, which skips static destructors, so the folder then stays
        // behind.
        std::error_code e;
        fs::remove_all(dir_, e);
    }
    // Clears all that the last input left, including files the store put beside its database, so
    // that no input sees another's data.
    void Empty() const {
        std::error_code e;
        for (const auto& entry : fs::directory_iterator(dir_, e)) fs::remove_all(entry.path(), e);
    }
    std::string File(const std::string& name) const { return (dir_ / name).string(); }

  private:
    fs::path dir_;
};

std::string ReadBytes(const std::string& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::string& path, std::string_view bytes) {
    // Opening replaces any earlier contents, and the stream is closed on return, so the store
    // finds the complete bytes on disk.
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

// Writes the input as a database file, lets the store open, list and change it, then closes it and
// checks what is left on disk. A store that reports itself not persistent must have left the file
// alone; one that is persistent must give back the saved values when opened again.
int StoreFile(const std::uint8_t* data, std::size_t size) {
    Prepare();
    static Scratch scratch;
    const std::string_view input = Text(data, size);
    scratch.Empty();
    const std::string path = scratch.File("player.db");
    // The input is the file, or the file and its write-ahead log when it holds the split marker.
    constexpr std::string_view kSplit = "\n--wal--\n";
    // For "AB\n--wal--\nCD" the database gets AB and the log gets CD. Without the marker split is
    // npos, and substr(0, npos) is the whole input. SQLite finds the log by its name, the database
    // path plus -wal.
    const std::size_t split = input.find(kSplit);
    Write(path, input.substr(0, split));
    if (split != std::string_view::npos) Write(path + "-wal", input.substr(split + kSplit.size()));

    bool persistent = false;
    // Taken before the store opens, so an error logged while opening counts as well as one while
    // saving.
    const long long errorsBefore = errorsLogged;
    {
        // The inner block closes the store before its file is compared or opened a second time,
        // which is why persistent is declared outside.
        SqliteStore store(path);
        persistent = store.persistent();
        for (const auto& [key, value] : store.All()) {
            Check(store.HasKey(key), "every key listed is there", input);
            // Defaults no listed value has, so a look-up that misses the row shows.
            bool readsAsListed = true;
            if (const int* i = std::get_if<int>(&value)) {
                // Flipping the lowest bit always gives a different number, such as 6 for 7.
                readsAsListed = store.GetInt(key, *i ^ 1) == *i;
            } else if (const float* f = std::get_if<float>(&value)) {
                const float got = store.GetFloat(key, *f == 1.0f ? 2.0f : 1.0f);
                // NaN is not equal to itself, so a stored NaN that reads back as NaN needs the
                // second test.
                readsAsListed = got == *f || (std::isnan(got) && std::isnan(*f));
            } else {
                const std::string& text = std::get<std::string>(value);
                readsAsListed = store.GetString(key, text + "?") == text;
            }
            Check(readsAsListed, "every key listed reads as listed", input);
        }
        // The result is dropped; this reads the key while its row may still hold anything the
        // input put there, before the sets below replace it.
        store.GetInt(G::GAME_LEVEL, 1);
        store.SetInt(G::GAME_LEVEL, 7);
        store.SetString(G::GAME_PREVIOUS_LEVEL, "0_12");
        // Asked of stores that are not persistent too: within one run they must still remember
        // what was set.
        Check(store.GetInt(G::GAME_LEVEL, 1) == 7, "a value set is read back in the same run", input);
    }
    if (!persistent) {
        // A file the store would not use (another program's, no database, read-only) is left as it was.
        Check(ReadBytes(path) == input.substr(0, split), "a file the store would not use is left untouched", input);
        Check(!fs::exists(path + ".damaged-1"), "a file the store would not use is not moved", input);
        return 0;
    }
    // A store that said it could not save owes nothing more.
    if (errorsLogged != errorsBefore) return 0;
    SqliteStore again(path);
    Check(again.persistent(), "a store that opened once opens again", input);
    Check(again.GetInt(G::GAME_LEVEL, 1) == 7 && again.GetString(G::GAME_PREVIOUS_LEVEL, "") == "0_12",
          "what a store saved is there when it is opened again", input);
    // Whatever type of key a damaged row had, a set leaves one row of that name.
    sqlite3_stmt* rows = nullptr;
    // Starts at -1 so that a query that cannot be prepared or gives no row also fails the check
    // for exactly one.
    long long copies = -1;
    if (sqlite3_prepare_v2(again.connection(),
                           "SELECT count(*) FROM store_values WHERE CAST(key AS TEXT) = 'GameLevel'", -1, &rows,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(rows) == SQLITE_ROW)
        copies = sqlite3_column_int64(rows, 0);
    sqlite3_finalize(rows);
    Check(copies == 1, "a set leaves one row for its key", input);
    return 0;
}

// The names are also used by the corpus replay test, as the folder under tests/fuzz/corpus and as
// the test's name. A new target therefore needs a folder with at least one input, and a name of
// letters, digits and underscores. The array is static, so the returned span stays valid for the
// whole run.
std::span<const Target> Targets() {
    static const Target targets[] = {
        {"data_file", DataFile},      {"model_param", ModelParamText}, {"taste_order", TasteOrderText},
        {"colour", ColourText},           {"language_table", LanguageTable}, {"script", ScriptText},
        {"store_file", StoreFile},
    };
    return targets;
}

}  // namespace df::fuzz
