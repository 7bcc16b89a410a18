/*
 * Reads the JSON index of sprite sheets and answers which part of an image shows a given state at
 * a given time. Load reads the index and hands its text to Parse, which checks every look and
 * gathers the problems in a Reader, so one error can list them all; a single problem rejects the
 * whole index. On the drawing side, StripForState or DefaultStrip picks a strip, FrameAt turns
 * seconds into a frame number, and FrameSource turns that into a pixel rectangle.
 */
#include "engine/render/sprite_sheet.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/util/json_record.h"
#include "engine/util/read_file.h"
#include "engine/util/text.h"

namespace engine {

namespace {

// Ids are shared by every renderer of the process, so a texture cache never mixes two files.
uint32_t NextImageId() {
    // Atomic, so parses on different threads cannot draw the same number. Parsing the same index
    // again also gives its sheets new ids.
    static std::atomic<uint32_t> counter{0};
    return counter++;
}

// Collects problems instead of stopping at the first. The checks return false once they have
// reported, so callers need not report the same value again.
struct Reader {
    std::string source;
    std::vector<std::string> problems;

    void Problem(const std::string& path, const std::string& what) {
        problems.push_back(source + ": " + path + ": " + what);
    }
    // Compares as long long before narrowing to int, so 5000000000 is refused rather than cut down
    // to a value in range. On failure `out` keeps its old value.
    bool Int(const Json& json, const std::string& path, int min, int max, int& out) {
        if (!json.is_number_integer() || json.get<long long>() < min ||
            json.get<long long>() > max) {
            Problem(path, "expected a whole number from " + std::to_string(min) + " to " +
                              std::to_string(max));
            return false;
        }
        out = json.get<int>();
        return true;
    }
    // A null pointer stands for a missing member and is reported like a wrong type. If y fails,
    // out.x may already be written, so callers must drop the result on false.
    bool Pair(const Json* json, const std::string& path, int min, int max, Int2& out) {
        if (!json || !json->is_array() || json->size() != 2) {
            Problem(path, "expected [x, y]");
            return false;
        }
        return Int((*json)[0], path + "[0]", min, max, out.x) &&
               Int((*json)[1], path + "[1]", min, max, out.y);
    }
};

// The pointer leads into the parsed document and is valid only as long as that document.
const Json* Member(const Json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// Appends a strip only when all its fields pass. Each early return leaves sheet.strips one short,
// which is how Parse notices the failure.
void ReadStrip(Reader& reader, const std::string& path, const Json& json, SpriteSheet& sheet,
               const std::string& name) {
    if (!json.is_object()) return reader.Problem(path, "expected an object");
    SheetStrip strip;
    strip.name = name;
    const Json* row = Member(json, "row");
    const Json* frames = Member(json, "frames");
    if (!row || !reader.Int(*row, path + ".row", 0, 4096, strip.row)) {
        // Int has already reported a bad value, so only an absent member still needs a message.
        if (!row) reader.Problem(path + ".row", "missing");
        return;
    }
    if (!frames || !reader.Int(*frames, path + ".frames", 1, 4096, strip.frames)) {
        if (!frames) reader.Problem(path + ".frames", "missing");
        return;
    }
    if (const Json* fps = Member(json, "fps")) {
        if (!fps->is_number() || !(fps->get<double>() > 0) || fps->get<double>() > 60)
            return reader.Problem(path + ".fps", "expected a number above 0 and at most 60");
        strip.fps = fps->get<float>();
    }
    if (const Json* loop = Member(json, "loop")) {
        if (!loop->is_boolean()) return reader.Problem(path + ".loop", "expected true or false");
        strip.loop = loop->get<bool>();
    }
    // The default pivot is the frame's centre in whole pixels, so a 15 pixel wide frame gives 7.
    // This needs frameSize to be read before the strips.
    Int2 pivot{sheet.frameSize.x / 2, sheet.frameSize.y / 2};
    if (const Json* p = Member(json, "pivot"))
        if (!reader.Pair(p, path + ".pivot", 0, 4096, pivot)) return;
    strip.pivot = {float(pivot.x), float(pivot.y)};
    if (const Json* states = Member(json, "states")) {
        if (!states->is_array()) return reader.Problem(path + ".states", "expected a list");
        for (const Json& state : *states) {
            if (!state.is_string()) return reader.Problem(path + ".states", "expected state names");
            strip.states.push_back(state.get<std::string>());
        }
    }
    sheet.strips.push_back(std::move(strip));
}

}  // namespace

int SheetStrip::FrameAt(double seconds) const {
    // The negated comparison also catches NaN, and a negative time holds the first frame.
    if (frames <= 1 || !(seconds > 0)) return 0;
    auto index = static_cast<long long>(std::floor(seconds * double(fps)));
    // With 4 frames at 10 fps, 0.95 seconds gives index 9: a loop shows 9 % 4 = frame 1, a strip
    // that plays once stays on frame 3.
    if (loop) return int(index % frames);
    return index >= frames ? frames - 1 : int(index);
}

const SheetStrip& SpriteSheet::DefaultStrip() const {
    if (const SheetStrip* idle = Strip("idle")) return *idle;
    // Needs at least one strip, which Parse ensures by refusing looks without any.
    return strips.front();
}

const SheetStrip* SpriteSheet::Strip(std::string_view name) const {
    for (const SheetStrip& strip : strips)
        if (strip.name == name) return &strip;
    return nullptr;
}

// States listed by any strip win over strip names, hence two full passes. If "move" lists the
// state "Run", then "run" picks "move" even when a strip named "run" exists. Case is ignored here,
// unlike in Strip.
const SheetStrip* SpriteSheet::StripForState(std::string_view state) const {
    for (const SheetStrip& strip : strips)
        for (const std::string& listed : strip.states)
            if (EqualsIgnoringCase(listed, state)) return &strip;
    for (const SheetStrip& strip : strips)
        if (EqualsIgnoringCase(strip.name, state)) return &strip;
    return nullptr;
}

// Each strip is one row of equal cells, read from the left: with 16 x 24 frames, row 2 and frame 3
// start at (48, 48).
Rect SpriteSheet::FrameSource(const SheetStrip& strip, int frame) const {
    return {float(frame * frameSize.x), float(strip.row * frameSize.y), float(frameSize.x),
            float(frameSize.y)};
}

Result<SpriteSheets> SpriteSheets::Parse(std::string_view json, const std::filesystem::path& folder,
                                         std::string_view source) {
    Result<Json> parsed = ParseJson(json);
    if (!parsed)
        return Error(std::string(source) + ": " + parsed.error().message,
                     ErrorKind::InvalidArgument);
    Reader reader{std::string(source), {}};
    const Json& top = parsed.value();
    SpriteSheets out;
    const Json* looks = top.is_object() ? Member(top, "looks") : nullptr;
    // Without this object there is nothing more to check, so the error returns at once instead of
    // joining the list.
    if (!looks || !looks->is_object())
        return Error(reader.source + ": looks: missing (an object from sprite names to sheets)",
                     ErrorKind::InvalidArgument);
    if (const Json* ppu = Member(top, "pixelsPerUnit")) {
        int value = 0;
        // A bad value is noted and reading goes on, so faults in the looks appear in the same
        // message.
        if (reader.Int(*ppu, "pixelsPerUnit", 1, 1024, value)) out.pixelsPerUnit_ = float(value);
    }
    for (const auto& [name, entry] : looks->items()) {
        std::string path = "looks." + name;
        if (!entry.is_object()) {
            reader.Problem(path, "expected an object");
            continue;
        }
        SpriteSheet sheet;
        sheet.look = name;
        const Json* image = Member(entry, "image");
        if (!image || !image->is_string() || image->get<std::string>().empty() ||
            image->get<std::string>().find("..") != std::string::npos) {
            reader.Problem(path + ".image", "expected a PNG file name in the sheets' folder");
            continue;
        }
        std::filesystem::path file = folder / image->get<std::string>();
        std::error_code ec;
        // The error_code overload does not throw on a file system error; such a path is reported
        // as having no file.
        if (!std::filesystem::is_regular_file(file, ec)) {
            reader.Problem(path + ".image", "no file " + file.string());
            continue;
        }
        sheet.image = file.string();
        if (!reader.Pair(Member(entry, "frameSize"), path + ".frameSize", 1, 1024, sheet.frameSize))
            continue;
        if (const Json* border = Member(entry, "border")) {
            // Two borders must leave a middle to stretch.
            const int most = (std::min(sheet.frameSize.x, sheet.frameSize.y) - 1) / 2;
            // A 16 x 16 frame allows at most (16 - 1) / 2 = 7, which leaves 2 pixels between the
            // borders; a 15 pixel side leaves 1.
            if (!reader.Int(*border, path + ".border", 0, most, sheet.border)) continue;
        }
        const Json* strips = Member(entry, "strips");
        if (!strips || !strips->is_object() || strips->empty()) {
            reader.Problem(path + ".strips", "expected an object of one or more strips");
            continue;
        }
        for (const auto& [stripName, strip] : strips->items())
            ReadStrip(reader, path + ".strips." + stripName, strip, sheet, stripName);
        // Fewer strips than the index lists means ReadStrip refused one and has already noted why,
        // so the sheet is dropped.
        if (sheet.strips.size() != strips->size()) continue;
        // Taken last, so only a look that passed all its checks uses up an id.
        sheet.imageId = NextImageId();
        out.sheets_.emplace(name, std::move(sheet));
    }
    // Looks that did pass are discarded too, so a caller gets either the complete index or an
    // error with one line per problem.
    if (!reader.problems.empty()) {
        std::string message;
        for (const std::string& line : reader.problems)
            message += (message.empty() ? "" : "\n") + line;
        return Error(message, ErrorKind::InvalidArgument);
    }
    return out;
}

// Image names are resolved against the same folder that holds the index. A read failure keeps its
// original error kind.
Result<SpriteSheets> SpriteSheets::Load(const std::filesystem::path& folder) {
    std::filesystem::path file = folder / kIndexFile;
    Result<std::string> text = ReadFile(file);
    if (!text)
        return Error(file.string() + ": cannot read the sprite sheets: " + text.error().message,
                     text.error().kind);
    return Parse(text.value(), folder, file.string());
}

// Returns null for an unknown look. The pointer leads into this object's own table, so it must not
// be used after that table is gone.
const SpriteSheet* SpriteSheets::Find(std::string_view look) const {
    auto it = sheets_.find(look);
    return it == sheets_.end() ? nullptr : &it->second;
}

// Returns copies, which stay valid apart from the table.
std::vector<std::string> SpriteSheets::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, sheet] : sheets_)
        names.push_back(name);
    return names;
}

}  // namespace engine
