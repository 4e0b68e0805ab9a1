/*
 * Drives the UI with synthetic pointer transitions and checks which element takes each one, and
 * what clicks, scrolling, value changes and held controls follow. A scene is built from boxes on a
 * canvas, the layout is brought up to date, and presses, moves and releases go through one event
 * system whose state carries over from call to call within a test. Button clicks come back through
 * a controller component that records names, while toggles and dropdowns report to listeners.
 * Layout offsets run upwards from the anchor but pointer positions run downwards from the top
 * left, so an offset of {200, 100} from the centre of the 1280x720 screen is pressed at (840,
 * 260).
 */
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/DriveButton.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "UiTestScene.h"

namespace uitest {
namespace {

// A scene controller that records the names its buttons report.
class Controller : public Component, public ButtonClickHandler {
 public:
  // Grows in click order until a test clears it, so later checks in a test count the earlier
  // clicks too.
  std::vector<std::string> clicks;
  void OnButtonClick(const std::string& name) override { clicks.push_back(name); }
};

// The test framework builds a fresh fixture for each test, so a press left open or a recorded
// click cannot leak into the next one.
struct UiEventsTest : UiScene {
  EventSystem events;
  // Plain pointers to things created through the engine; the fixture does not delete them.
  Controller* controller = nullptr;
  GameObject* canvas = nullptr;

