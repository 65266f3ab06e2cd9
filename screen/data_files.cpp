#include "screen/data_files.h"

#include "rules/outside_text.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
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

// A path (a folder's, or the executable's) as a message shows it: as text, isolated where it
// needs to be.
std::string ShownPath(const QByteArray& path) {
    return rules::Isolated(QFile::decodeName(path).toStdString());
}

// A regular file opened for reading, or why not.
struct RegularFile {
    int fd = -1;          // -1: not opened
    bool bOther = false;  // it exists but is no regular file
    int error = 0;        // else the system's reason
    off_t size = 0;
};

// Opens `path` for reading if it is a regular file. A named pipe would wait for a writer (and
// a reader opened at all shows itself to the writer), a device may never end: it looks before
// it opens, and opens without waiting in case the file changed in between.
RegularFile OpenRegularFile(const QByteArray& path) {
    RegularFile result;
    struct stat info {};
    if (::stat(path.constData(), &info) != 0) {
        result.error = errno;
        return result;
    }
    result.bOther = !S_ISREG(info.st_mode);
    if (result.bOther) {
        return result;
    }
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.error = errno;
        return result;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        result.bOther = true;
        return result;
    }
    result.fd = fd;
    result.size = info.st_size;
    return result;
}

// A file named by bytes. QFile names its files by text, which cannot hold every name the
// system can (a folder named with the byte 0xFF), so this one opens the file itself and hands
// Qt the descriptor. Only a regular file opens (OpenRegularFile).
class NativeNamedFile : public QFile {
  public:
    explicit NativeNamedFile(QByteArray path) : path_(std::move(path)) {}

    bool open(OpenMode mode) override {
        if (isOpen() || path_.isEmpty() || (mode & QIODevice::WriteOnly)) {
            return false;  // for reading only, once
        }
        const RegularFile file = OpenRegularFile(path_);
        if (file.fd < 0) {
            setErrorString(file.bOther ? QStringLiteral("not a regular file")
                                       : QString::fromLocal8Bit(std::strerror(file.error)));
            return false;
        }
        if (!QFile::open(file.fd, mode, QFileDevice::AutoCloseHandle)) {
            ::close(file.fd);
            return false;
        }
        return true;
    }

  private:
    QByteArray path_;  // empty: no file
};

}  // namespace

rules::CsvRows ReadDataFile(const QByteArray& folder, const std::string& filename) {
    const QByteArray nativePath = folder + '/' + QByteArray::fromStdString(filename);
    // For the message only: a name that is not UTF-8 shows with replacement characters, and the
    // folder's name cannot turn the file's name around (see Isolated).
    const std::string shownPath = ShownPath(folder) + '/' + filename;
    const auto fail = [&](const std::string& problem) {
        return rules::DataFileError(filename, 0, problem + ": " + shownPath);
    };

    const RegularFile opened = OpenRegularFile(nativePath);
    if (opened.bOther) {
        throw fail("не обычный файл");
    }
    const FileDescriptor file(opened.fd);
    if (file.Get() < 0) {
        throw fail("не удалось открыть файл (" + SystemError(opened.error) + ")");
    }

    // One byte past the limit is enough to know the file is too large. The buffer starts at the
    // size the system gives and one byte more, room to see the end of a file of that size, and
    // grows only for a file that turns out longer (one growing meanwhile, or one in /proc).
    const std::size_t limit = rules::kMaxDataFileBytes + 1;
    const auto reported = static_cast<std::size_t>(std::max<off_t>(opened.size, 0));
    std::string content;
    content.resize(std::min(reported, rules::kMaxDataFileBytes) + 1);
    std::size_t filled = 0;
    while (true) {
        if (filled == content.size()) {
            if (filled == limit) {
                break;
            }
            content.resize(std::min(2 * content.size(), limit));
        }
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

QByteArray ProgramFolder() {
    // The link names the executable by the bytes of its path, whatever they are; Qt's own
    // answer goes through text and falls back to the working folder.
    const char* const kLink = "/proc/self/exe";
    QByteArray path(256, Qt::Uninitialized);
    while (true) {
        const ssize_t length =
            ::readlink(kLink, path.data(), static_cast<std::size_t>(path.size()));
        if (length < 0) {
            throw std::runtime_error(std::string("не найдена папка программы (") + kLink + ": " +
                                     SystemError(errno) + ")");
        }
        if (length < path.size()) {
            path.truncate(length);
            break;
        }
        path.resize(path.size() * 2);  // the path may have been cut: read it again
    }
    const qsizetype slash = path.lastIndexOf('/');
    if (!path.startsWith('/') || slash < 0) {
        throw std::runtime_error("не найдена папка программы (" + ShownPath(path) + ")");
    }
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

std::unique_ptr<QFile> FolderFile(const QByteArray& folder, const QString& name) {
    return std::make_unique<NativeNamedFile>(folder + '/' + QFile::encodeName(name));
}

std::unique_ptr<QFile> ProgramFile(const QString& name) {
    try {
        return FolderFile(ProgramFolder(), name);
    } catch (const std::runtime_error&) {
        // Left unopened: the start refuses a missing folder when it reads the data files.
        return std::make_unique<NativeNamedFile>(QByteArray());
    }
}

}  // namespace brinemark::screen
