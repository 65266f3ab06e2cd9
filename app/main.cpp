// Starts the game: fontconfig's start-up on a thread of its own, then the window's module
// (window_module.h). Links neither Qt nor the game's code, so that it starts at once.
#include "app/window_module.h"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <iostream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

class FontConfigThread : public brinemark::app::FontConfigStart {
  public:
    FontConfigThread() : thread_([] { FcInit(); }) {}
    ~FontConfigThread() { Wait(); }
    FontConfigThread(const FontConfigThread&) = delete;
    FontConfigThread& operator=(const FontConfigThread&) = delete;

    void Wait() override {
        if (thread_.joinable()) {
            thread_.join();
        }
    }

  private:
    std::thread thread_;
};

// The folder of the executable as the system names it, whatever bytes that name holds; empty
// when it cannot be read.
std::string ProgramFolder() {
    std::string path(256, '\0');
    while (true) {
        const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0) {
            return {};
        }
        if (static_cast<std::size_t>(length) < path.size()) {
            path.resize(static_cast<std::size_t>(length));
            break;
        }
        path.resize(path.size() * 2);  // the path may have been cut: read it again
    }
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

int main(int argc, char* argv[]) {
    FontConfigThread fontConfig;
    const std::string folder = ProgramFolder();
    if (folder.empty()) {
        std::cerr << "brinemark: не найдена папка программы (/proc/self/exe)\n";
        return 1;
    }
    void* window =
        ::dlopen((folder + brinemark::app::kWindowModule).c_str(), RTLD_NOW | RTLD_LOCAL);
    auto* run = window == nullptr ? nullptr
                                  : reinterpret_cast<brinemark::app::WindowMain*>(
                                        ::dlsym(window, brinemark::app::kWindowMain));
    if (run == nullptr) {
        std::cerr << "brinemark: не загружен модуль окна (" << ::dlerror() << ")\n";
        return 1;
    }
    return run(argc, argv, fontConfig);
}
