#pragma once
// Table Country of PREFIX.MDB: one record per prefix (or per call that the
// country files list exactly), read through its index "prefix". Fields are
// taken by name; a field that a file made by an older version lacks reads
// as empty.
//
// The look-up seeks up to ten keys per typed call on every keystroke, so the
// table is read once into memory and shared. Opening it again asks whether
// the file changed since: its size and time, and SQLite's data version on a
// connection kept open to it, which also sees a change that still sits in
// the write-ahead log; only a changed file is read afresh. Each PrefixTable
// is one open "recordset" of a look-up pass; the pass closes it on every way
// out (openCount() lets tests check that). The look-up key of a call and the
// search over the table are callentity::lookUp (CallEntity.h).
#include <QString>
#include <memory>
#include <span>

namespace prefix {

// A record of table Country, as the look-ups read it.
struct CountryRecord
{
    QString Prefix;   // the key: a prefix ("VE3", "KL") or an exact call ("K1ABC")
    QString Entity;   // the entity's code (storedEntityCode): "K", "VE", "KL", "3D2/c", "OH_"
    QString Name;     // the country's name for display
    QString MulAbrev; // starts with the continent ("NA", "EU" ...)
    QString CONT;     // the continent
    QString CQZone;   // CQ zone as text
    QString ITUzone;  // ITU zone as text
    double Lat = 0;   // degrees, north positive
    double Lng = 0;   // degrees, west positive
    QString Call;     // the call, for a record of a call listed exactly; else empty
    QString Heading;  // heading from the own station as the country window last saved it
    QString Distance; // distance in statute miles, likewise
    QString ARRL;     // the DXCC entity number ("291"); empty when not known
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
    const CountryRecord* seek(QStringView key) const;
    int size() const;
    // Every record, in the table's order; empty while the table is not open.
    std::span<const CountryRecord> records() const;

    // The entity search's last answer on this copy of the table (see
    // callentity::lookUp), kept with the copy: a rescan and the rule book
    // search the same call one after the other. nullptr while the table is
    // not open.
    struct LastSearch
    {
        bool held = false;
        bool wholeCall = false;
        QString call;
        const CountryRecord* rec = nullptr;
        QString key;
    };
    LastSearch* lastSearch() const;
    // From now on this copy keeps its last search to itself instead of
    // sharing it with the other copies of the same read: for a copy that
    // another thread searches while this one's copies are searched too.
    void keepOwnLastSearch();

    // Tables open now in this program (for tests: every pass closes its own).
    static int openCount();
    // Drops the shared copies read so far and closes the connections kept
    // to their files.
    static void clearCache();

    // While one is alive, a table opened before by the same name is taken
    // as it was then, without asking its file again: for a pass that opens
    // the table for every contact within one turn of the events, where
    // nothing of this program changes the file meanwhile.
    class SameFileSpan
    {
    public:
        SameFileSpan();
        ~SameFileSpan();
        SameFileSpan(const SameFileSpan&) = delete;
        SameFileSpan& operator=(const SameFileSpan&) = delete;
    };

private:
    // The open of a path whose file was not known as it stands.
    void openResolved(const QString& path);
    std::shared_ptr<const TableData> data_;
    // The last search of a copy that keeps it to itself, with the read it
    // was made in (a later open may hand the copy another).
    struct OwnSearch
    {
        const TableData* of = nullptr;
        LastSearch search;
    };
    std::unique_ptr<OwnSearch> ownSearch_;
};

// The code an entity is stored under in table Country and in the log: its
// primary prefix, with a "_" behind the prefixes that are also the
// abbreviation of a US state or Canadian province ("ON_" Belgium, "OH_"
// Finland, "CT_" Portugal, "HI_" Dominican Republic, "OK_" Czech Republic,
// "PA_" Netherlands, "TN_" Congo, "LA_" Norway), so that a multiplier of the
// entity never meets the state's or province's one. Any other code is
// returned as given. Whatever reads an entity code from outside (a country
// file, an imported log) stores it through this function.
QString storedEntityCode(const QString& primaryPrefix);
// The primary prefix of a stored entity code: the code without its "_".
QString primaryPrefixOf(const QString& entityCode);

} // namespace prefix
