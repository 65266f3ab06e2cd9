#pragma once

#include <cstddef>
#include <vector>

class QWidget;

namespace brinemark::screen {

// How many of the controls asked for, taken from the first, already stand where raising them
// all in order would put them: when raising only the others, in order, gives the container's
// controls the same order. `stacked` holds the container's controls back to front; `asked` the
// controls to stand last, in that order, each once and each in `stacked`.
std::size_t ControlsInPlace(const std::vector<QWidget*>& stacked,
                            const std::vector<QWidget*>& asked);

}  // namespace brinemark::screen
