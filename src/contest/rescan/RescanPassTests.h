#pragma once
// The pass tests of the whole-log rescan: small per-contest questions that
// decide whether a record's multiplier is left out of the crediting on the
// path of its station group (USA, rest of North America, outside North
// America). "Yes" means: do not credit on this path. They read the record
// and the contest name only; AACC also remembers two contests' multipliers
// in the worked-multiplier registry.
#include <QLatin1StringView>
#include <QString>

#include <functional>
#include <optional>

namespace rescanpass {

// A LOG field: empty optional when the field holds no value (Null).
using Field = std::optional<QString>;

// The contest name in capitals, as the rules compare it: the rescan asks
// for it at every step of every record, for the one name of its run, so the
// last answer is kept.
const QString& upperContestName(const QString& name);

// Whether the contest name in capitals holds a key: the same as
// upper.contains(key). The rules ask the same few dozen keys of the one name
// of a run at every record, so the answers are kept, each key found again by
// where its text lies and checked letter for letter, until another name is
// asked about.
bool upperNameHas(const QString& upper, QLatin1StringView key);
// The same for the contest name as typed (case kept): typed.contains(key).
bool typedNameHas(const QString& typed, QLatin1StringView key);

// Contests named after a person (key 1, a name) or a station's call sign
// (keys 2 to 4): contest keys of the settings.
extern const QString& PersonKey1;
extern const QString& PersonKey2;
extern const QString& PersonKey3;
extern const QString& PersonKey4;

// The fields of the LOG record at hand that the rescan's steps read (and,
// for the call-book fill, write).
struct PassRecord
{
    Field entity, call, cont, prefix, info, band;
    std::optional<double> pts;
    Field mode, grid, county, pref, nPrefix, cqZone, zone;
    std::optional<bool> dupe, invalid;
};

struct PassContext
{
    QString contest;    // the contest name as shown in the contest box
    QString ownEntity;  // the operator's own entity ("K", "VE", ...)
    QString ownPrefix;  // the own call's matched prefix
};

// Country answers for a call ("Yes" for a station of the country).
using CallTest = std::function<QString(const QString& call)>;

// US group.
QString passIT(const PassContext& c, const PassRecord& r);
QString checkAA(const PassContext& c, const PassRecord& r);
// North American group.
QString ggaa(const PassContext& c);
QString aacc(const PassContext& c, const PassRecord& r, QString& workedMults, const CallTest& checkK,
             const CallTest& checkVe, const CallTest& checkXE);
// Outside North America.
QString doPass(const PassContext& c, const PassRecord& r);

// The area lists the tests use (every item framed by commas).
extern const QLatin1StringView SeanetAreas;
extern const QLatin1StringView EuEntities;
extern const QLatin1StringView MexicanStates;

}  // namespace rescanpass
