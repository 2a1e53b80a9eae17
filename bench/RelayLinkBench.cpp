// Speed of the relay link's reader: a whole-log transfer's burst (records of
// about 330 characters, some chat and deletes among them) taken apart into
// its messages and each record checked, storing excluded. Target: 1 MB of
// 3,000 record messages in under 50 ms. A stream that never ends a message
// is read at the same pace and keeps the buffer within its bound.
#include "station/RelayLink.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray burst(int records)
{
    QByteArray text;
    for (int n = 0; n < records; ++n) {
        QStringList p(27);
        p[0] = QStringLiteral("//Call:DL%1ABC").arg(n);
        p[1] = p[16] = QStringLiteral("exchange %1").arg(n);
        p[2] = QStringLiteral("Fed. Rep. of Germany");
        p[3] = p[20] = QStringLiteral("DL");
        p[4] = QStringLiteral("03/07/2024");
        p[5] = QStringLiteral("11:%1:00").arg(n % 60, 2, 10, QLatin1Char('0'));
        p[6] = p[7] = QStringLiteral("599");
        p[8] = QStringLiteral("information field with some words in it %1").arg(n);
        p[9] = QStringLiteral("CW");
        p[10] = QStringLiteral("K1OP");
        p[11] = QStringLiteral("EU");
        for (int i = 12; i <= 15; ++i)
            p[i] = QStringLiteral("info %1 value %2 and more").arg(i).arg(n);
        p[17] = QStringLiteral("CQ WORLD WIDE DX CONTEST CW");
        p[18] = QStringLiteral("JO31");
        p[19] = p[22] = QStringLiteral("14");
        p[21] = QStringLiteral("county name");
        p[23] = QString::number(14000 + n % 300);
        p[24] = QStringLiteral("20");
        p[25] = QStringLiteral("//PTS:3");
        p[26] = n + 1 == records ? QStringLiteral("//DONE:") : QStringLiteral("//LAST:");
        text += "//IMUPDATEING://DBUPDATE:" + p.join(u'^').toLatin1() + "^;";
        if (n % 100 == 0)
            text += "//MSG:K2BB:still with you;";
    }
    return text;
}

// The link reads at most the room the buffer has, in the socket's chunks.
void BM_RelayBurst(benchmark::State& state)
{
    const QByteArray text = burst(static_cast<int>(state.range(0)));
    constexpr qsizetype chunk = 64 * 1024;
    size_t stored = 0;
    for (auto _ : state) {
        relaylink::Reader reader;
        stored = 0;
        for (qsizetype at = 0; at < text.size(); at += chunk) {
            reader.append(text.mid(at, chunk));
            while (const auto m = reader.next())
                if (m->kind == relaylink::Kind::Record && relaylink::parseRecord(m->text))
                    ++stored;
        }
    }
    state.counters["bytes"] = double(text.size());
    state.counters["records"] = double(stored);
}
BENCHMARK(BM_RelayBurst)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_RelayNeverEnding(benchmark::State& state)
{
    const QByteArray chunk = QByteArray("//DBUPDATE:") + QByteArray(64 * 1024, 'x');
    qsizetype most = 0;
    for (auto _ : state) {
        relaylink::Reader reader;
        for (int i = 0; i < 16; ++i) { // 1 MB
            reader.append(chunk);
            while (reader.next()) {
            }
            most = std::max(most, reader.buffered());
        }
    }
    state.counters["most_buffered"] = double(most);
}
BENCHMARK(BM_RelayNeverEnding)->Unit(benchmark::kMillisecond);

} // namespace
