// The picture view's properties, stored settings, mouse events and life cycle.
#include "picture_control/alpha_blend_image.h"

#include "picture_control/colour_values.h"

#include <QDynamicPropertyChangeEvent>
#include <QMouseEvent>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace brinemark::picture_control {

namespace {

// Stored-setting keys and defaults, in the order they are read and written.
constexpr char kKeyAutoRedraw[] = "AutoRedraw";
constexpr char kKeyOpacity[] = "Opacity";
constexpr char kKeyRotation[] = "Rotation";
constexpr char kKeyZoom[] = "Zoom";
constexpr char kKeyMaskColor[] = "MaskColor";
constexpr char kKeyStretch[] = "Stretch";
constexpr char kKeyPicture[] = "Picture";
constexpr bool kDefaultAutoRedraw = false;
constexpr float kDefaultOpacity = 1.0f;
constexpr float kDefaultRotation = 0.0f;
constexpr float kDefaultZoom = 1.0f;
constexpr std::int32_t kDefaultMaskColor = kMagenta;
constexpr bool kDefaultStretch = false;

// The container's dynamic properties the control reads.
constexpr char kAmbientScaleUnits[] = "ScaleUnits";
constexpr char kAmbientUserMode[] = "UserMode";

// Container unit codes.
constexpr int kUnitTwip = 1;
constexpr int kUnitPoint = 2;
constexpr int kUnitPixel = 3;
constexpr int kUnitCharacter = 4;
constexpr int kUnitInch = 5;
constexpr int kUnitMillimeter = 6;
constexpr int kUnitCentimeter = 7;

// Screen pixels at 96 dots per inch.
constexpr double kTwipsPerPixel = 15.0;
constexpr double kPixelsPerInch = 96.0;
// A character cell is 120 twips wide and 240 twips high.
constexpr double kCharacterWidthTwips = 120.0;
constexpr double kCharacterHeightTwips = 240.0;

// Matches the text exactly, case included; any other text, such as "twip" or "Pixels", gives
// twips. A container without the property never gets here, since pvGetScaleMode picks pixels for
// it.
int UnitCode(const QString& unitText) {
    struct Unit {
        const char* text;
        int code;
    };
    static constexpr Unit kUnits[] = {
        {"Twip", kUnitTwip},
        {"Point", kUnitPoint},
        {"Pixel", kUnitPixel},
        {"Character", kUnitCharacter},
        {"Inch", kUnitInch},
        {"Millimeter", kUnitMillimeter},
        {"Centimeter", kUnitCentimeter},
    };
    for (const Unit& unit : kUnits) {
        if (unitText == QLatin1String(unit.text)) {
            return unit.code;
        }
    }
    return kUnitTwip;
}

// Container units per pixel, across (horizontal) or down (vertical).
double UnitsPerPixel(int unitCode, bool vertical) {
    // Units per pixel come from 96 pixels per inch or 15 twips per pixel: Point gives 72 / 96 =
    // 0.75, so a press 40 pixels across reports X = 30; unknown codes fall to twips, 15 per pixel.
    switch (unitCode) {
        case kUnitPoint:
            return 72.0 / kPixelsPerInch;
        case kUnitPixel:
            return 1.0;
        case kUnitCharacter:
            // A cell is 8 pixels wide and 16 high, so pixel (40, 20) reports as (5, 1.25) cells.
            return kTwipsPerPixel / (vertical ? kCharacterHeightTwips : kCharacterWidthTwips);
        case kUnitInch:
            return 1.0 / kPixelsPerInch;
        case kUnitMillimeter:
            return 25.4 / kPixelsPerInch;
        case kUnitCentimeter:
            return 2.54 / kPixelsPerInch;
        default:
            return kTwipsPerPixel;
    }
}

// Button bits 1 left, 2 right, 4 middle.
int ButtonBits(Qt::MouseButtons buttons) {
    // Only these three buttons count, so a press of any other button alone raises MouseDown with
    // Button 0 and its release clicks nothing.
    int bits = 0;
    if (buttons & Qt::LeftButton) {
        bits |= 1;
    }
    if (buttons & Qt::RightButton) {
        bits |= 2;
    }
    if (buttons & Qt::MiddleButton) {
        bits |= 4;
    }
    return bits;
}

// Shift bits 1 Shift, 2 Ctrl, 4 Alt.
int ShiftBits(Qt::KeyboardModifiers modifiers) {
    // Meta and keypad modifiers are dropped.
    int bits = 0;
    if (modifiers & Qt::ShiftModifier) {
        bits |= 1;
    }
    if (modifiers & Qt::ControlModifier) {
        bits |= 2;
    }
    if (modifiers & Qt::AltModifier) {
        bits |= 4;
    }
    return bits;
}

[[noreturn]] void TypeMismatch(const char* key) {
    throw std::invalid_argument(std::string("Type mismatch: the stored \"") + key +
                                "\" setting cannot be read");
}

bool ToBool(const QVariant& value, const char* key) {
    // Tries, in order, a real boolean, the text true or false in any case with spaces trimmed,
    // then any value that converts to a number, nonzero meaning true: "0" reads false, "2.5" true,
    // and "yes" throws a type mismatch.
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool();
    }
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
            return true;
        }
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
            return false;
        }
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok) {
        TypeMismatch(key);
    }
    return number != 0.0;
}

