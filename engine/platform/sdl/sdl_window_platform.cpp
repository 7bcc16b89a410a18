/*
 * Runs the game in a real SDL window and turns SDL's event stream into the engine's
 * PlatformEvents. Create starts the subsystems, window and renderer in that order and hands them
 * to an object whose destructor releases them in reverse. PollEvents drains SDL's queue through
 * Translate, which converts simple events itself and passes window, touch and device events to
 * helpers that keep the pause state, finger slots and open devices. AdvanceClock paces frames and
 * measures time, separately from Present, which shows the finished picture.
 */
#include "engine/platform/sdl/sdl_window_platform.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/platform/quit_signal.h"
#include "engine/platform/sdl/sdl_input_map.h"
#include "engine/util/log.h"

namespace engine {
namespace {

// The same mask goes to SDL_InitSubSystem and SDL_QuitSubSystem, so SDL's per-subsystem counts
// balance and subsystems started elsewhere keep running.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;
constexpr double kMaxFrameSeconds = 0.25;

// A variable that is set but empty counts as not set.
bool EnvironmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Pointer 0 is the mouse; TranslateFinger hands out ids from 1 up.
PlatformEvent PointerEvent(PlatformEvent::Type type, int pointerId, Vec2 position) {
    PlatformEvent event;
    event.type = type;
    event.pointerId = pointerId;
    event.position = position;
    return event;
}

// Maps 0 to 1 onto SDL's full 16-bit motor range, so 0.5 becomes 32768. Clamping keeps larger
// values from wrapping round to a weak rumble.
Uint16 RumbleStrength(float strength) {
    return Uint16(std::lround(std::clamp(strength, 0.0f, 1.0f) * 65535.0f));
}

}  // namespace

bool SdlWindowPlatform::DisplayAvailable() {
    return EnvironmentSet("DISPLAY") || EnvironmentSet("WAYLAND_DISPLAY");
}

std::unique_ptr<SdlWindowPlatform> SdlWindowPlatform::Create(const Options& options) {
    // Our own handlers turn Ctrl-C into a Quit event on every platform alike.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The hint above has to be set before SDL starts, because SDL reads it when its event handling
    // is initialised.
    InstallQuitSignalHandlers();

    if (SDL_InitSubSystem(kSubsystems) != 0) {
        Log::Warning("[Platform] No window: SDL could not start: ", SDL_GetError());
        return nullptr;
    }
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.size.x, options.size.y, SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        Log::Warning("[Platform] No window: ", SDL_GetError());
        // Each failure path undoes exactly what has succeeded so far, since no object exists yet
        // whose destructor could do it.
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        Log::Info("[Platform] No accelerated renderer (", SDL_GetError(), "), drawing in software");
        // The fallback does not ask for vsync, so Present may return at once; a target frame rate
        // then does the pacing in AdvanceClock.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        Log::Warning("[Platform] No window: no renderer: ", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    // The game draws at the window's first size; a resized or full-screen window shows that
    // picture scaled to fit, centred, with bars where the proportions differ, and SDL maps
    // the mouse back onto it.
    SDL_RenderSetLogicalSize(renderer, options.size.x, options.size.y);
    // The constructor is private, so std::make_unique could not call it. From here on the object
    // owns both the window and the renderer.
    return std::unique_ptr<SdlWindowPlatform>(new SdlWindowPlatform(window, renderer));
}

void SdlWindowPlatform::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning("[Platform] Full screen ", fullscreen ? "on" : "off",
                     " failed: ", SDL_GetError());
}

