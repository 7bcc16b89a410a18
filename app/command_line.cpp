/*
 * Reads the program's arguments from left to right into one options object, checking each value as
 * it is taken. Rules about which options go together run after the loop, so they hold whatever
 * order the options came in. The first failure ends the parse with a message, and the options read
 * up to then stay in the result, so a caller has to look at the error before using them.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "online/ads/ad_types.h"

namespace tessera {

namespace {

// The type of `out` sets the accepted range, since from_chars reports a number that doesn't fit as
// an error. Text left over after the number fails as well, so "12.5" is not a whole number.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

// from_chars also reads "inf" and "nan", hence the isfinite test. A nan would otherwise get past
// the caller's check for negative values, because nan < 0 is false. Exponents are fine: "1e3" is
// 1000 seconds.
bool ParseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size() && std::isfinite(out);
}

}  // namespace

// Written by hand and not derived from the parser, so an option added to or changed in
// ParseCommandLine needs its line here too. The lists of formats, placements and tags are repeated
// in error messages as well.
std::string UsageText() {
    return "usage: tessera [options]\n"
           "       tessera catalog --seed N   print the active chapter's stages for a seed\n"
           "       tessera loot TABLE --rolls N --seed S\n"
           "                      draw N times from a loot table (a LootTableID name) as its\n"
           "                      droppers do; print each item id's count, then the empty rolls\n"
           "       tessera karma-prices print each permanent karma upgrade's cost per level\n"
           "                      and the points each karma grade is reached at\n"
           "       tessera art --contact-sheet FILE\n"
           "                      write a PNG of every sprite sheet and frame, labelled\n"
           "       tessera server notices publish FILE --data-dir DIR\n"
           "                      make FILE's notices the local server's published set\n"
           "       tessera mail global|personal --subject S --body B --data-dir D\n"
           "                      send a mail through the mail server functions as D's player\n"
           "       tessera server admin add PLAYER_ID --data-dir D\n"
           "                      put a player of D's store on the mail operator list\n"
           "  (no options)        play in a window; without a display, a headless run\n"
           "  --headless          run without a window on a fixed 1/64 s step\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of game time (default 5 when headless)\n"
           "  --seed N            seed of the random source (0..4294967295)\n"
           "  --data-dir DIR      folder for saves and settings (headless: a temporary folder)\n"
           "  --log FILE          also write the log to FILE\n"
           "  --screenshot FILE   write a PNG of the last frame (needs --frames or --seconds)\n"
           "  --replay FILE       feed the timed input events of FILE (headless only)\n"
           "  --autoplay          a bot plays through the same input actions (headless only)\n"
           "  --summary-json FILE at exit, write the frame count, player 0's state, the stage,\n"
           "                      floor and room, and the run's fights as JSON\n"
           "  --floor N           after boot, take the next-floor move N times (the lobby is 0)\n"
           "  --game-clear        after boot, clear the game: the result screen, then the karma "
           "shop\n"
           "  --scene NAME        open the named scene instead of the game (for designers)\n"
           "  --blessings LIST    at player 0's first spawn, confirm blessings onto board slots:\n"
           "                      comma-separated <item id>[:<tag>]@<slot>, e.g. 1001:Power@0\n"
           "  --sign-in           start on the sign-in scene: sign in as a guest (or restore\n"
           "                      the cached sign-in), then enter the game\n"
           "  --services FILE     script the local stand-ins of the outside services (JSON)\n"
           "  --locale CODE       play this run in a language: ko-KR, en-US, ja-JP, zh-CN,\n"
           "                      zh-TW, pt-BR, ru-RU, es-MX, de-DE, fr-FR or es-ES\n"
           "  --ads-check FORMAT PLACEMENT\n"
           "                      place an ads checker in the game scene: it loads the ad of\n"
           "                      one format (Banner, Interstitial, Rewarded) and placement\n"
           "                      (ShopMcReroll, ShopKarmaReroll, OptionBanner,\n"
           "                      GameoverInterstitial) and logs its events\n"
           "  --ads-show          with --ads-check: show the ad as soon as it has loaded\n"
           "  --help              show this text\n";
}

// No arguments at all give the default options. An option given twice keeps its last value. --help
// only sets a flag and the checks still run, so "--help" with an unknown option, or "catalog
// --help" without a seed, comes back as an error.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine result;
    AppOptions& o = result.options;
    // Returns a copy of the result with the message set, so a branch can leave the whole parse
    // with a single return statement.
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as the option's value and moves i onto it, so the loop does not
        // read it again as an option. An argument starting with "--" is never taken: "--log
        // --headless" fails for want of a file. A single dash is taken, so "--floor -1" reaches
        // the range check and gets its message. An empty argument counts as a value.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        // A command is recognised only as the first argument. Later on, the same word falls
        // through to the unknown option error.
        if (i == 0 && (arg == "catalog" || arg == "karma-prices" || arg == "art")) {
            o.command = arg;
        } else if (i == 0 && arg == "loot") {
            o.command = arg;
            // The table name must follow the command directly, under the same test that `value`
            // makes. Whether such a table exists is not checked here.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
                return fail("'loot' needs a loot table name, e.g. loot Chest_Wooden_Normal");
            o.lootTable = args[++i];
        } else if (arg == "--rolls") {
            int rolls = 0;
            if (!value(v)) return fail("--rolls needs a number of rolls");
            if (!ParseWhole(v, rolls) || rolls < 0)
                return fail("--rolls expects a whole number of at least 0, got '" + v + "'");
            o.rolls = rolls;
        } else if (arg == "--contact-sheet") {
            if (!value(v)) return fail("--contact-sheet needs a file");
            o.contactSheet = v;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--summary-json") {
            if (!value(v)) return fail("--summary-json needs a file");
            o.summaryJson = v;
        } else if (arg == "--blessings") {
            if (!value(v)) return fail("--blessings needs a list such as 1001:Power@0,1002@1");
            ParsedBlessingList list = ParseBlessingList(v);
            // The list parser's message already names the option and the entry, so it is passed on
            // unchanged.
            if (!list.error.empty()) return fail(list.error);
            o.blessings = std::move(list.entries);
        } else if (arg == "--sign-in") {
            o.signIn = true;
        } else if (arg == "--services") {
            if (!value(v)) return fail("--services needs a file");
            o.servicesFile = v;
        } else if (arg == "--ads-check") {
            // Takes two values in a row, format first, and stores them only after both names have
            // been recognised. The parsed enums serve just as a test; the options keep the text.
            AppOptions::AdsCheck check;
            if (!value(check.format) || !value(check.placement))
                return fail(
                    "--ads-check needs a format and a placement, e.g. Rewarded ShopMcReroll");
            if (!OutGame::Ads::ParseAdFormat(check.format))
                return fail("--ads-check: unknown format '" + check.format +
                            "' (Banner, Interstitial, Rewarded)");
            if (!OutGame::Ads::ParseAdPlacement(check.placement))
                return fail("--ads-check: unknown placement '" + check.placement +
                            "' (ShopMcReroll, ShopKarmaReroll, OptionBanner, "
                            "GameoverInterstitial)");
            o.adsCheck = std::move(check);
        } else if (arg == "--ads-show") {
            o.adsShow = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--game-clear") {
            o.gameClear = true;
        } else if (arg == "--frames") {
            int64_t n = 0;
            if (!value(v)) return fail("--frames needs a number of frames");
            if (!ParseWhole(v, n) || n < 0)
                return fail("--frames expects a whole number of at least 0, got '" + v + "'");
            o.frames = n;
        } else if (arg == "--seconds") {
            double s = 0;
            if (!value(v)) return fail("--seconds needs a number of seconds");
            if (!ParseSeconds(v, s) || s < 0)
                return fail("--seconds expects a number of at least 0, got '" + v + "'");
            o.seconds = s;
        } else if (arg == "--floor") {
            int floor = 0;
            if (!value(v)) return fail("--floor needs a floor number");
            if (!ParseWhole(v, floor) || floor < 0)
                return fail("--floor expects a whole number of at least 0, got '" + v + "'");
            o.floor = floor;
        } else if (arg == "--seed") {
            // The unsigned 32-bit type does the range check: "4294967296" overflows and "-1" is
            // not read as a number, so both fail in ParseWhole.
            uint32_t seed = 0;
            if (!value(v)) return fail("--seed needs a number");
            if (!ParseWhole(v, seed))
                return fail("--seed expects a whole number from 0 to 4294967295, got '" + v + "'");
            o.seed = seed;
        } else if (arg == "--data-dir") {
            if (!value(v)) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (arg == "--log") {
            if (!value(v)) return fail("--log needs a file");
            o.logFile = v;
        } else if (arg == "--screenshot") {
            if (!value(v)) return fail("--screenshot needs a file");
            o.screenshot = v;
        } else if (arg == "--replay") {
            if (!value(v)) return fail("--replay needs a file");
            o.replay = v;
        } else if (arg == "--locale") {
            // The extra test turns away an empty argument, which `value` lets through. The code is
            // not compared with the languages in the help text.
            if (!value(v) || v.empty()) return fail("--locale needs a language code, e.g. ja-JP");
            o.locale = v;
        } else if (arg == "--scene") {
            if (!value(v)) return fail("--scene needs a scene name");
            o.scene = v;
        } else {
            return fail("unknown option '" + arg + "'");
        }
    }
    // From here on the checks concern combinations, which need the complete set of options. When
    // several are broken, the first in this order is the one reported.
    if (o.command == "catalog" && !o.seed) return fail("catalog needs --seed N");
    if (o.command == "loot" && (!o.rolls || !o.seed))
        return fail("loot needs --rolls N and --seed S");
    // Together with the check above, this ties the option and the command both ways: loot cannot
    // go without --rolls, and no other run accepts it.
    if (o.rolls && o.command != "loot") return fail("--rolls belongs to the loot command");
    if (o.command == "art" && !o.contactSheet) return fail("art needs --contact-sheet FILE");
    if (o.contactSheet && o.command != "art")
        return fail("--contact-sheet belongs to the art command");
    if (o.frames && o.seconds) return fail("give --frames or --seconds, not both");
    // Replay and autoplay each supply the run's input, so they need a headless run and exclude
    // each other. "--autoplay --replay f" without --headless gets the replay message, as that test
    // comes first.
    if (o.replay && !o.headless) return fail("--replay drives headless runs; add --headless");
    if (o.autoplay && !o.headless) return fail("--autoplay drives headless runs; add --headless");
    if (o.autoplay && o.replay) return fail("give --autoplay or --replay, not both");
    if (o.signIn && o.scene) return fail("give --sign-in or --scene, not both");
    if (o.servicesFile && !o.signIn)
        return fail("--services scripts the sign-in's services; add --sign-in");
    if (o.adsShow && !o.adsCheck) return fail("--ads-show shows the checker's ad; add --ads-check");
    // The stopping point has to be given explicitly. The headless default of 5 seconds is not
    // filled in by this function, so "--headless --screenshot a.png" alone is refused.
    if (o.screenshot && !o.frames && !o.seconds)
        return fail("--screenshot needs --frames or --seconds to know which frame to keep");
    return result;
}

}  // namespace tessera
