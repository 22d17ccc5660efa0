#pragma once
// One registry by resource path ("data/game_data", "ModelPrefab/Model5", "SpritePrefab/Taste/Lemon")
// for templates, text assets and any other shared asset (textures, sprites, materials, fonts, clips).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace df {

class GameObject;

class Resources {
  public:
    // Builds a fresh object tree for a template; the engine names the copy "name(Clone)".
    using TemplateBuilder = std::function<GameObject*()>;
    // A family of templates made from data records: the paths prefix + rest, where rest names a
    // record ("ModelPrefab/" + a mould's name). Makes the template for one rest; null when no record
    // has that name.
    using FamilyBuilder = std::function<TemplateBuilder(const std::string& rest)>;

    // Files: a resource path "data/x" is read from <root>/data/x.json (or .txt, or as is). A mount
    // maps a path prefix onto another folder ("data" -> the --data DIR).
    static void SetAssetRoot(std::string root);
    static const std::string& AssetRoot();
    static void Mount(std::string prefix, std::string folder);
    static void ClearMounts();

    // Text assets: registered text first, then files. nullopt when neither exists.
    static void AddText(const std::string& path, std::string text);
    static std::optional<std::string> LoadText(const std::string& path);
    // The file a text path would be read from, for messages; empty when there is none.
    static std::string FileFor(const std::string& path);
    // For messages: the file behind path, or where it was looked for when there is none ("DIR/x.json"
    // for "data/x" with "data" mounted on DIR, the folder as it was given).
    static std::string LookedFor(const std::string& path);

    static void RegisterTemplate(const std::string& path, TemplateBuilder builder);
    // A path with no registered template belongs to the family with the longest prefix it starts
    // with; registering a prefix again replaces its builder.
    static void RegisterFamily(const std::string& prefix, FamilyBuilder builder);
    // The registered template, else the one its family makes (made once per path). A path of no
    // family logs, once, the families there are.
    static const TemplateBuilder* FindTemplate(const std::string& path);

    template <class T>
    static void Add(const std::string& path, std::shared_ptr<T> asset) {
        Assets()[{std::type_index(typeid(T)), path}] = std::move(asset);
    }
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        auto it = Assets().find({std::type_index(typeid(T)), path});
        if (it == Assets().end()) return nullptr;
        return std::static_pointer_cast<T>(it->second);
    }

    // True when any kind of resource is registered under path, or a file backs it.
    static bool Exists(const std::string& path);
    // Forgets everything registered (tests start from an empty registry).
    static void Clear();

    // No-op: assets here are small and shared; kept so scene changes read as the design's do.
    static void UnloadUnusedAssets() {}

  private:
    using Key = std::pair<std::type_index, std::string>;
    static std::map<Key, std::shared_ptr<void>>& Assets();
};

}  // namespace df
