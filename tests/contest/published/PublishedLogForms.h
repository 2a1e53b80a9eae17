#pragma once
// The forms the logs of the published-rules checks are written in, beside
// DxPublishedLogs.h: the places of the national societies' generated logs
// (moreplaces), and the forms of the logs written by hand, by where they
// keep what a station sent: in the Info field with its serial in Count
// (infolog), in a field of the contest's own with its serial in Count and
// perhaps the same other parts in every contact (seriallog), in one field
// read as the info and the grid square (fieldlog), or in one column read as
// the serial, the grid square or the info by the column (columnlog). Each
// form places the stations by its own table of the prefixes the others
// lack, then by theirs, as the DXCC list puts them.
#include "DxPublishedLogs.h"

#include <utility>

// The modes as the logs name them, and the look-up of a form's places.
namespace logforms {

constexpr dxscorers::Mode CW = dxscorers::Mode::Cw;
constexpr dxscorers::Mode PH = dxscorers::Mode::Phone;
constexpr dxscorers::Mode RY = dxscorers::Mode::Rtty;
constexpr dxscorers::Mode PSK = dxscorers::Mode::Psk;

// The place of a prefix in a table of the places the other tables lack,
// else where those put it.
inline const dxpublished::Place& placeIn(const std::vector<dxpublished::Place>& table, const char* prefix,
                                         const dxpublished::Place& (*otherwise)(const char*))
{
    for (const dxpublished::Place& p : table)
        if (QLatin1String(p.prefix) == QLatin1String(prefix))
            return p;
    return otherwise(prefix);
}

// The own station: its call, where a form's places put its prefix.
inline dxscorers::Own ownPlaced(const char* call, const dxpublished::Place& place)
{
    dxscorers::Own own;
    own.call = QLatin1String(call);
    own.where = dxpublished::whereOf(place);
    return own;
}

} // namespace logforms

namespace moreplaces {

using dxpublished::Draws;
using dxpublished::Place;
using dxscorers::Own;

inline const std::vector<Place>& morePlaces()
{
    static const std::vector<Place> kPlaces = {
        {"TK", "Corsica", "Corsica", "EU", 15, {}, "JN42"},
        {"FM", "Martinique", "Martinique", "NA", 8, {}, "FK94"},
        {"FG", "Guadeloupe", "Guadeloupe", "NA", 8, {}, "FK96"},
        {"FY", "French Guiana", "French Guiana", "SA", 9, {}, "GJ35"},
        {"FR", "Reunion Island", "Reunion Island", "AF", 39, {}, "LG78"},
        {"FK", "New Caledonia", "New Caledonia", "OC", 32, {}, "RG37"},
        {"FO", "French Polynesia", "French Polynesia", "OC", 32, {}, "BH52"},
        {"3D2", "Fiji", "Fiji", "OC", 32, {}, "RH91"},
        {"9M6", "East Malaysia", "East Malaysia", "OC", 28, {}, "OJ85"},
        {"KH2", "Guam", "Guam", "OC", 27, {}, "QK23"},
    };
    return kPlaces;
}

// A place of this table, else of the shared one.
inline const Place& placeAt(const char* prefix)
{
    return logforms::placeIn(morePlaces(), prefix, dxpublished::placeOf);
}

inline Own ownAt(const char* call, const char* prefix) { return logforms::ownPlaced(call, placeAt(prefix)); }

// A place of the contest's own area most of the time, else any of both
// tables.
inline std::function<const Place&(Draws&)> mostly(std::vector<const char*> prefixes, int percent)
{
    return [prefixes, percent](Draws& d) -> const Place& {
        if (d.chance(percent))
            return placeAt(d.pick(prefixes));
        const auto& shared = dxpublished::places();
        const int n = int(shared.size() + morePlaces().size());
        const int at = d.below(n);
        return at < int(shared.size()) ? shared[size_t(at)] : morePlaces()[size_t(at) - shared.size()];
    };
}

} // namespace moreplaces

