// The multiplier registries and the loading of the multiplier list files.
#include "contest/scoring/MultRegistry.h"

#include "contest/scoring/ScoringState.h"
#include "contest/scoring/WorkedText.h"
#include "entry/MainWindowState.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/Errors.h"

#include <algorithm>
#include <cmath>

namespace registry {

QString token(const QString& key) { return QLatin1Char('@') + key + QLatin1Char('^'); }

bool isRecorded(const QString& registry, const QString& key) { return worked::has(registry, token(key)); }

bool record(QString& registry, const QString& key)
{
    if (isRecorded(registry, key))
        return false;
    registry += token(key);
    return true;
}

namespace {

const QString& multTokenInto(QString& buffer, QStringView prefix, QStringView key)
{
    buffer.resize(0);
    buffer.reserve(prefix.size() + key.size() + 2);
    buffer += u'@';
    buffer += prefix;
    buffer += key;
    buffer += u'^';
    return buffer;
}

} // namespace

QString token(QStringView prefix, QStringView key)
{
    QString t;
    return multTokenInto(t, prefix, key);
}

bool isRecorded(const QString& registry, QString& buffer, QStringView prefix, QStringView key)
{
    return worked::has(registry, multTokenInto(buffer, prefix, key));
}

bool record(QString& registry, QString& buffer, QStringView prefix, QStringView key)
{
    if (worked::has(registry, multTokenInto(buffer, prefix, key)))
        return false;
    registry += buffer;
    return true;
}

QString bandModePrefix(const QString& band, const QString& mode, bool eachBand, bool perMode)
{
    QString prefix;
    if (eachBand)
        prefix += band;
    if (perMode)
        prefix += mode;
    return prefix;
}

QString listFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String("PROB"))
        return QStringLiteral("STATE.DAT");
    return name;
}

QString listFileOfSetup(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("STATE.DAT");
    return name.endsWith(QLatin1String(".DAT"), Qt::CaseInsensitive) ? name : name + QStringLiteral(".DAT");
}

bool isAllPrefixList(const QString& name) { return name.compare(QLatin1String("ALLPREF.DAT"), Qt::CaseInsensitive) == 0; }

QString listKey(const QString& line) { return line.mid(24, 255).trimmed(); }

bool keepsLine(const QString& line, bool maritimeCounts)
{
    if (maritimeCounts)
        return true;
    return !line.contains(QLatin1String("Maritime")) && !line.contains(QLatin1String("-MM-"));
}

QString missingListTail() { return QStringLiteral(" not found check you contest setup for the correct DAT file"); }

ListLoad loadLists(const QString& listFile, bool maritimeCounts, const ReadFile& readFile)
{
    ListLoad out;
    QStringList lines;
    if (!readFile(listFile, lines)) {
        out.ok = false;
        out.failedFile = listFile;
        return out;
    }
    for (const QString& l : lines) {
        if (!keepsLine(l, maritimeCounts))
            continue;
        out.names += token(listKey(l));
        out.lines += token(l.trimmed());
    }
    for (const char* known : {"SECTIONS.DAT", "ALLPREF.DAT"}) {
        const QString name = QLatin1String(known);
        if (!readFile(name, lines)) {
            out.ok = false;
            out.failedFile = name;
            return out;
        }
        for (const QString& l : lines)
            if (keepsLine(l, maritimeCounts))
                out.known += QLatin1Char('@') + listKey(l);
    }
    out.known += out.names;
    return out;
}

void clearWorked()
{
    for (QString* r : {&WorkedMults, &WorkedPrefixes, &WorkedNPrefixes, &WorkedEntities, &WorkedCQZones,
                       &WorkedContinents, &RedoErrorList})
        r->clear();
}

void totalMultChanged(MarkState& s, const QString& call, double boxValue)
{
    // A change for another call starts that contact: its multipliers are
    // counted from the total the box showed before it.
    if (call != s.lastCall) {
        s.lastCall = call;
        s.previousTotal = s.shown > 0 ? s.shown : 0;
    }
    const double diff = boxValue - s.previousTotal;
    if (diff < 30000)
        s.gain = static_cast<int16_t>(std::clamp(std::nearbyint(diff), -32768.0, 32767.0));
    s.shown = boxValue;
    if (boxValue > 0)
        s.multTotal = boxValue;
}

}  // namespace registry

namespace registry {

namespace {
// Whether the record's Multiplier field holds the mark already (as the
// record is being edited, when it is).
bool holdsMark(platform::Recordset& rs, int16_t gain)
{
    const QVariant stored = rs.field(QStringLiteral("Multiplier"));
    if (conv::IsNull(stored))
        return false;
    // A whole number held as one (as the log's field is read) is compared as
    // it is held, without the general conversion.
    switch (stored.metaType().id()) {
    case QMetaType::Int: return *static_cast<const int*>(stored.constData()) == gain;
    case QMetaType::LongLong: return *static_cast<const qlonglong*>(stored.constData()) == gain;
    default: break;
    }
    bool number = false;
    return stored.toLongLong(&number) == gain && number;
}
} // namespace

bool writeMultMark(platform::Recordset* rs, bool marksOn, int16_t gain)
{
    if (!marksOn)
        return false;
    if (rs) {
        auto attempt = [](auto&& step) {
            try {
                step();
            } catch (const platform::RuntimeError&) {
            }
        };
        // The edit the mark's write starts puts aside any edit left open on
        // the record, and a mark the record holds already is not written
        // again: a rescan of a log whose marks stand writes nothing.
        bool holds = false;
        attempt([&] {
            if (rs->editMode() != platform::Recordset::EditMode::None)
                rs->CancelUpdate();
            holds = holdsMark(*rs, gain);
        });
        if (holds)
            return true;
        attempt([&] { rs->Edit(); });
        attempt([&] { rs->setField(QStringLiteral("Multiplier"), QVariant(static_cast<int>(gain))); });
        attempt([&] { rs->Update(); });
    }
    return true;
}

bool writeMultMarkWith(platform::Recordset* rs, bool marksOn, int16_t gain, const std::function<bool()>& write)
{
    bool carried = false;
    if (marksOn && rs && rs->editMode() == platform::Recordset::EditMode::Edit) {
        try {
            // A record that holds its mark is written for what else its
            // rules changed, if anything: a rescan of a log whose marks
            // stand rewrites no record for them.
            if (!holdsMark(*rs, gain))
                rs->setField(QStringLiteral("Multiplier"), QVariant(static_cast<int>(gain)));
            carried = true;
        } catch (const platform::RuntimeError&) {
        }
    }
    const bool written = write();
    if (carried && written)
        return true;
    return writeMultMark(rs, marksOn, gain);
}

}  // namespace registry
