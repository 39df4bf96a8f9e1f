// The stroke font's character files: see stroke_font_files.h.
#include "kelto_dorn/drawing/stroke_font_files.h"

#include <cstdio>
#include <fstream>
#include <system_error>
#include <vector>

#include "kelto_dorn/drawing/text_strokes.h"
#include "platform/paths.h"
#include "platform/record_file.h"
#include "platform/text.h"

namespace dorn {

namespace {

namespace fs = std::filesystem;

// Drawing units (mm) per font unit.
constexpr double kScale = 0.5;
// The font's baseline (its Y runs down): the foot of the capitals of the
// roman font, and about the foot of the Japanese characters.
constexpr int kBaseline = 9;
// A font coordinate is a character's offset from 'R'.
constexpr int kCoordinateBase = 'R';

struct Glyph {
  int left = 0, right = 0;
  // Each stroke a polyline of font points (X right, Y down).
  std::vector<std::vector<std::pair<int, int>>> strokes;
};

// Reads the glyphs of a Hershey font file in order. A glyph is five columns
// of number, three of its count of coordinate pairs (the margins' pair
// first), then the pairs; " R" lifts the pen. A long glyph may go on over
// the following lines.
std::vector<Glyph> ReadHersheyFont(const fs::path& file) {
  std::vector<Glyph> glyphs;
  std::ifstream in(file, std::ios::binary);
  std::string line, record;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    record += line;
    if (record.size() < 8) continue;
    int pairs = 0;
    try {
      pairs = std::stoi(record.substr(5, 3));
    } catch (const std::exception&) {
      record.clear();
      continue;
    }
    if (record.size() < 8 + 2 * static_cast<std::size_t>(pairs)) continue;
    Glyph g;
    const std::string data = record.substr(8, 2 * static_cast<std::size_t>(pairs));
    record.clear();
    if (pairs < 1) continue;
    g.left = data[0] - kCoordinateBase;
    g.right = data[1] - kCoordinateBase;
    std::vector<std::pair<int, int>> stroke;
    for (std::size_t i = 2; i + 1 < data.size(); i += 2) {
      if (data[i] == ' ' && data[i + 1] == 'R') {
        if (stroke.size() > 1) g.strokes.push_back(stroke);
        stroke.clear();
        continue;
      }
      stroke.emplace_back(data[i] - kCoordinateBase, data[i + 1] - kCoordinateBase);
    }
    if (stroke.size() > 1) g.strokes.push_back(stroke);
    glyphs.push_back(std::move(g));
  }
  return glyphs;
}

void PutLine(std::string& dxf, double x0, double y0, double x1, double y1, bool marker) {
  char text[192];
  std::snprintf(text, sizeof text, "0\nLINE\n8\n0\n%s10\n%.4f\n20\n%.4f\n11\n%.4f\n21\n%.4f\n",
                marker ? "6\nDASHED\n" : "", x0, y0, x1, y1);
  dxf += text;
}

// The DXF text of a glyph: its strokes from X 0 on the baseline, and the
// advance marker.
std::string GlyphDxf(const Glyph& g) {
  std::string dxf = "0\nSECTION\n2\nENTITIES\n";
  auto x = [&](int fx) { return (fx - g.left) * kScale; };
  auto y = [](int fy) { return (kBaseline - fy) * kScale; };
  for (const auto& stroke : g.strokes) {
    for (std::size_t i = 1; i < stroke.size(); ++i) {
      PutLine(dxf, x(stroke[i - 1].first), y(stroke[i - 1].second), x(stroke[i].first), y(stroke[i].second), false);
    }
  }
  PutLine(dxf, 0.0, 0.0, (g.right - g.left) * kScale, 0.0, true);
  dxf += "0\nENDSEC\n0\nEOF\n";
  return dxf;
}

// The characters of japanese.jhf in its order, one per glyph; "_" for a
// glyph that is left out (a second drawing of a character, a place holder,
// one whose reading is not certain).
constexpr const char* kJapaneseGlyphs[] = {
    "。、一日円年大国人東",  // 0
    "中本京出時上者十_二",  // 10
    "三四五六七_九___",    // 20
    "___あいうえおかき",    // 30
    "くけこさしすせそたち",  // 40
    "つてとなにぬねのはひ",  // 50
    "ふへほまみむめもや_",  // 60
    "ゆ_よらりるれろわゐ",  // 70
    "_ゑをん____がぎ",    // 80
    "ぐげござじずぜぞだぢ",  // 90
    "づでどばびぶべぼぱぴ",  // 100
    "ぷぺぽアイウエオカキ",  // 110
    "クケコサシスセソタチ",  // 120
    "ツテトナニヌネノハヒ",  // 130
    "フヘホマミムメモヤ_",  // 140
    "ユ_ヨラリルレロワヰ",  // 150
    "_ヱヲン____ガギ",    // 160
    "グゲゴザジズゼゾダヂ",  // 170
    "ヅデドバビブベボパピ",  // 180
    "プペポ",              // 190
};

// The UTF-8 characters of a text, one string each.
std::vector<std::string> Characters(const std::string& utf8) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    out.push_back(utf8.substr(i, n));
    i += n;
  }
  return out;
}