bool SdlWindowPlatform::IsFullscreen() const {
    // SDL's desktop flag includes the plain full-screen bit, so this is true for either kind of
    // full screen. Asking SDL instead of remembering the last request keeps the answer right after
    // a failed switch.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// The clock starts here, so the first AdvanceClock measures from the creation of the platform,
// under the usual cap.
SdlWindowPlatform::SdlWindowPlatform(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window),
      sdlRenderer_(renderer),
      renderer_(std::make_unique<SdlRenderer>(renderer)),
      lastCounter_(SDL_GetPerformanceCounter()),
      counterFrequency_(double(SDL_GetPerformanceFrequency())) {}

// Devices are closed while their subsystem still runs, and the SDL renderer goes before the window
// it draws to.
SdlWindowPlatform::~SdlWindowPlatform() {
    for (SDL_GameController* controller : controllers_)
        SDL_GameControllerClose(controller);
    for (SDL_Joystick* joystick : joysticks_)
        SDL_JoystickClose(joystick);
    renderer_.reset();  // its textures belong to sdlRenderer_
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
}

void SdlWindowPlatform::PollEvents(std::vector<PlatformEvent>& out) {
    // Events already in `out` belong to the caller; remembering the old size keeps the duplicate
    // check away from them.
    const size_t first = out.size();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        Translate(event, out);
    // A Quit from Ctrl-C joins the list before the duplicate check, so together with a window
    // close it still gives a single event.
    if (TakeQuitSignal()) out.push_back(PlatformEvent::MakeQuit());

    // Closing the last window reports both a window close and SDL_QUIT; the game needs one.
    bool seenQuit = false;
    // Captures the flag by reference because std::remove_if may copy the predicate, and the copies
    // must share one flag. New events Quit, Key, Quit come out as Quit, Key.
    auto duplicateQuit = [&seenQuit](const PlatformEvent& e) {
        if (e.type != PlatformEvent::Type::Quit) return false;
        if (seenQuit) return true;
        seenQuit = true;
        return false;
    };
    out.erase(std::remove_if(out.begin() + std::ptrdiff_t(first), out.end(), duplicateQuit),
              out.end());
}

// Appends zero or more events for one SDL event; types without a case, and keys or buttons without
// an engine counterpart, are dropped.
void SdlWindowPlatform::Translate(const SDL_Event& event, std::vector<PlatformEvent>& out) {
    switch (event.type) {
        case SDL_QUIT:
            out.push_back(PlatformEvent::MakeQuit());
            break;
        case SDL_WINDOWEVENT:
            TranslateWindowEvent(event.window, out);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true, out);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false, out);
            break;

        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Scancodes name the physical key, so bindings keep their position on the keyboard
            // whatever the layout.
            const Key key = KeyFromScancode(event.key.keysym.scancode);
            if (key == Key::Unknown) break;
            PlatformEvent e = PlatformEvent::MakeKey(key, event.type == SDL_KEYDOWN);
            // A held key sends further key-down events; the flag lets the game tell them from the
            // first press.
            e.repeat = event.key.repeat != 0;
            out.push_back(e);
            break;
        }

        case SDL_CONTROLLERDEVICEADDED:
            OpenController(event.cdevice.which, out);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(event.cdevice.which, out);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            PlatformEvent e;
            // The lookup writes `e.button` itself and returns false for a button the engine does
            // not know. The event does not say which gamepad sent it, so all open gamepads act as
            // one.
            if (!GamepadButtonFromSdl(SDL_GameControllerButton(event.cbutton.button), e.button)) {
                break;
            }
            e.type = event.type == SDL_CONTROLLERBUTTONDOWN ? PlatformEvent::Type::GamepadButtonDown
                                                            : PlatformEvent::Type::GamepadButtonUp;
            out.push_back(e);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            PlatformEvent e;
            if (!GamepadAxisFromSdl(SDL_GameControllerAxis(event.caxis.axis), e.axis)) break;
            e.type = PlatformEvent::Type::GamepadAxisMoved;
            // Needs `e.axis`, which the lookup above has just filled in, because the scaling is
            // chosen by axis.
            e.value = NormalizeAxis(e.axis, event.caxis.value);
            out.push_back(e);
            break;
        }

        // A gamepad is a joystick too and reports both kinds of event; the joystick ones
        // count only for the plain joysticks opened here.
        case SDL_JOYDEVICEADDED:
            OpenJoystick(event.jdevice.which, out);
            break;
        case SDL_JOYDEVICEREMOVED:
            CloseJoystick(event.jdevice.which, out);
            break;
        case SDL_JOYAXISMOTION:
            TranslateJoystickAxis(event.jaxis, out);
            break;

        // Touches also arrive as synthetic mouse events (SDL_TOUCH_MOUSEID); the finger
        // events below already carry them.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Only the left button counts as a pointer press; other mouse buttons give no event.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                break;
            }
            out.push_back(PointerEvent(event.type == SDL_MOUSEBUTTONDOWN
                                           ? PlatformEvent::Type::PointerDown
                                           : PlatformEvent::Type::PointerUp,
                                       0, {float(event.button.x), float(event.button.y)}));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            out.push_back(PointerEvent(PlatformEvent::Type::PointerMove, 0,
                                       {float(event.motion.x), float(event.motion.y)}));
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            int x = 0;
            int y = 0;
            SDL_GetMouseState(&x, &y);
            // Some systems report reversed scrolling and mark it as flipped. Negating it gives
            // both kinds the same sign: a flipped y of -1 becomes 1.
            const int flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
            // One event may carry both axes (a trackpad's diagonal swipe).
            if (event.wheel.y != 0) {
                PlatformEvent e =
                    PointerEvent(PlatformEvent::Type::PointerWheel, 0, {float(x), float(y)});
                e.value = float(flip * event.wheel.y);
                out.push_back(e);
            }
            if (event.wheel.x != 0) {
                PlatformEvent e = PointerEvent(PlatformEvent::Type::PointerWheelHorizontal, 0,
                                               {float(x), float(y)});
                e.value = float(flip * event.wheel.x);
                out.push_back(e);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            TranslateFinger(event.tfinger, out);
            break;

        default:
            break;
    }
}

