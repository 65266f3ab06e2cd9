#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

namespace brinemark::picture_control {

/*
 * The stored settings a host keeps for one control instance. Keys compare without regard to
 * letter case. A value equal to its default is not stored, so a store holds only what differs
 * from the defaults.
 */
class PropertyStore {
  public:
    virtual ~PropertyStore();

    // The value stored under the key, or defaultValue when there is none.
    virtual QVariant Read(const QString& key, const QVariant& defaultValue) const = 0;
    // Stores the value under the key; a value equal to defaultValue removes the key instead.
    virtual void Write(const QString& key, const QVariant& value, const QVariant& defaultValue) = 0;
};

// A property store held in memory.
class MemoryPropertyStore : public PropertyStore {
  public:
    MemoryPropertyStore() = default;
    // A store that starts with these settings, stored as given.
    MemoryPropertyStore(std::initializer_list<std::pair<QString, QVariant>> settings);

    QVariant Read(const QString& key, const QVariant& defaultValue) const override;
    void Write(const QString& key, const QVariant& value, const QVariant& defaultValue) override;

    // Whether anything is stored under the key.
    bool Contains(const QString& key) const;
    // How many keys hold a value.
    int Count() const { return static_cast<int>(values_.size()); }

  private:
    static QString Folded(const QString& key) { return key.toCaseFolded(); }

    QHash<QString, QVariant> values_;
};

}  // namespace brinemark::picture_control