bool WriteGlyph(const fs::path& folder, const std::string& fileName, const Glyph& g) {
  if (fileName.empty()) return false;
  const std::string dxf = GlyphDxf(g);
  return platform::WriteFileAtomic(folder / fileName, dxf.data(), dxf.size()).ok();
}

// The file of a character given as Shift-JIS bytes (one or two).
std::string FileOfCp932(const std::string& cp932) {
  if (cp932.size() == 1) return FontCharacterFile(static_cast<unsigned char>(cp932[0]));
  if (cp932.size() == 2) {
    return FontCharacterFile(static_cast<unsigned char>(cp932[0]), static_cast<unsigned char>(cp932[1]));
  }
  return {};
}

}  // namespace

int MakeStrokeFontFolder(const fs::path& fontFolder, const fs::path& hersheyFolder, std::string* why) {
  const std::vector<Glyph> roman = ReadHersheyFont(hersheyFolder / "futural.jhf");
  const std::vector<Glyph> japanese = ReadHersheyFont(hersheyFolder / "japanese.jhf");
  // The roman font holds the 95 printable ASCII characters from the space.
  constexpr std::size_t kPrintable = 95;
  if (roman.size() < kPrintable) {
    if (why != nullptr) {
      *why = platform::Sjis("ストロークフォント（hershey-fonts-data）がありません: ") + platform::SystemName(hersheyFolder);
    }
    return 0;
  }
  std::error_code ec;
  fs::create_directories(fontFolder, ec);
  int written = 0;
  for (std::size_t i = 0; i < kPrintable; ++i) {
    const char c = static_cast<char>(' ' + i);
    if (WriteGlyph(fontFolder, FontCharacterFile(static_cast<unsigned char>(c)), roman[i])) ++written;
    // The full-width forms of the digits and letters draw the same.
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      const char32_t wide = U'\uFF10' + static_cast<char32_t>(c - '0');
      char utf8[4] = {static_cast<char>(0xE0 | (wide >> 12)), static_cast<char>(0x80 | ((wide >> 6) & 0x3F)),
                      static_cast<char>(0x80 | (wide & 0x3F)), 0};
      if (WriteGlyph(fontFolder, FileOfCp932(platform::Utf8ToCp932(utf8)), roman[i])) ++written;
    }
  }
  std::size_t index = 0;
  for (const char* row : kJapaneseGlyphs) {
    for (const std::string& ch : Characters(row)) {
      if (index >= japanese.size()) break;
      const Glyph& g = japanese[index++];
      if (ch == "_") continue;
      if (WriteGlyph(fontFolder, FileOfCp932(platform::Utf8ToCp932(ch)), g)) ++written;
    }
  }
  if (written == 0 && why != nullptr) {
    *why = platform::Sjis("文字図形のフォントを書き込めません: ") + platform::SystemName(fontFolder);
  }
  return written;
}

}  // namespace dorn
