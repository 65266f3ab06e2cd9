// The game ended as a player ends it, on X11 where no D-Bus session bus runs: started as a
// process of its own on the test's X server (xvfb-run under CTest), its window closed the way a
// window manager asks. Qt's libdbus leaks there while it fails to start a bus; the game must
// still end with its own exit status and, in the sanitizer build, without a report.
#include "tests/support/child_environment.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kTitle = "Brinemark (Бринемарк)";  // of the main window and of its boxes
// Generous: the sanitizer build starts in a few seconds.
constexpr auto kPatience = std::chrono::minutes(2);

// The folder of this program, where the build puts the game and its files.
fs::path BuildFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

using brinemark::testing::ScratchFolder;

// A copy of the built file `name` in `folder`.
void CopyBuilt(const std::string& name, const fs::path& folder) {
    brinemark::testing::CopyInto(BuildFolder(), name, folder);
}

// The test's X server (DISPLAY): which windows a process shows, and a player's closing of one.
class XServer {
  public:
    XServer() = default;
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer() { xcb_disconnect(connection_); }

    // Tries for a while: the server resets when its last client leaves (the game and the test
    // before), and refuses connections meanwhile.
    bool Connect() {
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (true) {
            connection_ = xcb_connect(nullptr, nullptr);
            if (xcb_connection_has_error(connection_) == 0 || Clock::now() >= deadline) {
                return xcb_connection_has_error(connection_) == 0;
            }
            xcb_disconnect(connection_);
            connection_ = nullptr;
            ::usleep(50'000);
        }
    }

    // The mapped windows of process `pid` titled `title`, at any depth under the roots (a window
    // manager, where one runs, puts its frames around them).
    std::vector<xcb_window_t> ShownWindows(pid_t pid, const std::string& title) {
        const xcb_atom_t pidAtom = Atom("_NET_WM_PID");
        const xcb_atom_t nameAtom = Atom("_NET_WM_NAME");
        const xcb_atom_t utf8Atom = Atom("UTF8_STRING");
        std::vector<xcb_window_t> shown;
        std::deque<xcb_window_t> pending;
        for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection_)); screens.rem;
             xcb_screen_next(&screens)) {
            pending.push_back(screens.data->root);
        }
        while (!pending.empty()) {
            const xcb_window_t window = pending.front();
            pending.pop_front();
            const auto tree = xcb_query_tree(connection_, window);
            const auto attributes = xcb_get_window_attributes(connection_, window);
            const auto owner =
                xcb_get_property(connection_, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1);
            const auto name = xcb_get_property(connection_, 0, window, nameAtom, utf8Atom, 0, 256);

            if (auto* reply = xcb_query_tree_reply(connection_, tree, nullptr)) {
                const xcb_window_t* children = xcb_query_tree_children(reply);
                pending.insert(pending.end(), children,
                               children + xcb_query_tree_children_length(reply));
                std::free(reply);
            }
            bool mapped = false;
            if (auto* reply = xcb_get_window_attributes_reply(connection_, attributes, nullptr)) {
                mapped = reply->map_state == XCB_MAP_STATE_VIEWABLE;
                std::free(reply);
            }
            bool ours = false;
            if (auto* reply = xcb_get_property_reply(connection_, owner, nullptr)) {
                ours = xcb_get_property_value_length(reply) == 4 &&
                       *static_cast<const std::uint32_t*>(xcb_get_property_value(reply)) ==
                           static_cast<std::uint32_t>(pid);
                std::free(reply);
            }
            std::string windowTitle;
            if (auto* reply = xcb_get_property_reply(connection_, name, nullptr)) {
                windowTitle.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                                   static_cast<std::size_t>(xcb_get_property_value_length(reply)));
                std::free(reply);
            }
            if (mapped && ours && windowTitle == title) {
                shown.push_back(window);
            }
        }
        return shown;
    }

    // WM_DELETE_WINDOW, what a window manager sends when the player closes the window.
    void Close(xcb_window_t window) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = Atom("WM_PROTOCOLS");
        message.data.data32[0] = Atom("WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
    }

  private:
    xcb_atom_t Atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return atom;
    }

    xcb_connection_t* connection_ = nullptr;
};

// The game started as a process of its own on X11, its standard output and error read into one
// text. It gets the test's environment (the display and the locale) less a session bus and
// less any sanitizer settings: the built-in ones alone decide how it ends.
class GameProcess {
  public:
    GameProcess(const fs::path& program, const fs::path& workingFolder) {
        int pipeEnds[2];
        if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
            throw std::runtime_error("no pipe");
        }
        output_fd_ = pipeEnds[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);

        // Without the bus's address and the runtime folder libdbus finds no bus and tries to
        // start one.
        const brinemark::testing::ChildEnvironment environment(
            {"QT_QPA_PLATFORM=", "DBUS_SESSION_BUS_ADDRESS=", "XDG_RUNTIME_DIR=", "ASAN_OPTIONS=",
             "LSAN_OPTIONS=", "UBSAN_OPTIONS="},
            {"QT_QPA_PLATFORM=xcb"});
        std::string programPath = program.string();
        char* argv[] = {programPath.data(), nullptr};

