#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace brinemark::rules {

// Thrown when code asks a numbered table for a slot it does not have: a programming error.
class TableIndexError : public std::out_of_range {
  public:
    TableIndexError(int index, int size);
};

// A fixed table numbered 1..N, as every table of the game state is. Any other index throws
// TableIndexError, so no rule can read or write outside a table.
template <typename T, int N>
class NumberedTable {
  public:
    static constexpr int Size() { return N; }

    T& operator[](int index) {
        Check(index);
        return items_[index - 1];
    }
    const T& operator[](int index) const {
        Check(index);
        return items_[index - 1];
    }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // Every slot back to its empty value.
    void Clear() { items_.fill(T{}); }

    bool operator==(const NumberedTable&) const = default;

  private:
    static void Check(int index) {
        if (index < 1 || index > N) {
            throw TableIndexError(index, N);
        }
    }

    std::array<T, N> items_{};
};

// A table numbered 1..Size() whose length is set by a data file.
template <typename T>
class NumberedList {
  public:
    int Size() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }

    T& operator[](int index) {
        Check(index);
        return items_[static_cast<std::size_t>(index - 1)];
    }
    const T& operator[](int index) const {
        Check(index);
        return items_[static_cast<std::size_t>(index - 1)];
    }

    void Append(T item) { items_.push_back(std::move(item)); }
    void Clear() { items_.clear(); }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    bool operator==(const NumberedList&) const = default;

  private:
    void Check(int index) const {
        if (index < 1 || index > Size()) {
            throw TableIndexError(index, Size());
        }
    }

    std::vector<T> items_;
};

}  // namespace brinemark::rules
