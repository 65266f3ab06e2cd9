#pragma once

#include "rules/data_file.h"

#include <QString>

#include <string>

namespace brinemark::screen {

// Reads a data file of the given folder (UTF-8, ";"-separated) into rows. Only a regular file
// is read, so a named pipe or a device never holds up the start. Throws DataFileError naming
// the file for one that is missing, not a regular file, unreadable or over the size limit, and
// the line for text the game cannot show (see rules::SplitCsvText).
rules::CsvRows ReadDataFile(const QString& folder, const std::string& filename);

// The folder of the executable, where the data files lie.
QString ProgramFolder();

}  // namespace brinemark::screen
