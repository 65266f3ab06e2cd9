#pragma once

#include "picture_control/picture_object.h"

#include <QString>
#include <QWidget>

#include <cstdint>

namespace brinemark::picture_control {

// A picture view that draws its picture with per-pixel alpha, an overall opacity, a colour key,
// rotation, zoom and stretch, and raises Click from a press and a release inside it.
// Colour values are 0x00BBGGRR; -1 as a mask colour keys out nothing.
class AlphaBlendImage : public QWidget {
    Q_OBJECT

  public:
    explicit AlphaBlendImage(QWidget* parent = nullptr);
    ~AlphaBlendImage() override;

    PictureRef Picture() const;
    void SetPicture(PictureRef oValue);
    std::int32_t MaskColor() const;
    void SetMaskColor(std::int32_t clrValue);
    bool AutoRedraw() const;
    void SetAutoRedraw(bool bValue);
    float Opacity() const;
    void SetOpacity(float sngValue);
    float Rotation() const;
    void SetRotation(float sngValue);
    float Zoom() const;
    void SetZoom(float sngValue);
    bool Stretch() const;
    void SetStretch(bool bValue);
    QString LastError() const;

  signals:
    void Click();
    void DblClick();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    PictureRef picture_;
    std::int32_t maskColor_ = 0xFF00FF;
    bool autoRedraw_ = false;
    float opacity_ = 1.0f;
    float rotation_ = 0.0f;
    float zoom_ = 1.0f;
    bool stretch_ = false;
    QString lastError_;
    bool pressed_ = false;
};

}  // namespace brinemark::picture_control
