/*
 * Lays out text with a real font and checks the lines, glyphs and sizes that come out. Expected
 * values are computed from the same font's own measurements, so they hold whatever its exact
 * metrics are. The first group of tests calls TextLayout directly with a box in pixels. The second
 * puts Text components on a canvas, runs UiLayout::Update so that their rectangles are known, and
 * then asks LayoutFor for the layout and the font size it chose.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "UiTestScene.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace uitest {
namespace {

struct TextLayoutTest : ::testing::Test {
  Engine engine;  // holds the font cache
  Font* font = nullptr;
  void SetUp() override {
    font = Font::Get("DejaVuSans-Bold", 32);
    // A fatal failure in SetUp keeps the test body from running, so the tests may use the font
    // without checking it.
    ASSERT_NE(font, nullptr) << "DejaVu fonts (fonts-dejavu-core) are needed in " << Font::Directory();
  }
  // Measure counts in decoded characters, so the range ends at the decoded length and not at the
  // byte length of the string.
  float Width(const std::string& s) {
    auto t = TextLayout::Decode(s);
    return TextLayout::Measure(*font, t, 0, t.size());
  }
  // The characters of one line of `text`.
  static std::u32string LineText(const std::string& text, const TextLayout::Result& r, size_t line) {
    // Line ranges index the decoded characters; cutting the UTF-8 string with them would go wrong
    // after the first character of several bytes.
    return TextLayout::Decode(text).substr(r.lines[line].firstChar, r.lines[line].charCount);
  }
  // The glyphs of one line, which must be the line's characters without its spaces.
  static std::u32string GlyphText(const TextLayout::Result& r, size_t line) {
    std::u32string out;
    const auto& l = r.lines[line];
    // All lines share one glyph array, and each line names its own stretch of it.
    for (size_t i = l.firstGlyph; i < l.firstGlyph + l.glyphCount; ++i) out.push_back(r.glyphs[i].code);
    return out;
  }
  static std::u32string NoSpaces(std::u32string s) {
    std::erase(s, U' ');
    return s;
  }
};

TEST_F(TextLayoutTest, AlignmentPlacesTheLineInTheBox) {
  const glm::vec2 box{400, 200};
  // The descent is negative, below the baseline, so subtracting it adds it to the height.
  const float w = Width("Hello"), h = float(font->ascent() - font->descent());
  struct Case {
    TextAnchor anchor;
    // Despite its name, baseline holds the top of the line; the check adds the ascent to get the
    // real baseline. LowerLeft, for one, puts the top at 200 - h.
    float x, baseline;
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, 0},           {TextAnchor::UpperCenter, (400 - w) / 2, 0},
      {TextAnchor::UpperRight, 400 - w, 0},    {TextAnchor::MiddleLeft, 0, (200 - h) / 2},
      {TextAnchor::MiddleCenter, (400 - w) / 2, (200 - h) / 2}, {TextAnchor::MiddleRight, 400 - w, (200 - h) / 2},
      {TextAnchor::LowerLeft, 0, 200 - h},     {TextAnchor::LowerCenter, (400 - w) / 2, 200 - h},
      {TextAnchor::LowerRight, 400 - w, 200 - h},
  };
  for (const Case& c : cases) {
    auto r = TextLayout::Layout(*font, "Hello", box, c.anchor, true);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_NEAR(r.lines[0].x, c.x, 0.01f) << int(c.anchor);
    EXPECT_NEAR(r.glyphs.front().x, c.x, 0.01f) << int(c.anchor);
    EXPECT_NEAR(r.glyphs.front().baseline, c.baseline + font->ascent(), 0.01f) << int(c.anchor);
    EXPECT_TRUE(r.fits);
  }
  TextAnchor parsed;
  EXPECT_TRUE(ParseTextAnchor("LowerCenter", parsed));
  EXPECT_EQ(parsed, TextAnchor::LowerCenter);
  // A name has to match in full; half of one is refused.
  EXPECT_FALSE(ParseTextAnchor("Middle", parsed));
}

TEST_F(TextLayoutTest, WrappingBreaksAtSpacesGreedilyAndSplitsLongWords) {
  const std::string text = "Park the truck in the marked bay before time runs out";
  // Room for exactly the first four words, with 2 pixels to spare so that rounding does not push
  // the last one out.
  const float width = Width("Park the truck in") + 2;
  auto r = TextLayout::Layout(*font, text, {width, 1000}, TextAnchor::UpperLeft, true);
  ASSERT_GE(r.lines.size(), 3u);
  std::u32string joined;
  for (size_t i = 0; i < r.lines.size(); ++i) {
    EXPECT_LE(r.lines[i].width, width + 0.5f) << "line " << i;
    // The space at a break belongs to neither line, so it is put back before comparing with the
    // whole text.
    if (i) joined += U' ';
    joined += LineText(text, r, i);
    EXPECT_EQ(GlyphText(r, i), NoSpaces(LineText(text, r, i))) << "line " << i;
    // Greedy: the next word would not have fitted on this line.
    if (i + 1 < r.lines.size()) {
      std::u32string next = LineText(text, r, i + 1);
      // If the next line is a single word, find returns npos and substr takes all of it.
      std::u32string longer = LineText(text, r, i) + U' ' + next.substr(0, next.find(U' '));
      EXPECT_GT(TextLayout::Measure(*font, longer, 0, longer.size()), width) << "line " << i;
    }
  }
  EXPECT_EQ(joined, TextLayout::Decode(text)) << "every word is laid out once, in order";
  EXPECT_NEAR(r.lines[1].x, 0.0f, 0.01f);
  EXPECT_NEAR(r.glyphs[r.lines[1].firstGlyph].baseline - r.glyphs[0].baseline, float(font->lineSkip()), 0.01f);

  // A word wider than the box is split where it must be, never dropped.
  auto split = TextLayout::Layout(*font, "Superlongwordwithoutspaces", {Width("Super"), 500}, TextAnchor::UpperLeft, true);
  ASSERT_GT(split.lines.size(), 2u);
  std::u32string rebuilt;
  for (size_t i = 0; i < split.lines.size(); ++i) {
    // Each line has to take at least one glyph, or splitting would make no progress.
    EXPECT_GE(split.lines[i].glyphCount, 1u);
    EXPECT_LE(split.lines[i].width, Width("Super") + 0.5f);
    // The word has no spaces, so its glyphs alone must give back every character.
    rebuilt += GlyphText(split, i);
  }
  EXPECT_EQ(rebuilt, TextLayout::Decode("Superlongwordwithoutspaces"));
}

TEST_F(TextLayoutTest, NewlinesOverflowAndUnicode) {
  auto lines = TextLayout::Layout(*font, "a\nb\n\nc", {300, 300}, TextAnchor::UpperLeft, true);
  // Three newlines make four lines, and the empty one, at index 2, still takes up its height.
  EXPECT_EQ(lines.lines.size(), 4u);
  EXPECT_EQ(lines.lines[2].glyphCount, 0u);
  // Four lines are three line skips plus the bare height of the last one, without a gap below it.
  EXPECT_NEAR(lines.height, font->lineSkip() * 3.0f + font->ascent() - font->descent(), 0.01f);

  auto overflow = TextLayout::Layout(*font, "Congratulations you got 500 Coins", {100, 40}, TextAnchor::MiddleCenter, false);
  EXPECT_EQ(overflow.lines.size(), 1u) << "without wrapping the line runs on";
  EXPECT_FALSE(overflow.fits);
  // Centring gives x = (100 - width) / 2, which turns negative once the line is wider than the
  // box.
  EXPECT_LT(overflow.lines[0].x, 0.0f) << "centred overflow spills to both sides";

  // The literal is split before the 5 because a hex escape takes every hex digit that follows;
  // joined, it would read as \xac5. The bytes c3 b1 are ñ, and e2 82 ac are €.
  EXPECT_EQ(TextLayout::Decode("Se\xc3\xb1or \xe2\x82\xac" "5"), (std::u32string{U'S', U'e', U'ñ', U'o', U'r', U' ', U'€', U'5'}));
  // The byte ff can never start a character, and e2 82 lacks its third byte. Each bad byte gives
  // its own '?', hence three.
  EXPECT_EQ(TextLayout::Decode("ab\xff\xe2\x82"), (std::u32string{U'a', U'b', U'?', U'?', U'?'})) << "broken bytes show as '?'";
  auto euro = TextLayout::Layout(*font, "€", {100, 100}, TextAnchor::UpperLeft, true);
  ASSERT_EQ(euro.glyphs.size(), 1u);
  EXPECT_EQ(euro.glyphs[0].code, U'€') << "DejaVu has the euro sign";
}

using TextComponentTest = UiScene;

TEST_F(TextComponentTest, TextScalesWithTheCanvasAndShrinksToFitWhenAsked) {
  GameObject* canvas = MakeCanvas();
  GameObject* o = Element(canvas, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 80}, false);
  Text* t = o->AddComponent<Text>();
  t->text = "Required Heavy Truck to play selected Level";
  t->fontSize = 32;
  UiLayout::Update();
  int size = 0;
  auto plain = t->LayoutFor(1.0f, &size);
  EXPECT_EQ(size, 32);
  EXPECT_FALSE(plain.fits) << "four lines of 32 px do not fit 80 units";
  t->bestFit = true;
  t->minSize = 12;
  // A second call on the same component must follow the changed settings, with the size kept
  // between minSize and fontSize.
  auto fitted = t->LayoutFor(1.0f, &size);
  EXPECT_LT(size, 32);
  EXPECT_GE(size, 12);
  EXPECT_TRUE(fitted.fits);
  // On a 1920x1080 window the same text is rasterised at 1.5 times the size, in a box 1.5 times larger.
  t->bestFit = false;
  // 32 px becomes 48 and the 300 by 80 box becomes 450 by 120, so the lines should break as often
  // as before.
  auto big = t->LayoutFor(1.5f, &size);
  EXPECT_EQ(size, 48);
  EXPECT_EQ(big.lines.size(), plain.lines.size());
}

TEST_F(TextComponentTest, BestFitShrinksRatherThanBreakAWord) {
  GameObject* canvas = MakeCanvas();
  GameObject* o = Element(canvas, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {208, 72}, false);
  Text* t = o->AddComponent<Text>();
  t->text = "Wiederholung ansehen";
  t->fontSize = 26;
  UiLayout::Update();
  auto plain = t->LayoutFor(1.0f);
  // Broken words are reported apart from fits, since pieces of a word may well fit the box while
  // reading badly.
  ASSERT_TRUE(plain.splitWord) << "at 26 px the long word is broken across two lines";
  t->bestFit = true;
  t->minSize = 14;
  int size = 0;
  auto fitted = t->LayoutFor(1.0f, &size);
  EXPECT_FALSE(fitted.splitWord);
  EXPECT_TRUE(fitted.fits);
  EXPECT_LT(size, 26);
  EXPECT_EQ(fitted.lines.size(), 2u) << "two whole words";
  Font::CloseAll();
}

TEST_F(TextComponentTest, TextsOfOneFitGroupShareTheSmallestSizeTheirMembersNeed) {
  GameObject* canvas = MakeCanvas();
  GameObject* other = MakeCanvas("Other", 1);
  // Each row tests one rule of the group. Hidden has the longest text and would force a smaller
  // size than Long if inactive members counted. Elsewhere uses the same group name on another
  // canvas, and Alone has no group.
  struct Member {
    const char* name;
    GameObject* parent;
    const char* text;
    const char* group;
    bool active;
  } members[] = {{"Short", canvas, "OK", "row", true},
                 {"Long", canvas, "Einstellungen und mehr", "row", true},
                 {"Hidden", canvas, "Einstellungen und noch viel mehr", "row", false},
                 {"Alone", canvas, "OK", "", true},
                 {"Elsewhere", other, "OK", "row", true}};
  std::map<std::string, Text*> texts;
  for (const auto& m : members) {
    GameObject* o = Element(m.parent, m.name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {160, 40}, false);
    Text* t = o->AddComponent<Text>();
    t->text = m.text;
    t->fontSize = 30;
    t->bestFit = true;
    // Without wrapping, a text too wide for its 160 units can fit in no other way than by
    // shrinking.
    t->wrap = false;
    t->fitGroup = m.group;
    o->SetActive(m.active);
    texts[m.name] = t;
  }
  UiLayout::Update();
  int own = 0, size = 0;
  // The last argument asks for the size this text needs by itself, leaving the group aside.
  texts["Long"]->LayoutFor(1.0f, &own, true);
  ASSERT_LT(own, 30) << "the long label needs to shrink";
  EXPECT_TRUE(texts["Long"]->LayoutFor(1.0f, &size).fits);
  // Long needs the smallest size among the active members, so the group's size equals its own.
  EXPECT_EQ(size, own);
  texts["Short"]->LayoutFor(1.0f, &size);
  EXPECT_EQ(size, own) << "its row neighbour takes the same size";
  texts["Alone"]->LayoutFor(1.0f, &size);
  EXPECT_EQ(size, 30) << "a text of no group keeps its own";
  texts["Elsewhere"]->LayoutFor(1.0f, &size);
  EXPECT_EQ(size, 30) << "a group is per canvas";
  // This leaves Short as the one active member of its row on this canvas, so nothing holds it
  // below 30 any more.
  texts["Long"]->gameObject()->SetActive(false);
  UiLayout::Update();
  texts["Short"]->LayoutFor(1.0f, &size);
  EXPECT_EQ(size, 30) << "hidden members do not count";
  Font::CloseAll();
}

}  // namespace
}  // namespace uitest
