// The typed behaviour every store shares, run against each backend.

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "tests/engine/store/TempDir.h"

namespace df {
namespace {

// One store implementation under test: the name becomes the suffix of the test names, and make
// opens a store at the given file. The memory backend ignores the path.
struct Backend {
    const char* name;
    std::function<std::unique_ptr<KeyValueStore>(const std::string& folderFile)> make;
};

const Backend kBackends[] = {
    {"Memory", [](const std::string&) { return std::make_unique<MemoryStore>(); }},
    {"Sqlite", [](const std::string& file) { return std::make_unique<SqliteStore>(file); }},
};

// Runs each test once per backend, on a new store in its own temporary directory, so a test starts
// with no keys.
class KeyValueStoreTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override { store_ = GetParam().make(dir_.File("player.db")); }
    KeyValueStore& store() { return *store_; }

private:
    // Declared before the store because members are destroyed in reverse order: the store must let
    // go of its file before the directory object goes.
    testing::TempDir dir_;
    std::unique_ptr<KeyValueStore> store_;
};

TEST_P(KeyValueStoreTest, MissingKeysGiveTheCallersDefault) {
    EXPECT_FALSE(store().HasKey("GameLevel"));
    EXPECT_EQ(store().GetInt("GameLevel", 7), 7);
    EXPECT_EQ(store().GetFloat("GameLevel", 2.5f), 2.5f);
    EXPECT_EQ(store().GetString("GameLevel", "en"), "en");
    EXPECT_EQ(store().GetInt("GameLevel"), 0);
    EXPECT_EQ(store().GetString("GameLevel"), "");
}

// Each row stores one value and reads the key back as every type: only its own type sees the value.
struct TypedCase {
    const char* what;
    // A variant whose active alternative decides which setter the test calls.
    StoreValue value;
};

// Mostly values at the edges of their type. The nul string passes its length, 3, since it would
// otherwise end after "a". NaN has a test of its own because it never equals itself and would fail
// the comparison here.
const TypedCase kTypedCases[] = {
    {"int", 42},
    {"negative int", std::numeric_limits<int>::min()},
    {"largest int", std::numeric_limits<int>::max()},
    {"zero int", 0},
    {"float", 0.1f},
    {"negative zero", -0.0f},
    {"smallest denormal", std::numeric_limits<float>::denorm_min()},
    {"largest float", std::numeric_limits<float>::max()},
    {"infinity", std::numeric_limits<float>::infinity()},
    {"string", std::string("Lemon")},
    {"empty string", std::string()},
    {"utf-8 string", std::string("芒果 冰棒")},
    {"string with a nul", std::string("a\0b", 3)},
};

TEST_P(KeyValueStoreTest, AKeyHoldsOneTypeAndOtherTypesReadTheDefault) {
    for (const auto& c : kTypedCases) {
        SCOPED_TRACE(c.what);
        // The rows share one store and one key, so a value left from the row before could hide a
        // set that did nothing.
        store().DeleteAll();
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The visitor is compiled once per alternative, and if constexpr drops the calls
                // that do not fit, so exactly one setter runs.
                if constexpr (std::is_same_v<T, int>) store().SetInt("key", v);
                if constexpr (std::is_same_v<T, float>) store().SetFloat("key", v);
                if constexpr (std::is_same_v<T, std::string>) store().SetString("key", v);
            },
            c.value);
        EXPECT_TRUE(store().HasKey("key"));

        bool isInt = std::holds_alternative<int>(c.value);
        bool isFloat = std::holds_alternative<float>(c.value);
        // No row holds -5, -5.0f or "none", so a default can't be mistaken for the stored value.
        EXPECT_EQ(store().GetInt("key", -5), isInt ? std::get<int>(c.value) : -5);
        float f = store().GetFloat("key", -5.0f);
        if (isFloat) {
            float expected = std::get<float>(c.value);
            EXPECT_EQ(f, expected);
            // -0.0f == 0.0f is true, so a lost sign shows only here.
            EXPECT_EQ(std::signbit(f), std::signbit(expected));
        } else {
            EXPECT_EQ(f, -5.0f);
        }
        EXPECT_EQ(store().GetString("key", "none"),
                  isInt || isFloat ? "none" : std::get<std::string>(c.value));
        auto all = store().All();
        ASSERT_EQ(all.size(), 1u);
        // The listing must keep the type as well: an int 0 may not come back as a float 0.
        EXPECT_EQ(all[0].second.index(), c.value.index());
    }
}

