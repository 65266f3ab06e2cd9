// The module with the window's code, loaded by the executable (main.cpp).
#include "app/window_module.h"
#include "screen/start_up.h"

#include <QApplication>

#include <type_traits>

extern "C" __attribute__((visibility("default"))) int BrinemarkWindowMain(
    int& argc, char** argv, brinemark::app::FontConfigStart& fontConfig) {
    QApplication app(argc, argv);
    fontConfig.Wait();
    return brinemark::screen::RunBrinemark(app);
}

// The executable finds the entry by name: its type is checked here.
static_assert(std::is_same_v<decltype(BrinemarkWindowMain), brinemark::app::WindowMain>);
