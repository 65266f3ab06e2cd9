// Bringing controls to the front: raising only those out of place must leave the controls of a
// container in the order that raising every control asked for gives.
#include "screen/front_order.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brinemark::screen {
namespace {

// A container whose controls are named by letters, back to front.
class Container {
  public:
    Container(const std::string& stack, const std::string& hidden) {
        for (char name : stack) {
            auto* control = new QWidget(&parent_);
            control->setObjectName(QString(QChar::fromLatin1(name)));
            control->setVisible(hidden.find(name) == std::string::npos);
        }
    }

    QWidget* Control(char name) {
        return parent_.findChild<QWidget*>(QString(QChar::fromLatin1(name)),
                                           Qt::FindDirectChildrenOnly);
    }
    std::vector<QWidget*> Controls(const std::string& names) {
        std::vector<QWidget*> controls;
        for (char name : names) {
            controls.push_back(Control(name));
        }
        return controls;
    }
    // The controls back to front, as the redraw looks at them: those shown and those asked for.
    std::vector<QWidget*> Stacked(const std::vector<QWidget*>& asked) {
        std::vector<QWidget*> stacked;
        for (QObject* child : parent_.children()) {
            auto* control = static_cast<QWidget*>(child);
            if (!control->isHidden() ||
                std::find(asked.begin(), asked.end(), control) != asked.end()) {
                stacked.push_back(control);
            }
        }
        return stacked;
    }
    // Every control's name, back to front, hidden ones in small letters.
    std::string Order() {
        std::string order;
        for (QObject* child : parent_.children()) {
            const char name = child->objectName().at(0).toLatin1();
            order += static_cast<QWidget*>(child)->isHidden() ? static_cast<char>(name + 32) : name;
        }
        return order;
    }

  private:
    QWidget parent_;
};

struct FrontCase {
    std::string what;
    std::string stack;   // back to front
    std::string hidden;  // controls hidden before the redraw shows the ones asked for
    std::string asked;   // to stand last, in this order
    std::size_t inPlace;
};

TEST(FrontOrder, RaisesOnlyTheControlsOutOfPlace) {
    const std::vector<FrontCase> cases = {
        {"all in place", "XABC", "", "ABC", 3},
        {"a new control asked for last", "XDABC", "D", "ABCD", 3},
        {"a new control in the middle", "XDABC", "D", "ABDC", 2},
        {"a new control first", "XABCD", "D", "DABC", 1},
        {"a new control first, already first of them", "XDABC", "D", "DABC", 4},
        {"two swapped at the end", "XABC", "", "ACB", 2},
        {"a control not asked for stands in front", "ABX", "", "AB", 0},
        {"a hidden control not asked for stands in front", "ABX", "X", "AB", 2},
        {"a hidden control not asked for stands between", "AXB", "X", "AB", 2},
        {"the first asked for was never raised", "AXBC", "", "ABC", 0},
        {"one asked for", "XA", "", "A", 1},
        {"one asked for, behind another", "AX", "", "A", 0},
    };
    for (const FrontCase& c : cases) {
        SCOPED_TRACE(c.what);
        Container few(c.stack, c.hidden);
        Container all(c.stack, c.hidden);
        for (Container* container : {&few, &all}) {
            for (QWidget* control : container->Controls(c.asked)) {
                control->show();
            }
        }
        const std::vector<QWidget*> asked = few.Controls(c.asked);
        const std::size_t inPlace = ControlsInPlace(few.Stacked(asked), asked);
        EXPECT_EQ(inPlace, c.inPlace);
        for (std::size_t k = inPlace; k < asked.size(); ++k) {
            asked[k]->raise();
        }
        for (QWidget* control : all.Controls(c.asked)) {
            control->raise();
        }
        // Hidden controls not asked for may stand elsewhere: they show nothing until asked for.
        std::string shownFew = few.Order();
        std::string shownAll = all.Order();
        std::erase_if(shownFew, [](char name) { return name >= 'a'; });
        std::erase_if(shownAll, [](char name) { return name >= 'a'; });
        EXPECT_EQ(shownFew, shownAll);
    }
}

// Every stack of four controls, every order asked of every choice of them, with or without
// one control hidden: the controls shown stand in the same order either way.
TEST(FrontOrder, AnyStackEndsAsIfAllWereRaised) {
    // Raising, modelled on lists of names: the control goes to the end.
    const auto raise = [](std::string& stack, char name) {
        std::erase(stack, name);
        stack += name;
    };
    std::string stack = "ABCD";
    do {
        for (unsigned chosen = 1; chosen < 16; ++chosen) {
            std::string asked;
            for (int k = 0; k < 4; ++k) {
                if (chosen & (1u << k)) {
                    asked += static_cast<char>('A' + k);
                }
            }
            do {
                for (int hide = -1; hide < 4; ++hide) {
                    const char hidden = hide < 0 ? '\0' : static_cast<char>('A' + hide);
                    // The names as control handles: only their identity counts.
                    std::vector<QWidget*> stacked;
                    for (char name : stack) {
                        if (name != hidden || asked.find(name) != std::string::npos) {
                            stacked.push_back(reinterpret_cast<QWidget*>(std::uintptr_t(name)));
                        }
                    }
                    std::vector<QWidget*> askedControls;
                    for (char name : asked) {
                        askedControls.push_back(reinterpret_cast<QWidget*>(std::uintptr_t(name)));
                    }
                    const std::size_t inPlace = ControlsInPlace(stacked, askedControls);
                    std::string few = stack;
                    std::string all = stack;
                    for (std::size_t k = inPlace; k < asked.size(); ++k) {
                        raise(few, asked[k]);
                    }
                    for (char name : asked) {
                        raise(all, name);
                    }
                    if (asked.find(hidden) == std::string::npos) {
                        std::erase(few, hidden);
                        std::erase(all, hidden);
                    }
                    ASSERT_EQ(few, all) << "stack " << stack << ", asked " << asked << ", hidden "
                                        << (hidden ? hidden : '-');
                }
            } while (std::next_permutation(asked.begin(), asked.end()));
        }
    } while (std::next_permutation(stack.begin(), stack.end()));
}

}  // namespace
}  // namespace brinemark::screen
