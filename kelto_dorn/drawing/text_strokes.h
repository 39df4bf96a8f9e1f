#pragma once
// Text as stroke figures: each printable ASCII character, and each Japanese
// character the font has, has its own DXF file in "FONTS" under the data
// root; the text is read character by character into the work table and its
// strokes are copied, shifted to the text's base point, into the drawing.
// A data root without the folder gets it made from the installed stroke
// fonts (stroke_font_files.h) at the first text.
#include <string>

#include "platform/device_context.h"

namespace dorn {

// The file name of a character's strokes, or empty for a byte that has none.
std::string FontCharacterFile(unsigned char c);
// The file name of a two-byte (Shift-JIS) character: its code in four
// hexadecimal digits, "82A0.dxf" for あ.
std::string FontCharacterFile(unsigned char lead, unsigned char trail);

// True for the first byte of a double-byte (Shift-JIS) character.
bool IsDoubleByteLead(unsigned char c);

// Converts g_curTextRecord (its text and base point; size and angle are the
// font's own) into figures of the selected table and current layer. Returns
// the number of figures stored. A missing "FONTS" folder is made from the
// installed stroke fonts; where they are not installed it is named once in a
// box. A missing character file is silent; a two-byte character without one
// takes the room of two characters.
int TextToStrokes(platform::DeviceContext& dc);

}  // namespace dorn
