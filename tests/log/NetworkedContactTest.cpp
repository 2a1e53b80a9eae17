// A contact logged at a networked station reaches the other stations with
// every field the sender stored, each in its place: the receiving station's
// record is read back field by field against the sender's, and what the
// message leaves out (the entity of a station that sends none) is looked up
// for the call by the receiver.
#include "log/EntryStation.h"
#include "log/TestRelay.h"

namespace {

using qvktest::kRelayedFields;

class NetworkedContactTest : public qvktest::EntryStationTest
{
protected:
    void SetUp() override
    {
        EntryStationTest::SetUp();
        address_ = QStringLiteral("SENDER.LG");
        logdb::createLog(address_);
        logdb::createLog(QStringLiteral("RECEIVER.LG"));
        openStation();
        chat_ = qvktest::linkToRelay(relay_);
        ASSERT_EQ(chat_->Winsock3.State(), platform::Socket::Connected);
        s->activateWindow();
        QApplication::setActiveWindow(s);
    }
    // The record messages the relay heard, in order.
    QStringList sent()
    {
        (void)QTest::qWaitFor([&] { return relay_.heard.count(QLatin1String("//DONE:^;")) >= expected_; }, 5000);
        return relay_.records();
    }
    static QVariantMap record(const QString& log, const QString& call) { return qvktest::relayedFieldsOf(log, call); }
    // The receiving station: the same program on a log of its own.
    void receive(const QString& message)
    {
        ui::unload<Chatfrm>();
        k->UsingDataBase->setText(QStringLiteral("RECEIVER.LG"));
        k->SetDataBase(QString());
        ASSERT_TRUE(k->StripDBFields(message)) << message.toStdString();
    }

    qvktest::TestRelay relay_;
    Chatfrm* chat_ = nullptr;
    int expected_ = 1;
};

TEST_F(NetworkedContactTest, TheReceiverStoresEveryFieldTheSenderStoredInItsPlace)
{
    contact("JA1XYZ", "14026", "25");
    // The zone received differs from the one the look-up gives: the record
    // holds what was received.
    contact("G4ABC", "7025", "15");
    expected_ = 2;
    const QStringList messages = sent();
    ASSERT_EQ(messages.size(), 2) << relay_.heard.toStdString();
    const QVariantMap ja = record(address_, QStringLiteral("JA1XYZ"));
    const QVariantMap g = record(address_, QStringLiteral("G4ABC"));
    // The sender stored what the contest and the look-up gave.
    EXPECT_EQ(ja.value(QStringLiteral("CQzone")).toString(), QStringLiteral("25"));
    EXPECT_EQ(ja.value(QStringLiteral("Entity")).toString(), QStringLiteral("JA"));
    EXPECT_FALSE(ja.value(QStringLiteral("Zone")).toString().isEmpty());
    EXPECT_FALSE(ja.value(QStringLiteral("contestname")).toString().isEmpty());
    EXPECT_EQ(g.value(QStringLiteral("CQzone")).toString(), QStringLiteral("15"));

    receive(messages[0]);
    receive(messages[1]);
    for (const auto& [call, sender] : {std::pair{"JA1XYZ", ja}, std::pair{"G4ABC", g}}) {
        const QVariantMap receiver = record(QStringLiteral("RECEIVER.LG"), QLatin1String(call));
        ASSERT_FALSE(receiver.isEmpty()) << call;
        for (const char* f : kRelayedFields)
            EXPECT_EQ(receiver.value(QLatin1String(f)).toString(), sender.value(QLatin1String(f)).toString())
                << call << " " << f;
    }
}

// A message without the entity (and zones) of the contact: the receiver
// looks them up for the call.
TEST_F(NetworkedContactTest, WhatTheMessageLeavesOutIsLookedUpByTheReceiver)
{
    contact("JA1XYZ", "14026", "25");
    const QStringList messages = sent();
    ASSERT_EQ(messages.size(), 1) << relay_.heard.toStdString();
    QStringList parts = messages[0].split(u'^');
    ASSERT_EQ(parts.size(), 28);
    parts[2].clear();  // entity
    parts[19].clear(); // ITU zone
    parts[22].clear(); // CQ zone
    receive(parts.join(u'^'));
    const QVariantMap sender = record(address_, QStringLiteral("JA1XYZ"));
    const QVariantMap receiver = record(QStringLiteral("RECEIVER.LG"), QStringLiteral("JA1XYZ"));
    EXPECT_EQ(receiver.value(QStringLiteral("Entity")).toString(), QStringLiteral("JA"));
    EXPECT_EQ(receiver.value(QStringLiteral("CQzone")).toString(), QStringLiteral("25"));
    EXPECT_EQ(receiver.value(QStringLiteral("Zone")).toString(), sender.value(QStringLiteral("Zone")).toString());
    EXPECT_EQ(receiver.value(QStringLiteral("Call")).toString(), QStringLiteral("JA1XYZ"));
}

} // namespace
