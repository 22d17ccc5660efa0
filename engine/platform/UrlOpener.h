#pragma once
// Opening a link (the store page) in the desktop's handler. Only web and store links are opened, and
// never through a shell: the URL is one argument of xdg-open, so nothing in it is ever interpreted.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace df {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // False (with a log line) when the link is refused or could not be handed over.
    bool OpenUrl(const std::string& url);

    // http://, https:// or market: links without control characters.
    static bool IsAllowed(std::string_view url);

    // The opener in use; a recording one until the window installs the system opener.
    static UrlOpener& Get();
    static void Install(std::unique_ptr<UrlOpener> opener);

protected:
    virtual bool Launch(const std::string& url) = 0;
};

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

// Headless and in tests: remembers the links it was asked to open.
class RecordingUrlOpener : public UrlOpener {
public:
    const std::vector<std::string>& opened() const { return opened_; }

protected:
    bool Launch(const std::string& url) override {
        opened_.push_back(url);
        return true;
    }

private:
    std::vector<std::string> opened_;
};

}  // namespace df
