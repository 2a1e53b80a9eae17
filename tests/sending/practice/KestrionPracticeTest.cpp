// The main window's practice step with its real sources: callers drawn
// from a MASTER.MDB in the program folder and keyed through the keying
// call, with a fixed random seed.
#include "core/Kestrion.h"

#include "sending/PracticeSupport.h"
#include "TestSupport.h"
#include "platform/db/Database.h"
#include "sending/practice/PracticeRandom.h"
#include "ui/Pause.h"

#include <memory>

namespace {

class KestrionPracticeTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        qvktest::resetPracticeState();
        clock_ = std::make_unique<ui::FakeClock>(QDateTime(QDate(2024, 3, 7), QTime(12, 0, 0)), 0.25);
        ui::setClock(clock_.get());
        Kestrion::KeyingLibrarySendChar = [this](int16_t, int16_t c, int16_t, int16_t, int16_t, int16_t) {
            keyed += QChar(c);
        };
        practice::PracticeRandom::setFixedSeed(1234);
        k = std::make_unique<Kestrion>();
        k->CWKEY->setValue(1);
        k->RcvMax->setText(QStringLiteral("30"));
        DXRnd = 50;
    }
    void TearDown() override
    {
        k.reset();
        practice::PracticeRandom::setFixedSeed(std::nullopt);
        Kestrion::KeyingLibrarySendChar = nullptr;
        ui::setClock(nullptr);
        qvktest::resetPracticeState();
        ProgramFolderTest::TearDown();
    }
    QStringList writeMaster()
    {
        platform::Database db(path(QStringLiteral("MASTER.MDB")), {.create = true});
        db.createTable({QStringLiteral("Call"), {{QStringLiteral("Call")}}});
        QStringList calls;
        for (int i = 0; i < 150; ++i) {
            calls << QStringLiteral("ZS%1AB").arg(i, 3, 10, QLatin1Char('0'));
            db.execute(QStringLiteral("INSERT INTO Call (Call) VALUES (?)"), {calls.last()});
        }
        db.close();
        return calls;
    }
    std::unique_ptr<ui::FakeClock> clock_;
    std::unique_ptr<Kestrion> k;
    QString keyed;
};

TEST_F(KestrionPracticeTest, CallersComeFromTheMasterListAndAreKeyed)
{
    const QStringList calls = writeMaster();
    QStringList drawn;
    for (int step = 0; step < 5; ++step) {
        keyed.clear();
        k->PracticeMode(QString());
        const QString call = PracticeState.MainCaller.Call;
        EXPECT_TRUE(calls.contains(call)) << call.toStdString();
        EXPECT_TRUE(keyed.endsWith(call)) << keyed.toStdString();
        EXPECT_EQ(PracticeState.MainCaller.State, QStringLiteral("OH"));
        EXPECT_EQ(k->XMTing->Value(), 0);
        drawn << call;
    }
    // The same seed draws the same callers again.
    practice::PracticeRandom::setFixedSeed(1234);
    PracticeState = PracticeStateRecord{};
    QStringList again;
    for (int step = 0; step < 5; ++step) {
        k->PracticeMode(QString());
        again << PracticeState.MainCaller.Call;
    }
    EXPECT_EQ(again, drawn);
}

TEST_F(KestrionPracticeTest, MissingSourcesAreSkippedQuietly)
{
    // No master list and no prefix table: the step goes on and keys
    // whatever caller it has, showing nothing.
    PracticeState.MainCaller.Call = QStringLiteral("W1AW");
    k->PracticeMode(QString());
    EXPECT_EQ(PracticeState.MainCaller.Call, QStringLiteral("W1AW"));
    EXPECT_TRUE(keyed.endsWith(QStringLiteral("W1AW")));
}

} // namespace
