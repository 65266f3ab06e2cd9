/*
 * Times clicks by watching every event Qt dispatches: notify counts mouse presses and releases
 * delivered to windows and treats the end of each outermost dispatch that painted as a flush. On
 * xcb each flush is followed by a request to the X server, and a separate thread awaits its reply,
 * so LastFlush and FlushesDisplayed report what the server has carried out rather than what Qt has
 * sent. Mouse implementations click either by QTest events on the window handle or by XTest fake
 * input through the server. RunUntilQuiet runs the event loop until a condition holds, every flush
 * has been answered and no flush came for the quiet span.
 */
#include "bench/click/click_timing.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

#ifdef BRINEMARK_HAVE_XCB
#include <xcb/xcb.h>
#ifdef BRINEMARK_HAVE_XTEST
#include <xcb/xtest.h>
#endif
#endif

namespace brinemark::bench {

#ifdef BRINEMARK_HAVE_XCB

// Asks the X server for a reply after each flush and notes when it comes, on a thread of its
// own, so that the window goes on as it would without the question.
struct ClickApplication::X11 {
    // The waiter thread starts in the initializer list; it is declared last, so the mutex,
    // condition, queue and atomics it uses are already constructed when Wait begins.
    explicit X11(xcb_connection_t* c) : connection(c), waiter([this] { Wait(); }) {}
    // Wait returns only when stop is set and the queue is empty, so join also waits for the reply
    // to every request already asked.
    ~X11() {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        wake.notify_one();
        waiter.join();
    }

    void Ask() {
        const xcb_get_input_focus_cookie_t cookie = xcb_get_input_focus(connection);
        xcb_flush(connection);
        // pending rises before the cookie is queued and falls only after its reply, so
        // FlushesDisplayed cannot see zero while a request is still unanswered.
        pending.fetch_add(1);
        {
            std::lock_guard lock(mutex);
            cookies.push_back(cookie);
        }
        wake.notify_one();
    }

    void Wait() {
        for (;;) {
            xcb_get_input_focus_cookie_t cookie;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stop || !cookies.empty(); });
                if (cookies.empty()) {
                    return;
                }
                cookie = cookies.front();
                cookies.pop_front();
            }
            // The reply comes once the server has carried out every request sent before it.
            std::free(xcb_get_input_focus_reply(connection, cookie, nullptr));
            // The time is kept as a raw tick count so the main thread can read it atomically. It
            // is stored before pending falls, so once pending is zero the last reply time is
            // current.
            lastReply.store(Clock::now().time_since_epoch().count());
            pending.fetch_sub(1);
        }
    }

    xcb_connection_t* connection;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<xcb_get_input_focus_cookie_t> cookies;
    bool stop = false;
    std::atomic<long> pending{0};
    std::atomic<Clock::rep> lastReply{0};
    std::thread waiter;
};

#else

struct ClickApplication::X11 {};

#endif

ClickApplication::ClickApplication(int& argc, char** argv) : QApplication(argc, argv) {
#ifdef BRINEMARK_HAVE_XCB
    // The offscreen platform may offer an X11 interface too: only xcb puts windows on a server.
    auto* x11 = nativeInterface<QNativeInterface::QX11Application>();
    // Off xcb x11_ stays null: OnX11 is false and LastFlush and FlushesDisplayed fall back to the
    // times noted in notify.
    if (platformName() == QLatin1String("xcb") && x11 != nullptr && x11->connection() != nullptr) {
        x11_ = std::make_shared<X11>(x11->connection());
    }
#endif
}

bool ClickApplication::notify(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Paint) {
        painted_ = true;
    }
    // depth_ counts nested notify calls. Only the outermost dispatch counts a press or release and
    // closes a flush, so an event a handler delivers synchronously inside another dispatch is
    // neither counted again nor ends the flush early.
    const bool outermost = depth_ == 0;
    // The receiver may be gone once the event is handled (a deferred delete).
    const bool toWindow = receiver->isWindowType();
    if (outermost && toWindow) {
        if (type == QEvent::MouseButtonPress) {
            ++presses_;
        } else if (type == QEvent::MouseButtonRelease) {
            ++releases_;
        }
    }
    ++depth_;
    const bool handled = QApplication::notify(receiver, event);
    --depth_;
    if (outermost) {
        // A paint is flushed by the dispatch that painted, before it returns.
        if (painted_) {
            painted_ = false;
            lastFlush_ = Clock::now();
            ++flushes_;
            // Asking right after the flush is noted puts the request behind that flush on the
            // connection, so its reply means the flush has been carried out.
            Ask();
        }
        if (toWindow && type == QEvent::MouseButtonRelease) {
            lastReleaseHandled_ = Clock::now();
        }
    }
    return handled;
}

