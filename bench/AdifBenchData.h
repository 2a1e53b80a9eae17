#pragma once
// A generated ADIF file of 100,000 records, as the export writes them, for
// the reader, QSL update and import benchmarks.
#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>

namespace adifbench {

// With QVK_BENCH_KEEP naming a folder, a copy of a file a figure wrote goes
// there under `as`, so that the outputs of two builds can be compared.
inline void keepOutput(const QString& path, const QString& as)
{
    const QString folder = qEnvironmentVariable("QVK_BENCH_KEEP");
    if (folder.isEmpty())
        return;
    for (const char* suffix : {"", "-wal"}) {
        const QString from = path + QLatin1String(suffix);
        const QString to = folder + u'/' + as + QLatin1String(suffix);
        QFile::remove(to);
        if (QFile::exists(from))
            QFile::copy(from, to);
    }
}

constexpr int kRecords = 100000;

inline QString callOf(int i) { return QStringLiteral("K%1%2%3").arg(i % 10).arg(QChar(u'A' + (i / 10) % 26)).arg(i / 260); }
inline QDate dateOf(int i) { return QDate(2024, 1, 1).addDays(i % 300); }
inline const char* bandOf(int i) { return i % 2 ? "20" : "40"; }
inline const char* modeOf(int i) { return i % 3 ? "CW" : "PH"; }

inline QByteArray field(const char* name, const QByteArray& value)
{
    return "<" + QByteArray(name) + ":" + QByteArray::number(value.size()) + ">" + value;
}

// A file as the export writes it, one record per contact of the log.
inline QByteArray exportedFile()
{
    QByteArray file = "Kestrion (QVK)\r\n<EOH>\r\n";
    file.reserve(kRecords * 330);
    for (int i = 0; i < kRecords; ++i) {
        file += field("CALL", callOf(i).toLatin1()) + field("BAND", QByteArray(bandOf(i)) + "M") +
                field("MODE", modeOf(i)[0] == 'P' ? "SSB" : "CW") +
                field("QSO_DATE", dateOf(i).toString(QStringLiteral("yyyyMMdd")).toLatin1()) + field("OP", "W1XYZ") +
                field("APP_QVK_INFO", "599 05") + field("STATE", "CT") + field("TIME_ON", "1205") +
                field("FREQ", "14.025") + field("NAME", "Jose") + field("NOTES", "a > b") +
                field("QTH", "Hartford@Main St 1") + field("STX", QByteArray::number(i + 1)) +
                field("RST_SENT", "599") + field("RST_RCVD", "599") + field("ENTITY", "K") + field("POINTS", "3") +
                field("COMMENT", "a > b") + "<QSL_SENT:1>N<QSL_RCVD:1>Y<EOR>\r\n";
    }
    return file;
}

} // namespace adifbench
