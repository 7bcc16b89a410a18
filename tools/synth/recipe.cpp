/*
 * Turns JSON clip lists into checked Recipe values. LoadRecipeFolder gathers and sorts the paths,
 * then passes each to LoadRecipes, which walks the clips and reads their fields through a Reader.
 * Field errors go into one shared list, so a single run can report many mistakes, and a file with
 * an entry in that list yields no recipes. The ranges and note spellings enforced here are ones
 * the renderer relies on without checking again.
 */
#include "tools/synth/recipe.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace synth {

namespace {

using Json = nlohmann::json;

// Both members are references, so the label and the list must outlive the Reader. Text added to
// the label later shows up in its messages too.
struct Reader {
    const std::string& where;
    std::vector<std::string>& errors;

    // A missing key returns quietly and leaves `out` alone, which is how the defaults in the
    // structs take effect. A bad value also leaves `out` alone but records an error. Both bounds
    // are allowed values.
    void Number(const Json& record, const char* key, double& out, double min, double max) {
        auto it = record.find(key);
        if (it == record.end()) return;
        if (!it->is_number()) {
            errors.push_back(where + ": " + key + ": not a number");
            return;
        }
        double v = it->get<double>();
        if (v < min || v > max) {
            std::ostringstream s;
            s << where << ": " << key << ": " << v << " is outside " << min << ".." << max;
            errors.push_back(s.str());
            return;
        }
        out = v;
    }
    void WaveOf(const Json& record, Wave& out) {
        auto it = record.find("wave");
        if (it == record.end()) return;
        static const std::pair<const char*, Wave> names[] = {{"sine", Wave::Sine},
                                                             {"square", Wave::Square},
                                                             {"triangle", Wave::Triangle},
                                                             {"saw", Wave::Saw},
                                                             {"noise", Wave::Noise}};
        // A value that isn't a string skips the search and ends in the same error as an unknown
        // name.
        if (it->is_string())
            for (auto& [name, wave] : names)
                if (*it == name) {
                    out = wave;
                    return;
                }
        errors.push_back(where + ": wave: unknown wave " + it->dump() +
                         " (sine, square, triangle, saw, noise)");
    }
    void EnvelopeOf(const Json& record, Envelope& out) {
        // Attack, decay and release are seconds, while sustain is a level from 0 to 1.
        Number(record, "attack", out.attack, 0, 60);
        Number(record, "decay", out.decay, 0, 60);
        Number(record, "sustain", out.sustain, 0, 1);
        Number(record, "release", out.release, 0, 60);
    }
};

// Accepts a letter A to G, an optional # or b, and one octave digit 0 to 8. NoteFrequency indexes
// by these characters unchecked, so the two must change together.
bool ValidNote(const std::string& token) {
    if (token == "-" || token == ".") return true;
    if (token.size() < 2 || token.size() > 3) return false;
    if (token[0] < 'A' || token[0] > 'G') return false;
    size_t at = 1;
    if (token[at] == '#' || token[at] == 'b') ++at;
    // The length test comes first and guards the index: "C#" leaves `at` at 2, and 3 is not the
    // size 2, so the missing digit is never read.
    return at + 1 == token.size() && token[at] >= '0' && token[at] <= '8';
}

}  // namespace

