#pragma once
// The contact being entered on the entry screen: one record in memory. The
// operator's typing, the look-ups, the rig or the band setting and the clock
// fill it, the entry screen's and the main window's boxes show it, and the
// save writes it as it stands at the moment the contact is logged. A box
// that shows something else (the Daily Log page showing a stored record, a
// label that has not been updated yet) never reaches a stored contact.
#include <QString>
#include <array>
#include <cstddef>

struct WorkingContact
{
    // The exchange columns of the entry screen, in the order of its boxes.
    static constexpr std::array<int, 4> ExchangeColumns{7, 10, 11, 12};

    // The columns the sequencer and the contest rules work on: 0 the number
    // of the contact, 1 band, 2 frequency (kHz), 3 mode, 4 call, 5 time
    // ("hh:mm:ss", UTC), 6 report, 7 and 10 to 12 the exchange as the rules
    // keep it, 8 points, 13 date ("MM/DD/YYYY", UTC), 21 the contest stamp,
    // 22 dupe mark, 24 memo, 25 entity, 51 continent ...
    std::array<QString, 55> cols;

    // The entry screen's report boxes and exchange boxes (columns 7, 10, 11
    // and 12) exactly as the operator typed them.
    QString hisRst, myRst;
    std::array<QString, 4> typed;

    // What the look-ups (the country list, the call book) found for the call
    // `foundFor`, and what the operator typed for it into the main window's
    // boxes that show them. They belong to the contact only while its call
    // is that call.
    struct Found
    {
        QString name, iota, address, prefix, entity, qth, grid, ituZone, cqZone, county;
        // The name of the entity's country, as the country box shows it.
        QString country;
        bool operator==(const Found&) const = default;
    };
    QString foundFor;
    Found found;

    QString& operator[](size_t column) { return cols[column]; }
    const QString& operator[](size_t column) const { return cols[column]; }
    QString& at(size_t column) { return cols.at(column); }
    const QString& at(size_t column) const { return cols.at(column); }
    static constexpr size_t size() { return 55; }
    // Every column set to the text, and nothing typed or found.
    void fill(const QString& text)
    {
        *this = WorkingContact();
        cols.fill(text);
    }
    // The text typed into an exchange box (column 7, 10, 11 or 12).
    QString& typedColumn(int column);
    const QString& typedColumn(int column) const { return const_cast<WorkingContact*>(this)->typedColumn(column); }
    // What was found for this call, or nothing when it was found for another.
    Found foundForCall(const QString& call) const;
    // The call as the look-ups and the record compare it.
    static QString callKey(const QString& call) { return call.trimmed().toUpper(); }

    bool operator==(const WorkingContact&) const = default;
};

inline QString& WorkingContact::typedColumn(int column)
{
    for (size_t i = 0; i < ExchangeColumns.size(); ++i)
        if (ExchangeColumns[i] == column)
            return typed[i];
    static QString none;
    none.clear();
    return none;
}

inline WorkingContact::Found WorkingContact::foundForCall(const QString& call) const
{
    const QString key = callKey(call);
    return !key.isEmpty() && key == foundFor ? found : Found();
}
