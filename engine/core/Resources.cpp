/*
 * Resolves resource paths to text, templates and typed assets, all kept in process-wide tables.
 * Text comes from registered strings first and then from files, whose folder is chosen by the
 * mounts or the asset root. Templates come from direct registration first, then from those already
 * generated, then from the family whose prefix fits best. Typed assets live in a separate map that
 * the header's Add and Load use.
 */
#include "engine/core/Resources.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Log.h"

namespace df {
namespace {

struct Registry {
    std::string root = "assets";
    std::vector<std::pair<std::string, std::string>> mounts;
    std::map<std::string, std::string> texts;
    std::map<std::string, Resources::TemplateBuilder> templates;
    std::map<std::string, Resources::FamilyBuilder> families;
    // Templates made by families, cached by full path and kept apart from the registered ones,
    // which take precedence.
    std::map<std::string, Resources::TemplateBuilder> generated;
    std::set<std::string> reportedOutsideFamilies;
};

Registry& R() {
    static Registry r;
    return r;
}

// Splits path into a folder and the rest below it. A prefix matches whole segments only: "data"
// covers "data" and "data/x" but not "database". The first matching mount wins, so the order of
// Mount calls matters; without a match the whole path is taken relative to the root.
std::string BaseFolder(const std::string& path, std::string& rest) {
    for (const auto& [prefix, folder] : R().mounts) {
        if (path == prefix || path.rfind(prefix + "/", 0) == 0) {
            rest = path.size() > prefix.size() ? path.substr(prefix.size() + 1) : std::string();
            return folder;
        }
    }
    rest = path;
    return R().root;
}

const Resources::FamilyBuilder* FamilyOf(const std::string& path, std::string& rest) {
    const Resources::FamilyBuilder* found = nullptr;
    std::size_t longest = 0;
    for (const auto& [prefix, builder] : R().families) {
        // Testing found as well lets an empty prefix match, whose size of 0 would never exceed
        // longest.
        if ((!found || prefix.size() > longest) && path.rfind(prefix, 0) == 0) {
            found = &builder;
            longest = prefix.size();
        }
    }
    if (found) rest = path.substr(longest);
    return found;
}

void ReportOutsideFamilies(const std::string& path) {
    // insert reports false for a path seen before, which limits the warning to one per path until
    // Clear.
    if (!R().reportedOutsideFamilies.insert(path).second) return;
    std::string known;
    for (const auto& entry : R().families) known += (known.empty() ? "" : ", ") + entry.first;
    Log::Warning("no template or template family for \"", path,
                 "\"; the families are: ", known.empty() ? "none" : known);
}

}  // namespace

void Resources::SetAssetRoot(std::string root) {
    R().root = std::move(root);
}
const std::string& Resources::AssetRoot() {
    return R().root;
}
void Resources::Mount(std::string prefix, std::string folder) {
    R().mounts.emplace_back(std::move(prefix), std::move(folder));
}
void Resources::ClearMounts() {
    R().mounts.clear();
}

void Resources::AddText(const std::string& path, std::string text) {
    R().texts[path] = std::move(text);
}

std::string Resources::FileFor(const std::string& path) {
    // Paths never climb out of their folder: they come from data records.
    if (path.find("..") != std::string::npos) return {};
    std::string rest;
    std::filesystem::path base = BaseFolder(path, rest);
    // The order sets precedence: x.json hides x.txt, which hides a file named plainly x.
    for (const char* ext : {".json", ".txt", ""}) {
        auto file = base / (rest + ext);
        // The error_code overload reports file system errors as "not a regular file" instead of
        // throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file.string();
    }
    return {};
}

std::string Resources::LookedFor(const std::string& path) {
    std::string file = FileFor(path);
    if (!file.empty()) return file;
    std::string rest;
    const std::filesystem::path base = BaseFolder(path, rest);
    // With no file found, the message names the .json candidate, the first one FileFor tries.
    return (base / (rest + ".json")).string();
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    if (auto it = R().texts.find(path); it != R().texts.end()) return it->second;
    std::string file = FileFor(path);
    if (file.empty()) return std::nullopt;
    // Binary mode keeps line endings as stored.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    // An empty file yields an empty string, which callers can tell from nullopt.
    return s.str();
}

void Resources::RegisterTemplate(const std::string& path, TemplateBuilder builder) {
    R().templates[path] = std::move(builder);
}

void Resources::RegisterFamily(const std::string& prefix, FamilyBuilder builder) {
    R().families[prefix] = std::move(builder);
}

namespace {

// The template at path; a path of no family is reported when the caller asked for a template.
const Resources::TemplateBuilder* TemplateAt(const std::string& path, bool reportOutsideFamilies) {
    if (auto it = R().templates.find(path); it != R().templates.end()) return &it->second;
    if (auto it = R().generated.find(path); it != R().generated.end()) return &it->second;
    std::string rest;
    const Resources::FamilyBuilder* family = FamilyOf(path, rest);
    if (!family) {
        if (reportOutsideFamilies) ReportOutsideFamilies(path);
        return nullptr;
    }
    // Map nodes do not move, so the returned pointer stays valid while other templates are added,
    // until Clear. A null builder is not cached, so the family is asked again next time.
    if (auto builder = (*family)(rest)) return &(R().generated[path] = std::move(builder));
    return nullptr;
}

}  // namespace

const Resources::TemplateBuilder* Resources::FindTemplate(const std::string& path) {
    return TemplateAt(path, true);
}

bool Resources::Exists(const std::string& path) {
    // Any kind of resource: a texture or a file is no template, so nothing is reported here.
    if (R().texts.count(path) || TemplateAt(path, false)) return true;
    // Keys sort by type before path, so a path of unknown type needs a scan of the whole map.
    for (const auto& [key, asset] : Assets())
        if (key.second == path) return true;
    return !FileFor(path).empty();
}

// The asset root survives, which is why it is copied out before the fresh Registry resets it to
// "assets". Mounts, texts, templates, families and typed assets go.
void Resources::Clear() {
    auto root = R().root;
    R() = Registry{};
    R().root = root;
    Assets().clear();
}

// The type is part of the key, so one path can hold, say, a texture and a sprite side by side.
std::map<Resources::Key, std::shared_ptr<void>>& Resources::Assets() {
    static std::map<Key, std::shared_ptr<void>> assets;
    return assets;
}

}  // namespace df
