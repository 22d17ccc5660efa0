#pragma once
// Opening a link (the store page) in the desktop's handler. Only web and store links are opened, and
// never through a shell: the URL is one argument of xdg-open, so nothing in it is ever interpreted.

#include <memory>
#include <string>
#include <string_view>

namespace df {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // False (with a log line) when the link is refused or could not be handed over.
    bool OpenUrl(const std::string& url);

    // http://, https:// or market:// links without control characters.
    static bool IsAllowed(std::string_view url);

    // The opener in use; a recording one until the window installs the system opener.
    static UrlOpener& Get();
    static void Install(std::unique_ptr<UrlOpener> opener);

protected:
    virtual bool Launch(const std::string& url) = 0;
};

}  // namespace df
