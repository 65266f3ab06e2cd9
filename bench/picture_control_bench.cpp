// The picture view drawing a 90 x 90 counter with per-pixel alpha, a colour key and opacity.
// A board redraw repaints up to 60 such counters.
#include "picture_control/alpha_blend_image.h"
#include "picture_control/picture_object.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using brinemark::picture_control::AlphaBlendImage;
using brinemark::picture_control::PictureObject;

// A rounded tile on a white ground with a soft shadow: alpha, the white key and opaque pixels.
QImage CounterImage() {
    QImage image(90, 90, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 90));
    painter.drawRoundedRect(QRectF(6, 6, 82, 82), 10, 10);
    painter.setBrush(QColor(40, 90, 170));
    painter.drawRoundedRect(QRectF(2, 2, 82, 82), 10, 10);
    painter.setBrush(QColor(120, 130, 140));
    painter.drawRect(QRectF(10, 50, 66, 12));
    return image;
}

void SetUpCounter(AlphaBlendImage& control) {
    control.SetMaskColor(0xFFFFFF);
    control.SetStretch(true);
    control.SetPicture(PictureObject::FromImage(CounterImage()));
    control.resize(90, 90);
}

void PaintOnto(AlphaBlendImage& control, QImage& board) {
    control.render(&board, QPoint(), QRegion(), QWidget::DrawChildren);
}

// One redraw of a counter whose opacity changed: the drawing is prepared again, then painted.
void BM_CounterPrepareAndPaint(benchmark::State& state) {
    AlphaBlendImage control;
    SetUpCounter(control);
    QImage board(90, 90, QImage::Format_ARGB32_Premultiplied);
    board.fill(Qt::darkBlue);
    bool flip = false;
    for (auto _ : state) {
        // A changed opacity marks the drawing stale; both values go through the opacity.
        flip = !flip;
        control.SetOpacity(flip ? 0.75f : 0.7f);
        PaintOnto(control, board);
        benchmark::DoNotOptimize(board.constBits());
    }
}
BENCHMARK(BM_CounterPrepareAndPaint)->Unit(benchmark::kMicrosecond);

// A repaint of a counter whose drawing is current: one draw through the opacity.
void BM_CounterPaint(benchmark::State& state) {
    AlphaBlendImage control;
    SetUpCounter(control);
    control.SetOpacity(0.75f);
    QImage board(90, 90, QImage::Format_ARGB32_Premultiplied);
    board.fill(Qt::darkBlue);
    PaintOnto(control, board);
    for (auto _ : state) {
        PaintOnto(control, board);
        benchmark::DoNotOptimize(board.constBits());
    }
}
BENCHMARK(BM_CounterPaint)->Unit(benchmark::kMicrosecond);

}  // namespace
