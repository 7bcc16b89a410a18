/*
 * Checks how replay text turns into timed platform events and push notifications, and how bad text
 * is refused. Tables of single lines cover the grammar, first those that parse and then those that
 * fail, with the error text spelled out. Further tests cover the rules that span lines: time
 * order, line numbers and size limits. The last ones follow a script onward, from entries
 * scheduled on a platform to the frames that deliver them, and from a file on disk to a script or
 * an error.
 */
#include "engine/input/replay_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/null/null_platform.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

using Type = PlatformEvent::Type;

// One row of the table of accepted lines. `fits` is a plain function pointer, so the lambdas in
// the table cannot capture anything.
struct GoodLine {
    const char* text;
    double time;
    Type type;
    // Checks the fields that matter for the event's type.
    bool (*fits)(const PlatformEvent&);
};

TEST(ReplayScriptParse, EachEventKindReadsIntoItsPlatformEvent) {
    // Beyond one row per event kind, the rows fix the looser rules: words match in any case ("key
    // w", "KEY Enter DOWN", "sticky"), a leading tab and a trailing carriage return are ignored, a
    // comment may follow an event, and a pointer without an id gets 0.
    const std::vector<GoodLine> lines = {
        {"0.50 key W down", 0.5, Type::KeyDown,
         [](const PlatformEvent& e) { return e.key == Key::W; }},
        {"0.75 key w up", 0.75, Type::KeyUp,
         [](const PlatformEvent& e) { return e.key == Key::W; }},
        {"1 KEY Enter DOWN", 1, Type::KeyDown,
         [](const PlatformEvent& e) { return e.key == Key::Enter; }},
        {"1.00 button South down", 1, Type::GamepadButtonDown,
         [](const PlatformEvent& e) { return e.button == GamepadButton::South; }},
        {"1.1 button DpadLeft up", 1.1, Type::GamepadButtonUp,
         [](const PlatformEvent& e) { return e.button == GamepadButton::DpadLeft; }},
        {"1.20 axis LeftX 0.8", 1.2, Type::GamepadAxisMoved,
         [](const PlatformEvent& e) { return e.axis == GamepadAxis::LeftX && e.value == 0.8f; }},
        {"1.3 axis LeftY -1", 1.3, Type::GamepadAxisMoved,
         [](const PlatformEvent& e) { return e.axis == GamepadAxis::LeftY && e.value == -1.0f; }},
        {"1.4 gamepad connected", 1.4, Type::GamepadConnected,
         [](const PlatformEvent&) { return true; }},
        {"1.4 gamepad disconnected", 1.4, Type::GamepadDisconnected,
         [](const PlatformEvent&) { return true; }},
        {"1.45 joystick StickX -0.5", 1.45, Type::JoystickAxisMoved,
         [](const PlatformEvent& e) {
             // Comparing with == is sound here because -0.5 has an exact binary form.
             return e.joystickAxis == JoystickAxis::StickX && e.value == -0.5f;
         }},
        {"1.45 Joystick sticky 1", 1.45, Type::JoystickAxisMoved,
         [](const PlatformEvent& e) { return e.joystickAxis == JoystickAxis::StickY; }},
        {"1.45 joystick connected", 1.45, Type::JoystickConnected,
         [](const PlatformEvent&) { return true; }},
        {"1.45 joystick disconnected", 1.45, Type::JoystickDisconnected,
         [](const PlatformEvent&) { return true; }},
        {"1.5 pointer down 640 360", 1.5, Type::PointerDown,
         [](const PlatformEvent& e) { return e.position == Vec2(640, 360) && e.pointerId == 0; }},
        {"1.5 pointer move 10.5 -2 2", 1.5, Type::PointerMove,
         [](const PlatformEvent& e) { return e.position == Vec2(10.5f, -2) && e.pointerId == 2; }},
        {"1.5 pointer up 0 0", 1.5, Type::PointerUp, [](const PlatformEvent&) { return true; }},
        {"1.6 focus off", 1.6, Type::Focus, [](const PlatformEvent& e) { return !e.focused; }},
        {"1.6 focus on", 1.6, Type::Focus, [](const PlatformEvent& e) { return e.focused; }},
        {"1.7 pause on", 1.7, Type::Pause, [](const PlatformEvent& e) { return e.paused; }},
        {"2.00 quit   # done", 2, Type::Quit, [](const PlatformEvent&) { return true; }},
        {"\t0 key Up down\r", 0, Type::KeyDown,
         [](const PlatformEvent& e) { return e.key == Key::Up; }},
    };
    for (const GoodLine& line : lines) {
        auto script = ReplayScript::Parse(line.text, "good.replay");
        // Has to be an ASSERT: the lines below read value(), which is there only after a
        // successful parse.
        ASSERT_TRUE(script.ok()) << line.text << ": " << script.error().message;
        ASSERT_EQ(script.value().entries().size(), 1u) << line.text;
        const ReplayScript::Entry& entry = script.value().entries()[0];
        EXPECT_DOUBLE_EQ(entry.time, line.time) << line.text;
        EXPECT_EQ(entry.event.type, line.type) << line.text;
        EXPECT_TRUE(line.fits(entry.event)) << line.text;
        EXPECT_EQ(entry.line, 1) << line.text;
    }
}

