/*
 * Checks the alert, toast and loading panel as real objects in the game's UI. The bridge calls the
 * desktop native class, which draws through the installed screen, and the tests find the results
 * by object name. A click on a button goes the other way, back to the bridge as an answer, and
 * changes its dialog type.
 */
#include "KitTestEnv.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "kit/core/PluginManager.h"
#include "kit/core/VantrelLibHandler_Vantrel.h"
#include "sdk/native/UiNativeScreen.h"

namespace {

// The desktop native class drawing on the game's UI, as the program runs it.
class NativeOverlayTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // The native class and the screen must be in place before the frame below, in which the bridge
    // starts and creates its native object.
    sdk::NativeClasses::RegisterDesktop();
    sdk::NativeScreen::Install(std::make_unique<sdk::UiNativeScreen>());
    engine::GameObject* o = engine().CreateObject("PluginManager");
    pm = o->AddComponent<PluginManager>();
    pm->SetEnabled(false);
    bridge = o->AddComponent<VantrelLibHandler_Vantrel>();
    Frames(1);
  }
  PluginManager* pm = nullptr;
  VantrelLibHandler_Vantrel* bridge = nullptr;
};

TEST_F(NativeOverlayTest, AlertButtonsAreNamedByTheirLabelsAndAnswerByName) {
  bridge->ShowAlertDialog("Please Update The Game To Latest Version", "Update", "Cancel", NativeDialogType::UPDATEPOPUP);
  Frames(1);
  engine::GameObject* update = engine().Find("Update");
  engine::GameObject* cancel = engine().Find("Cancel");
  ASSERT_TRUE(update && cancel);
  ASSERT_TRUE(update->GetComponent<engine::Button>());
  EXPECT_EQ(engine().Find("NativeAlertMessage")->GetComponent<engine::Text>()->text,
            "Please Update The Game To Latest Version");
  // The caller passes no title; the dialog carries the game's name.
  EXPECT_EQ(engine().Find("NativeAlertTitle")->GetComponent<engine::Text>()->text, "Hauler");
  cancel->GetComponent<engine::Button>()->Click();
  // The answer and the removal of the dialog's objects are not immediate, so they get two frames
  // before the checks.
  Frames(2);
  EXPECT_EQ(bridge->nativeDialogType, NativeDialogType::NONE);
  EXPECT_EQ(pm->nextSceneLoads(), 1);
  EXPECT_FALSE(sdk::NativeScreen::Current().alertShown());
  EXPECT_EQ(engine().Find("Cancel"), nullptr);
}

TEST_F(NativeOverlayTest, ToastsShowForTwoSeconds) {
  bridge->ShowToast("Internet Not Available");
  Frames(1);
  ASSERT_TRUE(engine().Find("NativeToast"));
  EXPECT_EQ(engine().Find("NativeToastText")->GetComponent<engine::Text>()->text, "Internet Not Available");
  // At 1/60 s a frame, 130 frames are about 2.17 s, just past the toast's two seconds.
  Frames(130);
  EXPECT_EQ(engine().Find("NativeToast"), nullptr);
}

TEST_F(NativeOverlayTest, LoadingPanelShowsAndCloses) {
  bridge->ShowLoading();
  EXPECT_TRUE(sdk::NativeScreen::Current().loadingShown());
  EXPECT_EQ(engine().Find("NativeLoadingText")->GetComponent<engine::Text>()->text, "Loading\nWait");
  bridge->DismissLoading();
  EXPECT_FALSE(sdk::NativeScreen::Current().loadingShown());
}

}  // namespace