// Losing focus is reported as its own event and does not pause; only minimising does. A close
// request becomes a Quit event and leaves the window open, so the game decides when to end.
void SdlWindowPlatform::TranslateWindowEvent(const SDL_WindowEvent& event,
                                             std::vector<PlatformEvent>& out) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            out.push_back(PlatformEvent::MakeQuit());
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            SetPaused(true, out);
            break;
        // Restored also follows un-maximising; SetPaused only reports a real change.
        case SDL_WINDOWEVENT_RESTORED:
            SetPaused(false, out);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.push_back(PlatformEvent::MakeFocus(true));
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out.push_back(PlatformEvent::MakeFocus(false));
            break;
        default:
            break;
    }
}

// Minimising and entering the background share this one flag, so when both arrive for the same
// change the game gets a single Pause event.
void SdlWindowPlatform::SetPaused(bool paused, std::vector<PlatformEvent>& out) {
    if (paused == paused_) return;
    paused_ = paused;
    out.push_back(PlatformEvent::MakePause(paused));
}

// Gives each touching finger a small, steady pointer id in place of SDL's own finger id. Fingers A
// and B become pointers 1 and 2; when A lifts, B stays 2 and the next finger to land becomes 1
// again.
void SdlWindowPlatform::TranslateFinger(const SDL_TouchFingerEvent& event,
                                        std::vector<PlatformEvent>& out) {
    auto slot = std::find(fingers_.begin(), fingers_.end(), std::optional(event.fingerId));
    // A landing finger takes the first free slot, and the list grows only when none is free. It
    // never shrinks, because removing a slot would renumber the fingers after it.
    if (event.type == SDL_FINGERDOWN && slot == fingers_.end()) {
        slot = std::find(fingers_.begin(), fingers_.end(), std::nullopt);
        // The iterator is taken from insert because growing the vector may invalidate the old one.
        if (slot == fingers_.end()) slot = fingers_.insert(fingers_.end(), std::nullopt);
        *slot = event.fingerId;
    }
    if (slot == fingers_.end()) return;  // motion or lift of a finger we never saw land

    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const Vec2 position{event.x * float(width), event.y * float(height)};
    const int pointerId = 1 + int(slot - fingers_.begin());
    const PlatformEvent::Type type = event.type == SDL_FINGERDOWN ? PlatformEvent::Type::PointerDown
                                     : event.type == SDL_FINGERUP
                                         ? PlatformEvent::Type::PointerUp
                                         : PlatformEvent::Type::PointerMove;
    out.push_back(PointerEvent(type, pointerId, position));
    // The slot is freed only on lift, so the PointerUp still carries the id its PointerDown had.
    if (event.type == SDL_FINGERUP) *slot = std::nullopt;
}

