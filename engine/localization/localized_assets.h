#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/main_thread_queue.h"
#include "engine/core/runtime.h"
#include "engine/util/content_report.h"

namespace engine {

class Localization;
class LocalizedAssets;

// A font the interface can draw in: a file of a system font package, found in
// $TESSERA_FONT_DIR first, then in the folders the catalog lists.
struct FontAsset {
    std::string name;     // "NanumGothic"
    std::string package;  // the Debian package that installs it, named when it is missing
    std::string file;     // file name, "NanumGothic.ttf"
    std::vector<std::string> folders;
    std::filesystem::path path;  // where it was found; set by a successful load
};

// How a label's text sits in a font: its size relative to the label's own size (scripts
// with dense glyphs read better a little larger).
struct TextLook {
    std::string name;
    float sizeScale = 1;
};

enum class AssetLoadStatus : uint8_t { None, Pending, Succeeded, Failed };

// One asynchronous load of a localized asset. Copies share the load; Release ends it for
// every copy (its completion is then never called). A default handle is not valid.
class LocalizedAssetHandle {
  public:
    LocalizedAssetHandle() = default;

    bool IsValid() const;
    AssetLoadStatus Status() const;
    // The results, null unless the load succeeded with that kind of asset.
    const FontAsset* Font() const;
    const TextLook* Look() const;
    // Called once on the main thread when the load ends; at once when it already has.
    void SetCompleted(std::function<void(const LocalizedAssetHandle&)> completed);
    void ClearCompleted();
    void Release();
    uint64_t id() const { return id_; }

  private:
    friend class LocalizedAssets;
    LocalizedAssetHandle(LocalizedAssets* owner, uint64_t id) : owner_(owner), id_(id) {}
    LocalizedAssets* owner_ = nullptr;
    uint64_t id_ = 0;
};

// The per-locale assets of the asset tables: a table (as "LuAssetTable") is a string table
// of each locale whose entries name an asset of the catalog, a font ("UI_Font_Main") or a
// text look ("UI_Material_Main"). A locale without the entry takes English's.
//
// Loads are asynchronous: the answer comes in a later MainThreadQueue pass, never inside the
// call, so a caller always meets the pending state it would meet with assets on disk.
class LocalizedAssets final : public RuntimeService {
  public:
    static constexpr std::string_view kCatalogFile = "assets.json";

    explicit LocalizedAssets(Runtime& runtime);

    // {"fonts": {"<name>": {"package", "file", "folders": [...]}},
    //  "looks": {"<name>": {"sizeScale": 1.1}}}; problems name the file and the field.
    void LoadCatalog(std::string_view json, const std::string& source, ContentReport& report);
    // Reads `<folder>/assets.json` when it exists.
    void LoadCatalogFolder(const std::filesystem::path& folder, ContentReport& report);
    void AddFont(FontAsset font);
    void AddLook(TextLook look);

    // `locale` is a locale identifier or code of the localization service.
    LocalizedAssetHandle LoadFontAsync(std::string_view table, std::string_view entry,
                                       std::string_view locale);
    LocalizedAssetHandle LoadLookAsync(std::string_view table, std::string_view entry,
                                       std::string_view locale);

    size_t pendingLoads() const;
    size_t liveLoads() const { return loads_.size(); }

  private:
    friend class LocalizedAssetHandle;
    enum class Kind : uint8_t { Font, Look };
    struct Load {
        Kind kind = Kind::Font;
        AssetLoadStatus status = AssetLoadStatus::Pending;
        std::string table, entry, locale;
        FontAsset font;
        const TextLook* look = nullptr;
        std::function<void(const LocalizedAssetHandle&)> completed;
        MainThreadQueue::WorkId work = 0;
    };

    LocalizedAssetHandle Start(Kind kind, std::string_view table, std::string_view entry,
                               std::string_view locale);
    void Finish(uint64_t id);
    void Release(uint64_t id);
    Load* Find(uint64_t id);
    const Load* Find(uint64_t id) const;
    // The asset name the table gives for the locale, else English's; empty when neither.
    std::string AssetName(const Load& load) const;

    Runtime& runtime_;
    std::map<std::string, FontAsset, std::less<>> fonts_;
    std::map<std::string, TextLook, std::less<>> looks_;
    std::map<uint64_t, Load> loads_;
    uint64_t nextId_ = 1;
};

}  // namespace engine
