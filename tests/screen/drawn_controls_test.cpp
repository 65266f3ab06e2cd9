// The drawn controls paint what they are given, whatever the format of the picture.
#include "screen/drawn_controls.h"

#include "picture_control/picture_object.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace brinemark::screen {
namespace {

using picture_control::PictureObject;

// A 40 x 30 picture of bands and a gradient; with alpha, its left half is half transparent.
QImage Picture(QImage::Format format) {
    QImage image(40, 30, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = !QImage::toPixelFormat(format).alphaUsage() || x >= 20 ? 255 : 128;
            image.setPixel(x, y, qRgba(x * 6, y * 8, (x / 5) % 2 ? 200 : 30, alpha));
        }
    }
    return image.convertToFormat(format);
}

// The picture as it must show over a grey ground: premultiplied, scaled smoothly when stretched.
QImage Expected(const QImage& picture, QSize size, bool stretch) {
    QImage shown = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (stretch) {
        shown = shown.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QImage ground(size, QImage::Format_RGB32);
    ground.fill(Qt::gray);
    QPainter painter(&ground);
    painter.drawImage(0, 0, shown);
    return ground;
}

TEST(ImageBox, ShowsItsPictureWhateverItsFormat) {
    struct Case {
        std::string what;
        QImage::Format format;
        bool stretch;
    };
    const std::vector<Case> cases = {
        {"opaque", QImage::Format_RGB32, false},
        {"opaque, stretched", QImage::Format_RGB32, true},
        {"opaque 24-bit", QImage::Format_RGB888, false},
        {"opaque 24-bit, stretched", QImage::Format_RGB888, true},
        {"with alpha", QImage::Format_ARGB32, false},
        {"with alpha, stretched", QImage::Format_ARGB32, true},
        {"premultiplied", QImage::Format_ARGB32_Premultiplied, false},
        {"premultiplied, stretched", QImage::Format_ARGB32_Premultiplied, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImageBox box(nullptr);
        box.resize(56, 44);
        box.SetStretch(c.stretch);
        const QImage picture = Picture(c.format);
        box.SetPicture(PictureObject::FromImage(picture));
        QImage painted(box.size(), QImage::Format_RGB32);
        painted.fill(Qt::gray);
        box.render(&painted, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_EQ(painted, Expected(picture, box.size(), c.stretch));
    }
}

// A label painted into an image over a grey ground.
QImage Painted(QWidget& label) {
    QImage painted(label.size(), QImage::Format_RGB32);
    painted.fill(Qt::gray);
    label.render(&painted, QPoint(), QRegion(), QWidget::DrawChildren);
    return painted;
}

// Labels go back to texts they showed before (the stage, its hint, the cycle): each time they
// show the text as a label that never showed another.
TEST(BoardLabel, ShowsATextAgainAsAFreshLabelShowsIt) {
    struct Case {
        std::string what;
        bool wrap;
        Qt::Alignment alignment;
        bool border;
    };
    const std::vector<Case> cases = {
        {"left, unwrapped", false, Qt::AlignLeft | Qt::AlignTop, false},
        {"centred, wrapped", true, Qt::AlignHCenter | Qt::AlignTop, false},
        {"right, with a border", false, Qt::AlignRight | Qt::AlignTop, true},
    };
    // More texts than a label keeps, then back to the first ones.
    const std::vector<QString> texts = {
        QStringLiteral("Обнаружьте противника используя все средства"),
        QStringLiteral("Можно снова переместится и атаковать. Закончите цикл."),
        QStringLiteral("5"),
        QString(),
        QStringLiteral("Выберите корабль эскорта, оружие и позицию для атаки"),
        QStringLiteral("Получите приказ о сопровождении конвоя"),
    };
    const std::vector<int> shown = {0, 1, 0, 2, 3, 1, 4, 5, 0, 2, 4, 3, 5, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto make = [&c] {
            auto label = std::make_unique<BoardLabel>(nullptr);
            label->resize(160, 48);
            label->setWordWrap(c.wrap);
            label->setAlignment(c.alignment);
            if (c.border) {
                label->SetSingleBorder();
            }
            return label;
        };
        const std::unique_ptr<BoardLabel> label = make();
        for (int k : shown) {
            SCOPED_TRACE(texts[static_cast<std::size_t>(k)].toStdString());
            label->setText(texts[static_cast<std::size_t>(k)]);
            const std::unique_ptr<BoardLabel> fresh = make();
            fresh->setText(texts[static_cast<std::size_t>(k)]);
            EXPECT_EQ(Painted(*label), Painted(*fresh));
        }
        // Another colour is another look, though the text is the same.
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::yellow);
        label->setPalette(palette);
        const std::unique_ptr<BoardLabel> fresh = make();
        fresh->setText(label->text());
        fresh->setPalette(palette);
        EXPECT_EQ(Painted(*label), Painted(*fresh));
    }
}

}  // namespace
}  // namespace brinemark::screen