float ToSingle(const QVariant& value, const char* key) {
    bool ok = false;
    // The ok flag decides: "0.5" reads, "half" throws.
    const float number = value.toFloat(&ok);
    if (!ok) {
        TypeMismatch(key);
    }
    return number;
}

// A 32-bit colour value; unsigned values above the signed range keep their bits.
std::int32_t ToLong(const QVariant& value, const char* key) {
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok) {
        TypeMismatch(key);
    }
    // The range runs from the signed minimum to the unsigned maximum so both stored forms load:
    // 4294967295 (0xFFFFFFFF) reads as -1, while 4294967296 or -2147483649 overflows.
    if (number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::uint32_t>::max()) {
        throw std::overflow_error(std::string("Overflow: the stored \"") + key +
                                  "\" setting is not a 32-bit value");
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(number));
}

PictureRef ToPicture(const QVariant& value, const char* key) {
    // An absent or null stored picture means no picture rather than a mismatch.
    if (!value.isValid() || value.isNull()) {
        return nullptr;
    }
    if (!value.canConvert<PictureRef>()) {
        TypeMismatch(key);
    }
    return value.value<PictureRef>();
}

}  // namespace

// The setters below skip values equal to the members' initial ones, so of the defaults only
// Opacity (0 to 1), Zoom (0 to 1) and MaskColor (0 to magenta) run their bodies, each refreshing
// and raising PropertyChanged.
AlphaBlendImage::AlphaBlendImage(QWidget* parent) : QWidget(parent) {
    // The control has no window of its own: its container shows through wherever it draws
    // nothing.
    setAutoFillBackground(false);
    // Tracking makes MouseMove fire while no button is held.
    setMouseTracking(true);
    // A right click raises ContextMenu through the release rule, and nothing else.
    setContextMenuPolicy(Qt::PreventContextMenu);
    // Twips only until pvGetScaleMode, called from the defaults below, reads the container.
    ContainerUnit = kUnitTwip;
    pvWatchContainer();
    UserControl_InitProperties();
}

AlphaBlendImage::~AlphaBlendImage() = default;

PictureRef AlphaBlendImage::Picture() const {
    return StoredPicture;
}

void AlphaBlendImage::SetPicture(PictureRef oValue) {
    // Compares by object, so assigning the same picture again does no work, even when its image
    // has changed since.
    if (oValue.get() == StoredPicture.get()) {
        return;
    }
    StoredPicture = std::move(oValue);
    // Converts before sizing because pvSizeExtender reads the new ConvertedBitmap; an overflow
    // thrown there reaches the caller with StoredPicture and Converted already changed.
    pvPreparePicture(StoredPicture, StoredMaskColor, Converted);
    pvSizeExtender();
    pvRefresh();
    pvNotify();
}

std::int32_t AlphaBlendImage::MaskColor() const {
    return StoredMaskColor;
}

void AlphaBlendImage::SetMaskColor(std::int32_t clrValue) {
    if (clrValue == StoredMaskColor) {
        return;
    }
    StoredMaskColor = clrValue;
    // The key only decides which pixels turn transparent, not the converted size, so no resize
    // follows.
    pvPreparePicture(StoredPicture, StoredMaskColor, Converted);
    pvRefresh();
    pvNotify();
}

bool AlphaBlendImage::AutoRedraw() const {
    return StoredAutoRedraw;
}

void AlphaBlendImage::SetAutoRedraw(bool bValue) {
    if (bValue == StoredAutoRedraw) {
        return;
    }
    StoredAutoRedraw = bValue;
    pvRefresh();
    pvNotify();
}