// One row of the table of refused lines.
struct BadLine {
    const char* text;
    const char* message;  // how the error goes on after "bad.replay:<line>: "
};

TEST(ReplayScriptParse, BadLinesAreRefusedNamingSourceAndLine) {
    // The rows go through each event's words from left to right: missing, unknown, out of range,
    // then one too many. Some look like numbers and are still refused: "inf" is no time, and 1e39
    // and -4e38 lie beyond the largest float, about 3.4e38.
    const std::vector<BadLine> lines = {
        {"abc key W down", "bad time 'abc'"},
        {"0.5s key W down", "bad time '0.5s'"},
        {"inf key W down", "bad time 'inf'"},
        {"-1 key W down", "time '-1' is negative"},
        {"0.5", "missing event after the time"},
        {"0.5 jump", "unknown event 'jump'"},
        {"0.5 key", "missing a key name after 'key'"},
        {"0.5 key Q1 down", "unknown key 'Q1'"},
        {"0.5 key Unknown down", "unknown key 'Unknown'"},
        {"0.5 key W", "missing down or up after 'W'"},
        {"0.5 key W pressed", "expected down or up, got 'pressed'"},
        {"0.5 key W down now", "unexpected 'now' after the key event"},
        {"0.5 button Triangle down", "unknown gamepad button 'Triangle'"},
        {"0.5 axis LeftZ 0.1", "unknown gamepad axis 'LeftZ'"},
        {"0.5 axis LeftX", "missing an axis value after 'LeftX'"},
        {"0.5 axis LeftX fast", "bad axis value 'fast'"},
        {"0.5 axis LeftX 1.5", "axis value '1.5' is outside -1..1"},
        {"0.5 gamepad lost", "expected connected or disconnected, got 'lost'"},
        {"0.5 joystick StickZ 1",
         "expected connected, disconnected or a joystick axis (StickX, StickY), got 'StickZ'"},
        {"0.5 joystick StickX", "missing an axis value after 'StickX'"},
        {"0.5 joystick StickY -2", "axis value '-2' is outside -1..1"},
        {"0.5 joystick connected twice", "unexpected 'twice' after the joystick event"},
        {"0.5 pointer tap 1 2", "expected down, up or move, got 'tap'"},
        {"0.5 pointer down 1", "missing the pointer's y after '1'"},
        {"0.5 pointer down x 2", "bad pointer x 'x'"},
        {"0.5 pointer down 1e39 2", "pointer x '1e39' is out of range"},
        {"0.5 pointer move 1 -4e38", "pointer y '-4e38' is out of range"},
        {"0.5 pointer down 1 2 -1", "bad pointer id '-1'"},
        {"0.5 pointer down 1 2 3 4", "unexpected '4' after the pointer event"},
        {"0.5 focus maybe", "expected on or off, got 'maybe'"},
        {"0.5 quit now", "unexpected 'now' after the quit event"},
    };
    for (const BadLine& line : lines) {
        // Two good lines, a blank one and a comment first, so the line number is real.
        std::string text = "0 key A down\n\n# comment\n0.25 key A up\n" + std::string(line.text);
        auto script = ReplayScript::Parse(text, "bad.replay");
        ASSERT_FALSE(script.ok()) << line.text;
        const std::string expected = "bad.replay:5: " + std::string(line.message);
        // Compares only the start, so a message may go on with a hint after the part given in the
        // table.
        EXPECT_EQ(script.error().message.substr(0, expected.size()), expected) << line.text;
        EXPECT_EQ(script.error().kind, ErrorKind::InvalidArgument);
    }
}

