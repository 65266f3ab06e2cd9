// Preloaded into a Qt widget program (LD_PRELOAD=libbrinemark_first_paint_probe.so): at the first
// completed paint of a top-level window it prints the time since the process started and the
// peak memory to the standard error, and ends the process with status 0. The program itself
// knows nothing of it.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Seconds since boot at which this process started, from /proc (in clock ticks, so to 10 ms).
double ProcessStartSeconds() {
    std::ifstream file("/proc/self/stat");
    std::string line;
    std::getline(file, line);
    // The command name in brackets may hold blanks: count the fields after its closing bracket.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int k = 3; k <= 22 && fields >> field; ++k) {
    }
    return std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double SecondsSinceBoot() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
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

[[noreturn]] void ReportAndExit() {
    const double elapsed = SecondsSinceBoot() - ProcessStartSeconds();
    std::fprintf(stderr, "first paint: %.0f ms after start (to 10 ms), peak memory %.1f MiB\n",
                 elapsed * 1000.0, static_cast<double>(PeakMemoryKiB()) / 1024.0);
    std::fflush(stderr);
    _exit(0);
}

// Watches every event of the application for a paint of a top-level window. The paint of a
// window comes first in the repaint of its backing store; the report waits for the event loop,
// so that the children's paints and the flush to the screen are done.
class FirstPaintWatch : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            seen_ = true;
            QTimer::singleShot(0, this, [] { ReportAndExit(); });
        }
        return false;
    }

  private:
    bool seen_ = false;
};

void InstallWatch() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new FirstPaintWatch(app));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallWatch)
