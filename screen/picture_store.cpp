// Provisional store: blank pictures of the right sizes until the artwork is embedded.
#include "screen/picture_store.h"

#include <stdexcept>
#include <string>
#include <tuple>

namespace brinemark::screen {

namespace {

struct SheetShape {
    int width;
    int height;
    int cells;
    int sheets;
};

SheetShape ShapeOf(Sheet sheet) {
    switch (sheet) {
        case Sheet::PCDayNight:
            return {180, 90, 2, 1};
        case Sheet::PCEscort:
            return {810, 90, 9, 2};
        case Sheet::PCFrei:
            return {270, 90, 3, 1};
        case Sheet::PCAir:
            return {270, 90, 3, 1};
        case Sheet::PCSOE:
            return {360, 90, 4, 1};
        case Sheet::PCWh:
            return {411, 106, 4, 1};
    }
    throw std::out_of_range("unknown sheet");
}

QSize SizeOf(ImageName name) {
    switch (name) {
        case ImageName::Isea:
            return {1920, 1080};
        case ImageName::IbootVII:
            return {60, 60};
        case ImageName::WindowIcon:
            return {32, 32};
        case ImageName::CMD_Log:
            return {50, 50};
        case ImageName::Image1:
            return {500, 391};
        case ImageName::IContact:
            return {30, 30};
        case ImageName::IConvoy:
            return {29, 180};
        case ImageName::IbootTemplate:
            return {90, 90};
        case ImageName::LogBackground:
            return {2048, 1254};
        default:
            return {60, 60};
    }
}

}  // namespace

Res& Res::Instance() {
    static Res store;
    return store;
}

Res::Res() = default;

picture_control::PictureRef Res::Cell(Sheet sheet, int cell, int sheetIndex) {
    const SheetShape shape = ShapeOf(sheet);
    if (cell < 0 || cell >= shape.cells || sheetIndex < 0 || sheetIndex >= shape.sheets) {
        throw std::out_of_range("picture store: no cell " + std::to_string(cell) + " of sheet " +
                                std::to_string(static_cast<int>(sheet)) + "(" +
                                std::to_string(sheetIndex) + ")");
    }
    auto key = std::make_tuple(static_cast<int>(sheet), sheetIndex, cell);
    auto& slot = cells_[key];
    if (!slot) {
        QImage image(shape.width / shape.cells, shape.height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        slot = picture_control::PictureObject::FromImage(image);
    }
    return slot;
}

picture_control::PictureRef Res::Image(ImageName name, int index) {
    const bool paired = name == ImageName::Isea || name == ImageName::IbootVII;
    if (paired ? (index < 1 || index > 2) : index != 0) {
        throw std::out_of_range("picture store: no image " +
                                std::to_string(static_cast<int>(name)) + "(" +
                                std::to_string(index) + ")");
    }
    auto& slot = images_[{static_cast<int>(name), index}];
    if (!slot) {
        QImage image(SizeOf(name), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        slot = picture_control::PictureObject::FromImage(image);
    }
    return slot;
}

}  // namespace brinemark::screen
