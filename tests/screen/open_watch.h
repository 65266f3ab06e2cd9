#pragma once

#include <QByteArray>

#include <cerrno>
#include <climits>
#include <stdexcept>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

namespace brinemark::testing {

// Which files of a folder anyone opens while it is watched, however briefly, and whoever it is
// (this process or another): the kernel reports every open that succeeds, as it happens, and
// keeps the reports until they are read (an open like the one just before it, still unread, is
// folded into it). A file is named by the path it was opened by, so two names of one file (a
// hard link) in two folders are told apart.
class OpenWatch {
  public:
    explicit OpenWatch(const QByteArray& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ < 0 || ::inotify_add_watch(fd_, folder.constData(), IN_OPEN) < 0) {
            const int error = errno;
            if (fd_ >= 0) {
                ::close(fd_);
            }
            throw std::runtime_error("cannot watch " + folder.toStdString() + ": " +
                                     std::to_string(error));
        }
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;
    ~OpenWatch() { ::close(fd_); }

    // The names of the files in the folder opened since the watch began, in the order of their
    // opens. A name stands for at least one open, not for one each: the kernel folds an event
    // into an identical one still unread just before it, so opens of one file in a row can give
    // a single name. After any open its name is there, which is all a test may count on.
    const std::vector<std::string>& Opened() {
        alignas(inotify_event) char buffer[sizeof(inotify_event) + NAME_MAX + 1];
        ssize_t got;
        while ((got = ::read(fd_, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0) {  // else the folder itself
                    opened_.emplace_back(event->name);
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        if (got < 0 && errno != EAGAIN) {
            throw std::runtime_error("lost the watch: " + std::to_string(errno));
        }
        return opened_;
    }

    // Whether `name` was opened since the watch began.
    bool WasOpened(const std::string& name) {
        for (const std::string& opened : Opened()) {
            if (opened == name) {
                return true;
            }
        }
        return false;
    }

  private:
    int fd_;
    std::vector<std::string> opened_;
};

}  // namespace brinemark::testing
