#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/data/data_load_report.h"
#include "engine/core/object_template.h"
#include "engine/core/runtime.h"
#include "engine/core/template_library.h"

// The object templates of the running app, by name. Databases refer to templates by name in
// their files and hold the pointers this library hands out; the pools key their pools by
// them. A template added here is never removed or moved, so those pointers stay valid for
// as long as the library lives: the whole app run when it is the runtime's service.
//
// Every layer registers its component kinds with factory() before the template folders are
// loaded; the engine's render and UI components and the core's pool components are registered
// from the start.
//
// UI layouts (data/presentation/ui, one UI tree a file) are templates too; a scene or template
// object builds one under itself with the kind "UiLayout": { "type": "UiLayout", "layout":
// "BlessInfoPopup" }.
class PrefabLibrary : public engine::RuntimeService {
  public:
    static constexpr const char* kUiLayoutsFolder = "presentation/ui";

    PrefabLibrary();
    explicit PrefabLibrary(engine::Runtime&) : PrefabLibrary() {}

    // The library of the current runtime.
    static PrefabLibrary& Current() { return engine::Runtime::Current().Service<PrefabLibrary>(); }

    engine::ComponentFactory& factory() { return factory_; }
    const engine::ComponentFactory& factory() const { return factory_; }

    // Loads every "*.json" file of `contentRoot / folder`, in file-name order. Each file is
    // one template (engine::TemplateFromJson) named by its "name"; sources in the report are
    // `folder / file` ("core/templates/Enemy_Slime.json"). A bad file is reported and
    // skipped; a name already present keeps its first template and warns.
    DataLoadReport LoadFolder(const std::filesystem::path& contentRoot,
                              const std::filesystem::path& folder);

    // Adds a template built in code. Null (with a warning) when the name is taken.
    const engine::ObjectTemplate* Add(engine::ObjectTemplate objectTemplate);
    // Null when no template has that name.
    const engine::ObjectTemplate* Find(std::string_view name) const;
    size_t size() const { return templates_.size(); }

  private:
    engine::ComponentFactory factory_;
    std::map<std::string, std::unique_ptr<engine::ObjectTemplate>, std::less<>> templates_;
};