  void SetUp() override {
    // The base set-up has to come first, as the next lines already use the engine.
    UiScene::SetUp();
    controller = engine->CreateObject("Controller")->AddComponent<Controller>();
    canvas = MakeCanvas();
  }
  GameObject* MakeButton(GameObject* parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
    GameObject* b = Box(parent, name, pos, size);
    b->AddComponent<Button>();
    return b;
  }
  // Pointer transitions in window pixels with the origin at the top left, as the window sends them.
  void Press(float x, float y) { events.Process({PointerEvent::Kind::Down, 0, {x, y}}); }
  void Move(float x, float y) { events.Process({PointerEvent::Kind::Move, 0, {x, y}}); }
  void Release(float x, float y) { events.Process({PointerEvent::Kind::Up, 0, {x, y}}); }
  void Tap(float x, float y) {
    // Laying out first lets a tap see elements added, moved or switched since the last layout.
    // Press and Release do not do this, so a test that calls them directly must have laid out
    // before.
    UiLayout::Update();
    Press(x, y);
    Release(x, y);
  }
};

// Moves its object over the middle of the screen, in pictures only (as on-screen markers move).
class CoverInPictures : public Component {
 public:
  // The box starts 500 units left of the centre, so it can cover the button only if this has run.
  void UpdatePicture() override { gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({0, 0}); }
};

// The pointer hits what a drawn frame shows, whether or not frames were drawn since a picture
// moved something over a button.
TEST_F(UiEventsTest, ThePointerHitsWhatADrawnFrameShowsWhenFramesAreNotDrawn) {
  MakeButton(canvas, "Play", {0, 0}, {200, 100});
  for (bool drawn : {true, false}) {
    SCOPED_TRACE(drawn ? "drawn" : "undrawn");
    controller->clicks.clear();
    // Starts at x 90..190, clear of the button at 540..740. Once moved it spans 590..690 and lies
    // under the pointer at (640, 360).
    GameObject* cover = Box(canvas, "Cover", {-500, 0}, {100, 100});
    cover->AddComponent<CoverInPictures>();
    engine->SetFramesDrawn(drawn);
    engine->Frame(1.0f / 60.0f);
    // This pass goes through the input queue rather than the fixture's helpers: the frame is
    // begun, both transitions are queued, and the event system then takes them in one go.
    Input::BeginFrame();
    Input::Pointer({PointerEvent::Kind::Down, 0, {640, 360}});
    Input::Pointer({PointerEvent::Kind::Up, 0, {640, 360}});
    events.Input();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(controller->clicks.empty()) << controller->clicks.front();
    EXPECT_EQ(HitName({640, 360}), "Cover");
    engine->Destroy(cover);
    // Destruction is deferred; without the flush this pass's cover could still be found by the
    // next pass or by the final tap.
    engine->FlushDestroys();
  }
  engine->SetFramesDrawn(true);
  controller->clicks.clear();
  // With the cover gone the same spot clicks, which shows that the cover, not a dead button, kept
  // the list empty above.
  Tap(640, 360);
  EXPECT_EQ(controller->clicks, (std::vector<std::string>{"Play"}));
}

TEST_F(UiEventsTest, TheTopmostHitTargetTakesThePointer) {
  // Two overlapping boxes in the middle; B is the later sibling, so drawn on top.
  GameObject* a = Box(canvas, "A", {0, 0}, {200, 200});
  GameObject* b = Box(canvas, "B", {50, 0}, {200, 200});
  // A spans x 540..740 and B 590..790, so 690 lies in both and 560 in A alone.
  const glm::vec2 overlap{690, 360}, onlyA{560, 360}, outside{100, 100};
  EXPECT_EQ(HitName(overlap), "B");
  EXPECT_EQ(HitName(onlyA), "A");
  EXPECT_EQ(HitName(outside), "(none)");

  // One way to take B out of hit testing, with the step that puts it back so that the next case
  // starts from the same scene.
  struct Step {
    const char* what;
    std::function<void()> change, undo;
  };
  const Step passThrough[] = {
      {"hit target off", [&] { b->GetComponent<Image>()->raycastTarget = false; }, [&] { b->GetComponent<Image>()->raycastTarget = true; }},
      {"group does not block", [&] { b->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
       [&] { engine->Destroy(b->GetComponent<CanvasGroup>()), engine->FlushDestroys(); }},
      {"inactive", [&] { b->SetActive(false); }, [&] { b->SetActive(true); }},
      {"scaled to nothing", [&] { b->transform().localScale = glm::vec3(0.0f); }, [&] { b->transform().localScale = glm::vec3(1.0f); }},
      {"graphic disabled", [&] { b->GetComponent<Image>()->SetEnabled(false); }, [&] { b->GetComponent<Image>()->SetEnabled(true); }},
  };
  for (const Step& s : passThrough) {
    s.change();
    EXPECT_EQ(HitName(overlap), "A") << s.what;
    s.undo();
    // Checking after the undo as well keeps one case from passing on what an earlier one left
    // behind.
    EXPECT_EQ(HitName(overlap), "B") << "after undoing " << s.what;
  }
  // A canvas with a higher sorting order is on top of everything in a lower one.
  GameObject* front = MakeCanvas("Front", 5);
  // Only 10 units wide (635..645), so it wins at the centre but leaves the overlap at x 690 to B.
  Box(front, "Cover", {0, 0}, {10, 10});
  GameObject* back = MakeCanvas("Back", -1);
  // Spans x 140..1140 and so lies beneath A and B too, yet it is hit only where they are not, as
  // at (200, 100).
  Box(back, "Under", {0, 0}, {1000, 600});
  EXPECT_EQ(HitName({640, 360}), "Cover");
  EXPECT_EQ(HitName(overlap), "B");
  EXPECT_EQ(HitName({200, 100}), "Under");
  (void)a;
}

TEST_F(UiEventsTest, RotatedAndMaskedElementsAreHitOnlyWhereTheyShow) {
  GameObject* diamond = Box(canvas, "Diamond", {0, 0}, {100, 100});
  diamond->transform().localRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
  EXPECT_EQ(HitName({640 + 68, 360}), "Diamond") << "a corner of the rotated square reaches 70.7 px";
  // Inside the turned square |dx| + |dy| is at most 70.7. Here it is 45 + 45 = 90, although the
  // point lies within the unturned half size of 50.
  EXPECT_EQ(HitName({640 + 45, 360 - 45}), "(none)") << "the unrotated corner is empty now";

  GameObject* view = Box(canvas, "View", {-400, 0}, {100, 100});
  // With the view's own image out of the way, a hit here can come only from the content.
  view->GetComponent<Image>()->raycastTarget = false;
  view->AddComponent<RectMask>();
  // In pointer pixels the content spans y 60..460 and the mask 310..410, so the point at y 240 is
  // on the content but clipped.
  Box(view, "Content", {0, 100}, {100, 400});
  EXPECT_EQ(HitName({240, 360}), "Content");
  EXPECT_EQ(HitName({240, 360 - 120}), "(none)") << "content beyond the mask is clipped";
}

TEST_F(UiEventsTest, ClicksNeedPressAndReleaseOnTheSameInteractableButton) {
  GameObject* pause = MakeButton(canvas, "Pause", {0, 0}, {100, 100});
  MakeButton(canvas, "Retry", {300, 0}, {100, 100});
  Tap(640, 360);
  EXPECT_EQ(controller->clicks, std::vector<std::string>{"Pause"});
  // Released over another button: neither clicks.
  Press(640, 360);
  Release(940, 360);
  EXPECT_EQ(controller->clicks.size(), 1u);
  // A wobble inside the dead zone is still a click; travel beyond it never is, even back onto
  // the button and with nothing there to take a drag.
  struct Path {
    // Every path is pressed at (640, 360). The accepted ones stay within 4 px of it, while 5 px is
    // already too far. The release counts as travel as well: {640, 366} fails without a single
    // move.
    std::vector<glm::vec2> moves;
    glm::vec2 release;
    bool click;
  } paths[] = {{{{643, 362}}, {642, 358}, true},
               {{}, {644, 360}, true},
               {{{900, 100}}, {650, 350}, false},
               {{{645, 360}}, {640, 360}, false},
               {{}, {640, 366}, false},
               {{{930, 360}}, {640, 360}, false}};
  for (const Path& p : paths) {
    // Compared as a difference, since the list already holds earlier clicks.
    size_t before = controller->clicks.size();
    Press(640, 360);
    for (glm::vec2 m : p.moves) Move(m.x, m.y);
    Release(p.release.x, p.release.y);
    EXPECT_EQ(controller->clicks.size() - before, p.click ? 1u : 0u) << "release at " << p.release.x << "," << p.release.y;
  }
  // One click from the first tap plus the two accepted paths. The checks below rely on this total,
  // so a mismatch ends the test here.
  ASSERT_EQ(controller->clicks.size(), 3u);

  pause->GetComponent<Button>()->interactable = false;
  Tap(640, 360);
  EXPECT_EQ(controller->clicks.size(), 3u) << "not interactable";
  // The button's own flag is restored first, so that only the group can stop the next tap.
  pause->GetComponent<Button>()->interactable = true;
  pause->AddComponent<CanvasGroup>()->interactable = false;
  Tap(640, 360);
  EXPECT_EQ(controller->clicks.size(), 3u) << "inside a group that is not interactable";
  std::string error;
  EXPECT_FALSE(EventSystem::ClickByName("Pause", error));
  EXPECT_NE(error.find("not interactable"), std::string::npos) << error;
  EXPECT_FALSE(EventSystem::ClickByName("Nothing", error));
  EXPECT_TRUE(EventSystem::ClickByName("Retry", error)) << error;
  EXPECT_EQ(controller->clicks.back(), "Retry");
}

TEST_F(UiEventsTest, LabelsOverButtonsPassTheClickToTheButton) {
  GameObject* play = MakeButton(canvas, "Play", {0, 0}, {300, 100});
  GameObject* label = Element(play, "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, false);
  label->AddComponent<Text>()->text = "PLAY";
  GameObject* icon = Box(play, "Icon", {100, 0}, {60, 60});  // an image that takes hits itself
  Tap(640, 360);
  Tap(740, 360);
  // The first tap lands on the label and the second on the icon (x 710..770), and both are
  // reported under the button's name.
  EXPECT_EQ(controller->clicks, (std::vector<std::string>{"Play", "Play"}));
  // A button's own handler wins over the scene-wide one, and code listeners run first.
  auto* other = icon->AddComponent<Controller>();
  std::vector<std::string> order;
  play->GetComponent<Button>()->onClick.push_back([&] { order.push_back("listener"); });
  Tap(640, 360);
  EXPECT_EQ(order.size(), 1u);
  EXPECT_EQ(controller->clicks.size(), 3u);
  EXPECT_TRUE(other->clicks.empty()) << "the handler search goes up from the button, not down";
}

TEST_F(UiEventsTest, DraggingAScrollAreaMovesItsContentAndCancelsTheClick) {
  GameObject* view = Box(canvas, "View", {0, 0}, {400, 300});  // y 210..510 from the bottom
  view->AddComponent<RectMask>();
  GameObject* content = Element(view, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 900}, false);
  MakeButton(content, "Level1", {0, 0}, {200, 80});
  auto* level = content->transform().GetChild(0)->gameObject()->GetComponent<RectTransform>();
  // Box anchors to the centre; moving anchors and pivot to the top edge makes the -20 below a gap
  // from the top of the content.
  level->anchorMin = level->anchorMax = level->pivot = {0.5f, 1};
  level->SetAnchoredPosition({0, -20});
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->SetContent(content->GetComponent<RectTransform>());
  // Positions are compared right after each release, so the content must not glide on.
  scroll->inertia = false;
  auto* crt = content->GetComponent<RectTransform>();
  UiLayout::Update();
  const float buttonY = 720 - 510 + 60;  // top-left pixels, inside the button

  EXPECT_EQ(HitName({640, buttonY}), "Level1");
  Press(640, buttonY);
  Move(640, buttonY - 4);  // below the drag threshold: still a press
  Move(640, buttonY - 100);
  Release(640, buttonY - 100);
  EXPECT_TRUE(controller->clicks.empty()) << "a drag is not a click";
  // The full 100 px count, including the 4 px moved before the drag began.
  EXPECT_NEAR(crt->anchoredPosition().y, 100.0f, 0.01f);

  struct Drag {
    float dy;  // pointer travel, positive downwards
    float contentY;
    float normalised;
  };
  // The content never leaves the viewport empty: it stops with its top or bottom edge at the
  // viewport's (900 high in a 300 high view: 600 of travel).
  const Drag drags[] = {{300, 0, 1}, {-2000, 600, 0}, {300, 300, 0.5f}};
  for (const Drag& d : drags) {
    Press(640, 400);
    Move(640, 400 + d.dy);
    Release(640, 400 + d.dy);
    EXPECT_NEAR(crt->anchoredPosition().y, d.contentY, 0.01f) << "drag by " << d.dy;
    EXPECT_NEAR(scroll->normalizedPosition().y, d.normalised, 1e-3f) << "drag by " << d.dy;
  }
  // Back at the top, the button lies under buttonY again for the tap.
  scroll->SetNormalizedPosition({0, 1});
  EXPECT_NEAR(crt->anchoredPosition().y, 0.0f, 0.01f);
  Tap(640, buttonY);
  EXPECT_EQ(controller->clicks, std::vector<std::string>{"Level1"}) << "a short tap on content still clicks";
}

TEST_F(UiEventsTest, TogglesAndDropdownsChangeTheirValueOnClick) {
  GameObject* sound = Box(canvas, "Sound", {-300, 0}, {80, 80});
  auto* toggle = sound->AddComponent<Toggle>();
  GameObject* check = Box(sound, "Check", {0, 0}, {40, 40});
  toggle->SetGraphic(check);
  std::vector<bool> seen;
  toggle->onValueChanged.push_back([&](bool on) { seen.push_back(on); });
  // The check mark covers the centre, so this tap lands on the child and has to reach the toggle
  // above it. The next tap finds the mark hidden and lands on the box itself.
  Tap(340, 360);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(check->activeSelf());
  Tap(340, 360);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  EXPECT_TRUE(check->activeSelf());
  std::string error;
  ASSERT_TRUE(EventSystem::ClickByName("Sound", error)) << "scenarios click toggles too: " << error;
  EXPECT_FALSE(toggle->isOn());

  GameObject* lang = Box(canvas, "Language", {200, 100}, {240, 60});
  auto* dd = lang->AddComponent<Dropdown>();
  dd->options = {"English", "Deutsch", "Español"};
  GameObject* caption = Element(lang, "Caption", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, false);
  dd->SetCaption(caption->AddComponent<Text>());
  // Not a valid index, so the check for 2 below cannot pass unless the listener ran.
  int chosen = -1;
  dd->onValueChanged.push_back([&](int v) { chosen = v; });
  // The caption shows the first option as soon as it is attached, before anything is chosen.
  EXPECT_EQ(caption->GetComponent<Text>()->text, "English");
  ASSERT_TRUE(EventSystem::ClickByName("Language", error)) << error;
  ASSERT_TRUE(dd->isOpen());
  EXPECT_NE(engine->Find("Option:Español"), nullptr);
  ASSERT_TRUE(EventSystem::ClickByName("Option:Español", error)) << error;
  EXPECT_EQ(chosen, 2);
  EXPECT_EQ(caption->GetComponent<Text>()->text, "Español");
  EXPECT_FALSE(dd->isOpen());
  // The list's objects go only at the flush, so looking for the option earlier could still find
  // it.
  engine->FlushDestroys();
  EXPECT_EQ(engine->Find("Option:Español"), nullptr);
  // Opened again, a press outside the list closes it without a choice.
  Tap(840, 260);
  ASSERT_TRUE(dd->isOpen());
  Tap(50, 50);
  EXPECT_FALSE(dd->isOpen());
  EXPECT_EQ(dd->value(), 2);
}

TEST_F(UiEventsTest, OnScreenDrivingButtonsHoldWhilePressed) {
  GameObject* gas = Box(canvas, "Accelerate", {500, -250}, {150, 150});
  gas->AddComponent<DriveButton>()->control = DriveControl::Accelerate;
  GameObject* left = Box(canvas, "Left", {-500, -250}, {150, 150});
  left->AddComponent<DriveButton>()->control = DriveControl::Left;
  // The presses below go straight to the event system, which needs the two buttons laid out.
  UiLayout::Update();
  Press(1140, 610);
  EXPECT_TRUE(Input::onScreenControl(DriveControl::Accelerate));
  EXPECT_FLOAT_EQ(Input::drive().throttle, 1.0f);
  EXPECT_EQ(Input::lastDevice(), InputDevice::Pointer);
  // A second finger steers while the first holds the throttle.
  events.Process({PointerEvent::Kind::Down, 1, {140, 610}});
  EXPECT_FLOAT_EQ(Input::drive().steer, -1.0f);
  // Lifts pointer 0 only; pointer 1 stays down, so the left button is still held when it is
  // hidden.
  Release(1140, 610);
  EXPECT_FLOAT_EQ(Input::drive().throttle, 0.0f);
  // Hidden while held (the pause page covers the controls): it lets go.
  left->SetActive(false);
  EXPECT_FALSE(Input::onScreenControl(DriveControl::Left));
  // No release was sent for pointer 1: hiding the button alone must bring the steering back to
  // zero.
  EXPECT_FLOAT_EQ(Input::drive().steer, 0.0f);
}

}  // namespace
}  // namespace uitest
