/*
 * Turns a request for a table, entry and locale into a font file or a text look, completing it
 * later from the main thread queue. The catalog holds fonts and looks by name, and the text that
 * Localization holds for the entry is the name to look up. Start records a load under a new id and
 * posts Finish, which settles its status and then runs the callback. Handles find their load again
 * by id at each call, so a released load simply reads as absent.
 */
#include "engine/localization/localized_assets.h"

#include <cmath>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "engine/localization/localization.h"
#include "engine/util/content_reader.h"
#include "engine/util/json_record.h"
#include "engine/util/log.h"
#include "engine/util/read_file.h"

namespace engine {

// ---- handle

bool LocalizedAssetHandle::IsValid() const {
    return owner_ != nullptr && owner_->Find(id_) != nullptr;
}

// None covers both an empty handle and one whose load has been released, perhaps through a copy of
// this handle.
AssetLoadStatus LocalizedAssetHandle::Status() const {
    const auto* load = owner_ ? owner_->Find(id_) : nullptr;
    return load ? load->status : AssetLoadStatus::None;
}

// Null until the load succeeds, and also for a load of the other kind. The font is stored in the
// load itself, so the pointer ends with Release.
const FontAsset* LocalizedAssetHandle::Font() const {
    const auto* load = owner_ ? owner_->Find(id_) : nullptr;
    if (!load || load->status != AssetLoadStatus::Succeeded ||
        load->kind != LocalizedAssets::Kind::Font)
        return nullptr;
    return &load->font;
}

// Unlike a font, the look belongs to the catalog and the load only points to it, so releasing the
// load does not destroy it.
const TextLook* LocalizedAssetHandle::Look() const {
    const auto* load = owner_ ? owner_->Find(id_) : nullptr;
    if (!load || load->status != AssetLoadStatus::Succeeded ||
        load->kind != LocalizedAssets::Kind::Look)
        return nullptr;
    return load->look;
}

// On a pending load this stores the callback, replacing an earlier one. On a settled load, failed
// or succeeded, the callback runs at once inside this call, so callers must be ready for both.
// With no load it is dropped without being called.
void LocalizedAssetHandle::SetCompleted(std::function<void(const LocalizedAssetHandle&)> done) {
    auto* load = owner_ ? owner_->Find(id_) : nullptr;
    if (!load) return;
    if (load->status == AssetLoadStatus::Pending) {
        load->completed = std::move(done);
        return;
    }
    if (done) done(*this);
}

void LocalizedAssetHandle::ClearCompleted() {
    if (auto* load = owner_ ? owner_->Find(id_) : nullptr) load->completed = nullptr;
}

// Clearing the owner makes a second Release on this handle do nothing. Copies keep the old id,
// which no longer finds a load.
void LocalizedAssetHandle::Release() {
    if (owner_) owner_->Release(id_);
    owner_ = nullptr;
    id_ = 0;
}

// ---- catalog

LocalizedAssets::LocalizedAssets(Runtime& runtime) : runtime_(runtime) {}

void LocalizedAssets::LoadCatalog(std::string_view json, const std::string& source,
                                  ContentReport& report) {
    static const Json kEmptyObject = Json::object();
    Json document = Json::parse(json, nullptr, false);
    // A discarded parse result is not an object either, so this one test covers malformed text
    // too.
    if (!document.is_object()) {
        report.Error(source + ": expected an object with \"fonts\" and \"looks\"");
        return;
    }
    if (const auto fonts = document.find("fonts"); fonts != document.end()) {
        if (!fonts->is_object()) report.Error(source + ": fonts: expected an object");
        for (const auto& [name, record] : (fonts->is_object() ? *fonts : kEmptyObject).items()) {
            ContentReader reader(record, source, JoinContentPath("fonts", name), report);
            FontAsset font;
            font.name = name;
            reader.Read("package", font.package);
            reader.Read("file", font.file, ContentReader::Required);
            if (auto folders = record.find("folders");
                record.is_object() && folders != record.end()) {
                if (!folders->is_array()) {
                    report.Error(
                        RecordField(source + ": " + JoinContentPath("fonts", name), "folders") +
                        ": expected an array of folder paths");
                } else {
                    for (const Json& folder : *folders)
                        if (folder.is_string()) font.folders.push_back(folder.get<std::string>());
                }
            }
            if (!reader.failed()) AddFont(std::move(font));
        }
    }
    if (const auto looks = document.find("looks"); looks != document.end()) {
        if (!looks->is_object()) report.Error(source + ": looks: expected an object");
        for (const auto& [name, record] : (looks->is_object() ? *looks : kEmptyObject).items()) {
            ContentReader reader(record, source, JoinContentPath("looks", name), report);
            TextLook look;
            look.name = name;
            reader.ReadInRange("sizeScale", look.sizeScale, 0.25, 4.0);
            if (!reader.failed()) AddLook(std::move(look));
        }
    }
}

void LocalizedAssets::LoadCatalogFolder(const std::filesystem::path& folder,
                                        ContentReport& report) {
    std::error_code ec;
    const std::filesystem::path file = folder / kCatalogFile;
    // The catalog is optional: a folder without the file is no error.
    if (!std::filesystem::is_regular_file(file, ec)) return;
    const std::string source = "localization/" + std::string(kCatalogFile);
    Result<std::string> text = ReadFile(file);
    if (!text) {
        report.Error(source + ": " + text.error().message);
        return;
    }
    LoadCatalog(text.value(), source, report);
}

// A later font of the same name replaces the earlier one. Loads that already succeeded hold their
// own copy and do not change.
void LocalizedAssets::AddFont(FontAsset font) {
    std::string name = font.name;
    fonts_[std::move(name)] = std::move(font);
}

// Replacing a look assigns over it in place, so loads that already point to it see the new values.
void LocalizedAssets::AddLook(TextLook look) {
    std::string name = look.name;
    looks_[std::move(name)] = std::move(look);
}

// ---- loads

LocalizedAssetHandle LocalizedAssets::LoadFontAsync(std::string_view table, std::string_view entry,
                                                    std::string_view locale) {
    return Start(Kind::Font, table, entry, locale);
}

LocalizedAssetHandle LocalizedAssets::LoadLookAsync(std::string_view table, std::string_view entry,
                                                    std::string_view locale) {
    return Start(Kind::Look, table, entry, locale);
}

// Settled loads stay in the map until they are released, so its size would count too many.
size_t LocalizedAssets::pendingLoads() const {
    size_t pending = 0;
    for (const auto& [id, load] : loads_)
        if (load.status == AssetLoadStatus::Pending) ++pending;
    return pending;
}

LocalizedAssetHandle LocalizedAssets::Start(Kind kind, std::string_view table,
                                            std::string_view entry, std::string_view locale) {
    const uint64_t id = nextId_++;
    Load& load = loads_[id];
    load.kind = kind;
    load.table = table;
    load.entry = entry;
    load.locale = locale;
    // The task captures the id instead of the load, so Finish can look it up again and do nothing
    // if it is gone. The returned work value is kept for Release to cancel.
    load.work = runtime_.Service<MainThreadQueue>().Post([this, id] { Finish(id); });
    return LocalizedAssetHandle(this, id);
}

// The locale may be given as a code or an identifier: a listed "ko-KR" becomes "ko", and an
// unlisted value is used unchanged. The fallback locale is asked next, and an empty result means
// that neither has the entry.
std::string LocalizedAssets::AssetName(const Load& load) const {
    Localization& strings = runtime_.Service<Localization>();
    std::string identifier = load.locale;
    if (const auto* info = strings.FindLocaleByCode(load.locale)) identifier = info->identifier;
    if (const std::string* name = strings.Entry(identifier, load.table, load.entry)) return *name;
    if (const std::string* name =
            strings.Entry(Localization::kFallbackLocale, load.table, load.entry))
        return *name;
    return {};
}

namespace {

// The first existing file wins, with the environment's folder ahead of the catalog's. If
// TESSERA_FONT_DIR is "mine" and the folders are "a" and "b", then f.ttf is tried as mine/f.ttf,
// a/f.ttf and b/f.ttf. An unset or empty variable adds no candidate, and an empty path means
// nothing was found.
std::filesystem::path FindFontFile(const FontAsset& font) {
    std::vector<std::filesystem::path> candidates;
    if (const char* dir = std::getenv("TESSERA_FONT_DIR"); dir && *dir)
        candidates.push_back(std::filesystem::path(dir) / font.file);
    for (const std::string& folder : font.folders)
        candidates.push_back(std::filesystem::path(folder) / font.file);
    for (const auto& candidate : candidates) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

}  // namespace

void LocalizedAssets::Finish(uint64_t id) {
    Load* load = Find(id);
    // Lets each load settle only once, and ignores an id released in the meantime.
    if (!load || load->status != AssetLoadStatus::Pending) return;
    const std::string name = AssetName(*load);
    const std::string where =
        "'" + load->table + "/" + load->entry + "' of locale '" + load->locale + "'";
    // Failure is assumed first, so the branches below that only log need not set it; the two that
    // succeed overwrite it.
    load->status = AssetLoadStatus::Failed;
    if (name.empty()) {
        Log::Warning("[LocalizedAssets] no entry ", where);
    } else if (load->kind == Kind::Font) {
        auto font = fonts_.find(name);
        if (font == fonts_.end()) {
            Log::Warning("[LocalizedAssets] ", where, " names font '", name,
                         "', which the catalog lacks");
        } else {
            // The path goes into the load's copy, not into the catalog, so each load searches the
            // disk anew and can find a font installed since the last try.
            load->font = font->second;
            load->font.path = FindFontFile(font->second);
            if (load->font.path.empty())
                Log::Warning("[LocalizedAssets] font '", name, "' (", font->second.file,
                             ") not found; install ", font->second.package,
                             " or put it in TESSERA_FONT_DIR");
            else
                load->status = AssetLoadStatus::Succeeded;
        }
    } else {
        auto look = looks_.find(name);
        if (look == looks_.end()) {
            Log::Warning("[LocalizedAssets] ", where, " names text look '", name,
                         "', which the catalog lacks");
        } else {
            load->look = &look->second;
            load->status = AssetLoadStatus::Succeeded;
        }
    }
    // The callback may release this load or start others: it is moved out first.
    auto completed = std::move(load->completed);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    load->completed = nullptr;
    // The status is final by now, so the callback's handle reads the result. Nothing may touch the
    // load after this call, since the callback may have erased it.
    if (completed) completed(LocalizedAssetHandle(this, id));
}

void LocalizedAssets::Release(uint64_t id) {
    auto found = loads_.find(id);
    if (found == loads_.end()) return;
    // Cancelling must come before the erase, because the work value lives in the load. A settled
    // load has already run its task, so there is nothing to cancel.
    if (found->second.status == AssetLoadStatus::Pending)
        runtime_.Service<MainThreadQueue>().Cancel(found->second.work);
    loads_.erase(found);
}

LocalizedAssets::Load* LocalizedAssets::Find(uint64_t id) {
    auto found = loads_.find(id);
    return found == loads_.end() ? nullptr : &found->second;
}

const LocalizedAssets::Load* LocalizedAssets::Find(uint64_t id) const {
    auto found = loads_.find(id);
    return found == loads_.end() ? nullptr : &found->second;
}

}  // namespace engine
