// The picture view's loaders: an image file, or its bytes, decoded by Qt's image readers becomes
// an icon picture with premultiplied alpha at the size the caller asks for. The drawing-library
// loaders (Gdip...) and the imaging-component loaders (Wic...) share the one decoder and differ
// in what they report: the first return none for a file or data they cannot decode, the second
// leave the reason in LastError and can pick a frame.
#include "picture_control/alpha_blend_image.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace brinemark::picture_control {

namespace {

// A target width or height of smaller magnitude stands for the natural one.
constexpr double kNaturalSize = 0.0001;
// The largest picture a loader makes, unless the image readers' own limit is lower.
constexpr qint64 kMaxPictureBytes = qint64(256) * 1024 * 1024;

// Formats the readers know that are drawings, not pixels. A drawing's natural size is whatever it
// declares, and its text can name other files for the reader to open.
bool IsVectorFormat(const QByteArray& format) {
    return format == "svg" || format == "svgz";
}

// Readers that read exactly the bytes the image needs: a read that comes back short means the
// data ended early. The others read in chunks and only ask again once the data has ended.
bool ReadsExactly(const QByteArray& format) {
    static const QByteArray kExactReaders[] = {"bmp", "cur", "ico", "pbm", "pgm", "png", "ppm"};
    return std::find(std::begin(kExactReaders), std::end(kExactReaders), format) !=
           std::end(kExactReaders);
}

qint64 MaxPictureBytes() {
    const int readerLimitMb = QImageReader::allocationLimit();
    return readerLimitMb > 0 ? std::min(kMaxPictureBytes, qint64(readerLimitMb) * 1024 * 1024)
                             : kMaxPictureBytes;
}

std::string Text(const QString& text) {
    return text.toStdString();
}

// A whole number of pixels as text.
std::string Whole(double value) {
    return Text(QString::number(value, 'f', 0));
}

/*
 * The bytes of an image as a decoder reads them, noting whether the decoder ran out of them.
 * Some of Qt's readers accept a file that ends early and fill what is missing; watching the reads
 * is how the loaders refuse such a file instead of returning part of a picture.
 */
class WatchedSource final : public QIODevice {
  public:
    explicit WatchedSource(std::unique_ptr<QIODevice> data) : data_(std::move(data)) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return false; }
    qint64 size() const override { return data_->size(); }

    // Forgets the reads so far.
    void StartWatching() {
        askedAfterEnd_ = false;
        shortRead_ = false;
    }
    // Whether a read found no bytes left.
    bool AskedAfterEnd() const { return askedAfterEnd_; }
    // Whether a read got fewer bytes than it asked for.
    bool ShortRead() const { return shortRead_; }

  protected:
    qint64 readData(char* into, qint64 maxSize) override {
        if (!data_->seek(pos())) {
            return -1;
        }
        const qint64 got = data_->read(into, maxSize);
        if (maxSize > 0 && got >= 0 && got < maxSize) {
            shortRead_ = true;
            askedAfterEnd_ = askedAfterEnd_ || got == 0;
        }
        return got;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    std::unique_ptr<QIODevice> data_;
    bool askedAfterEnd_ = false;
    bool shortRead_ = false;
};

// One image file opened for Qt's readers, its format told by its content.
class ImageDecoder {
  public:
    explicit ImageDecoder(std::unique_ptr<QIODevice> data)
        : source_(std::move(data)), reader_(&source_) {}

    // Whether a reader of pixel images knows the data; otherwise the reason goes to why.
    bool CanDecode(QString& why) {
        if (!reader_.canRead()) {
            why = QStringLiteral("no decoder knows the image format");
            return false;
        }
        // Told by the content before the first read; the reader forgets it afterwards.
        format_ = reader_.format();
        if (IsVectorFormat(format_)) {
            why = QStringLiteral("drawings (%1) are not decoded").arg(QString::fromLatin1(format_));
            return false;
        }
        return true;
    }

