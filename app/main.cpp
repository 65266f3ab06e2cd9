#include "screen/fonts.h"
#include "screen/start_up.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    brinemark::screen::FontConfigPreload fonts;  // while Qt connects to the display
    QApplication app(argc, argv);
    fonts.Wait();
    return brinemark::screen::RunBrinemark(app);
}