        const int spawned = ::posix_spawn(&pid_, programPath.c_str(), &actions, nullptr, argv,
                                          environment.Pointers());
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        if (spawned != 0) {
            ::close(output_fd_);
            throw std::runtime_error("cannot start " + programPath);
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    ~GameProcess() {
        if (!status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(output_fd_);
    }

    pid_t Pid() const { return pid_; }
    const std::string& Output() const { return output_; }

    // Reads what the game writes for up to `wait`; false once it closed its output.
    bool Read(std::chrono::milliseconds wait) {
        pollfd ready{output_fd_, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(wait.count())) <= 0) {
            return true;
        }
        char buffer[4096];
        const ssize_t got = ::read(output_fd_, buffer, sizeof buffer);
        if (got > 0) {
            output_.append(buffer, static_cast<std::size_t>(got));
        }
        return got > 0 || (got < 0 && errno == EINTR);
    }

    // Its wait status once it ended, its output read to the end; none after `limit`.
    std::optional<int> WaitForEnd(Clock::duration limit) {
        const auto deadline = Clock::now() + limit;
        while (Read(std::chrono::milliseconds(100)) && Clock::now() < deadline) {
        }
        while (!status_ && Clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                status_ = status;
            } else {
                ::usleep(10'000);
            }
        }
        return status_;
    }

  private:
    pid_t pid_ = 0;
    int output_fd_ = -1;
    std::string output_;
    std::optional<int> status_;
};

// How the game ended after its first shown window titled kTitle was closed.
struct Ending {
    bool closed = false;  // such a window was shown and closed
    std::optional<int> status;
    std::string output;
};

Ending CloseFirstWindow(XServer& server, const fs::path& program, const fs::path& workingFolder) {
    GameProcess game(program, workingFolder);
    Ending ending;
    const auto deadline = Clock::now() + kPatience;
    while (!ending.closed && Clock::now() < deadline && game.Read(std::chrono::milliseconds(50))) {
        const std::vector<xcb_window_t> shown = server.ShownWindows(game.Pid(), kTitle);
        if (!shown.empty()) {
            server.Close(shown.front());
            ending.closed = true;
        }
    }
    ending.status = game.WaitForEnd(kPatience);
    ending.output = game.Output();
    return ending;
}

std::string Described(const std::optional<int>& status) {
    if (!status) {
        return "still running";
    }
    if (WIFSIGNALED(*status)) {
        return "killed by signal " + std::to_string(WTERMSIG(*status));
    }
    return "exit status " + std::to_string(WEXITSTATUS(*status));
}

// Checks that the game ended with `exitStatus` and no sanitizer report.
void ExpectEnded(const Ending& ending, int exitStatus) {
    EXPECT_TRUE(ending.closed) << "no window titled " << kTitle << " shown\n" << ending.output;
    EXPECT_EQ(Described(ending.status), "exit status " + std::to_string(exitStatus))
        << ending.output;
    for (const char* report : {"Sanitizer", "runtime error"}) {
        EXPECT_TRUE(ending.output.find(report) == std::string::npos)
            << "a sanitizer report (\"" << report << "\"):\n"
            << ending.output;
    }
}

class GameOnX11 : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            GTEST_SKIP() << "no X display: run under xvfb-run, as CTest does";
        }
        ASSERT_TRUE(server_.Connect()) << "no connection to the X display " << display;
        ASSERT_TRUE(fs::exists(BuildFolder() / "brinemark")) << "the game is built beside";
    }

    XServer server_;
};

TEST_F(GameOnX11, RefusedStartEndsWithStatusOne) {
    const ScratchFolder programFolder;
    for (const char* name : {"brinemark", "t1-t5.csv", "sea_day.rgb", "sea_night.rgb"}) {
        CopyBuilt(name, programFolder.Path());
    }
    std::ofstream(programFolder.Path() / "escort.csv").flush();  // no ship
    const ScratchFolder working;

    const Ending ending =
        CloseFirstWindow(server_, programFolder.Path() / "brinemark", working.Path());

    EXPECT_NE(ending.output.find("brinemark: Файл данных «escort.csv»: в файле нет ни одного "
                                 "корабля\n"),
              std::string::npos)
        << ending.output;
    ExpectEnded(ending, 1);
}

TEST_F(GameOnX11, ClosedGameEndsWithStatusZero) {
    const ScratchFolder working;

    const Ending ending = CloseFirstWindow(server_, BuildFolder() / "brinemark", working.Path());

    EXPECT_TRUE(ending.output.find("brinemark: ") == std::string::npos)
        << "the start was refused:\n"
        << ending.output;
    ExpectEnded(ending, 0);
}

}  // namespace