    // The number of frames; below 1 when it cannot be told.
    int FrameCount() { return reader_.imageCount(); }

    // Frame k (0 the first) at its natural size; null with the reason in why when it cannot be
    // decoded whole. Only after CanDecode.
    QImage DecodeFrame(int k, QString& why) {
        source_.StartWatching();
        if (k > 0 && !reader_.jumpToImage(k)) {
            // Readers that cannot jump (GIF) decode the frames before it in order.
            for (int skipped = 0; skipped < k; ++skipped) {
                QImage earlier;
                if (!reader_.read(&earlier)) {
                    why = reader_.errorString();
                    return QImage();
                }
            }
        }
        QImage frame;
        if (!reader_.read(&frame)) {
            why = reader_.errorString();
            return QImage();
        }
        if (source_.AskedAfterEnd() || (ReadsExactly(format_) && source_.ShortRead())) {
            why = QStringLiteral("the image data ends early");
            return QImage();
        }
        return frame;
    }

  private:
    WatchedSource source_;
    QImageReader reader_;
    QByteArray format_;
};

// The file for reading, only when it is a regular file: a named pipe or a device would make the
// decoder wait or read without end. Null with the reason in why otherwise.
std::unique_ptr<QIODevice> OpenRegularFile(const QString& path, QString& why) {
    if (path.isEmpty() || path.contains(QChar(u'\0'))) {
        why = QStringLiteral("not a file name");
        return nullptr;
    }
    const QByteArray native = QFile::encodeName(path);
    // Without blocking: opening a named pipe would otherwise wait for a writer.
    const int descriptor = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        why = QString::fromStdString(std::generic_category().message(errno));
        return nullptr;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        why = QStringLiteral("not a regular file");
        ::close(descriptor);
        return nullptr;
    }
    auto file = std::make_unique<QFile>();
    if (!file->open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        why = file->errorString();
        ::close(descriptor);
        return nullptr;
    }
    return file;
}

// A stream over a copy of the bytes. Throws std::out_of_range for an empty array.
std::unique_ptr<QIODevice> MemoryStream(const QByteArray& bytes) {
    if (bytes.isEmpty()) {
        throw std::out_of_range("Subscript out of range: the byte array is empty");
    }
    auto stream = std::make_unique<QBuffer>();
    stream->setData(bytes);
    stream->open(QIODevice::ReadOnly);
    return stream;
}

// The drawing library's way: the first image, null when the data cannot be decoded whole.
QImage DecodeFirstImage(std::unique_ptr<QIODevice> data) {
    ImageDecoder decoder(std::move(data));
    QString why;
    return decoder.CanDecode(why) ? decoder.DecodeFrame(0, why) : QImage();
}

// The imaging component's way: frame ImageFrame, none when the number is past the last frame.
// Throws std::runtime_error or std::out_of_range for every other failure.
std::optional<QImage> DecodeImageFrame(std::unique_ptr<QIODevice> data, int ImageFrame) {
    ImageDecoder decoder(std::move(data));
    QString why;
    if (!decoder.CanDecode(why)) {
        throw std::runtime_error("The image cannot be decoded: " + Text(why));
    }
    const int count = decoder.FrameCount();
    if (count < 1) {
        throw std::runtime_error("The image's frames cannot be counted");
    }
    if (ImageFrame >= count) {
        return std::nullopt;
    }
    if (ImageFrame < 0) {
        throw std::out_of_range("The image has no frame " + std::to_string(ImageFrame));
    }
    QImage frame = decoder.DecodeFrame(ImageFrame, why);
    if (frame.isNull()) {
        throw std::runtime_error("Frame " + std::to_string(ImageFrame) +
                                 " cannot be decoded: " + Text(why));
    }
    return frame;
}

}  // namespace

