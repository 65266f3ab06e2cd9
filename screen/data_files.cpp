#include "screen/data_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace brinemark::screen {

namespace {

// Closes the descriptor it holds when it goes.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int Get() const { return fd_; }

  private:
    int fd_;
};

std::string SystemError(int error) {
    return std::strerror(error);
}

}  // namespace

rules::CsvRows ReadDataFile(const QString& folder, const std::string& filename) {
    const QString path = QDir(folder).filePath(QString::fromStdString(filename));
    const QByteArray nativePath = QFile::encodeName(path);
    const std::string shownPath = path.toStdString();
    const auto fail = [&](const std::string& problem) {
        return rules::DataFileError(filename, 0, problem + ": " + shownPath);
    };

    // Opening a named pipe for reading would wait for a writer: look before opening, and open
    // without waiting in case the file changed in between.
    struct stat info {};
    if (::stat(nativePath.constData(), &info) != 0) {
        throw fail("не удалось открыть файл (" + SystemError(errno) + ")");
    }
    if (!S_ISREG(info.st_mode)) {
        throw fail("не обычный файл");
    }
    const FileDescriptor file(::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0) {
        throw fail("не удалось открыть файл (" + SystemError(errno) + ")");
    }
    if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        throw fail("не обычный файл");
    }

    // One byte past the limit is enough to know the file is too large.
    std::string content;
    content.resize(rules::kMaxDataFileBytes + 1);
    std::size_t filled = 0;
    while (filled < content.size()) {
        const ssize_t got = ::read(file.Get(), content.data() + filled, content.size() - filled);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw fail("не удалось прочитать файл (" + SystemError(errno) + ")");
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    content.resize(filled);
    return rules::SplitCsvText(content, filename);
}

QString ProgramFolder() {
    return QCoreApplication::applicationDirPath();
}

}  // namespace brinemark::screen
