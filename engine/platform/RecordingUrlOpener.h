#pragma once

#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace df {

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
