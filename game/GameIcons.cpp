/*
 * Draws the game's icons from formulas. Each entry's function takes a point in a square from 0 to
 * 1, x to the right and y downwards, and answers a number that is negative inside the shape, so
 * subtracting a constant fattens it. Union joins shapes and Cut removes the second from the first,
 * so the order of the two decides what stays solid. Register hands the table's builder to the UI
 * sprites; the builder paints on its first call and returns the same table afterwards.
 */
#include "game/GameIcons.h"

#include <cmath>

#include "engine/ui/SpriteShapes.h"

namespace {

using glm::vec2;
using namespace engine::SpriteShapes;

// Both sound icons share this loudspeaker, so it stays put when one replaces the other. The box
// ends at x 0.36 and the cone begins at 0.3, an overlap that leaves no seam.
float Speaker(vec2 p) {
  return Union(Box(p, {0.27f, 0.5f}, {0.09f, 0.12f}, 0.02f), Polygon(p, {{0.3f, 0.38f}, {0.5f, 0.2f}, {0.5f, 0.8f}, {0.3f, 0.62f}}));
}

}  // namespace

// The function is passed rather than its result, so UiSprites decides when to call it.
void GameIcons::Register() { engine::UiSprites::Get().Register(&GameIcons::Painted); }

const std::vector<engine::UiSprites::Painted>& GameIcons::Painted() {
  // A function's static is built once even if two threads arrive together, and it lives until the
  // program ends, so the returned reference stays valid.
  static const std::vector<engine::UiSprites::Painted> painted = engine::UiSprites::Paint({
      {"icon-pause", 128, 0, [](vec2 p) { return Union(Box(p, {0.36f, 0.5f}, {0.08f, 0.27f}, 0.03f), Box(p, {0.64f, 0.5f}, {0.08f, 0.27f}, 0.03f)); }},
      // The top view: a road seen from above inside a square frame.
      {"icon-topview", 128, 0, [](vec2 p) {
         float frame = Cut(Box(p, {0.5f, 0.5f}, {0.4f, 0.4f}, 0.08f), Box(p, {0.5f, 0.5f}, {0.31f, 0.31f}, 0.04f));
         // The upright's half height equals the frame's inner 0.31 and the branch ends at 0.62 +
         // 0.19 = 0.81, so both meet the frame's inner edge.
         float road = Union(Box(p, {0.5f, 0.5f}, {0.07f, 0.31f}), Box(p, {0.62f, 0.36f}, {0.19f, 0.06f}));
         return Union(frame, Union(road, Polygon(p, {{0.5f, 0.56f}, {0.6f, 0.72f}, {0.4f, 0.72f}}) - 0.01f));
       }},
      {"icon-play", 128, 0, [](vec2 p) { return Polygon(p, {{0.32f, 0.2f}, {0.8f, 0.5f}, {0.32f, 0.8f}}) - 0.02f; }},
      {"icon-left", 128, 0, [](vec2 p) { return Polygon(p, {{0.18f, 0.5f}, {0.72f, 0.16f}, {0.72f, 0.84f}}) - 0.03f; }},
      {"icon-right", 128, 0, [](vec2 p) { return Polygon(p, {{0.82f, 0.5f}, {0.28f, 0.16f}, {0.28f, 0.84f}}) - 0.03f; }},
      {"icon-up", 128, 0, [](vec2 p) { return Polygon(p, {{0.5f, 0.18f}, {0.84f, 0.72f}, {0.16f, 0.72f}}) - 0.03f; }},
      {"icon-down", 128, 0, [](vec2 p) { return Polygon(p, {{0.5f, 0.82f}, {0.84f, 0.28f}, {0.16f, 0.28f}}) - 0.03f; }},
      {"icon-gas", 128, 0, [](vec2 p) {
         float pedal = Box(p, {0.5f, 0.5f}, {0.2f, 0.36f}, 0.06f);
         for (float y : {0.3f, 0.42f, 0.54f, 0.66f}) pedal = Cut(pedal, Box(p, {0.5f, y}, {0.13f, 0.022f}));
         return pedal;
       }},
      {"icon-brake", 128, 0, [](vec2 p) {
         float pedal = Box(p, {0.5f, 0.5f}, {0.33f, 0.24f}, 0.06f);
         for (float x : {0.33f, 0.5f, 0.67f}) pedal = Cut(pedal, Box(p, {x, 0.5f}, {0.022f, 0.15f}));
         return pedal;
       }},
      {"icon-sound-on", 128, 0, [](vec2 p) {
         // Angles run clockwise on screen from the right, so 300 to 60 passes through 0 and the
         // waves open away from the cone.
         return Union(Speaker(p), Union(Arc(p, {0.5f, 0.5f}, 0.14f, 0.035f, 300, 60), Arc(p, {0.5f, 0.5f}, 0.27f, 0.035f, 305, 55)));
       }},
      {"icon-sound-off", 128, 0, [](vec2 p) {
         return Union(Speaker(p), Union(Segment(p, {0.6f, 0.38f}, {0.82f, 0.62f}, 0.035f), Segment(p, {0.82f, 0.38f}, {0.6f, 0.62f}, 0.035f)));
       }},
      {"icon-home", 128, 0, [](vec2 p) {
         float roof = Polygon(p, {{0.5f, 0.16f}, {0.86f, 0.48f}, {0.14f, 0.48f}});
         float body = Box(p, {0.5f, 0.64f}, {0.25f, 0.19f});
         // The door reaches y 0.84, just past the body's bottom at 0.83, so no sill is left across
         // it.
         return Cut(Union(roof, body), Box(p, {0.5f, 0.72f}, {0.07f, 0.12f}));
       }},
      {"icon-retry", 128, 0, [](vec2 p) {
         // The ring runs from 330 round to 270, leaving a 60 degree gap at the upper right; the
         // arrowhead's base sits where the ring ends and its tip points into the gap.
         return Union(Arc(p, {0.5f, 0.52f}, 0.27f, 0.055f, 330, 270), Polygon(p, {{0.5f, 0.08f}, {0.68f, 0.25f}, {0.5f, 0.4f}}));
       }},
      {"icon-star", 128, 0, [](vec2 p) {
         vec2 d = p - vec2(0.5f, 0.54f);
         float a = std::atan2(d.x, -d.y);
         // Folds the turn into five sectors, k running from -36 to 36 degrees about the nearest
         // tip. The added full turn keeps fmod's input positive: a = -72 gives 324 mod 72 - 36 =
         // 0, a tip.
         float k = std::fmod(a + 6.2831853f + 0.6283185f, 1.2566371f) - 0.6283185f;
         // At a tip cos(k) is 1 and the final radius is 0.40 * 1.05 = 0.42; midway between tips
         // the ninth power falls to about 0.15 and the radius to about 0.26.
         float r = 0.40f * (0.55f + 0.45f * std::pow(std::cos(k) , 9.0f));
         return glm::length(d) - r * 1.05f;
       }},
      {"icon-coin", 128, 0, [](vec2 p) {
         float c = Circle(p, {0.5f, 0.5f}, 0.42f);
         return Union(Cut(c, Circle(p, {0.5f, 0.5f}, 0.33f)), Box(p, {0.5f, 0.5f}, {0.07f, 0.2f}, 0.03f));
       }},
      {"icon-lock", 128, 0, [](vec2 p) {
         float body = Box(p, {0.5f, 0.63f}, {0.27f, 0.21f}, 0.05f);
         float shackle = Arc(p, {0.5f, 0.4f}, 0.16f, 0.05f, 180, 360);
         // Short legs carry the arc's ends at y 0.4 down into the body, whose top is at 0.42.
         shackle = Union(shackle, Union(Box(p, {0.34f, 0.43f}, {0.05f, 0.04f}), Box(p, {0.66f, 0.43f}, {0.05f, 0.04f})));
         return Cut(Union(body, shackle), Circle(p, {0.5f, 0.62f}, 0.05f));
       }},
      // A card's locked face: a rounded panel with a padlock cut out of its middle.
      {"panel-lock", 256, 0, [](vec2 p) {
         float panel = Box(p, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.1f);
         float body = Box(p, {0.5f, 0.6f}, {0.16f, 0.12f}, 0.03f);
         float shackle = Arc(p, {0.5f, 0.46f}, 0.1f, 0.03f, 180, 360);
         shackle = Union(shackle, Union(Box(p, {0.4f, 0.49f}, {0.03f, 0.03f}), Box(p, {0.6f, 0.49f}, {0.03f, 0.03f})));
         return Cut(panel, Union(body, shackle));
       }},
      {"icon-back", 128, 0, [](vec2 p) { return Union(Segment(p, {0.62f, 0.2f}, {0.32f, 0.5f}, 0.07f), Segment(p, {0.32f, 0.5f}, {0.62f, 0.8f}, 0.07f)); }},
      {"icon-close", 128, 0, [](vec2 p) { return Union(Segment(p, {0.26f, 0.26f}, {0.74f, 0.74f}, 0.07f), Segment(p, {0.74f, 0.26f}, {0.26f, 0.74f}, 0.07f)); }},
      {"icon-check", 128, 0, [](vec2 p) { return Union(Segment(p, {0.2f, 0.52f}, {0.42f, 0.74f}, 0.07f), Segment(p, {0.42f, 0.74f}, {0.8f, 0.3f}, 0.07f)); }},
      {"icon-video", 128, 0, [](vec2 p) {
         return Union(Box(p, {0.42f, 0.5f}, {0.26f, 0.19f}, 0.05f), Polygon(p, {{0.66f, 0.5f}, {0.88f, 0.32f}, {0.88f, 0.68f}}));
       }},
      {"icon-cart", 128, 0, [](vec2 p) {
         float basket = Polygon(p, {{0.24f, 0.3f}, {0.84f, 0.3f}, {0.76f, 0.6f}, {0.32f, 0.6f}});
         float handle = Segment(p, {0.12f, 0.22f}, {0.26f, 0.22f}, 0.035f);
         return Union(Union(basket, handle), Union(Circle(p, {0.38f, 0.76f}, 0.07f), Circle(p, {0.72f, 0.76f}, 0.07f)));
       }},
      {"icon-gear", 128, 0, [](vec2 p) {
         vec2 d = p - vec2(0.5f);
         float a = std::atan2(d.y, d.x);
         // The cosine peaks eight times a turn, so eight teeth rise from radius 0.32 to 0.39; the
         // 0.2 threshold makes each a little narrower than the gap beside it.
         float r = 0.32f + 0.07f * (std::cos(a * 8.0f) > 0.2f ? 1.0f : 0.0f);
         return Cut(glm::length(d) - r, Circle(p, {0.5f, 0.5f}, 0.13f));
       }},
      {"icon-plus", 128, 0, [](vec2 p) { return Union(Box(p, {0.5f, 0.5f}, {0.3f, 0.08f}, 0.03f), Box(p, {0.5f, 0.5f}, {0.08f, 0.3f}, 0.03f)); }},
      {"icon-trophy", 128, 0, [](vec2 p) {
         float cup = Union(Box(p, {0.5f, 0.3f}, {0.22f, 0.12f}), Circle(p, {0.5f, 0.38f}, 0.22f));
         // Shaves the circle's top, which reaches y 0.16, down to the box's top at 0.18, so the
         // rim is flat.
         cup = Cut(cup, Box(p, {0.5f, 0.08f}, {0.4f, 0.1f}));
         float ears = Union(Arc(p, {0.26f, 0.36f}, 0.1f, 0.03f, 90, 270), Arc(p, {0.74f, 0.36f}, 0.1f, 0.03f, 270, 90));
         float stem = Union(Box(p, {0.5f, 0.66f}, {0.05f, 0.1f}), Box(p, {0.5f, 0.8f}, {0.18f, 0.05f}, 0.02f));
         return Union(Union(cup, ears), stem);
       }},
      {"icon-share", 128, 0, [](vec2 p) {
         float dots = Union(Circle(p, {0.7f, 0.26f}, 0.11f), Union(Circle(p, {0.3f, 0.5f}, 0.11f), Circle(p, {0.7f, 0.74f}, 0.11f)));
         return Union(dots, Union(Segment(p, {0.3f, 0.5f}, {0.7f, 0.26f}, 0.03f), Segment(p, {0.3f, 0.5f}, {0.7f, 0.74f}, 0.03f)));
       }},
      {"icon-truck", 128, 0, [](vec2 p) {
         float body = Union(Box(p, {0.38f, 0.46f}, {0.26f, 0.16f}, 0.02f), Box(p, {0.76f, 0.52f}, {0.12f, 0.1f}, 0.03f));
         body = Cut(body, Box(p, {0.79f, 0.48f}, {0.06f, 0.04f}));
         return Union(body, Union(Circle(p, {0.3f, 0.68f}, 0.08f), Circle(p, {0.74f, 0.68f}, 0.08f)));
       }},
      {"icon-timer", 128, 0, [](vec2 p) {
         float face = Cut(Circle(p, {0.5f, 0.56f}, 0.32f), Circle(p, {0.5f, 0.56f}, 0.25f));
         // The hands join after the inner disc is cut out; added before, they would be cut away
         // with it.
         float hand = Union(Segment(p, {0.5f, 0.56f}, {0.5f, 0.38f}, 0.035f), Segment(p, {0.5f, 0.56f}, {0.62f, 0.62f}, 0.035f));
         return Union(Union(face, hand), Box(p, {0.5f, 0.17f}, {0.08f, 0.04f}, 0.01f));
       }},
      {"icon-flag", 128, 0, [](vec2 p) {
         return Union(Box(p, {0.3f, 0.5f}, {0.035f, 0.36f}), Polygon(p, {{0.33f, 0.16f}, {0.8f, 0.3f}, {0.33f, 0.46f}}));
       }},
      {"icon-marker", 128, 0, [](vec2 p) { return Polygon(p, {{0.5f, 0.1f}, {0.82f, 0.86f}, {0.5f, 0.7f}, {0.18f, 0.86f}}) - 0.01f; }},
      {"icon-info", 128, 0, [](vec2 p) {
         return Cut(Circle(p, {0.5f, 0.5f}, 0.42f), Union(Circle(p, {0.5f, 0.3f}, 0.06f), Box(p, {0.5f, 0.6f}, {0.05f, 0.16f}, 0.02f)));
       }},
      {"icon-like", 128, 0, [](vec2 p) {
         // The circles overlap at the middle and form the two lobes of a heart, the triangle its
         // point.
         return Union(Circle(p, {0.36f, 0.4f}, 0.17f), Union(Circle(p, {0.64f, 0.4f}, 0.17f), Polygon(p, {{0.21f, 0.48f}, {0.79f, 0.48f}, {0.5f, 0.82f}})));
       }},
  });
  return painted;
}
