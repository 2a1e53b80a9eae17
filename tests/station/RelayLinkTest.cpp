// The relay link's reader and its record and delete checks, fed as a hostile
// relay would feed them.
#include "station/RelayLink.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace relaylink;

namespace {

// A record message of 27 parts; `parts` overrides parts by number.
QString record(const QString& call, const QString& freq = QStringLiteral("14025"),
               const QString& op = QStringLiteral("K1OP"), const QString& end = QStringLiteral("//DONE:"),
               std::map<int, QString> parts = {})
{
    QStringList p(27);
    p[0] = QStringLiteral("//Call:") + call;
    p[4] = QStringLiteral("03/07/2024");
    p[5] = QStringLiteral("11:00:00");
    p[9] = QStringLiteral("CW");
    p[10] = op;
    p[23] = freq;
    p[24] = QStringLiteral("20");
    p[25] = QStringLiteral("//PTS:3");
    p[26] = end;
    for (const auto& [k, v] : parts)
        p[k] = v;
    return QStringLiteral("//DBUPDATE:") + p.join(u'^') + QStringLiteral("^;");
}

std::vector<Message> readAll(Reader& r)
{
    std::vector<Message> out;
    while (auto m = r.next())
        out.push_back(*m);
    return out;
}

std::vector<Kind> kinds(const std::vector<Message>& ms)
{
    std::vector<Kind> k;
    for (const Message& m : ms)
        k.push_back(m.kind);
    return k;
}

TEST(RelayLinkReader, TakesMessagesInArrivalOrder)
{
    Reader r;
    const QString chat = chatMessage(QStringLiteral("K2BB"), QStringLiteral("hello"));
    r.append((record(QStringLiteral("DL1ABC")) + QStringLiteral("//STOP:;") + chat + QStringLiteral("//UPDATE:")
              + QStringLiteral("Login:W1AW 12:00:00 03-07-2024;A0:LOG list;//IMUPDATEING:")
              + record(QStringLiteral("G4XYZ")) + QStringLiteral("//DELETE://CALL:G4XYZ^//FREQ:7010^//OPERATOR:K1OP^;"))
                 .toLatin1());
    const auto ms = readAll(r);
    EXPECT_EQ(kinds(ms), (std::vector<Kind>{Kind::Record, Kind::Stop, Kind::Chat, Kind::UpdateRequest, Kind::Login,
                                            Kind::LogReply, Kind::TransferPrefix, Kind::Record, Kind::Delete}));
    EXPECT_EQ(ms[0].text, record(QStringLiteral("DL1ABC")));
    EXPECT_EQ(ms[2].text, QStringLiteral("//MSG:K2BB:hello;"));
    EXPECT_EQ(ms[3].text, QStringLiteral("//UPDATE:"));
    EXPECT_EQ(r.buffered(), 0);
    EXPECT_EQ(r.takeDropped(), 0);
}

TEST(RelayLinkReader, AMarkerInsideAChatIsPartOfTheChat)
{
    // A chat line from a station whose text holds another message's marker:
    // the chat runs to its ";", so nothing is deleted or stored.
    Reader r;
    r.append("//MSG:K2BB://DELETE://CALL:DL1ABC^//FREQ:14025^//OPERATOR:K1OP^;");
    const auto ms = readAll(r);
    ASSERT_EQ(ms.size(), 1u);
    EXPECT_EQ(ms[0].kind, Kind::Chat);
    // The sender turns the ";" of a chat text into "," so the chat stays whole.
    EXPECT_EQ(chatMessage(QStringLiteral("K2BB"), QStringLiteral("a;b^c //DBUPDATE:x;")),
              QStringLiteral("//MSG:K2BB:a,b,c //DBUPDATE:x,;"));
}

TEST(RelayLinkReader, KeepsAnUnfinishedMessageAcrossArrivals)
{
    // One byte per arrival, a marker cut in two included.
    const QByteArray whole = (QStringLiteral("junk") + record(QStringLiteral("DL1ABC")) + QStringLiteral("//STOP:;")).toLatin1();
    Reader r;
    std::vector<Message> ms;
    for (char c : whole) {
        r.append(QByteArray(1, c));
        for (auto& m : readAll(r))
            ms.push_back(m);
    }
    ASSERT_EQ(ms.size(), 2u);
    EXPECT_EQ(ms[0].text, record(QStringLiteral("DL1ABC")));
    EXPECT_EQ(ms[1].kind, Kind::Stop);
    EXPECT_EQ(r.buffered(), 0);

    // A pass that ends in the first seven characters of a marker keeps them.
    Reader cut;
    cut.append("//DBUPD");
    EXPECT_FALSE(cut.next());
    EXPECT_EQ(cut.buffered(), 7);
    cut.append(record(QStringLiteral("DL1ABC")).mid(7).toLatin1());
    ASSERT_TRUE(cut.next());
}

TEST(RelayLinkReader, StaysBoundedOnAStreamThatNeverEndsAMessage)
{
    Reader r;
    const QByteArray chunk = QByteArray("//DBUPDATE:") + QByteArray(64 * 1024, 'x');
    for (int i = 0; i < 40; ++i) { // 2.5 MB in all
        while (r.room() < chunk.size())
            EXPECT_FALSE(r.next());
        r.append(chunk);
        EXPECT_LE(r.buffered(), kMaxBuffer);
        EXPECT_FALSE(r.next());
        EXPECT_LE(r.buffered(), kMaxMessage);
    }
    EXPECT_GT(r.takeDropped(), 0);
    // A whole message after the flood is still read.
    r.append(";//STOP:;");
    const auto ms = readAll(r);
    ASSERT_EQ(ms.size(), 1u);
    EXPECT_EQ(ms[0].kind, Kind::Stop);

    // Bytes past the buffer's bound are dropped and counted.
    Reader full;
    full.append(QByteArray(kMaxBuffer + 10, 'y'));
    EXPECT_EQ(full.buffered(), kMaxBuffer);
    EXPECT_EQ(full.takeDropped(), 1);
}

TEST(RelayLinkReader, DropsAnOverlongMessageUpToTheNextMarker)
{
    Reader r;
    r.append((QStringLiteral("//MSG:") + QString(kMaxMessage, u'z') + QStringLiteral(";//STOP:;")).toLatin1());
    const auto ms = readAll(r);
    ASSERT_EQ(ms.size(), 1u);
    EXPECT_EQ(ms[0].kind, Kind::Stop);
    EXPECT_EQ(r.takeDropped(), 1);
}

TEST(RelayLinkReader, BinaryBytesAreTextLikeAnyOther)
{
    Reader r;
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    r.append(bytes + "//STOP:;" + bytes);
    const auto ms = readAll(r);
    ASSERT_EQ(ms.size(), 1u);
    EXPECT_EQ(ms[0].kind, Kind::Stop);
    EXPECT_LT(r.buffered(), 14);
}

TEST(RelayLinkRecords, AcceptsWellFormedRecords)
{
    auto r = parseRecord(record(QStringLiteral("DL1ABC")));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->parts.size(), 27);
    EXPECT_EQ(r->parts[0], QStringLiteral("//Call:DL1ABC"));
    EXPECT_EQ(r->call, QStringLiteral("DL1ABC"));
    EXPECT_EQ(r->freq, QStringLiteral("14025"));
    EXPECT_EQ(r->op, QStringLiteral("K1OP"));
    EXPECT_TRUE(r->last);
    // Both spellings of the call lead-in; an empty points part; a transfer record.
    QString upper = record(QStringLiteral("DL1ABC"), {}, {}, QStringLiteral("//LAST:"), {{25, QStringLiteral("//PTS:")}});
    upper.replace(QStringLiteral("//Call:"), QStringLiteral("//CALL:"));
    r = parseRecord(upper);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->last);
    // A call of 50 characters is kept whole.
    const QString longCall(50, u'A');
    r = parseRecord(record(longCall));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->call, longCall);
}

