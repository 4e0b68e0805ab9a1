/*
 * Decodes UTF-8, splits it into lines and gives each glyph a pen position. Layout works in two
 * passes: the first collects character ranges, the second places them, because vertical alignment
 * needs the number of lines beforehand. Widths in both passes come from the same advances and
 * kerning, with characters the font lacks counted as the "?" drawn for them.
 */
#include "engine/ui/TextLayout.h"

#include <array>

#include "engine/ui/Font.h"

namespace engine {
namespace {

char32_t Shown(Font& f, char32_t c) { return f.Glyph(c).present ? c : U'?'; }

float Advance(Font& f, char32_t c) { return float(f.Glyph(Shown(f, c)).advance); }

}  // namespace

bool ParseTextAnchor(const std::string& name, TextAnchor& out) {
  static const std::array<const char*, 9> names = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                                   "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
  for (size_t i = 0; i < names.size(); ++i)
    if (name == names[i]) {
      // The names are in enum order, three to a row, which Layout relies on when it splits the
      // value into row and column.
      out = static_cast<TextAnchor>(i);
      return true;
    }
  return false;
}

std::u32string TextLayout::Decode(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the number of bytes that follow; -1 marks a byte that cannot
    // start a sequence.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + extra >= s.size())) {
      out.push_back(U'?');  // stray byte
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits: for C3 A9 that is 3, and the loop makes (3 << 6) | 0x29
    // = 0xE9.
    char32_t cp = extra == 0 ? c : c & (0x3f >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xc0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3f);
    }
    out.push_back(ok ? cp : U'?');
    // After a bad sequence only the lead byte is skipped, so a valid character right behind it is
    // still read.
    i += ok ? extra + 1 : 1;
  }
  return out;
}

float TextLayout::Measure(Font& f, const std::u32string& t, size_t from, size_t to) {
  float w = 0.0f;
  for (size_t i = from; i < to; ++i) {
    w += Advance(f, t[i]);
    if (i + 1 < to) w += float(f.Kerning(Shown(f, t[i]), Shown(f, t[i + 1])));
  }
  return w;
}

TextLayout::Result TextLayout::Layout(Font& f, const std::string& utf8, glm::vec2 box, TextAnchor anchor, bool wrap,
                                      float lineSpacing) {
  Result r;
  std::u32string text = Decode(utf8);
  // Split into lines: [begin, end) ranges of `text`.
  std::vector<std::pair<size_t, size_t>> ranges;
  size_t start = 0;
  // Runs one step past the end so the last line is closed too; an empty text gives one empty line.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != U'\n') continue;
    size_t lineStart = start, lineEnd = i;
    // Half a pixel of slack keeps rounding from wrapping a line that just fits.
    while (wrap && Measure(f, text, lineStart, lineEnd) > box.x + 0.5f) {
      // Break at the last space that fits, else inside the word.
      size_t cut = lineStart;
      for (size_t k = lineStart; k < lineEnd; ++k)
        if (text[k] == U' ' && Measure(f, text, lineStart, k) <= box.x + 0.5f) cut = k;
      size_t next;
      if (cut > lineStart) {
        // The space at the break belongs to neither line.
        next = cut + 1;
      } else {
        // Takes at least one character even if it is too wide, so the loop moves forward.
        cut = lineStart + 1;
        while (cut < lineEnd && Measure(f, text, lineStart, cut + 1) <= box.x + 0.5f) ++cut;
        next = cut;
        r.splitWord = true;
      }
      ranges.push_back({lineStart, cut});
      lineStart = next;
    }
    ranges.push_back({lineStart, lineEnd});
    start = i + 1;
  }

  const float lineHeight = float(f.lineSkip()) * lineSpacing;
  // The last line counts its glyph height, not a full skip: three lines with skip 20, ascent 15
  // and descent -5 take 40 + 20 = 60.
  r.height = ranges.empty() ? 0.0f : lineHeight * float(ranges.size() - 1) + float(f.ascent() - f.descent());
  int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
  float top = row == 0 ? 0.0f : row == 1 ? (box.y - r.height) * 0.5f : box.y - r.height;
  for (size_t li = 0; li < ranges.size(); ++li) {
    auto [a, b] = ranges[li];
    Line line;
    line.firstGlyph = r.glyphs.size();
    line.firstChar = a;
    line.charCount = b - a;
    line.width = Measure(f, text, a, b);
    line.x = column == 0 ? 0.0f : column == 1 ? (box.x - line.width) * 0.5f : box.x - line.width;
    float pen = line.x, baseline = top + float(li) * lineHeight + float(f.ascent());
    for (size_t i = a; i < b; ++i) {
      char32_t c = Shown(f, text[i]);
      if (text[i] != U' ') r.glyphs.push_back({c, pen, baseline});
      pen += Advance(f, text[i]);
      // Must add up as Measure does, or aligned lines would drift from their measured width.
      if (i + 1 < b) pen += float(f.Kerning(c, Shown(f, text[i + 1])));
    }
    line.glyphCount = r.glyphs.size() - line.firstGlyph;
    r.width = std::max(r.width, line.width);
    if (line.width > box.x + 0.5f) r.fits = false;
    r.lines.push_back(line);
  }
  if (r.height > box.y + 0.5f) r.fits = false;
  return r;
}

}  // namespace engine
