/*
 * Turns the text of a data file into numbered rows of semicolon-split fields, refusing text the
 * game cannot show, and reads number fields with range checks. SplitCsvText walks the text line by
 * line, checking each line's size, line ends and UTF-8 through CheckLineText before SplitFields
 * cuts it into fields. Every failure is a DataFileError, whose message DescribePlace opens with
 * the file and, where known, the line. CsvRow::Field, ReadWholeField and ReadDecimalField throw
 * the same error for a missing field or an out-of-range number, with Quoted shortening the
 * offending field for the message.
 */
#include "rules/data_file.h"

#include "rules/number_text.h"
#include "rules/outside_text.h"
#include "rules/utf8.h"

#include <cmath>
#include <optional>

namespace brinemark::rules {

namespace {

// A line of 0 stands for the file as a whole, so the message then names only the file.
std::string DescribePlace(const std::string& file, int line) {
    std::string place = "Файл данных «" + file + "»";
    if (line > 0) {
        place += ", строка " + std::to_string(line);
    }
    return place;
}

// Byte offsets count from 0 but are shown from 1: byte 0 reads " (позиция 1)".
std::string Position(std::size_t byte) {
    return " (позиция " + std::to_string(byte + 1) + ")";
}

// Four hex digits, highest first: 0x1B gives "U+001B". Only characters that IsControl accepts
// reach it, all at most 0x9F, so four digits are enough.
std::string CodePoint(char32_t c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text = "U+";
    for (int shift = 12; shift >= 0; shift -= 4) {
        text += kHex[(c >> shift) & 0xF];
    }
    return text;
}

// The C0 controls except the tab, plus DEL and the C1 range 0x80..0x9F.
bool IsControl(char32_t c) {
    return (c < 0x20 && c != '\t') || (c >= 0x7F && c <= 0x9F);
}

// Refuses a line that is not UTF-8 or holds a control character (the tab is a blank).
void CheckLineText(std::string_view line, const std::string& file, int lineNo) {
    std::size_t i = 0;
    while (i < line.size()) {
        std::size_t length = 1;
        // DecodeUtf8 reports through `length` how many bytes the character at i takes, and i moves
        // on by that many.
        const std::optional<char32_t> decoded = DecodeUtf8(line, i, length);
        if (!decoded) {
            throw DataFileError(file, lineNo, "текст не в кодировке UTF-8" + Position(i));
        }
        const char32_t c = *decoded;
        // A zero byte would also pass IsControl, but it is caught first so its message can point
        // to a UTF-16 file.
        if (c == 0) {
            throw DataFileError(file, lineNo,
                                "нулевой байт" + Position(i) + ": файл не в кодировке UTF-8?");
        }
        if (IsControl(c)) {
            throw DataFileError(file, lineNo, "управляющий символ " + CodePoint(c) + Position(i));
        }
        i += length;
    }
}

// "a;" gives the fields "a" and "", and ";" gives two empty fields. Only the empty line gives
// none.
std::vector<std::string> SplitFields(std::string_view line) {
    std::vector<std::string> fields;
    if (line.empty()) {
        return fields;
    }
    std::size_t fieldStart = 0;
    while (true) {
        const std::size_t separator = line.find(';', fieldStart);
        if (separator == std::string_view::npos) {
            fields.emplace_back(line.substr(fieldStart));
            return fields;
        }
        fields.emplace_back(line.substr(fieldStart, separator - fieldStart));
        fieldStart = separator + 1;
    }
}

}  // namespace

DataFileError::DataFileError(std::string file, int line, const std::string& problem)
    : std::runtime_error(DescribePlace(file, line) + ": " + problem),
      file_(std::move(file)),
      line_(line) {}

CsvRow::CsvRow(std::string file, int line, std::vector<std::string> fields)
    : file_(std::move(file)), line_(line), fields_(std::move(fields)) {}

const std::string& CsvRow::Field(int index) const {
    if (index < 0 || index >= FieldCount()) {
        // The field number in the message counts from 1, so Field(3) on a three-field row reports
        // field 4.
        throw DataFileError(file_, line_,
                            "нет поля " + std::to_string(index + 1) +
                                " (в строке полей: " + std::to_string(FieldCount()) + ")");
    }
    return fields_[static_cast<std::size_t>(index)];
}

CsvRows SplitCsvText(std::string_view text, const std::string& file) {
    // Of a file over its limit only the part within it is checked, so that a line too long in
    // it is still named; the line the limit cuts is not looked at. Such a file makes no rows:
    // a megabyte of empty lines would cost far more as rows than as text.
    const bool tooLarge = text.size() > kMaxDataFileBytes;
    if (tooLarge) {
        text = text.substr(0, kMaxDataFileBytes);
    }
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
        throw DataFileError(file, 1, "файл в кодировке UTF-16, нужна UTF-8");
    }
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    CsvRows rows;
    int lineNo = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
            // Without a newline in a cut file, this piece is the line the limit cuts. It is
            // skipped unless it already exceeds kMaxLineBytes, in which case it goes on to be
            // reported as too long.
            if (tooLarge && end - start <= kMaxLineBytes) {
                break;
            }
        }
        std::string_view line = text.substr(start, end - start);
        // At the end of the text this puts start past size, ending the loop, so a final newline
        // adds no row.
        start = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // A file with carriage returns alone for line ends reads as one long line: say so
        // rather than that the line is too long.
        if (const std::size_t cr = line.find('\r'); cr != std::string_view::npos) {
            throw DataFileError(file, lineNo,
                                "возврат каретки внутри строки" + Position(cr) +
                                    ": концы строк должны быть LF или CR LF");
        }
        if (line.size() > kMaxLineBytes) {
            throw DataFileError(file, lineNo,
                                "строка длиннее " + std::to_string(kMaxLineBytes) + " байт");
        }
        CheckLineText(line, file, lineNo);
        if (!tooLarge) {
            rows.Append(CsvRow(file, lineNo, SplitFields(line)));
        }
    }
    if (tooLarge) {
        throw DataFileError(file, 0, "файл больше " + std::to_string(kMaxDataFileBytes) + " байт");
    }
    return rows;
}

