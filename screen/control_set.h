#pragma once

#include <QString>

#include <array>
#include <stdexcept>
#include <string>

namespace brinemark::screen {

/*
 * A numbered set of controls of one kind, indexed First..Last as the window numbers them
 * (element 0, where a set has one, is the design template). Any other index throws
 * std::out_of_range, so no code reaches past a set. Slots hold non-owning pointers: the
 * window owns its controls through Qt's parent chain.
 */
template <typename T, int First, int Last>
class ControlSet {
  public:
    static constexpr int kFirst = First;
    static constexpr int kLast = Last;

    T*& operator[](int index) {
        Check(index);
        return items_[static_cast<std::size_t>(index - First)];
    }
    T* operator[](int index) const {
        Check(index);
        return items_[static_cast<std::size_t>(index - First)];
    }

  private:
    static void Check(int index) {
        if (index < First || index > Last) {
            throw std::out_of_range("control " + std::to_string(index) + " outside " +
                                    std::to_string(First) + ".." + std::to_string(Last));
        }
    }

    std::array<T*, Last - First + 1> items_{};
};

// The object name of element k of a set: "IShip_3".
inline QString ControlName(const char* name, int index) {
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

}  // namespace brinemark::screen
