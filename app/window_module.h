#pragma once

// The program is in two parts: a small executable (main.cpp) that starts fontconfig's own
// start-up on a thread and then loads the window's code, a module linked with Qt. Fontconfig
// reads its configuration while the system loader maps and links Qt and every library under
// it, instead of after. Nothing of Qt is included here: the executable does not link it.
namespace brinemark::app {

// What the executable started before it loaded the module.
class FontConfigStart {
  public:
    // Returns once fontconfig has read its configuration and font list. Call it before any
    // font is used, so that fontconfig never reads them a second time meanwhile.
    virtual void Wait() = 0;

  protected:
    ~FontConfigStart() = default;
};

// The module's entry: makes the application object and runs the game; the exit status.
using WindowMain = int(int& argc, char** argv, FontConfigStart& fontConfig);

inline constexpr char kWindowModule[] = "libbrinemark_window.so";
inline constexpr char kWindowMain[] = "BrinemarkWindowMain";

}  // namespace brinemark::app
