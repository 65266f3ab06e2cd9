/*
 * Keeps settings in a hash keyed by the case-folded key, so "Zoom" and "ZOOM" reach one entry.
 * Only Write drops a value that equals its default.
 */
#include "picture_control/property_store.h"

namespace brinemark::picture_control {

PropertyStore::~PropertyStore() = default;

MemoryPropertyStore::MemoryPropertyStore(
    std::initializer_list<std::pair<QString, QVariant>> settings) {
    for (const auto& [key, value] : settings) {
        // Values are inserted even when they match some default, and a repeated key keeps its
        // later value.
        values_.insert(Folded(key), value);
    }
}

QVariant MemoryPropertyStore::Read(const QString& key, const QVariant& defaultValue) const {
    const auto found = values_.constFind(Folded(key));
    return found == values_.cend() ? defaultValue : found.value();
}

void MemoryPropertyStore::Write(const QString& key, const QVariant& value,
                                const QVariant& defaultValue) {
    if (value == defaultValue) {
        values_.remove(Folded(key));
    } else {
        values_.insert(Folded(key), value);
    }
}

bool MemoryPropertyStore::Contains(const QString& key) const {
    return values_.contains(Folded(key));
}

}  // namespace brinemark::picture_control