float AlphaBlendImage::Opacity() const {
    return StoredOpacity;
}

void AlphaBlendImage::SetOpacity(float sngValue) {
    // The test uses the written value before clamping: with 1 stored, writing 2 clamps back to 1
    // yet still refreshes and raises PropertyChanged.
    if (sngValue == StoredOpacity) {
        return;
    }
    if (sngValue > 1.0f) {
        StoredOpacity = 1.0f;
    } else if (sngValue < 0.0f) {
        StoredOpacity = 0.0f;
    } else {
        StoredOpacity = sngValue;
    }
    pvRefresh();
    pvNotify();
}

float AlphaBlendImage::Rotation() const {
    return StoredRotation;
}

void AlphaBlendImage::SetRotation(float sngValue) {
    if (sngValue == StoredRotation) {
        return;
    }
    StoredRotation = sngValue;
    pvRefresh();
    pvNotify();
}

float AlphaBlendImage::Zoom() const {
    return StoredZoom;
}

void AlphaBlendImage::SetZoom(float sngValue) {
    if (sngValue == StoredZoom) {
        return;
    }
    StoredZoom = sngValue;
    // When |Zoom| times the picture exceeds QWIDGETSIZE_MAX the overflow_error reaches the writer
    // with StoredZoom already holding the new value.
    pvSizeExtender();
    pvRefresh();
    pvNotify();
}

bool AlphaBlendImage::Stretch() const {
    return StoredStretch;
}

void AlphaBlendImage::SetStretch(bool bValue) {
    if (bValue == StoredStretch) {
        return;
    }
    StoredStretch = bValue;
    // Turning Stretch off sizes the control to the picture; turning it on keeps the current size,
    // which the picture then fills.
    pvSizeExtender();
    pvRefresh();
    pvNotify();
}

std::uint32_t AlphaBlendImage::PixelARGB(std::int32_t lX, std::int32_t lY) {
    // Building here leaves DrawingReady false, so the next paint rebuilds the bitmap anyway and
    // drops pixels written before it.
    if (PreparedBitmap.isNull()) {
        pvPrepareBitmap();
    }
    // Coordinates outside the bitmap, negative ones included, read as 0.
    if (!PreparedBitmap.valid(lX, lY)) {
        return 0;
    }
    // The bitmap is premultiplied; unpremultiplying gives straight alpha, so a pixel stored with
    // alpha 128 and red 64 reads back with red near 128.
    return qUnpremultiply(PreparedBitmap.pixel(lX, lY));
}

void AlphaBlendImage::SetPixelARGB(std::int32_t lX, std::int32_t lY, std::uint32_t clrValue) {
    if (PreparedBitmap.isNull()) {
        pvPrepareBitmap();
    }
    if (PreparedBitmap.valid(lX, lY)) {
        // Premultiplied to match the bitmap; writes outside it are dropped, and any pvRefresh,
        // from a setter or a resize, discards the edit.
        PreparedBitmap.setPixel(lX, lY, qPremultiply(clrValue));
    }
}

QString AlphaBlendImage::LastError() const {
    return LastErrorText;
}

void AlphaBlendImage::UserControl_InitProperties() {
    // A throw stops the remaining defaults and leaves its text in LastError.
    try {
        pvGetScaleMode();
        SetAutoRedraw(kDefaultAutoRedraw);
        SetOpacity(kDefaultOpacity);
        SetRotation(kDefaultRotation);
        SetZoom(kDefaultZoom);
        SetMaskColor(kDefaultMaskColor);
        SetStretch(kDefaultStretch);
    } catch (...) {
        pvReportError();
    }
}

void AlphaBlendImage::UserControl_ReadProperties(const PropertyStore& PropBag) {
    try {
        pvGetScaleMode();
        // Straight into the members: a stored value out of range stays as stored.
        StoredAutoRedraw = ToBool(PropBag.Read(kKeyAutoRedraw, kDefaultAutoRedraw), kKeyAutoRedraw);
        StoredOpacity = ToSingle(PropBag.Read(kKeyOpacity, kDefaultOpacity), kKeyOpacity);
        StoredRotation = ToSingle(PropBag.Read(kKeyRotation, kDefaultRotation), kKeyRotation);
        StoredZoom = ToSingle(PropBag.Read(kKeyZoom, kDefaultZoom), kKeyZoom);
        // ToLong accepts the colour in signed or unsigned form.
        StoredMaskColor = ToLong(PropBag.Read(kKeyMaskColor, kDefaultMaskColor), kKeyMaskColor);
        StoredStretch = ToBool(PropBag.Read(kKeyStretch, kDefaultStretch), kKeyStretch);
        // Picture has no default value: an absent key reads as an empty QVariant and so as no
        // picture.
        StoredPicture = ToPicture(PropBag.Read(kKeyPicture, QVariant()), kKeyPicture);
        // Converts only after both Picture and MaskColor are read, since the conversion keys with
        // the stored colour; a read raises no PropertyChanged, and a failure part-way keeps the
        // settings already read.
        pvPreparePicture(StoredPicture, StoredMaskColor, Converted);
        pvSizeExtender();
        pvRefresh();
    } catch (...) {
        pvReportError();
    }
}

