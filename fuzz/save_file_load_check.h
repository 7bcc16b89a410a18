#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Takes `text` as "gameSave.json" in `folder` down the whole file path of a launch: the
// manager opens saving in a headless runtime (reading, keeping a broken file or a newer
// version's aside, repairing), writes an immediate checkpoint and quits; then a second
// launch opens the file it left. `folder` is the app's data folder while the check runs and
// is emptied before and after. Returns the broken invariant, if any:
//   - the player's bytes are lost: a file that was not read is not kept aside as it was;
//   - the checkpoint leaves no "gameSave.json", or one that does not hold the document;
//   - anything else is left in the folder (a temporary file, a second copy);
//   - the second launch does not load the file the first one wrote, warns about it, or
//     changes it again;
//   - a launch floods the log (hundreds of lines) or quotes a value whole.
std::optional<std::string> CheckSaveFileLoad(std::string_view text,
                                             const std::filesystem::path& folder);
