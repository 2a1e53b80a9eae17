#pragma once
// Table Country of PREFIX.MDB: one record per prefix (or per call that the
// country files list exactly), read through its index "prefix".
//
// The look-up seeks up to ten keys per typed call on every keystroke, so the
// table is read once into memory and shared: opening it again costs one look
// at the file's size and time, and the file is read afresh only when it has
// changed. Each PrefixTable is one open "recordset" of a look-up pass; the
// pass closes it on every way out (openCount() lets tests check that).
#include <QString>
#include <memory>

namespace prefix {

// A record of table Country, as the look-ups read it.
struct CountryRecord
{
    QString Prefix;   // the key: a prefix ("VE3", "KL") or an exact call ("K1ABC")
    QString Entity;   // the entity's primary prefix: "K", "VE", "XE", "KL", "3D2/c"
    QString Name;     // the country's name for display
    QString MulAbrev; // starts with the continent ("NA", "EU" ...)
    QString CONT;     // the continent
    QString CQZone;   // CQ zone as text
    QString ITUzone;  // ITU zone as text
    double Lat = 0;   // degrees, north positive
    double Lng = 0;   // degrees, west positive
    QString Call;     // the call, for a record of a call listed exactly; else empty
};

struct TableData;

class PrefixTable
{
public:
    PrefixTable() = default;
    ~PrefixTable();
    PrefixTable(PrefixTable&& other) noexcept;
    PrefixTable& operator=(PrefixTable&& other) noexcept;
    PrefixTable(const PrefixTable&) = delete;
    PrefixTable& operator=(const PrefixTable&) = delete;

    // Opens table Country of the database file (a case-blind match of the
    // name in its folder); errors of the database layer pass on (3024 for a
    // missing file, 3078 for a missing table).
    void open(const QString& path);
    void close();
    bool isOpen() const { return data_ != nullptr; }

    // Seek "=" on the index "prefix": the record whose Prefix equals the key
    // without regard to case, or nullptr (no match). Raises error 91 when the
    // table is not open, as a seek on a recordset that was never set would.
    const CountryRecord* seek(const QString& key) const;
    int size() const;

    // Tables open now in this program (for tests: every pass closes its own).
    static int openCount();
    // Drops the shared copies read so far (tests that rewrite a file at once).
    static void clearCache();

private:
    std::shared_ptr<const TableData> data_;
};

// The key of turn L (L counts down from the call's length to 1) of the
// prefix search: for a call with a "/" and no "/M" anywhere, while L is
// beyond the slash, the L - S characters after the slash (S the slash's
// position from 1); otherwise the first L characters. Calls longer than L
// never reach here: the caller cuts them.
QString searchKey(const QString& call, int L);

// The longest-key search over the keys of searchKey, from L = the call's
// length (1 for an empty call) down to 1: the first record found, with the
// key that found it and the turn. Without a match rec is nullptr and key is
// the last key tried.
struct Match
{
    const CountryRecord* rec = nullptr;
    QString key;
    int L = 0;
};
Match findLongest(const PrefixTable& table, const QString& call);

// The call's prefix up to its last digit (the WPX prefix): scanning from
// the end, at the first position i (from the length down to 2) whose
// preceding character is a digit, the first i - 1 characters; a single
// character gives the first two of the call instead; "" when no digit stands
// before the last character.
QString wpxPrefixOf(const QString& call);

} // namespace prefix
