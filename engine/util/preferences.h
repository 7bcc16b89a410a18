#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The device's preference store: settings that belong to this machine rather than to
// the player's save (volume, language, last account). Keys hold one int, float or
// string each; setting a key with another type replaces it, and getting it with the
// wrong type returns the default. Kept as one JSON object (ints as JSON integers,
// floats as JSON numbers with a fraction part, strings as strings), loaded on Load
// and written only by Save, and then only if something changed. Main thread only.
class Preferences {
  public:
    explicit Preferences(std::filesystem::path file);

    const std::filesystem::path& File() const { return file_; }

    // Replaces the store with the file's contents. A missing file gives an empty
    // store. A malformed one is logged as a warning naming the file, moved aside to
    // "<file>.corrupt" (".corrupt.2" and on if that is taken) so nothing is lost,
    // and the store starts empty. A value of another kind (a boolean, a list) is
    // dropped with a warning naming its key.
    void Load();

    // Writes the store atomically if it changed since the last Load or Save. False,
    // with a logged warning, when the file cannot be written; the changes stay
    // pending for the next Save.
    bool Save();
    bool Dirty() const { return dirty_; }

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

  private:
    using Value = std::variant<int, float, std::string>;

    void Set(std::string_view key, Value value);
    void KeepCorruptFile(const std::string& reason);

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
};

}  // namespace engine
