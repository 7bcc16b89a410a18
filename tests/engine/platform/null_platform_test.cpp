/*
 * Drives the windowless platform and its recording renderer by hand and checks what they report:
 * when queued and pushed events come out of PollEvents, how the clock steps, what Present and
 * Rumble leave behind, and which draw commands are kept. The tests move time themselves through
 * AdvanceClock, so the frame an event lands on can be worked out exactly. RunFrames gives the two
 * timing tests their loop and turns its events into frame and key pairs. The quit signal test
 * changes handlers that belong to the whole process, so it sets the default ones at its end.
 */
#include "engine/platform/null/null_platform.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <cstring>
#include <vector>

#include "engine/platform/quit_signal.h"
#include "engine/util/log.h"

namespace engine {
namespace {

using Kind = DrawCommand::Kind;

// The defaulted equality lets a test compare a whole run with one EXPECT_EQ on two vectors.
struct Delivered {
    int frame;
    Key key;
    bool operator==(const Delivered&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the namespace of Delivered.
std::ostream& operator<<(std::ostream& os, const Delivered& d) {
    return os << "frame " << d.frame << " " << KeyName(d.key);
}

// Runs `frames` frames the way the engine loop does (poll, then advance the clock) and
// returns which key events each frame delivered.
std::vector<Delivered> RunFrames(NullPlatform& platform, int frames) {
    std::vector<Delivered> delivered;
    for (int frame = 0; frame < frames; ++frame) {
        // A new vector for each frame means nothing left from an earlier poll can be counted again
        // under a later frame.
        std::vector<PlatformEvent> events;
        platform.PollEvents(events);
        for (const PlatformEvent& e : events)
            delivered.push_back({frame, e.key});
        // Advancing after the poll makes frame 0 poll at time 0, so an event queued for time 0
        // arrives in frame 0 and one for three steps in frame 3.
        platform.AdvanceClock();
    }
    return delivered;
}

TEST(NullPlatform, ScriptedEventsArriveOnTheFrameTheirTimeIsReachedInQueueOrder) {
    NullPlatform platform;
    // A power of two is exact in binary, so 3 * kStep equals three added steps with no rounding.
    constexpr double kStep = 1.0 / 64;
    platform.QueueEvent(3 * kStep, PlatformEvent::MakeKey(Key::W, true));
    platform.QueueEvent(0, PlatformEvent::MakeKey(Key::Escape, true));
    platform.QueueEvent(1 * kStep, PlatformEvent::MakeKey(Key::S, true));
    platform.QueueEvent(3 * kStep, PlatformEvent::MakeKey(Key::A, true));
    platform.QueueEvent(0.1, PlatformEvent::MakeKey(Key::D, true));  // 6.4 steps
    platform.QueueEvent(3 * kStep, PlatformEvent::MakeKey(Key::Space, true));

    // Frame 6 polls at 0.09375 and frame 7 at 0.109375, so D at 0.1 waits for frame 7. W, A and
    // Space share one time and keep the order they were queued in, though S and D were queued
    // between them.
    const std::vector<Delivered> expected = {
        {0, Key::Escape}, {1, Key::S}, {3, Key::W}, {3, Key::A}, {3, Key::Space}, {7, Key::D},
    };
    EXPECT_EQ(RunFrames(platform, 10), expected);
    EXPECT_EQ(platform.ScriptedEventsLeft(), 0u);
}

TEST(NullPlatform, DecimalTimesLandOnTheirFrameDespiteRoundingInTheStepSum) {
    // Eight steps of 0.1 sum to 0.7999999999999999; the event at 0.8 belongs to frame 8.
    NullPlatform platform(NullPlatform::Options{.fixedStep = 0.1});
    platform.QueueEvent(0.8, PlatformEvent::MakeKey(Key::Enter, true));
    // A plain comparison of 0.7999999999999999 with 0.8 would hold the key back until frame 9.
    const std::vector<Delivered> expected = {{8, Key::Enter}};
    EXPECT_EQ(RunFrames(platform, 10), expected);
}

TEST(NullPlatform, PushedEventsComeOnTheNextPollAheadOfScriptedOnes) {
    NullPlatform platform;
    platform.QueueEvent(0, PlatformEvent::MakeKey(Key::A, true));
    // Pushed after the scripted event was queued, so the order checked below cannot come from the
    // order of the calls.
    platform.PushEvent(PlatformEvent::MakeKey(Key::B, false));
    platform.PushEvent(PlatformEvent::MakePause(true));

    std::vector<PlatformEvent> events;
    platform.PollEvents(events);
    // ASSERT ends the test here if the count is wrong, before the indexing below reads past the
    // end.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, PlatformEvent::Type::KeyUp);
    EXPECT_EQ(events[0].key, Key::B);
    EXPECT_EQ(events[1].type, PlatformEvent::Type::Pause);
    EXPECT_TRUE(events[1].paused);
    EXPECT_EQ(events[2].key, Key::A);

    events.clear();
    platform.PollEvents(events);
    EXPECT_TRUE(events.empty()) << "each event is delivered once";
}

TEST(NullPlatform, EachQuitSignalBecomesOneQuitEvent) {
    // A runner started under nohup would keep SIGHUP ignored, as the program keeps it.
    ::signal(SIGHUP, SIG_DFL);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(strsignal(signal));
        InstallQuitSignalHandlers();
        NullPlatform platform;
        // raise returns only after the handler has run in this thread, so the poll can follow
        // without waiting.
        ASSERT_EQ(raise(signal), 0);

        std::vector<PlatformEvent> events;
        platform.PollEvents(events);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].type, PlatformEvent::Type::Quit);