TEST(ReplayScriptParse, AnOffendingWordIsQuotedShortAndPrintable) {
    std::string word = "\x01\xff\\";
    // Three awkward bytes and 100 letters make the 103 bytes named in the message.
    word += std::string(100, 'k');
    auto script = ReplayScript::Parse("0.5 key " + word + " down\n", "bin.replay");
    ASSERT_FALSE(script.ok());
    // The quote holds the first 40 bytes of the word, 3 escaped and 37 letters. The cut counts
    // source bytes, not printed characters: each escape takes four characters, so 49 appear. The
    // backslash is escaped as well, which keeps a real one distinct from the start of an escape.
    EXPECT_EQ(script.error().message, "bin.replay:1: unknown key '\\x01\\xff\\x5c" +
                                          std::string(37, 'k') + "' (cut from 103 bytes)");

    // A line over the limit is refused whatever it holds, even a comment.
    std::string longLine = "0.5 key W down #" + std::string(kReplayMaxLineBytes, 'x');
    script = ReplayScript::Parse("0 quit\n" + longLine, "long.replay");
    ASSERT_FALSE(script.ok());
    // 14 is the length of "long.replay:2:"; the rest of the wording is left open.
    EXPECT_EQ(script.error().message.substr(0, 14), "long.replay:2:");
}

TEST(ReplayScriptParse, TimesMustNotDecreaseAndEqualTimesKeepFileOrder) {
    auto bad = ReplayScript::Parse("1.0 key W down\n0.5 key W up\n", "order.replay");
    ASSERT_FALSE(bad.ok());
    // The message quotes the offending time as written and names the line that set the bound.
    EXPECT_EQ(bad.error().message,
              "order.replay:2: time '0.5' is earlier than 1 on line 1 (times must not decrease)");

    auto good = ReplayScript::Parse("# a script\n\n1 key W down\n1 key W up   # tap\n2 quit\n",
                                    "order.replay");
    ASSERT_TRUE(good.ok()) << good.error().message;
    const auto& entries = good.value().entries();
    ASSERT_EQ(entries.size(), 3u);
    // Order matters at equal times: swapped, this tap would release first and leave W held.
    EXPECT_EQ(entries[0].event.type, Type::KeyDown);
    EXPECT_EQ(entries[1].event.type, Type::KeyUp);
    EXPECT_EQ(entries[0].line, 3);
    EXPECT_EQ(entries[2].line, 5);
    // With events present, the duration is the time of the last one.
    EXPECT_DOUBLE_EQ(good.value().duration(), 2.0);
}

TEST(ReplayScriptParse, PushLinesBecomeNotificationsBesideTheInput) {
    auto script = ReplayScript::Parse(
        "0.5 key W down\n"
        "1 PUSH tessera://mail/3 New  mail | A reward Arrived\n"
        "1 push - 공지 | 점검 안내 | 오후\n"
        "2 push https://tessera.example/news Only a title\n",
        "push.replay");
    ASSERT_TRUE(script.ok()) << script.error().message;
    // The key line is the only input entry; the pushes are kept in a list of their own.
    EXPECT_EQ(script.value().entries().size(), 1u);
    const auto& pushes = script.value().pushes();
    ASSERT_EQ(pushes.size(), 3u);
    EXPECT_DOUBLE_EQ(pushes[0].time, 1.0);
    EXPECT_EQ(pushes[0].line, 2);
    EXPECT_EQ(pushes[0].notification.link, "tessera://mail/3");
    // The two spaces in the script's title come out as one.
    EXPECT_EQ(pushes[0].notification.title, "New mail");
    EXPECT_EQ(pushes[0].notification.body, "A reward Arrived");
    // A lone "-" in the link's place means that the push has no link.
    EXPECT_EQ(pushes[1].notification.link, "");
    EXPECT_EQ(pushes[1].notification.title, "공지");
    // Only the first bar divides title from body, so later bars stay in the body as text.
    EXPECT_EQ(pushes[1].notification.body, "점검 안내 | 오후");
    EXPECT_EQ(pushes[2].notification.body, "");

    struct Bad {
        const char* text;
        const char* message;
    };
    // A bar right after the link leaves no title, which is refused even if a body follows. The
    // last row shows that pushes and input share one time order: a key at 1 may not follow a push
    // at 2.
    const Bad bads[] = {
        {"1 push\n", "b:1: missing link after push (a link, or - for none)"},
        {"1 push tessera://x\n", "b:1: missing title after the push's link"},
        {"1 push - | only a body\n", "b:1: missing title after the push's link"},
        {"2 push - t\n1 key W down\n",
         "b:2: time '1' is earlier than 2 on line 1 (times must not decrease)"},
    };
    for (const Bad& bad : bads) {
        auto refused = ReplayScript::Parse(bad.text, "b");
        ASSERT_FALSE(refused.ok()) << bad.text;
        // Here the whole message must match, not just its start.
        EXPECT_EQ(refused.error().message, bad.message);
    }
}

