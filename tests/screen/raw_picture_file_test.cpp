// The raw seas beside the program are outside input: only a regular file of its own size, made
// from the picture the program embeds, is mapped, and opening one never waits. Anything else
// leaves the store to the embedded picture. A rebuild replaces the file, so that a running
// game keeps the pixels it mapped.
#include "screen/data_files.h"
#include "screen/picture_store.h"
#include "tests/screen/pipe_watch.h"
#include "tests/screen/shipped_files.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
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

TEST(RawPictureFile, OnlyARegularFileOfItsOwnSizeFromItsOwnPictureIsMapped) {
    const std::string night = testing::ShippedFile("sea_night.rgb");
    const std::string day = testing::ShippedFile("sea_day.rgb");
    struct Case {
        const char* name;
        std::function<void(const QString& path)> make;  // puts something at the raw file's place
        bool bMapped;
    };
    const std::vector<Case> cases = {
        {"the built file", [&](const QString& path) { testing::WriteFile(path, night); }, true},
        {"one byte more", [&](const QString& path) { testing::WriteFile(path, night + '\0'); },
         false},
        {"one byte less",
         [&](const QString& path) { testing::WriteFile(path, night.substr(0, night.size() - 1)); },
         false},
        {"the header alone",
         [&](const QString& path) { testing::WriteFile(path, night.substr(0, 32)); }, false},
        {"made from the other sea", [&](const QString& path) { testing::WriteFile(path, day); },
         false},
        {"missing", [](const QString&) {}, false},
        {"a folder", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); }, false},
        {"a device",
         [](const QString& path) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        c.make(folder.filePath(kRawName));
        std::unique_ptr<QFile> mapping;

        const QImage sea = MapRawPicture(FolderFile(QFile::encodeName(folder.path()), kRawName),
                                         SeaJpeg("sea_night.jpg"), kSeaSize, mapping);

        EXPECT_EQ(!sea.isNull(), c.bMapped);
        EXPECT_EQ(mapping != nullptr, c.bMapped) << "a refused file is not kept open";
        if (c.bMapped) {
            EXPECT_EQ(sea.size(), QSize(1865, 831));
            EXPECT_EQ(sea.format(), QImage::Format_Indexed8);
        }
    }
}

TEST(RawPictureFile, ANamedPipeIsPassedOverWithoutWaitingForAWriter) {
    QTemporaryDir folder;
    testing::PipeWatch pipe(folder.path(), kRawName);
    std::unique_ptr<QFile> mapping;

    const QImage sea = MapRawPicture(FolderFile(QFile::encodeName(folder.path()), kRawName),
                                     SeaJpeg("sea_night.jpg"), kSeaSize, mapping);

    EXPECT_FALSE(pipe.Stop()) << "the pipe was opened for reading";
    EXPECT_TRUE(sea.isNull());
    EXPECT_EQ(mapping, nullptr);
}

TEST(RawPictureFile, ARebuildReplacesTheFileAndAMappedOneKeepsItsPixels) {
    QTemporaryDir folder;
    const QString path = folder.filePath(kRawName);
    testing::WriteFile(path, testing::ShippedFile("sea_night.rgb"));
    std::unique_ptr<QFile> mapping;
    const QImage sea = MapRawPicture(FolderFile(QFile::encodeName(folder.path()), kRawName),
                                     SeaJpeg("sea_night.jpg"), kSeaSize, mapping);
    ASSERT_FALSE(sea.isNull());
    const QImage before = sea.copy();
    struct stat mapped {};
    ASSERT_EQ(::fstat(mapping->handle(), &mapped), 0);

    // The build's own step, writing where the mapped file lies.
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
    EXPECT_NE(rebuilt.st_ino, mapped.st_ino) << "rewritten in place under the mapping";
    EXPECT_EQ(sea, before) << "the mapped pixels changed";
    std::unique_ptr<QFile> again;
    EXPECT_FALSE(MapRawPicture(FolderFile(QFile::encodeName(folder.path()), kRawName),
                               SeaJpeg("sea_night.jpg"), kSeaSize, again)
                     .isNull());
}

}  // namespace
}  // namespace brinemark::screen
