#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

class Font;

// Where text sits in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Reads "UpperLeft" ... "LowerRight"; false when the name is none of them.
bool ParseTextAnchor(const std::string& name, TextAnchor& out);

// Breaks text into lines and places every glyph inside a box, in pixels of the font's size with
// the origin at the box's top left and y growing downwards. Lines break at '\n' and, when
// wrapping, at spaces (a word longer than the line is split); overflowing text keeps going past
// the box rather than being dropped.
class TextLayout {
 public:
  // One placed glyph.
  struct Glyph {
    char32_t code;
    float x;         // pen position
    float baseline;  // from the box top
  };
  // One line: its glyphs, its characters and where it sits.
  struct Line {
    size_t firstGlyph = 0;
    size_t glyphCount = 0;  // spaces take room but have no glyph
    size_t firstChar = 0;   // the line's characters in the decoded text
    size_t charCount = 0;
    float width = 0.0f;
    float x = 0.0f;  // left edge after alignment
  };
  // The placed text.
  struct Result {
    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
    float height = 0.0f;   // of all lines
    float width = 0.0f;    // of the widest line
    bool fits = true;      // every line within the box
    bool splitWord = false;  // a word too long for a line was broken inside
  };

  // Places `utf8` in a box of `box` pixels; lineSpacing scales the font's line skip.
  static Result Layout(Font& font, const std::string& utf8, glm::vec2 box, TextAnchor anchor, bool wrap,
                       float lineSpacing = 1.0f);
  // UTF-8 to code points; a malformed sequence becomes "?".
  static std::u32string Decode(const std::string& utf8);
  // Width of a run of characters in pixels, kerning included.
  static float Measure(Font& font, const std::u32string& text, size_t from, size_t to);
};

}  // namespace engine
