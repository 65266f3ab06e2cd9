// Loaded by Qt into a Qt widget program as a generic plug-in, while the program makes its
// application object (QT_QPA_GENERIC_PLUGINS=brinemark_first_paint_probe, the plug-in in
// generic/ under QT_PLUGIN_PATH): at the first complete paint of a top-level window, once it has
// reached the display, it reports the time since the program was started, the CPU time and the
// peak memory, and ends the process with status 0. The program itself knows nothing of it, and
// loads nothing before its own start that it would not load without it.
//
// Read from the environment:
//   BRINEMARK_PROBE_FD        the descriptor to write the report line to (else standard error)
//   BRINEMARK_PROBE_START_NS  CLOCK_MONOTONIC in nanoseconds just before the program was started
//                             (else the process's start time from /proc, to 10 ms)
//   BRINEMARK_PROBE_SETTLE_MS after the report, keep running this long and compare the window as
//                             the display shows it then with what it showed at the first paint
//   BRINEMARK_PROBE_SAVE      with a settle time: save both pictures as PREFIX-first.png and
//                             PREFIX-settled.png
//
// The report line: platform=NAME window=CLASS time_ms=T cpu_ms=C peak_kib=M, and with a settle
// time also differing_pixels=N (0: the first paint was the whole picture).
#include <QCoreApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

double MonotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Milliseconds since the process started, from /proc (in clock ticks, so to 10 ms): only when
// the caller gave no start time.
double MsSinceProcessStart() {
    std::ifstream file("/proc/self/stat");
    std::string line;
    std::getline(file, line);
    // The command name in brackets may hold blanks: count the fields after its closing bracket.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int k = 3; k <= 22 && fields >> field; ++k) {
    }
    const double startMs = std::stod(field) * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6 - startMs;
}

double ElapsedMs() {
    if (const char* start = std::getenv("BRINEMARK_PROBE_START_NS")) {
        return MonotonicMs() - std::strtod(start, nullptr) / 1e6;
    }
    return MsSinceProcessStart();
}

// User and system time of every thread so far.
double CpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The peak resident memory in KiB (VmHWM), or -1.
long PeakMemoryKiB() {
    std::ifstream file("/proc/self/status");
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// On X11 the paint has reached the display only when the server has drawn the image the
// backing store sent it. The server handles a client's requests in order, so a round trip
// (a request with a reply) after the flush waits for exactly that.
void WaitForDisplay() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return;  // no display server: the paint is in the backing store, which is the screen
    }
    xcb_connection_t* connection = x11->connection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// The window as the platform shows it: from the X server on xcb, the backing store offscreen.
QImage ShownPicture(QWidget* window) {
    WaitForDisplay();
    return window->screen()
        ->grabWindow(window->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

long long DifferingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return static_cast<long long>(a.width()) * a.height();
    }
    long long differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* one = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* two = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            differing += one[x] != two[x] ? 1 : 0;
        }
    }
    return differing;
}

void Write(const std::string& text) {
    const char* fd = std::getenv("BRINEMARK_PROBE_FD");
    const int out = fd != nullptr ? std::atoi(fd) : STDERR_FILENO;
    const ssize_t written = write(out, text.data(), text.size());
    (void)written;
}

void Report(QWidget* window) {
    WaitForDisplay();
    const double elapsed = ElapsedMs();
    const double cpu = CpuMs();
    const long peak = PeakMemoryKiB();
    char line[512];
    std::snprintf(line, sizeof line, "platform=%s window=%s time_ms=%.3f cpu_ms=%.3f peak_kib=%ld",
                  qPrintable(QGuiApplication::platformName()), window->metaObject()->className(),
                  elapsed, cpu, peak);
    const char* settle = std::getenv("BRINEMARK_PROBE_SETTLE_MS");
    if (settle == nullptr) {
        Write(std::string(line) + "\n");
        _exit(0);
    }
    // Checked after the figures are taken: the grabs cost time and memory of their own.
    const QImage first = ShownPicture(window);
    QTimer::singleShot(std::atoi(settle), window, [window, first, text = std::string(line)] {
        const QImage settled = ShownPicture(window);
        if (const char* prefix = std::getenv("BRINEMARK_PROBE_SAVE")) {
            first.save(QString::fromLocal8Bit(prefix) + QStringLiteral("-first.png"));
            settled.save(QString::fromLocal8Bit(prefix) + QStringLiteral("-settled.png"));
        }
        Write(text + " differing_pixels=" + std::to_string(DifferingPixels(first, settled)) + "\n");
        _exit(0);
    });
}

// Watches every event of the application for a paint of a top-level window. The window's own
// paint comes first in the repaint of its backing store; the report waits for the event loop,
// so that the children's paints and the flush of the backing store to the platform are done.
class FirstPaintWatch : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            seen_ = true;
            QPointer<QWidget> window = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, this, [window] {
                if (window) {
                    Report(window);
                }
            });
        }
        return false;
    }

  private:
    bool seen_ = false;
};

// The plug-in: the object Qt asks it to make is the watch, which Qt keeps until the application
// object goes.
class FirstPaintProbe : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "first_paint_probe.json")

  public:
    QObject* create(const QString&, const QString&) override {
        QCoreApplication* app = QCoreApplication::instance();
        if (app == nullptr) {
            return nullptr;
        }
        auto* watch = new FirstPaintWatch;
        app->installEventFilter(watch);
        return watch;
    }
};

}  // namespace

#include "first_paint_probe.moc"
