#include "rules/outside_text.h"

#include "rules/utf8.h"

#include <algorithm>
#include <iterator>

namespace brinemark::rules {

namespace {

constexpr char32_t kLri = 0x2066;
constexpr char32_t kRli = 0x2067;
constexpr char32_t kFsi = 0x2068;
constexpr char32_t kPdi = 0x2069;

constexpr std::string_view kLrmText = "\u200E";
constexpr std::string_view kFsiText = "\u2068";
constexpr std::string_view kPdiText = "\u2069";

struct Range {
    char32_t first;
    char32_t last;
};

// The code points of bidirectional class R and AL, unassigned ones of the right-to-left blocks
// included, as Unicode 14 gives them (the version of Qt 6.4's tables, which the tests hold them
// against).
constexpr Range kRightToLeft[] = {
    {0x0590, 0x0590},   {0x05BE, 0x05BE},   {0x05C0, 0x05C0},   {0x05C3, 0x05C3},
    {0x05C6, 0x05C6},   {0x05C8, 0x05FF},   {0x0608, 0x0608},   {0x060B, 0x060B},
    {0x060D, 0x060D},   {0x061B, 0x064A},   {0x066D, 0x066F},   {0x0671, 0x06D5},
    {0x06E5, 0x06E6},   {0x06EE, 0x06EF},   {0x06FA, 0x0710},   {0x0712, 0x072F},
    {0x074B, 0x07A5},   {0x07B1, 0x07EA},   {0x07F4, 0x07F5},   {0x07FA, 0x07FC},
    {0x07FE, 0x0815},   {0x081A, 0x081A},   {0x0824, 0x0824},   {0x0828, 0x0828},
    {0x082E, 0x0858},   {0x085C, 0x088F},   {0x0892, 0x0897},   {0x08A0, 0x08C9},
    {0x200F, 0x200F},   {0xFB1D, 0xFB1D},   {0xFB1F, 0xFB28},   {0xFB2A, 0xFD3D},
    {0xFD50, 0xFDCE},   {0xFDF0, 0xFDFC},   {0xFE70, 0xFEFE},   {0x10800, 0x1091E},
    {0x10920, 0x10A00}, {0x10A04, 0x10A04}, {0x10A07, 0x10A0B}, {0x10A10, 0x10A37},
    {0x10A3B, 0x10A3E}, {0x10A40, 0x10AE4}, {0x10AE7, 0x10B38}, {0x10B40, 0x10D23},
    {0x10D28, 0x10D2F}, {0x10D3A, 0x10E5F}, {0x10E7F, 0x10EAA}, {0x10EAD, 0x10F45},
    {0x10F51, 0x10F81}, {0x10F86, 0x10FFF}, {0x1E800, 0x1E8CF}, {0x1E8D7, 0x1E943},
    {0x1E94B, 0x1EEEF}, {0x1EEF2, 0x1EFFF},
};

// The code points of bidirectional class AN (Arabic numbers), Unicode 14 as well. Such a number
// counts as right to left for the neutral characters beside it: two names of Arabic-Indic
// digits with a blank between them would change places.
constexpr Range kArabicNumbers[] = {
    {0x0600, 0x0605}, {0x0660, 0x0669}, {0x066B, 0x066C},   {0x06DD, 0x06DD},
    {0x0890, 0x0891}, {0x08E2, 0x08E2}, {0x10D30, 0x10D39}, {0x10E60, 0x10E7E},
};

template <std::size_t N>
bool bInRanges(const Range (&ranges)[N], char32_t c) {
    const Range* after = std::upper_bound(std::begin(ranges), std::end(ranges), c,
                                          [](char32_t v, const Range& r) { return v < r.first; });
    return after != std::begin(ranges) && c <= std::prev(after)->last;
}

bool bIsolateInitiator(char32_t c) {
    return c == kLri || c == kRli || c == kFsi;
}

// Where a paragraph ends, and the layout starts afresh: the paragraph separators (bidirectional
// class B), and U+FDD0 and U+FDD1, the marks of a frame's start and end, at which Qt's text
// document breaks its paragraphs as well (as it does at a line feed, a carriage return and
// U+2029).
bool bParagraphBreak(char32_t c) {
    return c == 0x0A || c == 0x0D || (c >= 0x1C && c <= 0x1E) || c == 0x85 || c == 0x2029 ||
           c == 0xFDD0 || c == 0xFDD1;
}

// The code point that starts at text[i] and its length in bytes. Bytes that are not UTF-8 are
// taken one at a time, as U+FFFD, which turns nothing.
char32_t NextCodePoint(std::string_view text, std::size_t i, std::size_t& length) {
    return DecodeUtf8(text, i, length).value_or(char32_t{0xFFFD});
}

// One paragraph of outside text, isolated where it needs to be.
void AppendIsolated(std::string& shown, std::string_view paragraph) {
    bool bTurns = false;
    int open = 0;      // isolates the text opens and leaves open
    int unopened = 0;  // isolate ends the text has without a start of its own
    for (std::size_t i = 0, length = 0; i < paragraph.size(); i += length) {
        const char32_t c = NextCodePoint(paragraph, i, length);
        bTurns = bTurns || bTurnsText(c);
        if (bIsolateInitiator(c)) {
            ++open;
        } else if (c == kPdi) {
            open > 0 ? --open : ++unopened;
        }
    }
    if (!bTurns) {
        shown += paragraph;
        return;
    }
    // Qt takes a paragraph's direction from its first strong character, that of an isolate
    // included: where the name starts a paragraph, the mark keeps the game's text of that
    // paragraph left to right.
    shown += kLrmText;
    for (int k = 0; k <= unopened; ++k) {
        shown += kFsiText;
    }
    shown += paragraph;
    for (int k = 0; k <= open; ++k) {
        shown += kPdiText;
    }
}

}  // namespace

bool bTurnsText(char32_t c) {
    if ((c >= 0x202A && c <= 0x202E) || (c >= kLri && c <= kPdi)) {
        return true;
    }
    return bInRanges(kRightToLeft, c) || bInRanges(kArabicNumbers, c);
}

std::string Isolated(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t i = 0, length = 0; i < text.size(); i += length) {
        if (bParagraphBreak(NextCodePoint(text, i, length))) {
            AppendIsolated(shown, text.substr(start, i - start));
            shown += text.substr(i, length);
            start = i + length;
        }
    }
    AppendIsolated(shown, text.substr(start));
    return shown;
}

}  // namespace brinemark::rules
