#include "contest/rules/LiveMultAdjust.h"

#include "contest/definitions/ContestKeys.h"

namespace livemult {

double adjMultAmount(const QString& contestUpper, const QString& reportColumn, const QString& band)
{
    if (contestUpper.contains(QLatin1String("UBA SPRING")))
        return 0;
    if (!contestUpper.contains(QLatin1String("WAEDX")))
        return 1;
    if (reportColumn.contains(u'/'))
        return 0;
    const QString b = band.trimmed();
    return 1 + (b == QLatin1String("80") ? 3 : b == QLatin1String("40") ? 2 : 1);
}

void doz(DozHost& host, const QString& contestUpper, QString& value, const QString& bandKey, const QString& call,
         QString& workedMults)
{
    const auto has = [&](const char* key) { return contestUpper.contains(QLatin1String(key)); };
    if (has("DUTCH KINGDOM")) {
        const QString entity = host.entityOf(call);
        const QString entityToken = QLatin1Char('@') + bandKey + entity + QLatin1Char('^');
        if (!workedMults.contains(entityToken)) {
            workedMults += entityToken;
            for (int i = 0; i < 5; ++i)
                host.adjMult();
        }
        static const QString kingdom = QStringLiteral(",PA_,P4,PJ2,PJ4,PJ5,PJ6,PJ7,PA,PB,PC,PD,PE,PF,PG,PH,PI,");
        const QString kingdomToken = QLatin1Char('@') + bandKey + QLatin1Char('X') + entity + QLatin1Char('^');
        // An entity the look-up did not find is none of the kingdom's.
        if (!entity.isEmpty() && kingdom.contains(entity) && !workedMults.contains(kingdomToken)) {
            workedMults += kingdomToken;
            for (int i = 0; i < 10; ++i)
                host.adjMult();
        }
        return;
    }
    if (has("MICHIGAN QRP") && value.contains(u'W'))
        value.clear();
    if (value.isEmpty())
        return;
    if (has("VENEZUELAN") && value == QLatin1String("YV")) {
        value = QStringLiteral("XX");
        const qsizetype at = workedMults.indexOf(QLatin1String("YV^"));
        if (at >= 0)
            workedMults.replace(at, 2, QStringLiteral("XX"));
    }
    if (has("UKSMG SUMMER")) {
        host.addExtraPoints(500);
        return;
    }
    if (has("IG-RY") || has("IGRY"))
        return;
    host.adjMult();
    if (has("AM-TEST"))
        host.adjMult();
}

QString firstCountryToken(const QString& value, bool canada, bool usa)
{
    if (canada)
        return QStringLiteral("@VE");
    if (usa)
        return QStringLiteral("@US");
    if (value.isEmpty())
        return {};
    return QLatin1Char('@') + value;
}

bool yonder(const QString& contestUpper)
{
    static const QString keys[] = {
        QStringLiteral("ARRL DX CONTEST DX (NON DX)"), QStringLiteral("7QP"), QStringLiteral("SCC RTTY"),
        QStringLiteral("UCWC"), QStringLiteral("TRC DX"), QStringLiteral("IRTS"), QStringLiteral("QRP HF RTTY"),
        QStringLiteral("JARTS"), QStringLiteral("WAB 1.8"), QStringLiteral("50 MHZ SPRING"), QStringLiteral("WAB 50"),
        QStringLiteral("BUCHAREST"), QStringLiteral("HUNGARIAN STRAIGHT"), QStringLiteral("UBA SPRING"),
        QStringLiteral("HPC WORLD"), QStringLiteral("UBA DX"), QStringLiteral("UBA LOW BAND WINTER-C (ON)")};
    for (const QString& k : keys)
        if (contestUpper.contains(k))
            return true;
    return contestUpper.contains(contestkeys::CallKeyOne) || contestUpper.contains(contestkeys::CallKeyTwo);
}

}  // namespace livemult
