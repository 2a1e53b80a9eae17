// The WinKey keyer on its serial port. What the keyer sends back arrives in
// pieces: the status bytes in each decide whether the keyer is busy (0xC4)
// or free (any other byte from 190 on), and the kept reply never grows past
// what it promises. The set-up bytes are built from the WinKey settings,
// which come from the settings file: a value that does not fit raises the
// program's error, which the keyer dispatch catches. The letters keyed on
// the paddle taken from each piece are printable characters of the piece, in
// its order. The input is first the
// settings, one a line, then the bytes from the keyer.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "platform/Errors.h"
#include "sending/KeyerStatus.h"
#include "sending/WinKey.h"

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_win_key_status");
    fuzz::Input in(data, size);
    sending::winkey::SetupSettings s;
    s.speedText = fuzz::text8(in.line());
    s.mode = fuzz::text8(in.line());
    s.pttLead = fuzz::text8(in.line());
    s.pttTail = fuzz::text8(in.line());
    s.keyingComp = fuzz::text8(in.line());
    s.pin5 = fuzz::text8(in.line());
    s.sideTone = fuzz::text8(in.line());
    const uint8_t switches = in.byte();
    s.reversePaddle = switches & 1;
    s.paddleOnlySideTone = switches & 2;
    s.secondGeneration = switches & 4;
    s.key1Port = (switches >> 3) & 7;
    s.rigPort = switches >> 6;
    try {
        for (const QByteArray& step : sending::winkey::setupFirstGroup(s))
            FUZZ_CHECK(step.size() <= 3);
        for (const QByteArray& step : sending::winkey::setupSecondGroup(s))
            FUZZ_CHECK(step.size() <= 4);
    } catch (const platform::RuntimeError& e) {
        FUZZ_CHECK(e.number() == platform::err::Overflow, e.description());
    }

    // The replies, in pieces of up to 31 bytes.
    int16_t busy = 0;
    QString kept;
    while (!in.atEnd()) {
        const int length = in.byte() & 31;
        QByteArray piece;
        for (int i = 0; i < length && !in.atEnd(); ++i)
            piece += static_cast<char>(in.byte());
        kept += QString::fromLatin1(piece);
        const QString keyed = sending::winkey::paddleEchoText(piece);
        FUZZ_CHECK(keyed.size() <= piece.size());
        qsizetype from = 0;
        for (QChar c : keyed) {
            FUZZ_CHECK(c.unicode() >= 0x20 && c.unicode() < 0x7F);
            from = piece.indexOf(static_cast<char>(c.unicode()), from);
            FUZZ_CHECK(from >= 0);
            ++from;
        }
        const int16_t before = busy;
        busy = keyerstatus::scan(QString::fromLatin1(piece), busy);
        FUZZ_CHECK(busy == 0 || busy == -1);
        const qsizetype status = piece.lastIndexOf(QByteArrayView("\xC4")) >= 0 ? 1 : 0;
        if (!piece.isEmpty() && static_cast<uint8_t>(piece.back()) == 0xC4)
            FUZZ_CHECK(busy == -1);
        if (!status && busy == -1)
            FUZZ_CHECK(before == -1);
        const QString shorter = keyerstatus::trimmed(kept);
        FUZZ_CHECK(shorter.size() < 255 || shorter.size() == kept.size() - 255);
        FUZZ_CHECK(kept.endsWith(shorter));
        kept = shorter;
    }
    return 0;
}
