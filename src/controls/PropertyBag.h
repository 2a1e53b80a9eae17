#pragma once
// The saved properties of a control, as the window that holds it keeps them:
// named values in the order they were written. A value equal to the default
// given when it is written is left out, so a bag holds only what differs from
// a fresh control; reading a missing name gives the default the reader asks
// for. Names compare without regard to case.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <utility>
#include <vector>

class PropertyBag
{
public:
    PropertyBag() = default;
    PropertyBag(std::initializer_list<std::pair<QString, QVariant>> values);

    // The stored value, or defaultValue when the name is missing.
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue = QVariant()) const;
    // Stores the value, unless it equals defaultValue; an invalid defaultValue
    // means the value has no default and is always stored. Writing a name
    // again replaces its value (or removes it when the new value is the
    // default).
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue = QVariant());

    bool contains(const QString& name) const;
    QStringList names() const;
    int count() const { return static_cast<int>(entries_.size()); }
    void clear() { entries_.clear(); }

private:
    int indexOf(const QString& name) const;
    std::vector<std::pair<QString, QVariant>> entries_;
};
