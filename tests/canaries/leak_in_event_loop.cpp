// Leaks twice from inside Qt's event loop, once in a timer's callback and once in a queued call,
// and then ends normally: the leak check at exit must report both and fail the program. Qt
// dispatches both through glib's main loop, whose frames are on the stack of each allocation,
// so a leak suppression that names glib (or any library around our code) would hide them.
#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QMetaObject>
#include <QTimer>

#include <cstdio>

namespace {

// Each leaked block's only pointer, overwritten at once, so that none is left in a register or
// on the stack for the leak check to find.
int* volatile forgotten = nullptr;

// Each leak in a function of its own: the report's stack names it.
__attribute__((noinline)) void LeakFromTimer() {
    forgotten = new int[11];
    forgotten = nullptr;
}

__attribute__((noinline)) void LeakFromQueuedCall() {
    forgotten = new int[13];
    forgotten = nullptr;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Runs without a display unless told otherwise (the xcb test runs it on a virtual one).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    std::printf("canary: event dispatcher %s\n",
                QAbstractEventDispatcher::instance()->metaObject()->className());

    // One after the other, so that both have run before the loop ends. The timer is not of 0 ms,
    // which Qt would turn into a queued call: this one comes through the loop's timers.
    QTimer::singleShot(1, &app, [&app] {
        LeakFromTimer();
        QMetaObject::invokeMethod(
            &app,
            [&app] {
                LeakFromQueuedCall();
                QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
    });
    const int status = app.exec();
    std::printf("canary: event loop finished\n");
    std::fflush(stdout);
    return status;
}