void AlphaBlendImage::UserControl_WriteProperties(PropertyStore& PropBag) {
    try {
        // Written in the same key order as they are read.
        PropBag.Write(kKeyAutoRedraw, StoredAutoRedraw, kDefaultAutoRedraw);
        PropBag.Write(kKeyOpacity, StoredOpacity, kDefaultOpacity);
        PropBag.Write(kKeyRotation, StoredRotation, kDefaultRotation);
        PropBag.Write(kKeyZoom, StoredZoom, kDefaultZoom);
        PropBag.Write(kKeyMaskColor, StoredMaskColor, kDefaultMaskColor);
        PropBag.Write(kKeyStretch, StoredStretch, kDefaultStretch);
        PropBag.Write(kKeyPicture, QVariant::fromValue(StoredPicture),
                      QVariant::fromValue(PictureRef()));
    } catch (...) {
        pvReportError();
    }
}

void AlphaBlendImage::pvRefresh() {
    // Marks the prepared bitmap stale so the next paint rebuilds it, drops the AutoRedraw cache
    // and only schedules a paint.
    DrawingReady = false;
    RedrawSurface = QImage();
    update();
}

void AlphaBlendImage::pvNotify() {
    emit PropertyChanged();
}

void AlphaBlendImage::pvSizeExtender() {
    // With Stretch on the control keeps whatever size the host gives it; with no converted picture
    // the size is left alone too.
    if (StoredStretch || Converted.ConvertedBitmap.isNull()) {
        return;
    }
    // The sign of Zoom is ignored: a 64 by 48 picture at zoom -1.5 sizes the control to 96 by 72,
    // and zoom 0 sizes it to 0 by 0 though drawing then uses zoom 1.
    const double magnitude = std::abs(static_cast<double>(StoredZoom));
    const double newWidth = magnitude * Converted.ConvertedBitmap.width();
    const double newHeight = magnitude * Converted.ConvertedBitmap.height();
    // Written as a negated test so a NaN zoom, whose comparisons are all false, also throws.
    if (!(newWidth <= QWIDGETSIZE_MAX && newHeight <= QWIDGETSIZE_MAX)) {
        throw std::overflow_error("Overflow: the control cannot be sized to the picture at zoom " +
                                  std::to_string(StoredZoom));
    }
    resize(static_cast<int>(std::nearbyint(newWidth)), static_cast<int>(std::nearbyint(newHeight)));
}

void AlphaBlendImage::pvGetScaleMode() {
    // Without a parent there is no property either, which also means pixels.
    const QWidget* container = parentWidget();
    const QVariant unitText =
        container != nullptr ? container->property(kAmbientScaleUnits) : QVariant();
    // A Qt container that names no unit measures in pixels.
    ContainerUnit = unitText.isValid() ? UnitCode(unitText.toString()) : kUnitPixel;
}

void AlphaBlendImage::pvWatchContainer() {
    // Moves the filter from the previous container to the current parent so only one container
    // feeds eventFilter; QPointer is already null if the old one was deleted.
    if (watchedContainer_ != nullptr) {
        watchedContainer_->removeEventFilter(this);
    }
    watchedContainer_ = parentWidget();
    if (watchedContainer_ != nullptr) {
        watchedContainer_->installEventFilter(this);
    }
}

bool AlphaBlendImage::pvUserMode() const {
    const QWidget* container = parentWidget();
    const QVariant userMode =
        container != nullptr ? container->property(kAmbientUserMode) : QVariant();
    // No parent or no UserMode property counts as running; only a value that converts to false
    // means the window is being designed.
    return !userMode.isValid() || userMode.toBool();
}

