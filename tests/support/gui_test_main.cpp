// main() of the widget tests: one QApplication for the whole run, on the platform the test
// environment names (offscreen under CTest).
#include <QApplication>
#include <QStyleFactory>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();  // test discovery needs no display
    }
    QApplication app(argc, argv);
    app.setStyle(QStyleFactory::create("Fusion"));
    return RUN_ALL_TESTS();
}
