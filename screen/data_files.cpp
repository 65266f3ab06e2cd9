#include "screen/data_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace brinemark::screen {

rules::CsvRows ReadDataFile(const QString& folder, const std::string& filename) {
    const QString path = QDir(folder).filePath(QString::fromStdString(filename));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw rules::DataFileError(filename, 0,
                                   "не удалось открыть " + path.toStdString() + " (" +
                                       file.errorString().toStdString() + ")");
    }
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw rules::DataFileError(filename, 0,
                                   "не удалось прочитать " + path.toStdString() + " (" +
                                       file.errorString().toStdString() + ")");
    }
    return rules::SplitCsvText(std::string_view(content.constData(), content.size()), filename);
}

QString ProgramFolder() {
    return QCoreApplication::applicationDirPath();
}

}  // namespace brinemark::screen
