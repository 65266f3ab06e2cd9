#pragma once

#include "tests/screen/open_watch.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace brinemark::testing {

// A named pipe that tells whether anyone opened it while it was watched, however briefly: even
// an open that does not wait (O_NONBLOCK) and is closed at once. A reader that waits for a
// writer would wait for ever: a writer opened now and then lets such a reader go (it reads the
// end of the file at once), so the test goes on and fails. That writer opens only while someone
// has the pipe open for reading, so its own opens are seen only where there was one.
class PipeWatch {
  public:
    // Makes the pipe `name` in `folder`; watches it from the start.
    PipeWatch(const QString& folder, const QString& name)
        : name_(QFile::encodeName(name).toStdString()),
          path_(QFile::encodeName(folder + QLatin1Char('/') + name)),
          opens_(QFile::encodeName(folder)) {
        if (::mkfifo(path_.constData(), 0600) != 0) {
            throw std::runtime_error("mkfifo " + path_.toStdString());
        }
        writer_ = std::thread([this] {
            while (!done_) {
                const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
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

    // Ends the watch; true when the pipe was opened meanwhile.
    bool Stop() {
        done_ = true;
        if (writer_.joinable()) {
            writer_.join();
        }
        return opens_.WasOpened(name_);
    }

  private:
    std::string name_;
    QByteArray path_;
    OpenWatch opens_;
    std::atomic<bool> done_ = false;
    std::thread writer_;
};

}  // namespace brinemark::testing
