#include "screen/start_up.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    return brinemark::screen::RunBrinemark(app);
}
