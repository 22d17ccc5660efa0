/*
 * Checks which links may be opened and how they reach the system. SystemUrlOpener starts programs
 * through a function it is given, so most tests record the arguments or fake a failure instead of
 * launching anything. The default opener keeps a list of links and refuses by scheme too.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/SystemUrlOpener.h"

namespace df {
namespace {

struct UrlCase {
    const char* url;
    bool allowed;
};

const UrlCase kUrlCases[] = {
    {"market://details?id=com.dessertfactory.game", true},
    {"https://example.com/page", true},
    {"http://example.com", true},
    {"HTTPS://EXAMPLE.COM", true},
    {"https://x.test/?a=1&b=$(reboot);`id`|cat", true},  // odd but harmless: never reaches a shell
    {"file:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"ftp://example.com", false},
    {"market:details?id=x", false},
    {"https://", false},
    {"-h", false},
    {"--help https://example.com", false},
    {"https://example.com\n--version", false},
    {"", false},
    {"/usr/bin/xcalc", false},
};

TEST(UrlOpenerTest, OnlyWebAndStoreLinksReachTheSpawnerAsOneArgument) {
    for (const auto& c : kUrlCases) {
        SCOPED_TRACE(c.url);
        std::vector<std::vector<std::string>> spawned;
        // Reports success each time, so the result of OpenUrl depends on the link alone.
        SystemUrlOpener opener([&](const std::vector<std::string>& argv) {
            spawned.push_back(argv);
            return true;
        });
        LogCapture log;
        EXPECT_EQ(opener.OpenUrl(c.url), c.allowed);
        if (c.allowed) {
            // The link is one element of the argument list, unchanged, so text such as $(reboot)
            // stays plain text.
            EXPECT_EQ(spawned, (std::vector<std::vector<std::string>>{{"xdg-open", c.url}}));
        } else {
            EXPECT_TRUE(spawned.empty());
            EXPECT_TRUE(log.Contains("refused"));
        }
    }
}

TEST(UrlOpenerTest, AProgramThatCannotStartIsAFailure) {
    // The link below is an allowed one, so the false result can come from the spawner alone.
    SystemUrlOpener opener([](const std::vector<std::string>&) { return false; });
    LogCapture log;
    EXPECT_FALSE(opener.OpenUrl("https://example.com"));
    EXPECT_TRUE(log.Contains("could not start xdg-open"));
}

TEST(UrlOpenerTest, SpawnDetachedTellsAStartedProgramFromAMissingOne) {
    // Starts real processes. A missing program has to be reported to the caller even though the
    // start is detached, and an empty argument list has no program to start.
    EXPECT_TRUE(SystemUrlOpener::SpawnDetached({"true"}));
    EXPECT_FALSE(SystemUrlOpener::SpawnDetached({"/nonexistent/dessert-factory-opener", "https://x"}));
    EXPECT_FALSE(SystemUrlOpener::SpawnDetached({}));
}

TEST(UrlOpenerTest, TheDefaultOpenerOnlyRecords) {
    UrlOpener::Install(nullptr);
    // The pointer form of dynamic_cast gives null for any other opener, which the assertion turns
    // into a clear failure.
    auto* recording = dynamic_cast<RecordingUrlOpener*>(&UrlOpener::Get());
    ASSERT_NE(recording, nullptr);
    EXPECT_TRUE(UrlOpener::Get().OpenUrl("market://details?id=com.dessertfactory.game"));
    EXPECT_FALSE(UrlOpener::Get().OpenUrl("file:///etc/passwd"));
    // The refused link is not recorded.
    EXPECT_EQ(recording->opened(), std::vector<std::string>{"market://details?id=com.dessertfactory.game"});
    // Puts a new default in place, so the link recorded here doesn't carry over to other tests.
    UrlOpener::Install(nullptr);
}

}  // namespace
}  // namespace df
