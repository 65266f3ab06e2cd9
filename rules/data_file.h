#pragma once

#include "rules/numbered_table.h"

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

// Splits the text of a data file into rows: every line is a row (a trailing carriage return is
// dropped), fields are split at every ";" with no quoting and no trimming, an empty line is a
// row with no fields, and a line end at the very end makes no extra row.
CsvRows SplitCsvText(std::string_view text, const std::string& file);

}  // namespace brinemark::rules
