#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace brinemark::testing {

// A named pipe that tells whether anyone opened it for reading while it was watched. A reader
// would wait on it for ever: a writer that can open it shows that someone did, and lets that
// reader go (it reads the end of the file at once), so the test goes on and fails.
class PipeWatch {
  public:
    // Makes the pipe `name` in `folder`; watches it from the start.
    PipeWatch(const QString& folder, const QString& name)
        : path_(QFile::encodeName(folder + QLatin1Char('/') + name)) {
        if (::mkfifo(path_.constData(), 0600) != 0) {
            throw std::runtime_error("mkfifo " + path_.toStdString());
        }
        writer_ = std::thread([this] {
            while (!done_) {
                const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    opened_ = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    PipeWatch(const PipeWatch&) = delete;
    PipeWatch& operator=(const PipeWatch&) = delete;
    ~PipeWatch() { Stop(); }

    QString Path() const { return QFile::decodeName(path_); }

    // Ends the watch; true when the pipe was opened for reading meanwhile.
    bool Stop() {
        done_ = true;
        if (writer_.joinable()) {
            writer_.join();
        }
        return opened_;
    }

  private:
    QByteArray path_;
    std::atomic<bool> done_ = false;
    std::atomic<bool> opened_ = false;
    std::thread writer_;
};

}  // namespace brinemark::testing
