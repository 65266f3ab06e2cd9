#pragma once

#include "rules/data_file.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>
#include <string>

namespace brinemark::screen {

// Reads a data file of the given folder (UTF-8, ";"-separated) into rows. The folder is named
// as the system names it: bytes, which need not be UTF-8. Only a regular file is read, so a
// named pipe or a device never holds up the start. Throws DataFileError naming the file for
// one that is missing, not a regular file, unreadable or over the size limit, and the line for
// text the game cannot show (see rules::SplitCsvText).
rules::CsvRows ReadDataFile(const QByteArray& folder, const std::string& filename);

// The folder of the executable as the system names it (bytes), where the data files and the
// raw pictures lie; never the working folder. Throws std::runtime_error, with a message for the
// player, when it cannot be found.
QByteArray ProgramFolder();

// A file of `folder` (named in bytes), not yet open. open() opens it for reading, once, by
// the folder's own name, and only if it is a regular file: it never waits, and a named pipe,
// a device or a folder does not open.
std::unique_ptr<QFile> FolderFile(const QByteArray& folder, const QString& name);

// FolderFile of the program's folder. Where the folder cannot be found it does not open.
std::unique_ptr<QFile> ProgramFile(const QString& name);

}  // namespace brinemark::screen