bool IsBlankRow(const CsvRow& row) {
    for (int i = 0; i < row.FieldCount(); ++i) {
        if (row.Field(i).find_first_not_of(" \t") != std::string::npos) {
            return false;
        }
    }
    return true;
}

std::string Quoted(std::string_view field) {
    constexpr std::size_t kShownCharacters = 40;
    std::size_t characters = 0;
    std::size_t cut = 0;
    while (cut < field.size()) {
        // Only lead bytes count as characters, never continuation bytes of the form 10xxxxxx. The
        // loop stops on the 41st character's first byte, so a 45-character field shows 40
        // characters and "…".
        if ((static_cast<unsigned char>(field[cut]) & 0xC0) != 0x80 &&
            ++characters > kShownCharacters) {
            break;
        }
        ++cut;
    }
    std::string text = "«" + Isolated(field.substr(0, cut));
    if (cut < field.size()) {
        text += "…";
    }
    return text + "»";
}

namespace {

// Throws unless `value`, the number the game takes from the field, lies in least..most.
void CheckFieldRange(const CsvRow& row, int index, double value, long long least, long long most,
                     const std::string& what, const std::string& range) {
    // Written as a negation so that a NaN, for which both comparisons are false, is refused too.
    if (!(value >= static_cast<double>(least) && value <= static_cast<double>(most))) {
        throw DataFileError(
            row.File(), row.Line(),
            what + " " + Quoted(row.Field(index)) + " " +
                (range.empty() ? "вне " + std::to_string(least) + ".." + std::to_string(most)
                               : range));
    }
}

}  // namespace

long long ReadWholeField(const CsvRow& row, int index, long long least, long long most,
                         const std::string& what, const std::string& range) {
    // The range is checked on the rounded value: 32767.4 becomes 32767 and passes as hits. The
    // cast comes after the check, so it only ever sees a value in least..most.
    const double value = std::nearbyint(ReadDecimal(row.Field(index)));
    CheckFieldRange(row, index, value, least, most, what, range);
    return static_cast<long long>(value);
}

double ReadDecimalField(const CsvRow& row, int index, long long least, long long most,
                        const std::string& what) {
    const double value = ReadDecimal(row.Field(index));
    CheckFieldRange(row, index, value, least, most, what, {});
    return value;
}

}  // namespace brinemark::rules
