/*
 * Plays a text script through ScenarioRunner on a headless presentation and checks the JSON lines
 * it writes. The host's callbacks load the scene before the first frame and then advance the
 * engine. Scripted keys, clicks and pointer events reach the scene's button and back-key handling,
 * which bump static counters that the field probes read. The script's last two commands are meant
 * to fail, so the run as a whole ends with status 1.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/automation/Probes.h"
#include "engine/automation/ScenarioRunner.h"
#include "engine/automation/ScenarioScript.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/presentation/Presentation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class Screen1 : public Component, public ButtonClickHandler {
 public:
  // Static, so the probes can read them without finding the component; they outlive the scene, so
  // the test zeroes them before it starts.
  static inline int clicks = 0, backs = 0;
  void OnButtonClick(const std::string& name) override {
    if (name == "Pause") ++clicks;
  }
  void Update() override { backs += Input::backPressed(); }
};

// The scenario commands of the automation contract against a headless presentation: the UI is
// laid out and hit-tested although nothing is drawn.
TEST(ScenarioInputTest, ClickKeyPointerAndTextProbesWorkHeadless) {
  Engine engine;
  Presentation presentation(Presentation::Options{});
  Presentation::RegisterAutomation();
  Probes::RegisterEngineProbes();
  Probes::RegisterField("Test.clicks", [] { return ProbeText(Screen1::clicks); });
  Probes::RegisterField("Test.backs", [] { return ProbeText(Screen1::backs); });
  Screen1::clicks = Screen1::backs = 0;
  engine.scenes().Register("Game", [](Scene& s) {
    s.CreateObject("Controller")->AddComponent<Screen1>();
    GameObject* canvas = s.CreateObject("HUD");
    canvas->AddComponent<Canvas>();
    GameObject* pause = s.CreateObject("Pause", canvas);
    auto* rt = pause->AddComponent<RectTransform>();
    // Anchor and pivot are both the top right corner, so the button hangs 20 units in from it. On
    // a canvas 1280 wide it spans x 1160 to 1260 and y 20 to 120 from the top, with 1210,70 at its
    // centre.
    rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
    rt->sizeDelta = {100, 100};
    rt->SetAnchoredPosition({-20, -20});
    pause->AddComponent<Image>();
    pause->AddComponent<Button>();
    GameObject* timer = s.CreateObject("Timer", canvas);
    timer->AddComponent<RectTransform>();
    timer->AddComponent<Text>()->text = "01:30";
  });
  ScenarioRunner::Host host;
  host.frame = [&] { engine.Frame(1.0f / 60.0f); };
  host.beforeFirstFrame = [&] { engine.scenes().LoadSceneNow("Game"); };
  std::ostringstream out;
  ScenarioRunner runner(host, out);
  const char* script =
      "key Escape tap\n"
      "frames 3\n"
      "expect field Test.backs == 1\n"
      "click Pause\n"
      "expect field Test.clicks == 1\n"
      "pointer down 1210 70\n"  // reference coordinates, top-left origin: inside the button
      "pointer up 1210 70\n"
      "frames 1\n"
      "expect field Test.clicks == 2\n"
      "pointer down 1000 70\n"  // beside it
      "pointer up 1000 70\n"
      "frames 1\n"
      "expect field Test.clicks == 2\n"
      "expect text-visible \"01:30\" == true\n"
      "expect text-visible \"01:31\" == false\n"
      "key NoSuchKey down\n"
      "click Nothing\n";
  int status = runner.Run(ScenarioScript::Parse(script, "test"));
  std::string text = out.str();
  EXPECT_EQ(status, 1) << text;
  EXPECT_EQ(text.find("\"ok\":false,\"probe\""), std::string::npos) << "every expect held:\n" << text;
  EXPECT_NE(text.find(R"({"line":16,"cmd":"key","ok":false)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"({"line":17,"cmd":"click","ok":false)"), std::string::npos) << text;
  EXPECT_NE(text.find("no active button named 'Nothing'"), std::string::npos) << text;
}

}  // namespace
