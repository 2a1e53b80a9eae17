#pragma once
// A text taken into another only when it is another text. A copy of a
// shared text takes a reference to it and lets the old one go, two counts
// that every thread must see; code that hands the same texts on, record
// after record, does without them.
#include <QString>

namespace sametext {

// Whether both hold the very same letters where they lie: the same shared
// data, or the same letters of none (a literal's, or no text at all).
inline bool same(const QString& a, const QString& b)
{
    const QString::DataPointer& x = a.data_ptr();
    const QString::DataPointer& y = b.data_ptr();
    return x.data() == y.data() && x.size == y.size && (a.isSharedWith(b) || (!x.isMutable() && !y.isMutable()));
}

inline void take(QString& into, const QString& from)
{
    if (!same(into, from))
        into = from;
}

}  // namespace sametext
