// The raw seas beside the program are outside input: only a regular file of its own size, made
// from the picture the program embeds, is read, and opening one never waits. Anything else
// leaves the store to the embedded picture. The sea is read into the program's own memory, so
// the game paints the pixels it read whatever happens to the file afterwards: copied over in
// place, cut short, emptied, rebuilt.
#include "screen/data_files.h"
#include "screen/picture_store.h"
#include "tests/screen/pipe_watch.h"
#include "tests/screen/shipped_files.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QResource>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace brinemark::screen {
namespace {

const QSize kSeaSize(1920, 1080);
const QString kRawName = QStringLiteral("sea_night.rgb");

QByteArray SeaJpeg(const char* file) {
    return QResource(QStringLiteral(":/brinemark/pictures/") + QString::fromLatin1(file))
        .uncompressedData();
}

// The sea as the window paints it.
QImage Painted(const QImage& sea) {
    QImage canvas(sea.size(), QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    painter.drawImage(0, 0, sea);
    return canvas;
}

TEST(RawPictureFile, OnlyARegularFileOfItsOwnSizeFromItsOwnPictureIsReadAndKept) {
    const std::string night = testing::ShippedFile("sea_night.rgb");
    const std::string day = testing::ShippedFile("sea_day.rgb");
    ASSERT_EQ(day.size(), night.size());
    using Write = std::function<void(const QString& path)>;
    const auto writes = [](std::string content) -> Write {
        // In place, as cp, rsync --inplace or an editor writes: the same file, truncated first.
        return [content](const QString& path) { testing::WriteFile(path, content); };
    };
    struct Case {
        const char* name;
        Write make;  // puts something at the raw file's place
        bool bRead;
        Write later;  // done to the file once the sea was read; none: nothing
    };
    const std::vector<Case> cases = {
        {"the built file", writes(night), true, {}},
        {"the built file, cut short in place once read", writes(night), true,
         writes(night.substr(0, 1000))},
        {"the built file, emptied in place once read", writes(night), true, writes("")},
        {"the built file, the other sea copied over it once read", writes(night), true,
         writes(day)},
        {"one byte more", writes(night + '\0'), false, {}},
        {"one byte less", writes(night.substr(0, night.size() - 1)), false, {}},
        {"the header alone", writes(night.substr(0, 32)), false, {}},
        {"made from the other sea", writes(day), false, {}},
        {"missing", [](const QString&) {}, false, {}},
        {"a folder", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); }, false, {}},
        {"a device",
         [](const QString& path) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); },
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath(kRawName);
        c.make(path);

        const QImage sea = ReadRawPicture(FolderFile(QFile::encodeName(folder.path()), kRawName),
                                          SeaJpeg("sea_night.jpg"), kSeaSize);

        ASSERT_EQ(!sea.isNull(), c.bRead);
        if (!c.bRead) {
            continue;
        }
        EXPECT_EQ(sea.size(), QSize(1865, 831));
        EXPECT_EQ(sea.format(), QImage::Format_Indexed8);
        const QImage painted = Painted(sea);
        if (c.later) {
            c.later(path);
        }
        EXPECT_EQ(Painted(sea), painted) << "the pixels changed with the file";
    }
}

TEST(RawPictureFile, ANamedPipeIsPassedOverWithoutWaitingForAWriter) {
    QTemporaryDir folder;
    testing::PipeWatch pipe(folder.path(), kRawName);

    const QImage sea = ReadRawPicture(FolderFile(QFile::encodeName(folder.path()), kRawName),
                                      SeaJpeg("sea_night.jpg"), kSeaSize);

    EXPECT_FALSE(pipe.Stop()) << "the pipe was opened for reading";
    EXPECT_TRUE(sea.isNull());
}

// A game starting while the build writes the seas reads the old file or the new one whole.
TEST(RawPictureFile, ARebuildReplacesTheFileWhole) {
    QTemporaryDir folder;
    const QString path = folder.filePath(kRawName);
    testing::WriteFile(path, testing::ShippedFile("sea_night.rgb"));
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);

    // The build's own step, writing where the old file lies.
    QProcess build;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    build.setProcessEnvironment(environment);
    build.start(QStringLiteral(BRINEMARK_RAW_PICTURES_TOOL),
                {QStringLiteral(BRINEMARK_PICTURES_DIR "/sea_night.jpg"), path,
                 QStringLiteral("1865"), QStringLiteral("831"), QStringLiteral("palette")});
    ASSERT_TRUE(build.waitForFinished(120'000));
    ASSERT_EQ(build.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(build.exitCode(), 0) << build.readAllStandardError().toStdString();

    struct stat rebuilt {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &rebuilt), 0);
    EXPECT_NE(rebuilt.st_ino, before.st_ino) << "rewritten in place";
    EXPECT_FALSE(ReadRawPicture(FolderFile(QFile::encodeName(folder.path()), kRawName),
                                SeaJpeg("sea_night.jpg"), kSeaSize)
                     .isNull());
}

}  // namespace
}  // namespace brinemark::screen