// SDL announces an added device by its index, which can shift as devices come and go, but a
// removed one by its instance id. Comparing instance ids is therefore the reliable way to
// recognise a device that is already open.
void SdlWindowPlatform::OpenController(int deviceIndex, std::vector<PlatformEvent>& out) {
    // Controllers present at start-up are announced too; never open one twice.
    const SDL_JoystickID instanceId = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* open : controllers_) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(open)) == instanceId) return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        Log::Warning("[Platform] Gamepad ", deviceIndex, " could not be opened: ", SDL_GetError());
        // No GamepadConnected is sent for a device that failed to open, and since it is not in the
        // list, its removal will send nothing either.
        return;
    }
    const char* name = SDL_GameControllerName(controller);
    Log::Info("[Platform] Gamepad connected: ", name != nullptr ? name : "(unnamed)");
    controllers_.push_back(controller);
    PlatformEvent e;
    e.type = PlatformEvent::Type::GamepadConnected;
    out.push_back(e);
}

void SdlWindowPlatform::CloseController(SDL_JoystickID instanceId,
                                        std::vector<PlatformEvent>& out) {
    auto it = std::find_if(controllers_.begin(), controllers_.end(), [&](SDL_GameController* c) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == instanceId;
    });
    // The id may belong to a device that was never opened here; returning keeps connected and
    // disconnected events in pairs.
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(*it);
    controllers_.erase(it);
    Log::Info("[Platform] Gamepad disconnected");
    PlatformEvent e;
    e.type = PlatformEvent::Type::GamepadDisconnected;
    out.push_back(e);
}

void SdlWindowPlatform::OpenJoystick(int deviceIndex, std::vector<PlatformEvent>& out) {
    // SDL announces gamepads as joysticks too. Skipping them here leaves them to OpenController
    // and keeps one device from moving the game twice.
    if (SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID instanceId = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_Joystick* open : joysticks_) {
        if (SDL_JoystickInstanceID(open) == instanceId) return;
    }
    SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
    if (joystick == nullptr) {
        Log::Warning("[Platform] Joystick ", deviceIndex, " could not be opened: ", SDL_GetError());
        return;
    }
    // The axis count is read from an open joystick, so the device has to be opened first and
    // closed again when it is of no use.
    if (SDL_JoystickNumAxes(joystick) < 2) {
        // Nothing to steer with: a wheel's pedals or a button box.
        SDL_JoystickClose(joystick);
        return;
    }
    const char* name = SDL_JoystickName(joystick);
    Log::Info("[Platform] Joystick connected: ", name != nullptr ? name : "(unnamed)");
    joysticks_.push_back(joystick);
    PlatformEvent e;
    e.type = PlatformEvent::Type::JoystickConnected;
    out.push_back(e);
}