TEST(RelayLinkRecords, RefusesMalformedRecords)
{
    const QString good = record(QStringLiteral("DL1ABC"));
    const QString cases[] = {
        good.left(good.lastIndexOf(QStringLiteral("//PTS:"))) + QStringLiteral("//DONE:^;"), // 26 parts
        good.chopped(1) + QStringLiteral("extra^;"),                                        // 28 parts
        good.chopped(1),                                                                    // no ";"
        QString(good).replace(QStringLiteral("//Call:"), QStringLiteral("//Cxll:")),        // no call lead-in
        record(QString()),                                                                  // no call
        record(QStringLiteral("DL1ABC"), {}, {}, QStringLiteral("//MORE:")),                // bad end mark
        record(QStringLiteral("DL1ABC"), {}, {}, {}, {{25, QString()}}),                    // part 25 empty
        record(QStringLiteral("DL1ABC"), {}, {}, {}, {{25, QStringLiteral("//PTS:three")}}),
        record(QStringLiteral("DL1ABC"), QStringLiteral("14 MHz")),
        record(QStringLiteral("DL1ABC"), {}, {}, {}, {{4, QStringLiteral("31/31/2024")}}),
        record(QStringLiteral("DL1ABC"), {}, {}, {}, {{8, QString(256, u'i')}}),            // longer than its column
        record(QString(256, u'C')),
    };
    for (const QString& c : cases)
        EXPECT_FALSE(parseRecord(c)) << c.toStdString();
}

TEST(RelayLinkRecords, ReadsDeletes)
{
    auto d = parseDelete(QStringLiteral("//DELETE://CALL:DL1ABC^//FREQ:14025.00^//OPERATOR:K1OP^;"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->call, QStringLiteral("DL1ABC"));
    EXPECT_EQ(d->freq, QStringLiteral("14025.00"));
    EXPECT_EQ(d->op, QStringLiteral("K1OP"));
    for (const char* bad : {"//DELETE://CALL:DL1ABC^//FREQ:14025^;", "//DELETE://CALL:^//FREQ:1^//OPERATOR:K^;",
                            "//DELETE://CALL:DL1ABC^//FREQ:x^//OPERATOR:K1OP^;",
                            "//DELETE://CALL:A^//FREQ:1^//OPERATOR:K^//MORE:^;", "//DELETE:^^^;"})
        EXPECT_FALSE(parseDelete(QString::fromLatin1(bad))) << bad;
}

TEST(RelayLinkMessages, LoginLine)
{
    EXPECT_EQ(loginMessage(QStringLiteral("W1AW"), QDateTime(QDate(2024, 3, 7), QTime(9, 5, 1))),
              QStringLiteral("Login:W1AW 09:05:01 03-07-2024;"));
}

} // namespace