namespace infolog {

using dxpublished::GeneratedLog;
using dxpublished::Place;
using dxpublished::Row;
using dxscorers::Mode;
using dxscorers::Own;

inline const Place& placeAt(const char* prefix)
{
    static const std::vector<Place> kPlaces = {
        {"YU", "Serbia", "Serbia", "EU", 15, {}, "KN04"},
        {"YT", "Serbia", "Serbia", "EU", 15, {}, "KN05"},
        {"4O", "Montenegro", "Montenegro", "EU", 15, {}, "JN92"},
        {"UA2", "Kaliningrad", "Kaliningrad", "EU", 15, {}, "KO04"},
    };
    return logforms::placeIn(kPlaces, prefix, moreplaces::placeAt);
}

inline Own ownAt(const char* call, const char* prefix) { return logforms::ownPlaced(call, placeAt(prefix)); }

// One contact: the station's call and where its prefix places it, the band
// and mode, and what it sent (kept in the Info field); the serial it sent
// is kept in the Count field where the contest logs it.
struct Worked
{
    const char* call;
    const char* place;
    const char* band;
    Mode mode;
    const char* info = "";
    const char* serial = nullptr;
};

inline std::function<std::vector<Row>()> rowsOf(std::vector<Worked> log)
{
    return [log] {
        std::vector<Row> rows;
        for (const Worked& w : log) {
            Row r;
            r.qso.call = QLatin1String(w.call);
            r.qso.band = QLatin1String(w.band);
            r.qso.mode = w.mode;
            r.qso.where = dxpublished::whereOf(placeAt(w.place));
            r.qso.info = QLatin1String(w.info);
            r.fields["Info"] = r.qso.info;
            if (w.serial)
                r.fields["Count"] = QLatin1String(w.serial);
            rows.push_back(r);
        }
        return rows;
    };
}

// A log written by hand, scored by the contest's published rules.
inline GeneratedLog handWritten(const char* what, const char* contest, std::function<Own()> own,
                                std::vector<Worked> log,
                                std::function<dxscorers::Result(const Own&, const std::vector<dxscorers::Qso>&)> scorer)
{
    return {what, contest, std::move(own), 0, {}, nullptr, nullptr, std::move(scorer), std::nullopt,
            rowsOf(std::move(log))};
}

} // namespace infolog

namespace seriallog {

using dxpublished::GeneratedLog;
using dxpublished::Row;
using dxscorers::Mode;
using dxscorers::Own;

// One contact: the station's call and where its prefix places it, the band
// and mode, what it sent after its serial (kept in the field the contest's
// definition keeps it in) and its serial (the Count field).
struct Worked
{
    const char* call;
    const char* place;
    const char* band;
    Mode mode;
    const char* info;
    const char* serial;
};

// The places of these logs: the other tables, and the parts of the UK and
// the Crown Dependencies, the Nordic and Baltic countries and Greece they
// lack.
inline const dxpublished::Place& placeAt(const char* prefix)
{
    static const std::vector<dxpublished::Place> kPlaces = {
        {"GW", "Wales", "Wales", "EU", 14, {}, "IO81"},
        {"GI", "Northern Ireland", "Northern Ireland", "EU", 14, {}, "IO64"},
        {"GJ", "Jersey", "Jersey", "EU", 14, {}, "IN89"},
        {"GU", "Guernsey", "Guernsey", "EU", 14, {}, "IN89"},
        {"GD", "Isle of Man", "Isle of Man", "EU", 14, {}, "IO74"},
        {"YL", "Latvia", "Latvia", "EU", 15, {}, "KO26"},
        {"TF", "Iceland", "Iceland", "EU", 40, {}, "HP94"},
        {"OH0", "Aland Islands", "Aland Islands", "EU", 15, {}, "JP90"},
        {"OY", "Faroe Islands", "Faroe Islands", "EU", 14, {}, "IP62"},
        {"SV", "Greece", "Greece", "EU", 20, {}, "KM17"},
        {"SV5", "Dodecanese", "Dodecanese", "EU", 20, {}, "KM46"},
        {"SV9", "Crete", "Crete", "EU", 20, {}, "KM25"},
    };
    return logforms::placeIn(kPlaces, prefix, infolog::placeAt);
}

inline std::function<std::vector<Row>()> rowsOf(const char* infoField, std::vector<Worked> log)
{
    return [infoField, log] {
        std::vector<Row> rows;
        for (const Worked& w : log) {
            Row r;
            r.qso.call = QLatin1String(w.call);
            r.qso.band = QLatin1String(w.band);
            r.qso.mode = w.mode;
            r.qso.where = dxpublished::whereOf(placeAt(w.place));
            r.qso.info = QLatin1String(w.info);
            r.qso.serial = QLatin1String(w.serial);
            r.fields[infoField] = r.qso.info;
            r.fields["Count"] = r.qso.serial;
            rows.push_back(r);
        }
        return rows;
    };
}

// The rows of a log whose stations send what the contact's info holds
// (kept in infoField) and, in every contact, the same other parts of the
// exchange (a name, a member number), each kept in its LOG field.
inline std::function<std::vector<Row>()> rowsOf(const char* infoField, std::vector<Worked> log,
                                                std::vector<std::pair<const char*, const char*>> sentToo)
{
    return [rows = rowsOf(infoField, std::move(log)), sentToo] {
        std::vector<Row> out = rows();
        for (Row& r : out)
            for (const auto& [field, text] : sentToo)
                r.fields[field] = QLatin1String(text);
        return out;
    };
}

// A log written by hand, scored by the contest's published rules.
inline GeneratedLog handWritten(const char* what, const char* contest, std::function<Own()> own,
                                const char* infoField, std::vector<Worked> log,
                                std::function<dxscorers::Result(const Own&, const std::vector<dxscorers::Qso>&)> scorer,
                                std::vector<std::pair<const char*, const char*>> sentToo = {})
{
    return {what, contest, std::move(own), 0, {}, nullptr, nullptr, std::move(scorer), std::nullopt,
            rowsOf(infoField, std::move(log), std::move(sentToo))};
}

// The own station: its call, placed by its prefix among these logs' places.
inline Own ownAt(const char* call, const char* prefix) { return logforms::ownPlaced(call, placeAt(prefix)); }

} // namespace seriallog

