/*
 * Builds named object templates from JSON files or from code, keeps them in one map, and looks
 * them up by name. The constructor fills the component factory, and LoadFolder passes that factory
 * on for each file, so a component kind has to be registered before a folder that uses it is
 * loaded. LoadFolder and Add share a first-wins rule for names. A broken file costs only its own
 * template: its error goes into the report and the loop moves on.
 */
#include "core/data/prefab_library.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "core/data/ui_layout.h"
#include "core/pool/pool_components.h"
#include "engine/core/transform.h"
#include "engine/render/render_components.h"
#include "engine/ui/ui_components.h"
#include "engine/util/log.h"
#include "engine/util/read_file.h"
#include "engine/util/text.h"

namespace {

struct UiLayoutFields {
    std::string layout;
    TESSERA_FIELDS(layout)
};

// Leaves a warning rather than an error. The build callback tests for the empty name again and
// logs it with the object's name.
void Check(UiLayoutFields& f, engine::JsonReadReport& report) {
    if (f.layout.empty()) report.warnings.push_back("layout: expected the name of a UI layout");
}

}  // namespace

PrefabLibrary::PrefabLibrary() {
    engine::RegisterRenderComponents(factory_);
    engine::ui::RegisterUiComponents(factory_);
    RegisterPoolComponents(factory_);
    // A UI tree kept in a file of its own (UiLayout), built under the object that names it
    // as the object is built.
    RegisterFieldsKind<UiLayoutFields>(
        factory_, "UiLayout", [this](engine::GameObject& object, const UiLayoutFields& f) {
            // The empty name is tested first because FindOrBuild returns an empty result for it
            // without setting `unknown`, so the object would end up with no layout and no message.
            if (f.layout.empty() || UiLayout::FindOrBuild(*this, object, "", f.layout).unknown)
                engine::Log::Error("[PrefabLibrary] '", object.name(), "': layout: no UI layout ",
                                   engine::Quoted(f.layout), " (looked for in ", kUiLayoutsFolder,
                                   ")");
        });
}

DataLoadReport PrefabLibrary::LoadFolder(const std::filesystem::path& contentRoot,
                                         const std::filesystem::path& folder) {
    DataLoadReport report;
    report.logTag = "[PrefabLibrary] ";
    std::filesystem::path directory = contentRoot / folder;
    std::error_code error;
    // With the error_code argument a missing or unreadable path comes back as false instead of
    // throwing.
    if (!std::filesystem::is_directory(directory, error)) {
        report.Error(folder.generic_string() + ": template folder not found");
        return report;
    }
    std::vector<std::filesystem::path> files;
    // Only the folder itself is scanned, not its subfolders, and the extension must match in case:
    // "A.JSON" is passed over.
    for (const auto& entry : std::filesystem::directory_iterator(directory, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    // Directory order differs between machines; a fixed order keeps "first wins" stable.
    std::sort(files.begin(), files.end());

    for (const std::filesystem::path& file : files) {
        std::string source = (folder / file.filename()).generic_string();
        auto text = engine::ReadFile(file);
        if (!text) {
            report.Error(source + ": " + text.error().message);
            continue;
        }
        auto json = engine::ParseJson(text.value());
        if (!json) {
            report.Error(source + ": " + json.error().message);
            continue;
        }
        auto built = engine::TemplateFromJson(json.value(), factory_, source);
        if (!built) {
            report.Error(built.error().message);
            continue;
        }
        // The key is the name inside the file, not the file name: if a.json and b.json both say
        // "Slime", a.json wins because it sorts first. The name is copied out because the template
        // is moved into the map below.
        std::string name = built.value().name();
        if (templates_.contains(name)) {
            report.Warning(source + ": name: template " + engine::Quoted(name) +
                           " is already defined; the first one is kept");
            continue;
        }
        templates_.emplace(name,
                           std::make_unique<engine::ObjectTemplate>(std::move(built).value()));
    }
    return report;
}

const engine::ObjectTemplate* PrefabLibrary::Add(engine::ObjectTemplate objectTemplate) {
    std::string name = objectTemplate.name();
    if (templates_.contains(name)) {
        engine::Log::Warning("[PrefabLibrary] template '", name,
                             "' is already defined; the first one is kept");
        return nullptr;
    }
    auto owned = std::make_unique<engine::ObjectTemplate>(std::move(objectTemplate));
    // Taken before the unique_ptr is moved. Moving it hands over ownership but leaves the template
    // at the same address.
    const engine::ObjectTemplate* pointer = owned.get();
    templates_.emplace(std::move(name), std::move(owned));
    return pointer;
}

const engine::ObjectTemplate* PrefabLibrary::Find(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second.get();
}
