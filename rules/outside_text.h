#pragma once

#include <string>
#include <string_view>

namespace brinemark::rules {

// Text the game did not write (the data files' fields, the program folder's name) as the game
// shows it inside its own texts, UTF-8. Where it holds a bidirectional control, a right-to-left
// character or an Arabic number it could reorder the game's own text around it, up to the end of
// the line; such text is isolated: U+2068 (first strong isolate) before it and U+2069 (pop
// directional isolate) after it, and a left-to-right mark (U+200E) before the isolate, since
// Qt 6.4 takes the direction of a paragraph the isolate starts from the first strong character
// inside it. Any other text comes back as it is, so that ordinary names draw exactly as they
// always did.
//
// The isolate holds however the text is made: a stray U+2069 of its own closes an extra isolate
// opened for it, an isolate it leaves open is closed, and each paragraph of a text holding a
// paragraph break is isolated on its own (no isolate reaches past one). Paragraphs break where
// Qt's text classes break them: at the paragraph separators of bidirectional class B (line
// feed, carriage return, U+2029 among them) and at U+FDD0 and U+FDD1.
std::string Isolated(std::string_view text);

// True for a code point that makes text need isolating: of bidirectional class R or AL (Hebrew,
// Arabic and the other right-to-left scripts, the marks U+200F and U+061C), of class AN (the
// Arabic-Indic digits and the other Arabic numbers), or an explicit embedding, override or
// isolate control (U+202A-U+202E, U+2066-U+2069).
bool bTurnsText(char32_t c);

}  // namespace brinemark::rules
