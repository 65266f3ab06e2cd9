// What the click benchmark needs of Qt and of the display: an application that sees when a
// paint has been flushed, a mouse that sends real events, and waits on the event loop.
#pragma once

#include <QApplication>
#include <QPoint>

#include <chrono>
#include <functional>
#include <memory>

class QWidget;

namespace brinemark::bench {

using Clock = std::chrono::steady_clock;

/*
 * The benchmark's application. Every event the event loop dispatches goes through notify; when
 * a dispatch in which something was painted has ended, the window's backing store has been
 * flushed to the platform. On xcb the flush counts once the X server has answered a request
 * sent after it, that is once it has carried out what it was sent; the answer is awaited on a
 * thread of its own, so the window is not held up by the question.
 */
class ClickApplication : public QApplication {
  public:
    ClickApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // When the last flush was done (on xcb: displayed); the epoch before any.
    Clock::time_point LastFlush() const;
    // Every flush done has been displayed.
    bool FlushesDisplayed() const;
    // Flushes so far: each the end of a dispatch that painted.
    long Flushes() const { return flushes_; }
    // Mouse presses and releases delivered to a window so far.
    long Presses() const { return presses_; }
    long Releases() const { return releases_; }
    // When the last release delivered had been handled.
    Clock::time_point LastReleaseHandled() const { return lastReleaseHandled_; }
    bool OnX11() const { return x11_ != nullptr; }

  private:
    void Ask();  // on xcb: a request whose answer tells that the flush before it is displayed

    struct X11;
    std::shared_ptr<X11> x11_;  // null off the xcb platform
    int depth_ = 0;
    bool painted_ = false;
    long flushes_ = 0;
    long presses_ = 0;
    long releases_ = 0;
    Clock::time_point lastFlush_;
    Clock::time_point lastReleaseHandled_;
};

// The mouse of the benchmark, in window coordinates of a shown top-level widget.
class Mouse {
  public:
    virtual ~Mouse() = default;
    virtual void MoveTo(QWidget& window, QPoint at) = 0;
    virtual void Press(QWidget& window, QPoint at) = 0;
    virtual void Release(QWidget& window, QPoint at) = 0;
    virtual const char* Name() const = 0;
};

// Events handed to the platform's window, as the platform plugin hands them to Qt (QTest).
std::unique_ptr<Mouse> NewPlatformMouse();
// Events sent to the X server through its XTest extension: the server moves the pointer and
// sends the window its events. Null where the application is not on xcb or XTest is missing.
std::unique_ptr<Mouse> NewXTestMouse(ClickApplication& app);
// Whether this build can send XTest events at all (Debian libxcb-xtest0-dev at configure time).
#if defined(BRINEMARK_HAVE_XCB) && defined(BRINEMARK_HAVE_XTEST)
inline constexpr bool kXTestBuiltIn = true;
#else
inline constexpr bool kXTestBuiltIn = false;
#endif

// Runs the event loop until `ready` holds and nothing has been flushed for `quiet`; throws
// std::runtime_error after `limit`.
void RunUntilQuiet(ClickApplication& app, const std::function<bool()>& ready,
                   std::chrono::milliseconds quiet,
                   std::chrono::milliseconds limit = std::chrono::seconds(30));

}  // namespace brinemark::bench
