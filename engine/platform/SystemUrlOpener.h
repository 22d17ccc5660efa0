#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace df {

// Hands the link to xdg-open in a detached process.
class SystemUrlOpener : public UrlOpener {
public:
    // Starts argv[0] with these arguments; true when the program was started.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    SystemUrlOpener();
    explicit SystemUrlOpener(Spawner spawner);

    static std::vector<std::string> CommandFor(const std::string& url);
    // fork and execvp, the child detached so it never becomes a zombie of the game. False when the
    // program could not be started.
    static bool SpawnDetached(const std::vector<std::string>& argv);

protected:
    bool Launch(const std::string& url) override;

private:
    Spawner spawner_;
};

}  // namespace df