void SdlWindowPlatform::CloseJoystick(SDL_JoystickID instanceId, std::vector<PlatformEvent>& out) {
    auto it = std::find_if(joysticks_.begin(), joysticks_.end(), [&](SDL_Joystick* j) {
        return SDL_JoystickInstanceID(j) == instanceId;
    });
    // Removals of gamepads and of joysticks turned away in OpenJoystick also arrive here; neither
    // is in the list, so they give no event.
    if (it == joysticks_.end()) return;
    SDL_JoystickClose(*it);
    joysticks_.erase(it);
    Log::Info("[Platform] Joystick disconnected");
    PlatformEvent e;
    e.type = PlatformEvent::Type::JoystickDisconnected;
    out.push_back(e);
}

// Passes on the first two axes alone, 0 as StickX and 1 as StickY; throttles, twists and other
// axes are ignored.
void SdlWindowPlatform::TranslateJoystickAxis(const SDL_JoyAxisEvent& event,
                                              std::vector<PlatformEvent>& out) {
    if (event.axis > 1) return;
    // `event.which` is an instance id. The check drops the joystick events that an open gamepad
    // sends beside its controller events.
    const bool ours = std::any_of(joysticks_.begin(), joysticks_.end(), [&](SDL_Joystick* j) {
        return SDL_JoystickInstanceID(j) == event.which;
    });
    if (!ours) return;
    PlatformEvent e;
    e.type = PlatformEvent::Type::JoystickAxisMoved;
    e.joystickAxis = event.axis == 0 ? JoystickAxis::StickX : JoystickAxis::StickY;
    e.value = NormalizeJoystickAxis(e.joystickAxis, event.value);
    out.push_back(e);
}

// Meant to be called once per frame, since each call moves the point the next one measures from.
double SdlWindowPlatform::AdvanceClock() {
    if (targetFrameRate_ > 0) {
        const double frameSeconds = 1.0 / targetFrameRate_;
        const double elapsed =
            double(SDL_GetPerformanceCounter() - lastCounter_) / counterFrequency_;
        if (elapsed < frameSeconds) {
            // Time already spent on the frame is taken off the wait: at 60 fps a frame lasts 16.7
            // ms, so after 10 ms of work it sleeps about 6.7 ms.
            std::this_thread::sleep_for(std::chrono::duration<double>(frameSeconds - elapsed));
        }
    }
    // The counter is read again after the sleep, which may last longer than asked, so the result
    // holds the time that really passed.
    const uint64_t now = SDL_GetPerformanceCounter();
    const double delta = double(now - lastCounter_) / counterFrequency_;
    lastCounter_ = now;
    // `lastCounter_` has already moved to the present, so time above the cap is lost, not carried
    // over: a 2 s stall returns 0.25 and the next call starts afresh.
    return std::min(delta, kMaxFrameSeconds);
}

void SdlWindowPlatform::Present() {
    SDL_RenderPresent(sdlRenderer_);
}

// Shakes only the gamepad that has been connected longest. False means no gamepad, a duration of
// zero or less, or a refusal by SDL, such as for a pad without motors.
bool SdlWindowPlatform::Rumble(float lowFrequency, float highFrequency, int milliseconds) {
    if (controllers_.empty() || milliseconds <= 0) return false;
    // The cast to unsigned relies on the check above; a negative duration would turn into a very
    // long one.
    return SDL_GameControllerRumble(controllers_.front(), RumbleStrength(lowFrequency),
                                    RumbleStrength(highFrequency), Uint32(milliseconds)) == 0;
}

std::vector<std::string> SdlWindowPlatform::PreferredLocales() const {
    std::vector<std::string> codes;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) return codes;
    // The array has no length and ends at an entry whose language is null. SDL lists the user's
    // favourite first and that order is kept.
    for (const SDL_Locale* l = locales; l->language != nullptr; ++l) {
        std::string code = l->language;
        if (l->country != nullptr && *l->country != '\0') code += std::string("-") + l->country;
        codes.push_back(std::move(code));
    }
    // One SDL_free releases the whole array with its strings, so each code is copied into a
    // std::string before this point.
    SDL_free(locales);
    return codes;
}

}  // namespace engine
