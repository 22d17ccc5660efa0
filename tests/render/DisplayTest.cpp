/*
 * Checks that the answer about a screen follows the environment variables. Each test overrides
 * them through scoped guards, whose destructors put the process's environment back.
 */
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "gfx/Display.h"

namespace df {
namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The value is copied because setenv may invalidate getenv's pointer; had_ tells a
        // variable set to an empty string from an unset one.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(Display, ADisplayVariableMeansAScreen) {
    ScopedEnv display("DISPLAY", ":0");
    EXPECT_TRUE(DisplayAvailable());
    EXPECT_EQ(DisplayUnavailableReason(), "");
}

TEST(Display, OnlyTheOffscreenDriverIsNoScreen) {
    // Both screen variables are unset, so neither can outweigh the driver setting.
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    EXPECT_FALSE(DisplayAvailable());
    EXPECT_NE(DisplayUnavailableReason(), "");
}

}  // namespace
}  // namespace df
