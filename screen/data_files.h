#pragma once

#include "rules/data_file.h"

#include <QString>

#include <string>

namespace brinemark::screen {

// Reads a data file of the given folder (UTF-8, ";"-separated) into rows. A file that is
// missing or unreadable throws DataFileError naming it.
rules::CsvRows ReadDataFile(const QString& folder, const std::string& filename);

// The folder of the executable, where the data files lie.
QString ProgramFolder();

}  // namespace brinemark::screen