namespace fieldlog {

using dxpublished::GeneratedLog;
using dxpublished::Row;
using dxscorers::Mode;
using dxscorers::Own;

// Where the prefixes are that the other tables lack, written by hand from
// the DXCC list as those are.
inline const dxpublished::Place& placeAt(const char* prefix)
{
    static const std::vector<dxpublished::Place> kPlaces = {
        {"YL", "Latvia", "Latvia", "EU", 15, {}, "KO26"},
    };
    return logforms::placeIn(kPlaces, prefix, infolog::placeAt);
}

inline Own ownAt(const char* call, const char* prefix) { return logforms::ownPlaced(call, placeAt(prefix)); }

// One contact: the station's call and where its prefix places it, the band
// and mode, and what it sent, kept in the LOG field the contest keeps it in.
struct Worked
{
    const char* call;
    const char* place;
    const char* band;
    Mode mode;
    const char* sent = "";
};

// A log written by hand, its exchange in the field given, scored by the
// contest's published rules.
inline GeneratedLog handWritten(const char* what, const char* contest, std::function<Own()> own, const char* field,
                                std::vector<Worked> log,
                                std::function<dxscorers::Result(const Own&, const std::vector<dxscorers::Qso>&)> scorer)
{
    auto rows = [log, field] {
        std::vector<Row> out;
        for (const Worked& w : log) {
            Row r;
            r.qso.call = QLatin1String(w.call);
            r.qso.band = QLatin1String(w.band);
            r.qso.mode = w.mode;
            r.qso.where = dxpublished::whereOf(placeAt(w.place));
            r.qso.info = QLatin1String(w.sent);
            r.qso.grid = r.qso.info;
            r.fields[field] = r.qso.info;
            out.push_back(r);
        }
        return out;
    };
    return {what, contest, std::move(own), 0, {}, nullptr, nullptr, std::move(scorer), std::nullopt, rows};
}

} // namespace fieldlog

namespace columnlog {

using dxpublished::GeneratedLog;
using dxpublished::Row;
using dxscorers::Mode;
using dxscorers::Own;

// The places of these logs: the shared tables, and the Scandinavian
// countries, Belarus and the second Swedish prefix they lack.
inline const dxpublished::Place& placeAt(const char* prefix)
{
    static const std::vector<dxpublished::Place> kPlaces = {
        {"JW", "Svalbard", "Svalbard", "EU", 40, {}, "JQ68"},
        {"JX", "Jan Mayen", "Jan Mayen", "EU", 40, {}, "IQ50"},
        {"OX", "Greenland", "Greenland", "NA", 40, {}, "GP60"},
        {"OJ0", "Market Reef", "Market Reef", "EU", 15, {}, "JP90"},
        {"SA", "Sweden", "Sweden", "EU", 14, {}, "JO89"},
        {"EW", "Belarus", "Belarus", "EU", 16, {}, "KO33"},
    };
    return logforms::placeIn(kPlaces, prefix, seriallog::placeAt);
}

inline Own ownAt(const char* call, const char* prefix, const char* grid = "")
{
    Own own = logforms::ownPlaced(call, placeAt(prefix));
    own.grid = QLatin1String(grid);
    return own;
}

// One contact: the station's call and where its prefix places it, the band
// and mode, and what it sent in the contest's exchange column (a serial,
// an oblast, a grid square).
struct Worked
{
    const char* call;
    const char* place;
    const char* band;
    Mode mode;
    const char* sent;
};

// The rows of a log; what was sent is kept in the LOG field the contest's
// definition keeps it in, and read by the scorers as the Qso's serial (a
// "Count" field), grid (a "Grid" field) or info (any other).
inline std::function<std::vector<Row>()> rowsOf(const char* field, std::vector<Worked> log)
{
    return [field, log] {
        std::vector<Row> rows;
        for (const Worked& w : log) {
            Row r;
            r.qso.call = QLatin1String(w.call);
            r.qso.band = QLatin1String(w.band);
            r.qso.mode = w.mode;
            r.qso.where = dxpublished::whereOf(placeAt(w.place));
            const QString sent = QLatin1String(w.sent);
            if (QLatin1String(field) == QLatin1String("Count"))
                r.qso.serial = sent;
            else if (QLatin1String(field) == QLatin1String("Grid"))
                r.qso.grid = sent;
            else
                r.qso.info = sent;
            r.fields[field] = sent;
            rows.push_back(r);
        }
        return rows;
    };
}

inline GeneratedLog handWritten(const char* what, const char* contest, std::function<Own()> own, const char* field,
                                std::vector<Worked> log,
                                std::function<dxscorers::Result(const Own&, const std::vector<dxscorers::Qso>&)> scorer)
{
    return {what, contest, std::move(own), 0, {}, nullptr, nullptr, std::move(scorer), std::nullopt,
            rowsOf(field, std::move(log))};
}

} // namespace columnlog
