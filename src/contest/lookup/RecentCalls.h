#pragma once
// The main window's list of recent calls (LastCont): newest first, thirteen
// entries once it has been touched, a single blank standing for no call.
// The rescan and the ADIF imports put each call they pass at its head.
#include <QString>
#include <deque>

namespace recentcalls {

// The list as a combo box holds it.
class List
{
public:
    virtual ~List() = default;
    virtual int count() = 0;
    virtual QString item(int index) = 0;
    virtual void add(const QString& text) = 0;
    virtual void setItem(int index, const QString& text) = 0;
    // The box's own text (the latest call).
    virtual void setText(const QString& text) = 0;
};

inline constexpr int kEntries = 13;

// A list of fewer than twelve entries is filled up with blanks to thirteen.
void pad(List& list);
// The call goes to the head: every entry moves down one place and the
// thirteenth is lost. A list of exactly twelve entries gets its thirteenth.
void push(List& list, const QString& call);
// The calls, oldest first, each put at the head as push puts it, in one go:
// each entry is written once.
void pushAll(List& list, const std::deque<QString>& calls);

} // namespace recentcalls
