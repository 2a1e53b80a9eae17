#pragma once
// The map feed's records and the two values it reads from the log. A record
// is a tag of upper-case letters and four slashes, its value and "END////";
// records are told apart by that terminator alone.
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace mapfeed {

inline const QString Terminator = QStringLiteral("END////");

// Tag, value and terminator.
QString record(const QString& tag, const QString& value);

// The text cut into pieces of at most `size` characters (one piece, maybe
// empty, when it is no longer).
QStringList pieces(const QString& text, int size);

// One contact as the QSO list reads it: the fields as the log holds them
// (Null when missing).
struct Contact
{
    QVariant date;
    QVariant time;
    QVariant band;
};

// Builds the QSO list ("RATEX////") from contacts in date and time order:
// elements "MM/DD/YYYY" + "#" + time + "@" + band + ",", over the month of
// the first dated contact and the month after it (year and month compared,
// so December and the January after it both count). A contact lacking a
// date, time or band adds nothing.
class QsoList
{
public:
    // False once the list is complete: later contacts add nothing.
    bool add(const Contact& contact);
    const QString& text() const { return text_; }

private:
    QString text_;
    int baseMonth_ = 0; // year * 12 + month of the first month; 0 none yet
    bool first_ = true;
    bool done_ = false;
};

// Builds the grid list ("GRIDX////"): each worked grid and band once, as
// grid + "/" + band + ",", in the order first met; empty grids add nothing.
class GridList
{
public:
    void add(const QVariant& grid, const QVariant& band);
    const QString& text() const { return text_; }

private:
    QString text_;
    QSet<QString> seen_;
};

// Reads the log file and returns the two lists. `idle` runs after every
// contact (the window lets events run). A log that cannot be read gives
// what was read before the failure, empty lists at worst; nothing is raised.
QString qsoListOf(const QString& logPath, const std::function<void()>& idle = {});
QString gridListOf(const QString& logPath, const std::function<void()>& idle = {});

} // namespace mapfeed
