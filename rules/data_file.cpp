#include "rules/data_file.h"

namespace brinemark::rules {

namespace {

std::string DescribePlace(const std::string& file, int line) {
    std::string place = "Файл данных «" + file + "»";
    if (line > 0) {
        place += ", строка " + std::to_string(line);
    }
    return place;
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
        throw DataFileError(file_, line_,
                            "нет поля " + std::to_string(index + 1) +
                                " (в строке полей: " + std::to_string(FieldCount()) + ")");
    }
    return fields_[static_cast<std::size_t>(index)];
}

CsvRows SplitCsvText(std::string_view text, const std::string& file) {
    CsvRows rows;
    int lineNo = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool lastLine = end == std::string_view::npos;
        if (lastLine) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        std::vector<std::string> fields;
        if (!line.empty()) {
            std::size_t fieldStart = 0;
            while (true) {
                const std::size_t separator = line.find(';', fieldStart);
                if (separator == std::string_view::npos) {
                    fields.emplace_back(line.substr(fieldStart));
                    break;
                }
                fields.emplace_back(line.substr(fieldStart, separator - fieldStart));
                fieldStart = separator + 1;
            }
        }
        rows.Append(CsvRow(file, ++lineNo, std::move(fields)));
        start = end + 1;
    }
    return rows;
}

}  // namespace brinemark::rules
