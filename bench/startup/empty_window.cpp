// The yardstick of the start-up benchmark: an empty Qt window of the game's client size.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1865, 831);
    window.show();
    return app.exec();
}