engine::Result<std::vector<Recipe>> LoadRecipes(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return engine::Error("cannot open '" + file.string() + "'");
    // The last argument turns exceptions off, so broken text gives a discarded value, tested
    // below.
    Json doc = Json::parse(in, nullptr, false);
    const std::string name = file.filename().string();
    if (doc.is_discarded()) return engine::Error(name + ": not valid JSON");
    if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_array())
        return engine::Error(name + ": clips: missing list");
    std::vector<Recipe> recipes;
    std::vector<std::string> errors;
    // Counts rejected clips as well, so the number in a message matches the position in the list.
    size_t index = 0;
    for (const Json& clip : doc["clips"]) {
        std::string where = name + ": clips[" + std::to_string(index++) + "]";
        if (!clip.is_object()) {
            errors.push_back(where + ": not an object");
            continue;
        }
        Recipe r;
        r.file = name;
        if (!clip.contains("name") || !clip["name"].is_string() ||
            clip["name"].get<std::string>().empty()) {
            errors.push_back(where + ": name: missing");
            continue;
        }
        r.name = clip["name"].get<std::string>();
        where += " '" + r.name + "'";
        Reader read{where, errors};
        if (clip.contains("music"))
            r.music = clip["music"].is_boolean() && clip["music"].get<bool>();
        read.Number(clip, "seconds", r.seconds, 0.01, 10);
        read.Number(clip, "volume", r.volume, 0, 1);
        // A double holds every 32-bit integer exactly, and the upper bound keeps the cast below in
        // range. A fraction is cut off.
        double seed = r.seed;
        read.Number(clip, "seed", seed, 0, 4294967295.0);
        r.seed = uint32_t(seed);
        if (r.music) {
            read.Number(clip, "tempo", r.tempo, 30, 300);
            double steps = r.stepsPerBeat;
            read.Number(clip, "stepsPerBeat", steps, 1, 8);
            // Truncates, so 2.5 steps per beat becomes 2. The minimum of 1 keeps the renderer from
            // dividing by zero.
            r.stepsPerBeat = int(steps);
            size_t t = 0;
            for (const Json& track : clip.value("tracks", Json::array())) {
                std::string at = where + ": tracks[" + std::to_string(t++) + "]";
                Reader tr{at, errors};
                MusicTrack m;
                tr.WaveOf(track, m.wave);
                tr.Number(track, "volume", m.volume, 0, 1);
                tr.Number(track, "duty", m.duty, 0.05, 0.95);
                tr.Number(track, "smooth", m.smooth, 0.001, 1);
                tr.EnvelopeOf(track, m.envelope);
                std::istringstream notes(track.value("notes", std::string()));
                for (std::string token; notes >> token;) {
                    if (token == "|") continue;  // a bar line, for the reader's eye
                    if (!ValidNote(token))
                        errors.push_back(at + ": notes: bad note '" + token + "'");
                    // A bad token is still stored, so a line of only bad notes isn't also reported
                    // as having no steps. The recorded error keeps it from reaching the renderer.
                    m.steps.push_back(token);
                }
                if (m.steps.empty()) errors.push_back(at + ": notes: no steps");
                r.tracks.push_back(std::move(m));
            }
            if (r.tracks.empty()) errors.push_back(where + ": tracks: none");
        } else {
            size_t v = 0;
            for (const Json& voice : clip.value("voices", Json::array())) {
                std::string at = where + ": voices[" + std::to_string(v++) + "]";
                Reader vr{at, errors};
                EffectVoice e;
                vr.WaveOf(voice, e.wave);
                vr.Number(voice, "from", e.from, 10, 11000);
                // Must stay between the two reads: with "from" at 880 and no "to", the pitch holds
                // at 880 instead of sliding to the default 440.
                e.to = e.from;
                vr.Number(voice, "to", e.to, 10, 11000);
                vr.Number(voice, "volume", e.volume, 0, 1);
                vr.Number(voice, "start", e.start, 0, 10);
                // The minimum is above zero, so the negative default, meaning up to the clip's
                // end, remains only when the key is absent.
                vr.Number(voice, "length", e.length, 0.001, 10);
                vr.Number(voice, "duty", e.duty, 0.05, 0.95);
                vr.Number(voice, "smooth", e.smooth, 0.001, 1);
                vr.EnvelopeOf(voice, e.envelope);
                r.voices.push_back(e);
            }
            if (r.voices.empty()) errors.push_back(where + ": voices: none");
        }
        recipes.push_back(std::move(r));
    }
    if (!errors.empty()) {
        std::string all;
        for (const auto& e : errors)
            all += (all.empty() ? "" : "\n") + e;
        return engine::Error(all);
    }
    return recipes;
}

engine::Result<std::vector<Recipe>> LoadRecipeFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) return engine::Error("cannot read '" + folder.string() + "'");
    // Directory order is unspecified. Sorting fixes the order of the clips and which file a
    // duplicate is blamed on.
    std::sort(files.begin(), files.end());
    std::vector<Recipe> all;
    std::set<std::string> names;
    for (const auto& file : files) {
        auto loaded = LoadRecipes(file);
        // The first file that fails ends the load, so errors in later files appear only once it is
        // mended.
        if (!loaded) return loaded.error();
        for (Recipe& r : loaded.value()) {
            // The set spans the whole folder, so this catches repeats inside one file as well as
            // between files. The message names the file of the second use.
            if (!names.insert(r.name).second)
                return engine::Error(r.file + ": clip '" + r.name + "' is named twice");
            all.push_back(std::move(r));
        }
    }
    return all;
}

}  // namespace synth