TEST_P(KeyValueStoreTest, NanSurvivesAsNan) {
    // SQLite turns a NaN bound as a real into NULL, so a store on top of it has to bring the NaN
    // back itself. The default of 1 makes a lost value fail.
    store().SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(store().GetFloat("f", 1.0f)));
}

TEST_P(KeyValueStoreTest, SettingAnotherTypeReplacesTheValue) {
    store().SetInt("Language", 1);
    store().SetString("Language", "cn");
    EXPECT_EQ(store().GetInt("Language", -1), -1);
    EXPECT_EQ(store().GetString("Language"), "cn");
    store().SetFloat("Language", 1.5f);
    EXPECT_EQ(store().GetString("Language", "x"), "x");
    EXPECT_EQ(store().GetFloat("Language"), 1.5f);
}

TEST_P(KeyValueStoreTest, KeysAreDataNotSql) {
    // Pasted into a statement, the quote would end the literal and the rest would run as SQL.
    // GameLevel still reading 3 shows that the table survived.
    const std::string nasty = "'); DROP TABLE store_values; --";
    store().SetInt("GameLevel", 3);
    store().SetString(nasty, "x'y\"z");
    EXPECT_EQ(store().GetString(nasty), "x'y\"z");
    EXPECT_EQ(store().GetInt("GameLevel"), 3);
    EXPECT_FALSE(store().HasKey("GameLevel' OR '1'='1"));
}

TEST_P(KeyValueStoreTest, DeleteRemovesOneKeyOrAll) {
    store().SetInt("a", 1);
    store().SetInt("b", 2);
    store().DeleteKey("a");
    // Deleting a key that does not exist does nothing.
    store().DeleteKey("never there");
    EXPECT_FALSE(store().HasKey("a"));
    EXPECT_EQ(store().GetInt("b"), 2);
    store().DeleteAll();
    EXPECT_FALSE(store().HasKey("b"));
    EXPECT_TRUE(store().All().empty());
}

TEST_P(KeyValueStoreTest, AllIsSortedByKeyBytes) {
    store().SetInt("b", 2);
    store().SetString("Z", "z");
    store().SetFloat("a", 0.5f);
    store().SetInt("GameTasteWater10", 10);
    store().SetInt("GameTasteWater2", 2);
    store().SetInt("é", 3);
    std::vector<std::string> keys;
    for (const auto& [key, value] : store().All()) keys.push_back(key);
    // Plain byte order, not numeric or alphabetical: '1' sorts before '2', so Water10 precedes
    // Water2, and capitals precede small letters. "é" begins with byte 0xC3 in UTF-8 and comes
    // last only if bytes compare as unsigned.
    EXPECT_EQ(keys, (std::vector<std::string>{"GameTasteWater10", "GameTasteWater2", "Z", "a", "b", "é"}));
}

INSTANTIATE_TEST_SUITE_P(Backends, KeyValueStoreTest, ::testing::ValuesIn(kBackends),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoreTest, GetInstallsAMemoryStoreWhenNoneIsInstalled) {
    Store::Install(nullptr);
    // With nothing installed, Get creates a memory store and keeps it. The later Get reads the 1
    // back, so it is the same store and not a new one per call.
    Store::Get().SetInt("k", 1);
    EXPECT_NE(dynamic_cast<MemoryStore*>(&Store::Get()), nullptr);
    EXPECT_EQ(Store::Get().GetInt("k"), 1);

    auto replacement = std::make_unique<MemoryStore>();
    // Taken before the move, which leaves the unique_ptr empty.
    KeyValueStore* raw = replacement.get();
    Store::Install(std::move(replacement));
    EXPECT_EQ(&Store::Get(), raw);
    EXPECT_FALSE(Store::Get().HasKey("k"));
    // The installed store is global to the process, so it is removed again for the tests that
    // follow.
    Store::Install(nullptr);
}

}  // namespace
}  // namespace df
