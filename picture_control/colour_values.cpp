#include "picture_control/colour_values.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace brinemark::picture_control {

namespace {

struct SystemColour {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The system colours by their index in the low byte, as the nearest palette role.
constexpr std::array<SystemColour, 29> kSystemColours{{
    {QPalette::Active, QPalette::Button},             // scroll bar
    {QPalette::Active, QPalette::Dark},               // desktop
    {QPalette::Active, QPalette::Highlight},          // active caption
    {QPalette::Inactive, QPalette::Highlight},        // inactive caption
    {QPalette::Active, QPalette::Window},             // menu
    {QPalette::Active, QPalette::Base},               // window
    {QPalette::Active, QPalette::Shadow},             // window frame
    {QPalette::Active, QPalette::WindowText},         // menu text
    {QPalette::Active, QPalette::Text},               // window text
    {QPalette::Active, QPalette::HighlightedText},    // caption text
    {QPalette::Active, QPalette::Button},             // active border
    {QPalette::Inactive, QPalette::Button},           // inactive border
    {QPalette::Active, QPalette::Dark},               // application workspace
    {QPalette::Active, QPalette::Highlight},          // highlight
    {QPalette::Active, QPalette::HighlightedText},    // highlighted text
    {QPalette::Active, QPalette::Button},             // button face
    {QPalette::Active, QPalette::Dark},               // button shadow
    {QPalette::Disabled, QPalette::Text},             // grey text
    {QPalette::Active, QPalette::ButtonText},         // button text
    {QPalette::Inactive, QPalette::HighlightedText},  // inactive caption text
    {QPalette::Active, QPalette::Light},              // button highlight
    {QPalette::Active, QPalette::Shadow},             // 3-D dark shadow
    {QPalette::Active, QPalette::Midlight},           // 3-D light
    {QPalette::Active, QPalette::ToolTipText},        // tool-tip text
    {QPalette::Active, QPalette::ToolTipBase},        // tool-tip background
    {QPalette::Active, QPalette::NoRole},             // (unused index)
    {QPalette::Active, QPalette::Link},               // hot-tracked item
    {QPalette::Active, QPalette::Highlight},          // active caption gradient
    {QPalette::Inactive, QPalette::Highlight},        // inactive caption gradient
}};

QColor PlainColour(std::int32_t clrValue) {
    const auto value = static_cast<std::uint32_t>(clrValue);
    if ((value & 0x80000000u) == 0) {
        return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                      static_cast<int>((value >> 16) & 0xFF));
    }
    const std::uint32_t index = value & 0x7FFFFFFFu;
    if (index >= kSystemColours.size() || kSystemColours[index].role == QPalette::NoRole) {
        throw std::invalid_argument("Invalid system colour " + std::to_string(index));
    }
    const SystemColour& system = kSystemColours[index];
    return QGuiApplication::palette().color(system.group, system.role);
}

}  // namespace

QRgb pvTranslateColor(std::int32_t clrValue, float alpha) {
    const QColor colour = PlainColour(clrValue);
    const double scaled =
        std::clamp(std::nearbyint(static_cast<double>(alpha) * 255.0), 0.0, 255.0);
    return qRgba(colour.red(), colour.green(), colour.blue(), static_cast<int>(scaled));
}

}  // namespace brinemark::picture_control
