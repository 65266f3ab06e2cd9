// main() of the widget tests: one QApplication for the whole run, on the platform the test
// environment names (offscreen under CTest).
#include <QApplication>
#include <QStyleFactory>
#include <QtGlobal>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();  // test discovery needs no display
    }
    // Where no session bus runs, none is looked for. On X11 libdbus would try to start one
    // (dbus-launch), and where it cannot, leak the buffer it read the failure into: in frames of
    // its own without names, which no leak suppression could name without naming all of libdbus.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null");
    }
    QApplication app(argc, argv);
    app.setStyle(QStyleFactory::create("Fusion"));
    return RUN_ALL_TESTS();
}
