#pragma once
// The stroke font that text as strokes reads, made from the Hershey stroke
// fonts that Debian's package hershey-fonts-data installs (public domain):
// one DXF file per character in "FONTS" under the data root, named as
// FontCharacterFile names them (two-byte characters by their Shift-JIS code,
// "82A0.dxf"). Each file holds the character's strokes as LINE entities in
// drawing units (0.5 mm per font unit: capitals about 10.5 mm tall, the
// baseline at Y 0, the character starting at X 0) and one advance marker, a
// DASHED line along the baseline as long as the character's advance.
//
// The printable ASCII characters come from the simplex roman font
// (futural.jhf), also for their full-width forms (０-９, Ａ-Ｚ, ａ-ｚ); the
// Japanese font (japanese.jhf) gives the hiragana and katakana with their
// voiced forms, the kanji 一二三四五六七九十日円年大国人東中本京出時上者 and
// the marks 、 and 。.
#include <filesystem>
#include <string>

namespace dorn {

// Where the Debian package installs the fonts.
inline constexpr char kHersheyFontFolder[] = "/usr/share/hershey-fonts";

// Writes the character files into `fontFolder` (made when missing) from the
// fonts in `hersheyFolder`. Returns the number of files written; 0 when the
// fonts are not there or nothing could be written (`why` says what, in
// Shift-JIS).
int MakeStrokeFontFolder(const std::filesystem::path& fontFolder, const std::filesystem::path& hersheyFolder,
                         std::string* why = nullptr);

}  // namespace dorn
