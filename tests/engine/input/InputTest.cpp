#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyboardDriverInput.h"
#include "engine/input/KeyboardTracker.h"

using namespace engine;

namespace {

// Records what game code would see of the keys, each frame, and application events.
class KeyWatcher : public Component {
 public:
  int downs = 0, ups = 0, heldFrames = 0, backs = 0;
  std::vector<bool> focus;
  void Update() override {
    downs += Input::GetKeyDown("A");
    ups += Input::GetKeyUp("A");
    heldFrames += Input::GetKey("A");
    backs += Input::backPressed();
  }
  void OnApplicationFocus(bool f) override { focus.push_back(f); }
};

struct InputTest : ::testing::Test {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<InputSystem> input;
  KeyWatcher* watcher = nullptr;

  void SetUp() override {
    engine = std::make_unique<Engine>();
    engine->scenes().Register("Input", [](Scene&) {});
    engine->scenes().LoadSceneNow("Input");
    input = std::make_unique<InputSystem>(nullptr);
    engine->AddSystem(input.get());
    watcher = engine->CreateObject("Watcher")->AddComponent<KeyWatcher>();
  }
  void TearDown() override {
    engine->RemoveSystem(input.get());
    input.reset();
    engine.reset();
  }
  void Frame() { engine->Frame(1.0f / 60.0f); }
  SDL_Event Axis(SDL_JoystickID pad, SDL_GameControllerAxis axis, int value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = Uint8(axis);
    e.caxis.value = Sint16(value);
    return e;
  }
  SDL_Event Key(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
  }
};

TEST_F(InputTest, QueuedKeysArriveFrameByFrame) {
  // A tap is a press in one frame and a release in the next.
  InputSystem::QueueKey(SDL_SCANCODE_A, true);
  InputSystem::QueueFrameBreak();
  InputSystem::QueueKey(SDL_SCANCODE_A, false);
  Frame();
  EXPECT_EQ(watcher->downs, 1);
  EXPECT_EQ(watcher->heldFrames, 1);
  EXPECT_EQ(watcher->ups, 0);
  Frame();
  EXPECT_EQ(watcher->downs, 1) << "pressed only in its first frame";
  EXPECT_EQ(watcher->ups, 1);
  EXPECT_EQ(watcher->heldFrames, 1);
  Frame();
  EXPECT_EQ(watcher->ups, 1);

  // Held across frames, with key repeats from the window not counting as presses.
  input->Handle(Key(SDL_SCANCODE_A, true));
  input->Handle(Key(SDL_SCANCODE_A, true, true));
  EXPECT_TRUE(Input::GetKeyDown("a")) << "names are case-insensitive";
  Frame();
  Frame();
  EXPECT_EQ(watcher->downs, 1) << "the press came before the frame began, so BeginFrame cleared it";
  EXPECT_EQ(watcher->heldFrames, 3);
  EXPECT_EQ(KeyboardDriverInput::Read().steer, -1.0f) << "the vehicle package reads the same key table";
  InputSystem::QueueKey(SDL_SCANCODE_ESCAPE, true);
  Frame();
  EXPECT_EQ(watcher->backs, 1) << "Escape is the back key";
  EXPECT_FALSE(Input::GetKeyDown("NoSuchKey"));
}

TEST_F(InputTest, LosingFocusLetsGoOfHeldKeys) {
  input->Handle(Key(SDL_SCANCODE_UP, true));
  EXPECT_TRUE(Input::GetKey("Up"));
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input->Handle(lost);
  EXPECT_FALSE(Input::GetKey("Up"));
  EXPECT_EQ(KeyboardDriverInput::Read().throttle, 0.0f);
  EXPECT_EQ(watcher->focus, std::vector<bool>{false});
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  input->Handle(quit);
  EXPECT_TRUE(engine->quitRequested());
}

TEST_F(InputTest, TheDeviceUsedLastDrives) {
  input->Handle(Key(SDL_SCANCODE_UP, true));
  input->Handle(Key(SDL_SCANCODE_LEFT, true));
  DriverInput d = Input::drive();
  EXPECT_FLOAT_EQ(d.throttle, 1.0f);
  EXPECT_FLOAT_EQ(d.steer, -1.0f);
  EXPECT_EQ(Input::lastDevice(), InputDevice::Keyboard);

  // A pad appears (hot-plug) and is used: it takes over, analogue values and all.
  const SDL_JoystickID pad = 7;
  input->Handle(Axis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16384));
  input->Handle(Axis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767));
  EXPECT_EQ(Input::lastDevice(), InputDevice::Gamepad);
  d = Input::drive();
  EXPECT_NEAR(d.throttle, (0.5f - Gamepads::kDeadZone) / (1 - Gamepads::kDeadZone), 1e-3f);
  EXPECT_FLOAT_EQ(d.steer, 1.0f) << "the keyboard's left no longer counts";
  // Stick drift inside the dead zone reads as centred and does not take over.
  input->Handle(Axis(pad, SDL_CONTROLLER_AXIS_LEFTX, 3000));
  EXPECT_FLOAT_EQ(Input::drive().steer, 0.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), Input::drive().throttle);

  // Any key hands the controls back to the keyboard.
  input->Handle(Key(SDL_SCANCODE_DOWN, true));
  EXPECT_EQ(Input::lastDevice(), InputDevice::Keyboard);
  d = Input::drive();
  EXPECT_FLOAT_EQ(d.brake, 1.0f);
  EXPECT_FLOAT_EQ(d.steer, -1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f) << "throttle and brake together";

  // The pad leads again, then is unplugged: the keyboard takes over.
  input->Handle(Axis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32768));
  EXPECT_FLOAT_EQ(Input::drive().steer, -1.0f);
  SDL_Event gone{};
  gone.type = SDL_CONTROLLERDEVICEREMOVED;
  gone.cdevice.which = pad;
  input->Handle(gone);
  EXPECT_FALSE(Input::gamepads().connected());
  EXPECT_EQ(Input::lastDevice(), InputDevice::Keyboard);

  // The on-screen buttons add to whichever device leads.
  Input::SetOnScreenControl(DriveControl::Right, true);
  EXPECT_FLOAT_EQ(Input::drive().steer, 0.0f) << "keyboard left plus on-screen right";
  Input::SetOnScreenControl(DriveControl::Right, false);
}

}  // namespace

// Key names resolve as SDL resolves them: every scancode's name in any letter case, and names
// SDL does not know (or only nearly) to no key.
TEST(KeyboardTrackerTest, NamesResolveAsSdlResolvesThem) {
  std::vector<std::string> names = {"", " ", "Up ", "NoSuchKey", "Keypad", "Enter", "\xc3\xa4"};
  for (int i = 0; i < SDL_NUM_SCANCODES; ++i) {
    std::string name = SDL_GetScancodeName(static_cast<SDL_Scancode>(i));
    if (name.empty()) continue;
    std::string upper = name, lower = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    names.insert(names.end(), {name, upper, lower});
  }
  for (const std::string& name : names) {
    SDL_Scancode expected = name.empty() ? SDL_SCANCODE_UNKNOWN : SDL_GetScancodeFromName(name.c_str());
    EXPECT_EQ(KeyboardTracker::Lookup(name), expected) << "'" << name << "'";
  }
  EXPECT_EQ(KeyboardTracker::Lookup("keypad enter"), SDL_SCANCODE_KP_ENTER);
}