// An empty script is a valid one, and with no last event its duration is 0.
TEST(ReplayScriptParse, EmptyTextIsAnEmptyScript) {
    auto script = ReplayScript::Parse("", "empty.replay");
    ASSERT_TRUE(script.ok());
    EXPECT_TRUE(script.value().entries().empty());
    EXPECT_DOUBLE_EQ(script.value().duration(), 0.0);
}

TEST(ReplayScriptSchedule, QueuesEveryEventAtItsTime) {
    auto script = ReplayScript::Parse("0 key W down\n0.03125 key W up\n0.03125 quit\n", "s");
    ASSERT_TRUE(script.ok());
    NullPlatform platform;
    script.value().ScheduleOn(platform);
    // All three events are handed over at once; they wait on the platform until a poll reaches
    // their time.
    EXPECT_EQ(platform.ScriptedEventsLeft(), 3u);

    std::vector<std::vector<Type>> frames;
    for (int frame = 0; frame < 3; ++frame) {
        std::vector<PlatformEvent> events;
        // Polls before advancing, so the first pass sees the events at time 0.
        platform.PollEvents(events);
        frames.emplace_back();
        for (const PlatformEvent& e : events)
            frames.back().push_back(e.type);
        platform.AdvanceClock();
    }
    // At a clock step of 1/64 the polls fall at 0, 1/64 and 2/64. Since 0.03125 is exactly 2/64,
    // the middle frame is empty and the third gets both later events in script order.
    EXPECT_EQ(frames,
              (std::vector<std::vector<Type>>{{Type::KeyDown}, {}, {Type::KeyUp, Type::Quit}}));
}

TEST(ReplayScriptLoad, ReadsAFileAndNamesItInErrors) {
    testing::TempFolder folder;
    ASSERT_TRUE(folder.Made());
    testing::WriteFileBytes(folder / "ok.replay", "0.5 key W down\n0.75 key W up\n");
    testing::WriteFileBytes(folder / "bad.replay", "0.5 key W down\n0.75 key Woo up\n");

    auto ok = ReplayScript::Load(folder / "ok.replay");
    ASSERT_TRUE(ok.ok()) << ok.error().message;
    EXPECT_EQ(ok.value().entries().size(), 2u);

    auto bad = ReplayScript::Load(folder / "bad.replay");
    ASSERT_FALSE(bad.ok());
    // Load passes the full path as the source name, so the error reads like one from Parse.
    EXPECT_EQ(bad.error().message, (folder / "bad.replay").string() + ":2: unknown key 'Woo'");

    auto missing = ReplayScript::Load(folder / "none.replay");
    ASSERT_FALSE(missing.ok());
    // A missing file has an error kind of its own, so a caller can tell it from a bad script.
    EXPECT_TRUE(missing.error().IsNotFound());

    // Neither a device nor a folder is read; a file just over the size limit is refused.
    for (const std::filesystem::path& odd : {std::filesystem::path("/dev/zero"), folder.Path()}) {
        // The check must come before any reading: /dev/zero never ends, so reading it to the end
        // would hang.
        auto refused = ReplayScript::Load(odd);
        ASSERT_FALSE(refused.ok()) << odd;
        EXPECT_NE(refused.error().message.find("not a regular file"), std::string::npos);
    }
    std::string big;
    // Whole valid lines of 15 bytes are added until the limit is passed, so the text ends 1 to 15
    // bytes over. As each line is good, size is the only reason left to refuse it.
    while (big.size() <= kReplayMaxFileBytes)
        big += "0.5 key W down\n";
    testing::WriteFileBytes(folder / "big.replay", big);
    auto tooBig = ReplayScript::Load(folder / "big.replay");
    ASSERT_FALSE(tooBig.ok());
    EXPECT_NE(tooBig.error().message.find("larger than"), std::string::npos);
}

}  // namespace
}  // namespace engine
