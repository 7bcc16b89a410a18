#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Reads content documents with the shipped content around them: the object templates of
// every layer, the character animators, the conditions and the items, so that names in a
// document resolve as they do in the game.
class ContentDatabaseLoadCheck {
  public:
    explicit ContentDatabaseLoadCheck(const std::filesystem::path& contentRoot);
    ~ContentDatabaseLoadCheck();
    ContentDatabaseLoadCheck(const ContentDatabaseLoadCheck&) = delete;
    ContentDatabaseLoadCheck& operator=(const ContentDatabaseLoadCheck&) = delete;

    // Problems the shipped content itself reported while the check was set up; the check
    // would not stand for the game's own content otherwise.
    const std::string& setupProblem() const;

    // The first line of `text` names the content file, as a path under the content root
    // ("core/items.json", "combat/ai/Slime.json", "combat/animators/Bat.json",
    // "world/templates/Altar.json"); the rest is its document, read by that
    // file's reader. A name no reader owns, and text that is no JSON, are skipped. Every
    // problem a reader reports must begin with the file's name; the readers that refuse a whole
    // document must say which file they refused. Returns the broken invariant, if any.
    std::optional<std::string> Check(std::string_view text) const;

  private:
    struct Shipped;
    std::unique_ptr<Shipped> shipped_;
};
