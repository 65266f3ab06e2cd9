#pragma once

#include "screen/data_files.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace brinemark::testing {

// A file the build puts beside the program (the data files, the raw seas), as it is there.
inline std::string ShippedFile(const char* name) {
    QFile file(
        QDir(QFile::decodeName(screen::ProgramFolder())).filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(std::string("no shipped ") + name);
    }
    return file.readAll().toStdString();
}

inline void WriteFile(const QString& path, const std::string& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(content.data(), static_cast<qint64>(content.size())),
              static_cast<qint64>(content.size()));
}

}  // namespace brinemark::testing