        events.clear();
        platform.PollEvents(events);
        EXPECT_TRUE(events.empty());
    }
    // A closed pipe and a file size limit are left to fail their write.
    ASSERT_EQ(raise(SIGPIPE), 0);
    // The default action of both signals ends the process, so reaching the poll below is already
    // part of the check.
    ASSERT_EQ(raise(SIGXFSZ), 0);
    NullPlatform platform;
    std::vector<PlatformEvent> events;
    platform.PollEvents(events);
    EXPECT_TRUE(events.empty()) << "ignored signals are no quit";

    // Signal handlers outlive the test body, and later tests in the same process would otherwise
    // run with them.
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGXFSZ})
        ::signal(signal, SIG_DFL);
}

TEST(NullPlatform, ClockAdvancesByTheFixedStepExactly) {
    NullPlatform platform;
    // 640 steps of 1/64 make 10, and each partial sum fits a double exactly, so strict equality is
    // right here and needs no tolerance.
    for (int i = 0; i < 640; ++i)
        ASSERT_EQ(platform.AdvanceClock(), 1.0 / 64);
    EXPECT_EQ(platform.ClockTime(), 10.0);

    NullPlatform coarse(NullPlatform::Options{.fixedStep = 0.5});
    EXPECT_EQ(coarse.AdvanceClock(), 0.5);
    coarse.SetTargetFrameRate(30);
    EXPECT_EQ(coarse.AdvanceClock(), 0.5) << "the frame rate limit does not touch the step";
    EXPECT_EQ(coarse.TargetFrameRate(), 30);
}

TEST(NullPlatform, PresentsCountFramesAndRumbleIsRecorded) {
    NullPlatform platform;
    EXPECT_FALSE(platform.HasWindow());
    platform.Present();
    platform.Present();
    EXPECT_EQ(platform.PresentedFrames(), 2);

    EXPECT_FALSE(platform.Rumble(0.5f, 1.0f, 200)) << "no device by default";
    platform.SetRumbleDevice(true);
    EXPECT_TRUE(platform.Rumble(0.25f, 0, 50));
    // The refused call is recorded as well: entry 0 is the one that returned false, entry 1 the
    // one a device accepted.
    ASSERT_EQ(platform.RumbleCalls().size(), 2u);
    EXPECT_EQ(platform.RumbleCalls()[0].highFrequency, 1.0f);
    EXPECT_EQ(platform.RumbleCalls()[1].lowFrequency, 0.25f);
    EXPECT_EQ(platform.RumbleCalls()[1].milliseconds, 50);
}

