/*
 * Checks the property behaviour of AlphaBlendImage: its defaults, and how each setter compares,
 * clamps and notifies through PropertyChanged. It also checks how a picture and zoom size the
 * control, and how settings go to and come back from a MemoryPropertyStore. Each test builds its
 * own control, usually attaching QSignalSpy after setup so only the write under test is counted.
 * The settings tests expect UserControl_WriteProperties to store only values that differ from the
 * defaults. They expect UserControl_ReadProperties to apply values without notifying and to report
 * an unreadable entry through LastError.
 */
#include "picture_control/alpha_blend_image.h"
#include "picture_control/property_store.h"
#include "tests/picture_control/picture_fixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace brinemark::picture_control {
namespace {

using testing::SolidPicture;

// A 60 x 40 solid picture; the sizing tests expect multiples of this size.
PictureRef Picture60x40() {
    return SolidPicture({60, 40}, 0xFFFF0000);
}

TEST(AlphaBlendImageProperties, NewControlHasTheLifeCycleDefaults) {
    AlphaBlendImage control;
    EXPECT_EQ(control.Picture(), nullptr);
    // The default mask colour is in 0x00BBGGRR order, the value the rendering tests key out as the
    // default.
    EXPECT_EQ(control.MaskColor(), 0xFF00FF);
    EXPECT_FALSE(control.AutoRedraw());
    EXPECT_EQ(control.Opacity(), 1.0f);
    EXPECT_EQ(control.Rotation(), 0.0f);
    EXPECT_EQ(control.Zoom(), 1.0f);
    EXPECT_FALSE(control.Stretch());
    EXPECT_TRUE(control.LastError().isEmpty());
}

TEST(AlphaBlendImageProperties, OpacityWritesAreClampedAfterComparingTheRawValue) {
    struct Case {
        float before;
        float written;
        float stored;
        bool notified;
    };
    // The comparison uses the raw value before clamping. Writing 1.5 over 1.0 stores 1.0 yet still
    // notifies, and -1 over 0.0 stores 0.0 and notifies. Only a write equal to the held value
    // stays silent.
    const std::vector<Case> cases = {
        {1.0f, 1.5f, 1.0f, true},   {1.0f, -0.2f, 0.0f, true}, {1.0f, 2.0f, 1.0f, true},
        {1.0f, 0.25f, 0.25f, true}, {1.0f, 1.0f, 1.0f, false}, {0.5f, 0.5f, 0.5f, false},
        {0.0f, -1.0f, 0.0f, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message() << test.before << " then " << test.written);
        AlphaBlendImage control;
        control.SetOpacity(test.before);
        // Attached after the first write so only the second one is counted.
        QSignalSpy changed(&control, &AlphaBlendImage::PropertyChanged);
        control.SetOpacity(test.written);
        EXPECT_EQ(control.Opacity(), test.stored);
        EXPECT_EQ(changed.count(), test.notified ? 1 : 0);
    }
}

TEST(AlphaBlendImageProperties, WritingTheValueAlreadyHeldDoesNothing) {
    const PictureRef picture = Picture60x40();
    struct Case {
        const char* name;
        std::function<void(AlphaBlendImage&)> write;
    };
    const std::vector<Case> cases = {
        {"Picture", [&picture](AlphaBlendImage& c) { c.SetPicture(picture); }},
        {"MaskColor", [](AlphaBlendImage& c) { c.SetMaskColor(0xFF00FF); }},
        {"AutoRedraw", [](AlphaBlendImage& c) { c.SetAutoRedraw(false); }},
        {"Opacity", [](AlphaBlendImage& c) { c.SetOpacity(1.0f); }},
        {"Rotation", [](AlphaBlendImage& c) { c.SetRotation(0.0f); }},
        {"Zoom", [](AlphaBlendImage& c) { c.SetZoom(1.0f); }},
        {"Stretch", [](AlphaBlendImage& c) { c.SetStretch(false); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        AlphaBlendImage control;
        control.SetPicture(picture);
        // Any write that went on to resize the control would replace 33 x 33 with the picture's 60
        // x 40. The unchanged size shows the write did nothing at all.
        control.resize(33, 33);  // auto-size would undo this
        QSignalSpy changed(&control, &AlphaBlendImage::PropertyChanged);
        test.write(control);
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(control.size(), QSize(33, 33));
    }
}

TEST(AlphaBlendImageProperties, PictureIsKeptByReference) {
    AlphaBlendImage control;
    const PictureRef picture = Picture60x40();
    QSignalSpy changed(&control, &AlphaBlendImage::PropertyChanged);
    control.SetPicture(picture);
    // The control holds the very picture object it was given. Setting nullptr afterwards is a
    // second change and gives the second notification.
    EXPECT_EQ(control.Picture().get(), picture.get());
    control.SetPicture(nullptr);
    EXPECT_EQ(control.Picture(), nullptr);
    EXPECT_EQ(changed.count(), 2);
}

TEST(AlphaBlendImageProperties, AutoSizeFollowsZoomWhileNotStretched) {
    struct Case {
        float zoom;
        QSize size;
    };
    // The size is the picture's 60 x 40 times the zoom's magnitude: 1.5 gives 90 x 60, -2 gives
    // 120 x 80 like 2, and 0 gives 0 x 0.
    const std::vector<Case> cases = {
        {1.0f, {60, 40}}, {2.0f, {120, 80}}, {-2.0f, {120, 80}}, {1.5f, {90, 60}}, {0.0f, {0, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message() << "zoom " << test.zoom);
        AlphaBlendImage control;
        control.SetZoom(test.zoom);
        // Resized after the zoom, so the size checked comes from SetPicture, not from SetZoom.
        control.resize(33, 33);
        control.SetPicture(Picture60x40());
        EXPECT_EQ(control.size(), test.size);
    }
}

TEST(AlphaBlendImageProperties, StretchKeepsTheHostsSizeUntilTurnedOff) {
    AlphaBlendImage control;
    control.SetStretch(true);
    control.resize(33, 33);
    control.SetPicture(Picture60x40());
    control.SetZoom(2.0f);
    // While stretched, neither the picture nor a zoom of 2 changes the host's 33 x 33.
    EXPECT_EQ(control.size(), QSize(33, 33));
    control.SetStretch(false);
    // Turning stretch off sizes to 60 x 40 times 2. Turning it back on keeps that size rather than
    // restoring 33 x 33.
    EXPECT_EQ(control.size(), QSize(120, 80));
    control.SetStretch(true);
    EXPECT_EQ(control.size(), QSize(120, 80));
}

TEST(AlphaBlendImageProperties, NoPictureMeansNoAutoSize) {
    AlphaBlendImage control;
    control.resize(33, 33);
    control.SetZoom(2.0f);
    // Without a picture there is nothing to size to, so the zoom leaves the host's size alone.
    EXPECT_EQ(control.size(), QSize(33, 33));
}

TEST(AlphaBlendImageProperties, AutoSizeBeyondAWidgetsLimitFailsToTheCaller) {
    AlphaBlendImage control;
    control.SetPicture(Picture60x40());
    QSignalSpy changed(&control, &AlphaBlendImage::PropertyChanged);
    // 60 x 1e9 is far past the largest size a widget takes, so the setter throws before it resizes
    // or notifies.
    EXPECT_THROW(control.SetZoom(1.0e9f), std::overflow_error);
    EXPECT_EQ(control.size(), QSize(60, 40));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(control.LastError().isEmpty());  // property writes have no trap
}

TEST(AlphaBlendImageSettings, StoredSettingsAreReadBackUnchanged) {
    const PictureRef picture = Picture60x40();
    AlphaBlendImage original;
    original.SetAutoRedraw(true);
    original.SetOpacity(0.5f);
    original.SetRotation(30.0f);
    original.SetStretch(true);
    original.SetZoom(2.0f);
    original.SetMaskColor(0xFFFFFF);
    original.SetPicture(picture);
    MemoryPropertyStore store;
    original.UserControl_WriteProperties(store);
    // Seven entries, one for each property set to a non-default value.
    EXPECT_EQ(store.Count(), 7);

    AlphaBlendImage restored;
    QSignalSpy changed(&restored, &AlphaBlendImage::PropertyChanged);
    restored.UserControl_ReadProperties(store);
    EXPECT_TRUE(restored.AutoRedraw());
    EXPECT_EQ(restored.Opacity(), 0.5f);
    EXPECT_EQ(restored.Rotation(), 30.0f);
    EXPECT_EQ(restored.Zoom(), 2.0f);
    EXPECT_EQ(restored.MaskColor(), 0xFFFFFF);
    EXPECT_TRUE(restored.Stretch());
    EXPECT_EQ(restored.Picture(), picture);
    EXPECT_EQ(changed.count(), 0);  // reading settings is not a change of them
    EXPECT_TRUE(restored.LastError().isEmpty());
}

TEST(AlphaBlendImageSettings, DefaultsAreNotStored) {
    // The store starts with two entries. Writing a control that holds only defaults leaves it
    // empty, so no earlier value survives.
    MemoryPropertyStore store{{"Opacity", 0.5f}, {"Zoom", 3.0f}};
    AlphaBlendImage control;
    control.UserControl_WriteProperties(store);
    EXPECT_EQ(store.Count(), 0);
    EXPECT_FALSE(store.Contains("Opacity"));
}

TEST(AlphaBlendImageSettings, KeysAreReadWithoutRegardToLetterCase) {
    // How the main window gives each counter its transparent colour and stretch.
    const MemoryPropertyStore store{{"maskcolor", 0xFFFFFF}, {"stretch", true}};
    AlphaBlendImage control;
    // Keys match without regard to letter case, and properties absent from the store keep their
    // defaults. The store's own Read is also case-blind.
    control.UserControl_ReadProperties(store);
    EXPECT_EQ(control.MaskColor(), 0xFFFFFF);
    EXPECT_TRUE(control.Stretch());
    EXPECT_EQ(control.Opacity(), 1.0f);
    EXPECT_EQ(control.Zoom(), 1.0f);
    EXPECT_EQ(store.Read("MASKCOLOR", 0), QVariant(0xFFFFFF));
}

TEST(AlphaBlendImageSettings, StoredOpacityOutOfRangeIsKeptUntilTheNextWrite) {
    AlphaBlendImage control;
    // Reading keeps 3.0 as given, without the clamp a write applies; the next write clamps 2.0 to
    // 1.0.
    control.UserControl_ReadProperties(MemoryPropertyStore{{"Opacity", 3.0f}});
    EXPECT_EQ(control.Opacity(), 3.0f);
    control.SetOpacity(2.0f);
    EXPECT_EQ(control.Opacity(), 1.0f);
}

TEST(AlphaBlendImageSettings, ReadingSizesTheControlToThePicture) {
    AlphaBlendImage control;
    control.resize(33, 33);
    // The picture and a zoom of 2 size the control to 120 x 80, though it was 33 x 33 before the
    // read.
    control.UserControl_ReadProperties(
        MemoryPropertyStore{{"Picture", QVariant::fromValue(Picture60x40())}, {"Zoom", 2.0f}});
    EXPECT_EQ(control.size(), QSize(120, 80));
}

TEST(AlphaBlendImageSettings, UnreadableSettingIsReportedInLastError) {
    AlphaBlendImage control;
    // Rotation is listed first, yet it stays 0. So the control reads Opacity before Rotation
    // whatever order the entries were given in, and the bad Opacity ends the read.
    control.UserControl_ReadProperties(
        MemoryPropertyStore{{"Rotation", 45.0f}, {"Opacity", QStringLiteral("opaque")}});
    EXPECT_TRUE(control.LastError().contains("Opacity")) << control.LastError().toStdString();
    EXPECT_EQ(control.Rotation(), 0.0f);  // the read stopped before it

    control.UserControl_ReadProperties(MemoryPropertyStore{{"Rotation", 45.0f}});
    EXPECT_EQ(control.Rotation(), 45.0f);
    EXPECT_TRUE(control.LastError().contains("Opacity"));  // a success does not clear it
}

TEST(AlphaBlendImageSettings, ColourValuesAboveTheSignedRangeKeepTheirBits) {
    AlphaBlendImage control;
    // 0x8000000F does not fit a signed 32-bit int. The test expects the same 32 bits back when
    // MaskColor's value is cast to unsigned, and no error.
    control.UserControl_ReadProperties(MemoryPropertyStore{{"MaskColor", 0x8000000Fu}});
    EXPECT_EQ(static_cast<std::uint32_t>(control.MaskColor()), 0x8000000Fu);
    EXPECT_TRUE(control.LastError().isEmpty()) << control.LastError().toStdString();
}

}  // namespace
}  // namespace brinemark::picture_control
