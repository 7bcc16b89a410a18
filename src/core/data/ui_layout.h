#pragma once

#include <string_view>

namespace engine {
class GameObject;
}
class PrefabLibrary;

// The one way a UI layout file (a template of data/presentation/ui) comes under an object.
// Scene and template data name one with the kind "UiLayout" ({ "type": "UiLayout", "layout":
// "HUDCanvas" }), built as the naming object is built, so the components after it and its
// parents' managers find it there; code asks FindOrBuild (the popup canvas for its popups,
// TemplateChildren for its list). Either way a child already standing where the layout would
// go is taken instead of a second instance: an object woken again in place never holds a
// layout twice.
class UiLayout {
  public:
    struct Result {
        // The child taken or built; null when there is neither.
        engine::GameObject* object = nullptr;
        bool built = false;
        // The library has no layout of that name; the caller says so in its own words.
        bool unknown = false;
    };

    // The child of `parent` at `path` (the layout's own name, its instance's name, when
    // `path` is empty) when there is one. Otherwise, when `layout` is named, a new instance of
    // it under `parent`, laid out in the parent's rectangle from its own anchored position;
    // `switchedOff` switches the new instance off once it has woken (a popup stays closed
    // until opened). An instance wakes with its parent: at once under an active one, when the
    // parent is switched on under one still being built.
    static Result FindOrBuild(const PrefabLibrary& library, engine::GameObject& parent,
                              std::string_view path, std::string_view layout,
                              bool switchedOff = false);
};