TEST(NullPlatform, DrawsWithAnExternalRendererWhenGiven) {
    auto external = std::make_unique<RecordingRenderer>(Int2{320, 200});
    // Taken before the move, which leaves external null. The platform then owns the renderer, so
    // raw is good only while the platform lives.
    Renderer* raw = external.get();
    NullPlatform platform(NullPlatform::Options{}, std::move(external));
    EXPECT_EQ(&platform.GetRenderer(), raw);
    // Null although the external renderer is itself a RecordingRenderer: only the platform's own
    // recorder is offered here.
    EXPECT_EQ(platform.Recording(), nullptr);

    NullPlatform own(NullPlatform::Options{.screenSize = {800, 600}});
    ASSERT_NE(own.Recording(), nullptr);
    EXPECT_EQ(&own.GetRenderer(), own.Recording());
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(own.GetRenderer().Size(), (Int2{800, 600}));
}

TEST(RecordingRenderer, RecordsCallsInOrderAndClearStartsAFreshList) {
    RecordingRenderer renderer;
    renderer.FillRect({0, 0, 5, 5}, Color::Green());  // before any Clear: still recorded
    ASSERT_EQ(renderer.Commands().size(), 1u);

    // Drops the green rectangle and becomes the first entry itself, so one Clear and five draws
    // make the six commands counted below.
    renderer.Clear(Color::Black());
    renderer.FillRect({1, 2, 3, 4}, Color::Red());
    renderer.DrawCircle({10, 20}, 5, Color::Blue());
    const Vec2 triangle[] = {{0, 0}, {10, 0}, {0, 10}};
    renderer.FillPolygon(triangle, Color::Yellow());
    renderer.DrawLine({1, 1}, {9, 9}, Color::White());
    renderer.DrawText("HP 3", {100, 50}, 24, Color::Gray(), TextAlign::Right);

    const auto& commands = renderer.Commands();
    ASSERT_EQ(commands.size(), 6u);
    EXPECT_EQ(commands[0].kind, Kind::Clear);
    EXPECT_EQ(commands[0].color, Color::Black());
    EXPECT_EQ(commands[1].kind, Kind::FillRect);
    EXPECT_EQ(commands[1].rect, (Rect{1, 2, 3, 4}));
    EXPECT_EQ(commands[1].color, Color::Red());
    EXPECT_EQ(commands[2].kind, Kind::DrawCircle);
    EXPECT_EQ(commands[2].center, (Vec2{10, 20}));
    EXPECT_EQ(commands[2].radius, 5);
    EXPECT_EQ(commands[3].kind, Kind::FillPolygon);
    EXPECT_EQ(commands[3].points, (std::vector<Vec2>{{0, 0}, {10, 0}, {0, 10}}));
    EXPECT_EQ(commands[4].kind, Kind::Line);
    EXPECT_EQ(commands[4].points, (std::vector<Vec2>{{1, 1}, {9, 9}}));
    EXPECT_EQ(commands[5].kind, Kind::Text);
    EXPECT_EQ(commands[5].text, "HP 3");
    EXPECT_EQ(commands[5].position, (Vec2{100, 50}));
    EXPECT_EQ(commands[5].pixelHeight, 24);
    EXPECT_EQ(commands[5].align, TextAlign::Right);

    renderer.Clear(Color::White());
    ASSERT_EQ(renderer.Commands().size(), 1u);
    EXPECT_EQ(renderer.Commands()[0].kind, Kind::Clear);
    EXPECT_EQ(renderer.Commands()[0].color, Color::White());
}

TEST(RecordingRenderer, MeasuresCodePointsNotBytes) {
    RecordingRenderer renderer;
    struct Case {
        std::string_view text;
        Vec2 size;
    };
    // At height 20 each code point is 12 wide: "Hello" gives 5 * 12 = 60, and "abcd" 4 * 12 = 48
    // over two lines of 20. Empty text has no width but keeps the height of one line.
    const Case cases[] = {
        {"", {0, 20}},
        {"Hello", {60, 20}},
        {"안녕하세요", {60, 20}},  // five code points in fifteen bytes
        {"ab\nabcd", {48, 40}},    // the widest line, one height per line
    };
    for (const Case& c : cases)
        EXPECT_EQ(renderer.MeasureText(c.text, 20), c.size) << c.text;
}

TEST(RecordingRenderer, ScreenshotFailsWithAReason) {
    LogCapture capture(LogCapture::Silent);
    RecordingRenderer renderer;
    EXPECT_FALSE(renderer.SaveScreenshot("shot.png"));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.ContainsSubstring("shot.png"));
}

}  // namespace
}  // namespace engine
