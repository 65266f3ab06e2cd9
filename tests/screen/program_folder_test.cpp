// Where the game finds its files: the folder of its executable as the system names it, even
// when that name is not UTF-8, and never the working folder. The game itself is started as a
// process from a folder named with the byte 0xFF, other data files lying in its working folder.
#include "screen/data_files.h"
#include "tests/screen/open_watch.h"
#include "tests/support/child_environment.h"
#include "tests/support/scratch_folder.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace brinemark::screen {
namespace {

namespace fs = std::filesystem;

using testing::CopyInto;
using testing::ScratchFolder;

fs::path BuildFolder() {
    return fs::path(ProgramFolder().toStdString());
}

std::string ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void WriteFile(const fs::path& path, const std::string& content) {
    std::ofstream file(path, std::ios::binary);
    file << content;
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// A copy of the built file `name` in `folder`.
void CopyBuilt(const std::string& name, const fs::path& folder) {
    CopyInto(BuildFolder(), name, folder);
}

// What a refused start showed: the line on standard error.
struct Refusal {
    std::string line;
    std::string output;  // all of standard output and error, for a failure's message
};

// Starts `program` in `workingFolder` on the offscreen platform and reads its output until the
// line that refuses the start; the error box then waits for a player, so the process is ended
// there. Gives up after a few minutes (a start that did not refuse, or a hang).
Refusal RunUntilRefused(const fs::path& program, const fs::path& workingFolder) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);

    // The test's own environment, locale and all: the game gives the system's messages (the
    // reason a file did not open) in the language the test reads them in.
    const testing::ChildEnvironment environment({"QT_QPA_PLATFORM="},
                                                {"QT_QPA_PLATFORM=offscreen"});
    std::string programPath = program.string();
    char* argv[] = {programPath.data(), nullptr};

    pid_t pid = 0;
    const int spawned =
        ::posix_spawn(&pid, programPath.c_str(), &actions, nullptr, argv, environment.Pointers());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        throw std::runtime_error("cannot start " + programPath);
    }

    Refusal refusal;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    const std::string kPrefix = "brinemark: ";
    while (refusal.line.empty() && std::chrono::steady_clock::now() < deadline) {
        pollfd wait{pipeEnds[0], POLLIN, 0};
        if (::poll(&wait, 1, 200) <= 0) {
            continue;
        }
        char buffer[4096];
        const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;  // the process closed its output: it ended
        }
        refusal.output.append(buffer, static_cast<std::size_t>(got));
        const std::size_t start = refusal.output.find(kPrefix);
        if (start != std::string::npos) {
            const std::size_t end = refusal.output.find('\n', start);
            if (end != std::string::npos) {
                refusal.line =
                    refusal.output.substr(start + kPrefix.size(), end - start - kPrefix.size());
            }
        }
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(pipeEnds[0]);
    return refusal;
}

TEST(ProgramFolder, GameStartedFromAFolderNamedInBytesReadsItsOwnFilesOnly) {
    const std::string cards = ReadAll(BuildFolder() / "t1-t5.csv");
    const std::string escort = ReadAll(BuildFolder() / "escort.csv");
    ASSERT_FALSE(cards.empty());
    ASSERT_FALSE(escort.empty());
    ASSERT_TRUE(fs::exists(BuildFolder() / "brinemark")) << "the game is built beside the tests";
    // The raw pictures the build puts beside the game: the seas.
    const std::vector<std::string> rawPictures = {"sea_day.rgb", "sea_night.rgb"};

    struct Case {
        const char* name;
        const char* cards;  // the program folder's files; null: none there
        const char* escort;
        std::string refusal;  // what the start says, the folder's name shown as text
    };
    const std::string folderName = "game-\xFF";
    const ScratchFolder scratch;
    const fs::path programFolder = scratch.Path() / folderName;
    const std::string shownFolder = QFile::decodeName(programFolder.c_str()).toStdString();
    const std::vector<Case> cases = {
        {"its own escort file", "", "B1;HMS Walker;1;4\nB1;HMS Odd;1;10\n",
         "Файл данных «escort.csv», строка 2: класс корабля «10» вне 1..9"},
        {"its own card file", "t1;1000;A;1\nt2;2000;B;1\nt3;3000;C;-1\n", "",
         "Файл данных «t1-t5.csv», строка 3: число попаданий «-1» вне 0..32767"},
        {"no data files in its folder", nullptr, nullptr,
         "Файл данных «t1-t5.csv»: не удалось открыть файл (" + std::string(std::strerror(ENOENT)) +
             "): " + shownFolder + "/t1-t5.csv"},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(programFolder);
        const ScratchFolder working;
        fs::create_directory(programFolder);
        CopyBuilt("brinemark", programFolder);
        for (const std::string& picture : rawPictures) {
            CopyBuilt(picture, programFolder);
            CopyBuilt(picture, working.Path());
        }
        if (c.cards != nullptr) {
            WriteFile(programFolder / "t1-t5.csv", *c.cards != '\0' ? c.cards : cards);
            WriteFile(programFolder / "escort.csv", *c.escort != '\0' ? c.escort : escort);
        }
        // The working folder's files are refused on their first line, each in its own words.
        WriteFile(working.Path() / "t1-t5.csv", "t1;1000;Рабочая папка;-7\n" + cards);
        WriteFile(working.Path() / "escort.csv", "Рабочая папка;HMS Nowhere;1;4\n" + escort);

        testing::OpenWatch programOpens(QByteArray::fromStdString(programFolder.string()));
        testing::OpenWatch workingOpens(QByteArray::fromStdString(working.Path().string()));

        const Refusal refusal = RunUntilRefused(programFolder / "brinemark", working.Path());

        EXPECT_EQ(refusal.line, c.refusal) << refusal.output;
        // The day sea was read from the program's folder; nothing in the working one was opened.
        EXPECT_TRUE(programOpens.WasOpened("sea_day.rgb"));
        EXPECT_EQ(workingOpens.Opened(), std::vector<std::string>{});
    }
}

TEST(ProgramFolder, IsTheFolderOfTheRunningExecutable) {
    EXPECT_EQ(ProgramFolder(), QFile::encodeName(QCoreApplication::applicationDirPath()));
}

TEST(ProgramFolder, ProgramFilesOpenForReadingLikeAnyFile) {
    const std::string shipped = ReadAll(BuildFolder() / "sea_day.rgb");
    ASSERT_FALSE(shipped.empty());

    const std::unique_ptr<QFile> raw = ProgramFile(QStringLiteral("sea_day.rgb"));
    ASSERT_TRUE(raw->open(QIODevice::ReadOnly)) << raw->errorString().toStdString();
    ASSERT_EQ(raw->size(), static_cast<qint64>(shipped.size()));
    EXPECT_EQ(raw->readAll().toStdString(), shipped);
    EXPECT_FALSE(raw->open(QIODevice::ReadOnly)) << "opened twice";

    EXPECT_FALSE(ProgramFile(QStringLiteral("escort.csv"))->open(QIODevice::ReadWrite))
        << "a program file is for reading only";
    const std::unique_ptr<QFile> missing = ProgramFile(QStringLiteral("no-such-picture.rgb"));
    EXPECT_FALSE(missing->open(QIODevice::ReadOnly));
    EXPECT_FALSE(missing->errorString().isEmpty());
}

}  // namespace
}  // namespace brinemark::screen
