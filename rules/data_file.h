#pragma once

#include "rules/numbered_table.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace brinemark::rules {

// A data file that cannot be read or holds a line the game cannot use. The message names the
// file and, where there is one, the line; the program stops with it.
class DataFileError : public std::runtime_error {
  public:
    DataFileError(std::string file, int line, const std::string& problem);
    const std::string& File() const { return file_; }
    int Line() const { return line_; }  // 0 when the fault is the file as a whole

  private:
    std::string file_;
    int line_;
};

// One line of a data file split at ";" into fields numbered from 0.
class CsvRow {
  public:
    CsvRow(std::string file, int line, std::vector<std::string> fields);

    int FieldCount() const { return static_cast<int>(fields_.size()); }
    // The one way to read a field: a short row raises a DataFileError naming file and line.
    const std::string& Field(int index) const;
    const std::string& File() const { return file_; }
    int Line() const { return line_; }

    bool operator==(const CsvRow&) const = default;

  private:
    std::string file_;
    int line_;
    std::vector<std::string> fields_;
};

// The rows of a data file, numbered from 1 in file order (row r is line r).
using CsvRows = NumberedList<CsvRow>;

// What a data file may be: at most this many bytes in all, and in one line (its line end not
// counted). Both keep the memory of a start bounded, whatever the file.
inline constexpr std::size_t kMaxDataFileBytes = 1024 * 1024;
inline constexpr std::size_t kMaxLineBytes = 1000;

// Splits the text of a data file into rows: every line is a row (a trailing carriage return is
// dropped), fields are split at every ";" with no quoting and no trimming, an empty line is a
// row with no fields, and a line end at the very end makes no extra row. A UTF-8 byte-order
// mark at the start is skipped. Throws DataFileError naming the file and the line for text the
// game cannot show: a file or a line over its limit, text that is not UTF-8, a control
// character other than the tab, or a carriage return inside a line.
CsvRows SplitCsvText(std::string_view text, const std::string& file);

// True for a row with no fields or only blanks and tabs in them.
bool IsBlankRow(const CsvRow& row);

// A field as a message quotes it: in «», cut after a few dozen characters, isolated where it
// could turn the message around it (see Isolated).
std::string Quoted(std::string_view field);

// A field read as a decimal whole number (see ReadDecimal; rounded half to even) that must lie
// in least..most, the field's own range; otherwise throws DataFileError naming the row's file
// and line, calling the field `what` and saying what it must be: `range`, or "вне least..most".
long long ReadWholeField(const CsvRow& row, int index, long long least, long long most,
                         const std::string& what, const std::string& range = {});

// A field read as a decimal number (see ReadDecimal) and kept as it is read, fraction and all,
// for a number the game uses unrounded; that very number must lie in least..most, else throws
// DataFileError as ReadWholeField does.
double ReadDecimalField(const CsvRow& row, int index, long long least, long long most,
                        const std::string& what);

}  // namespace brinemark::rules