void AlphaBlendImage::pvReportError() {
    try {
        // Rethrowing the exception being handled sorts standard exceptions from others; outside a
        // catch block this bare throw calls std::terminate.
        throw;
    } catch (const std::exception& failure) {
        LastErrorText = QString::fromUtf8(failure.what());
    } catch (...) {
        LastErrorText = QStringLiteral("Unknown failure");
    }
}

void AlphaBlendImage::pvSetMouseState(int button, int shift, float x, float y) {
    // Remembers the press so the release can pair with it and a double-click can rearm it.
    DownButton = button;
    DownShift = shift;
    DownX = x;
    DownY = y;
}

bool AlphaBlendImage::event(QEvent* event) {
    // A new parent is a new container: move the filter to it and reread its unit.
    if (event->type() == QEvent::ParentChange) {
        pvWatchContainer();
        pvGetScaleMode();
    }
    return QWidget::event(event);
}

bool AlphaBlendImage::eventFilter(QObject* watched, QEvent* event) {
    // Only ScaleUnits changes are followed, because UserMode is read afresh at each use; every
    // event is passed on, none consumed.
    if (watched == watchedContainer_ && event->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == kAmbientScaleUnits) {
        pvGetScaleMode();
    }
    return QWidget::eventFilter(watched, event);
}

void AlphaBlendImage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new size needs a new prepared bitmap of the whole client area.
    pvRefresh();
}

void AlphaBlendImage::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Keeps the AutoRedraw cache and only marks the prepared bitmap stale.
    DrawingReady = false;
}

void AlphaBlendImage::mousePressEvent(QMouseEvent* event) {
    const QPointF raw = event->position();
    // button() is the one button that changed, so pressing right while left is held gives Button
    // 2.
    int Button = ButtonBits(event->button());
    int Shift = ShiftBits(event->modifiers());
    // In twips a press at pixel (40, 20) is reported as (600, 300).
    float X = static_cast<float>(raw.x() * UnitsPerPixel(ContainerUnit, false));
    float Y = static_cast<float>(raw.y() * UnitsPerPixel(ContainerUnit, true));
    // A MouseDown handler may delete the control; QPointer then turns null and no member is
    // touched.
    const QPointer<AlphaBlendImage> alive(this);
    emit MouseDown(Button, Shift, X, Y);
    if (alive) {
        // Keeps Button and Shift as the handler may have changed them, but the position in pixels.
        pvSetMouseState(Button, Shift, static_cast<float>(raw.x()), static_cast<float>(raw.y()));
    }
}

void AlphaBlendImage::mouseMoveEvent(QMouseEvent* event) {
    const QPointF raw = event->position();
    // buttons() gives every held button, so dragging with left and right held reports 3.
    int Button = ButtonBits(event->buttons());
    int Shift = ShiftBits(event->modifiers());
    float X = static_cast<float>(raw.x() * UnitsPerPixel(ContainerUnit, false));
    float Y = static_cast<float>(raw.y() * UnitsPerPixel(ContainerUnit, true));
    emit MouseMove(Button, Shift, X, Y);
}

void AlphaBlendImage::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF raw = event->position();
    int Button = ButtonBits(event->button());
    int Shift = ShiftBits(event->modifiers());
    float X = static_cast<float>(raw.x() * UnitsPerPixel(ContainerUnit, false));
    float Y = static_cast<float>(raw.y() * UnitsPerPixel(ContainerUnit, true));
    const QPointer<AlphaBlendImage> alive(this);
    emit MouseUp(Button, Shift, X, Y);
    // A handler that set Button to -1 stops here, before DownButton is cleared.
    if (!alive || Button == -1) {
        return;
    }
    // The right and bottom edges lie outside.
    const bool inside = raw.x() >= 0 && raw.x() < width() && raw.y() >= 0 && raw.y() < height();
    // Only a button both pressed and released on the control counts: press left (1), release right
    // (2) gives 0 and no event; clearing DownButton lets one press give at most one Click.
    const int pressed = Button & DownButton;
    DownButton = 0;
    if (!inside || Button == 0) {
        return;
    }
    // Left raises Click, right raises ContextMenu, middle raises neither.
    if (pressed & 1) {
        emit Click();
    } else if (pressed & 2) {
        emit ContextMenu();
    }
}

void AlphaBlendImage::mouseDoubleClickEvent(QMouseEvent*) {
    // Comes in place of the second press of a double-click: it arms the left button.
    pvSetMouseState(1, DownShift, DownX, DownY);
    // The release that follows finds the left button armed, so a double-click raises Click,
    // DblClick, then a second Click.
    emit DblClick();
}

}  // namespace brinemark::picture_control