PictureRef AlphaBlendImage::GdipLoadPicture(const QString& sFileName, int TargetWidth,
                                            int TargetHeight) {
    try {
        QString why;
        std::unique_ptr<QIODevice> file = OpenRegularFile(sFileName, why);
        if (file == nullptr) {
            return nullptr;
        }
        const QImage image = DecodeFirstImage(std::move(file));
        if (image.isNull()) {
            return nullptr;
        }
        return pvLoadPicture(&image, nullptr, static_cast<float>(TargetWidth),
                             static_cast<float>(TargetHeight));
    } catch (...) {
        pvReportError();
        return nullptr;
    }
}

PictureRef AlphaBlendImage::GdipLoadPictureArray(const QByteArray& baBuffer, int TargetWidth,
                                                 int TargetHeight) {
    try {
        const QImage image = DecodeFirstImage(MemoryStream(baBuffer));
        if (image.isNull()) {
            return nullptr;
        }
        return pvLoadPicture(&image, nullptr, static_cast<float>(TargetWidth),
                             static_cast<float>(TargetHeight));
    } catch (...) {
        pvReportError();
        return nullptr;
    }
}

PictureRef AlphaBlendImage::WicLoadPicture(const QString& sFileName, int TargetWidth,
                                           int TargetHeight, int ImageFrame) {
    try {
        QString why;
        std::unique_ptr<QIODevice> file = OpenRegularFile(sFileName, why);
        if (file == nullptr) {
            throw std::runtime_error("The file \"" + Text(sFileName) +
                                     "\" cannot be opened: " + Text(why));
        }
        const std::optional<QImage> frame = DecodeImageFrame(std::move(file), ImageFrame);
        if (!frame.has_value()) {
            return nullptr;
        }
        return pvLoadPicture(nullptr, &*frame, static_cast<float>(TargetWidth),
                             static_cast<float>(TargetHeight));
    } catch (...) {
        pvReportError();
        return nullptr;
    }
}

PictureRef AlphaBlendImage::WicLoadPictureArray(const QByteArray& baBuffer, int TargetWidth,
                                                int TargetHeight, int ImageFrame) {
    try {
        const std::optional<QImage> frame = DecodeImageFrame(MemoryStream(baBuffer), ImageFrame);
        if (!frame.has_value()) {
            return nullptr;
        }
        return pvLoadPicture(nullptr, &*frame, static_cast<float>(TargetWidth),
                             static_cast<float>(TargetHeight));
    } catch (...) {
        pvReportError();
        return nullptr;
    }
}

PictureRef AlphaBlendImage::pvLoadPicture(const QImage* image, const QImage* frame, float tw,
                                          float th) {
    try {
        const QImage* source = image != nullptr ? image : frame;
        if (source == nullptr || source->isNull()) {
            if (frame != nullptr) {
                throw std::runtime_error("The frame's size cannot be read");
            }
            return nullptr;
        }
        double width = tw;
        double height = th;
        if (std::abs(width) < kNaturalSize) {
            width = source->width();
        }
        if (std::abs(height) < kNaturalSize) {
            height = source->height();
        }
        width = std::nearbyint(width);
        height = std::nearbyint(height);
        if (!(width >= 1 && height >= 1)) {
            throw std::invalid_argument("Invalid picture size " + Whole(tw) + " x " + Whole(th));
        }
        // Refused before anything of that size is made.
        if (width * height * 4 > static_cast<double>(MaxPictureBytes())) {
            throw std::length_error("Out of memory: a picture of " + Whole(width) + " x " +
                                    Whole(height) + " pixels is too large");
        }
        const QSize size(static_cast<int>(width), static_cast<int>(height));
        QImage pixels = source->convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (!pixels.isNull() && pixels.size() != size) {
            // The whole image into the whole target rectangle, not proportionally.
            pixels = pixels.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        if (pixels.isNull()) {
            throw std::runtime_error("Out of memory: the picture cannot be made");
        }
        return PictureObject::FromImage(std::move(pixels), PictureKind::Icon);
    } catch (...) {
        pvReportError();
        return nullptr;
    }
}

}  // namespace brinemark::picture_control
