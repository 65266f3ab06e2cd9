#pragma once

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace brinemark::testing {

// Clicks the window at `point` (window coordinates) on whatever widget really lies there, and
// says whether that widget is `expected`, so that a control covered by another misses its click.
inline ::testing::AssertionResult ClickWindowAt(QWidget& window, QPoint point,
                                                const QWidget* expected) {
    QWidget* under = window.childAt(point);
    if (under == nullptr) {
        return ::testing::AssertionFailure() << "nothing under the point";
    }
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&window, point));
    if (under != expected) {
        return ::testing::AssertionFailure()
               << under->objectName().toStdString() << " lies over "
               << (expected ? expected->objectName().toStdString() : std::string("the point"));
    }
    return ::testing::AssertionSuccess();
}

// Clicks a control in the middle of where it stands on the window.
inline ::testing::AssertionResult ClickControl(QWidget& window, const QWidget* control) {
    return ClickWindowAt(window, control->mapTo(&window, control->rect().center()), control);
}

}  // namespace brinemark::testing
