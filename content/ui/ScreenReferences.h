#pragma once
// The scene references a screen's builder fills on its one component (the turntables' LuckPanel, the
// shop's ShopCanvas, the upgrade button's UpgradeBtnControl), declared next to the builder, so a
// wiring test names any left empty instead of a button that silently does nothing in play.

#include <span>
#include <string>
#include <vector>

namespace df {

template <class Owner>
struct ScreenReference {
    const char* name;
    bool (*isSet)(const Owner& owner);
};

// Whether the field (&Owner::field) holds something.
template <class Owner, auto Member>
bool Filled(const Owner& owner) {
    return static_cast<bool>(owner.*Member);
}

// "Part: name" of each declared reference that owner leaves empty; the owner itself missing is named.
template <class Owner>
std::vector<std::string> MissingReferences(const char* part, const Owner* owner,
                                           std::span<const ScreenReference<Owner>> references) {
    if (!owner) return {std::string(part) + ": the component itself"};
    std::vector<std::string> missing;
    for (const ScreenReference<Owner>& r : references)
        if (!r.isSet(*owner)) missing.push_back(std::string(part) + ": " + r.name);
    return missing;
}

}  // namespace df
