// The single-record scoring of the import window.
#include "contest/rules/BandRules.h"
#include "contest/definitions/ContestState.h"
#include "contest/rescan/RescanSteps.h"
#include "core/Kestrion.h"
#include "interchange/adif/ImpADIF.h"
#include "interchange/adif/ImportScoring.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/Files.h"
#include "ui/Dialogs.h"

#include <QCoreApplication>

namespace {

importscorer::Record scorerRecord(platform::Recordset& rs)
{
    const rescanrules::Record p = rescan::readRecord(rs);
    importscorer::Record r;
    r.call = p.call;
    r.band = p.band;
    r.mode = p.mode;
    r.cqZone = p.cqZone;
    r.zone = p.zone;
    r.entity = p.entity;
    r.prefix = p.prefix;
    r.pref = p.pref;
    r.county = p.county;
    r.nPrefix = p.nPrefix;
    r.grid = p.grid;
    r.info = p.info;
    r.cont = p.cont;
    r.pts = p.pts;
    r.dupe = p.dupe.value_or(false);
    r.invalid = p.invalid.value_or(false);
    const QVariant freq = rs.field(QStringLiteral("Freq"));
    if (!freq.isNull())
        r.freq = freq.toString();
    return r;
}

void clearContactCounters(Kestrion& k)
{
    k.CCount->clear();
    k.HrTot->clear();
    for (int i = 0; i < 6; ++i) {
        if (k.ContTotal[i])
            k.ContTotal[i]->clear();
        if (QLineEdit* e = k.HrCnt[i])
            e->clear();
    }
}

}  // namespace

void ImpADIF::ContestInit(const QString& number, const QString& call, const QString& date)
{
    Kestrion* k = ui::ifLoaded<Kestrion>();
    if (!k)
        return;
    struct RunningOff
    {
        ~RunningOff() { RescanRunning = 0; }
    } runningOff;
    try {
        platform::Database log(platform::resolveCase(k->UsingDataBase->text()));
        QCoreApplication::processEvents();
        platform::Recordset rs = log.openDynaset(
            QStringLiteral("SELECT * FROM LOG WHERE NR = ? AND Call = ? AND Date = ?"),
            {conv::Val(number.trimmed()), call.trimmed().toUpper(), date.trimmed()});
        if (rs.eof())
            return;  // no such record: nothing is counted
        const QString band = rs.field(QStringLiteral("Band")).toString();
        if (band.trimmed().isEmpty()) {
            const QString filled = bandrules::recordBand(QString(), rs.field(QStringLiteral("Freq")).toString());
            if (!filled.isEmpty()) {
                rs.Edit();
                rs.setField(QStringLiteral("Band"), filled);
                rs.Update();
            }
        }
        const QString theCall = rs.field(QStringLiteral("Call")).toString();
        adifimport::pushRecentCall(*k, theCall);
        if (k->SendBox->text() == QLatin1String("ESC")) {
            k->SendBox->setText(QString());
            return;
        }
        importscorer::Hooks h = adifimport::mainWindowHooks(*k);
        h.setSendBox = [k](const QString& t) { k->SendBox->setText(t); };
        h.clearCounters = [k] { clearContactCounters(*k); };
        h.refreshLog = [k] {
            k->LoadingFile->hide();
            k->TDBgrids1->show();
            k->ReFresh2(QString());
        };
        switch (importscorer::score(importscorer::Profile::SingleRecord, scorerRecord(rs), h)) {
        case importscorer::Flow::Go:
            RescanDone = -1;
            break;
        case importscorer::Flow::Escaped:
            break;
        case importscorer::Flow::NoCall:
            ScoringStop = true;
            ui::msgBox(QStringLiteral("Can not continue. Record ") + k->CCount->text() + QStringLiteral(" is invalid"));
            break;
        }
    } catch (const std::exception&) {
        // a log that cannot be opened or read scores nothing
    }
}