void ClickApplication::Ask() {
#ifdef BRINEMARK_HAVE_XCB
    if (x11_) {
        x11_->Ask();
    }
#endif
}

Clock::time_point ClickApplication::LastFlush() const {
#ifdef BRINEMARK_HAVE_XCB
    if (x11_) {
        // Before any reply the stored count is zero, which gives the clock's epoch.
        return Clock::time_point(Clock::duration(x11_->lastReply.load()));
    }
#endif
    return lastFlush_;
}

bool ClickApplication::FlushesDisplayed() const {
#ifdef BRINEMARK_HAVE_XCB
    if (x11_) {
        return x11_->pending.load() == 0;
    }
#endif
    return true;
}

namespace {

class PlatformMouse : public Mouse {
  public:
    void MoveTo(QWidget& window, QPoint at) override {
        QTest::mouseMove(window.windowHandle(), at);
    }
    void Press(QWidget& window, QPoint at) override {
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, at);
    }
    void Release(QWidget& window, QPoint at) override {
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, at);
    }
    const char* Name() const override { return "QTest events on the window"; }
};

}  // namespace

std::unique_ptr<Mouse> NewPlatformMouse() {
    return std::make_unique<PlatformMouse>();
}

#if defined(BRINEMARK_HAVE_XCB) && defined(BRINEMARK_HAVE_XTEST)

namespace {

class XTestMouse : public Mouse {
  public:
    XTestMouse(xcb_connection_t* connection, xcb_window_t root)
        : connection_(connection), root_(root) {}

    void MoveTo(QWidget& window, QPoint at) override {
        const QPoint global = window.mapToGlobal(at);
        // XTest motion is in root-window coordinates, hence the mapping from the window point.
        Send(XCB_MOTION_NOTIFY, 0, root_, global);
    }
    // XTest button events act where the pointer already is, so the point is ignored and MoveTo
    // must come first.
    void Press(QWidget&, QPoint) override { Send(XCB_BUTTON_PRESS, 1, XCB_NONE, {}); }
    void Release(QWidget&, QPoint) override { Send(XCB_BUTTON_RELEASE, 1, XCB_NONE, {}); }
    const char* Name() const override { return "XTest events through the X server"; }

  private:
    void Send(std::uint8_t type, std::uint8_t detail, xcb_window_t root, QPoint at) {
        xcb_test_fake_input(connection_, type, detail, XCB_CURRENT_TIME, root,
                            static_cast<std::int16_t>(at.x()), static_cast<std::int16_t>(at.y()),
                            0);
        xcb_flush(connection_);
    }

    xcb_connection_t* connection_;
    xcb_window_t root_;
};

}  // namespace

std::unique_ptr<Mouse> NewXTestMouse(ClickApplication& app) {
    if (!app.OnX11()) {
        return nullptr;
    }
    xcb_connection_t* c = app.nativeInterface<QNativeInterface::QX11Application>()->connection();
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_test_id);
    if (extension == nullptr || !extension->present) {
        return nullptr;
    }
    // Motion is sent relative to the root window of the connection's first screen.
    return std::make_unique<XTestMouse>(c, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root);
}

#else

std::unique_ptr<Mouse> NewXTestMouse(ClickApplication&) {
    return nullptr;
}

#endif

void RunUntilQuiet(ClickApplication& app, const std::function<bool()>& ready,
                   std::chrono::milliseconds quiet, std::chrono::milliseconds limit) {
    const Clock::time_point start = Clock::now();
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    // Each timeout either gives up past the limit, finishes, or re-arms for the rest of the quiet
    // span. With a quiet span of 30 ms and the last flush 12 ms ago, it waits 18 ms more; if only
    // ready or the replies are lacking, the wait is at least 1 ms.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        if (now - start > limit) {
            loop.exit(1);
            return;
        }
        // Taking the later of start and the last flush means flushes from before the call still
        // leave a full quiet span to wait.
        const Clock::time_point last = std::max(start, app.LastFlush());
        if (ready() && app.FlushesDisplayed() && now - last >= quiet) {
            loop.exit(0);
            return;
        }
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(last + quiet - now);
        timer.start(std::max(wait, std::chrono::milliseconds(1)));
    });
    timer.start(quiet);
    // Exit code 1 comes only from the limit check in the timeout.
    if (loop.exec() != 0) {
        throw std::runtime_error("the window did not settle within the time limit");
    }
}

}  // namespace brinemark::bench
