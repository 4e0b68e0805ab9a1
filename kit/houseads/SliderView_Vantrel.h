#pragma once
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
}  // namespace engine
class SliderView_Item_vantrel;

// The more-games carousel: one page per promoted game of the recorded set that is not installed,
// side by side in `Content`, one page width apart. A quick swipe turns the page whatever its
// length, a slow drag only beyond a quarter of the screen; pages wrap both ways. The row does not
// follow the finger: it glides to the shown page at a speed taken from the swipe and lands on it
// exactly. Dot k follows page k (checked while it is shown); pages beyond the scene's dots have
// none. With no page, swipes and arrows do nothing. Lives on the "SliderMenuAd" panel.
class SliderView_Vantrel : public engine::Component {
 public:
  static inline engine::Ref<SliderView_Vantrel> Instance;

  engine::Ref<engine::RectTransform> Content;
  int childCount = 0;
  // The page's scene-file definition; each page is made from it under `Content`.
  nlohmann::json ItemTemplate;
  engine::Ref<engine::GameObject> ScrollView;
  bool isDragging = false;
  std::vector<engine::Ref<SliderView_Item_vantrel>> items;
  int ShowingItem = 0;
  // The canvas whose reference width is the page width.
  engine::Ref<engine::Canvas> CanvasScaler;
  // Distance between the centres of neighbouring dots.
  float dotSpacing = 40.0f;
  glm::vec3 delta{0.0f};
  glm::vec3 lastPos{0.0f};
  glm::vec3 firstPos{0.0f};
  std::string CheckedImage = "ui:circle";
  std::string UnCheckedImage = "ui:ring";
  int PreviousItem = -1;

  // "Left": the previous page, "Right": the next one; both wrap.
  void Arrow(const std::string& arrowType);
  // Reads position i's stored picture into the page.
  engine::Co LoadMenuAd(engine::Ref<SliderView_Item_vantrel> item, int i);
  // The page of a package, or -1.
  int PageOf(const std::string& package) const;
  // The page shown, or null when there is none.
  SliderView_Item_vantrel* Showing() const;
  // The dot showing CheckedImage, or -1.
  int CheckedDot() const;
  // Pages whose picture was read.
  int PicturesShown() const;
  // The row's anchored x.
  float contentX() const;
  // The page width: the canvas's reference width.
  float referenceWidth() const;

  void Load(engine::FieldReader& r) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void MakePages();
  void PlaceDots();
  void Turn(int step);
  void Release(glm::vec3 pointer);
  void Glide();
  void ShowDots();
  bool made_ = false;
};
