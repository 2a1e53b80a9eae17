// The phrase spelling bonus: the last letters of the worked calls spell the
// phrase; finished words and the finished phrase pay into the bonus box.
#include "contest/LiveRulesSupport.h"

#include "contest/rules/LivePhraseBonus.h"
#include "ui/Dialogs.h"

namespace phrasebonustest {

using namespace livetest;
using livescore::Host;

// Two parallel strings of eleven positions carry the state: PhraseTarget shows the letters still
// wanted, with finished words turned to X, and PhraseLetters holds what was collected at the same
// positions. The fixture swaps in its own dialog provider so that messages can be compared as
// text.
class LivePhraseBonusTest : public LiveRowsFixture
{
protected:
    void SetUp() override
    {
        LiveRowsFixture::SetUp();
        // The call hands back the provider that was active before. TearDown() must restore it,
        // because shown_ is a member and is destroyed with the fixture.
        previous_ = ui::setDialogProvider(&shown_);
    }
    void TearDown() override { ui::setDialogProvider(previous_); }

    // One contact of the phrase contest, scored through its rule row.
    void work(const QString& call)
    {
        QsoCols[4] = call;
        QsoCols[8] = QStringLiteral("1");
        run(QStringLiteral("070 CLUB ST PATRICKS DAY"));
    }
    // Makes one contact per character, so "GO" works EI1AG and then EI1AO.
    void workAll(const char* lastLetters)
    {
        for (const char* c = lastLetters; *c; ++c)
            work(QStringLiteral("EI1A") + QLatin1Char(*c));
    }
    QString bonus() const { return host.boxes.value(Host::Box::Bonus); }

    // Records the messages shown; each is answered with OK.
    class Shown : public ui::DialogProvider
    {
    public:
        ui::DialogAnswer show(const ui::DialogRequest& request) override
        {
            prompts << request.prompt;
            return {};
        }
        QStringList prompts;
    } shown_;
    ui::DialogProvider* previous_ = nullptr;
};

const QString kErin = QStringLiteral("You have spelled ERIN and have earned 100 bonus points");
const QString kGo = QStringLiteral("You have spelled GO and have earned 100 bonus points");
const QString kBragh = QStringLiteral("You have spelled BRAGH and have earned 100 bonus points");
const QString kAll = QStringLiteral("You have spelled ERIN GO BRAGH and have earned an additional 200 points");

// R is wanted at positions 1 and 7, counted from 0. The first R fills position 1, and position 7
// stays blank until ERIN is finished.
TEST_F(LivePhraseBonusTest, TheFirstOpenLetterIsCollected)
{
    work(QStringLiteral("EI2R"));
    EXPECT_EQ(PhraseTarget, QStringLiteral("ERINGOBRAGH"));
    EXPECT_EQ(PhraseLetters, QStringLiteral(" R         "));
    // The second R waits while ERIN is open.
    work(QStringLiteral("EI3R"));
    EXPECT_EQ(PhraseLetters, QStringLiteral(" R         "));
    // The row leaves the points alone.
    EXPECT_EQ(QsoCols[8], QStringLiteral("1"));
    EXPECT_TRUE(shown_.prompts.isEmpty());
}

// The letters arrive as N, I, R, E, so order within a word does not matter. Once ERIN is replaced
// by X in both strings, the next R lands at position 7.
TEST_F(LivePhraseBonusTest, FinishingErinPaysAndOpensTheSecondR)
{
    workAll("NIRE");
    EXPECT_EQ(bonus(), QStringLiteral("100"));
    EXPECT_EQ(shown_.prompts, QStringList{kErin});
    EXPECT_EQ(PhraseTarget, QStringLiteral("XXXXGOBRAGH"));
    EXPECT_EQ(PhraseLetters, QStringLiteral("XXXX       "));
    work(QStringLiteral("EI4R"));
    EXPECT_EQ(PhraseLetters, QStringLiteral("XXXX   R   "));
    // Scoring the same contact again pays nothing more.
    work(QStringLiteral("EI4R"));
    EXPECT_EQ(bonus(), QStringLiteral("100"));
}

// The same rule for the other repeated letter: G fills position 4 first, and once GO is finished
// the next G goes to position 9.
TEST_F(LivePhraseBonusTest, GoBeforeErinOpensTheSecondG)
{
    workAll("GO");
    EXPECT_EQ(shown_.prompts, QStringList{kGo});
    EXPECT_EQ(PhraseTarget, QStringLiteral("ERINXXBRAGH"));
    workAll("G");
    EXPECT_EQ(PhraseLetters, QStringLiteral("    XX   G "));
}

TEST_F(LivePhraseBonusTest, TheLastWordFinishesThePhrase)
{
    // A starting value shows that bonuses are added to the box: 50 + 100 + 100 gives 250, then
    // BRAGH adds 100 and the full phrase 200, making 550.
    host.boxes[Host::Box::Bonus] = QStringLiteral("50");
    workAll("ERINGOBRAG");
    EXPECT_EQ(shown_.prompts, (QStringList{kErin, kGo}));
    EXPECT_EQ(bonus(), QStringLiteral("250"));
    workAll("H");
    EXPECT_EQ(shown_.prompts, (QStringList{kErin, kGo, kBragh, kAll}));
    EXPECT_EQ(bonus(), QStringLiteral("550"));
    EXPECT_EQ(PhraseLetters, QStringLiteral("NNNNNNNNNNN"));
    // The phrase keeps the letters of the last word.
    EXPECT_EQ(PhraseTarget, QStringLiteral("XXXXXXBRAGH"));
    // A row of N marks the phrase as finished, so spelling it again neither pays nor shows a
    // message.
    workAll("ERINGOBRAGH");
    EXPECT_EQ(bonus(), QStringLiteral("550"));
    EXPECT_EQ(shown_.prompts.size(), 4);
}

// The stored letters are ten long, one short of the phrase. The missing eleventh position must
// count as open, so that H completes BRAGH and pays 100 + 200.
TEST_F(LivePhraseBonusTest, ShortLettersFromAnOlderSetupKeepTheirOpenPositions)
{
    PhraseTarget = QStringLiteral("XXXXXXBRAGH");
    PhraseLetters = QStringLiteral("XXXXXXBRAG");
    workAll("H");
    EXPECT_EQ(PhraseLetters, QStringLiteral("NNNNNNNNNNN"));
    EXPECT_EQ(bonus(), QStringLiteral("300"));
}

// An empty call has no last letter, Z is not in the phrase, and a small e does not match the
// capital E. The letters still end up as eleven blanks, and the bonus box is never written.
TEST_F(LivePhraseBonusTest, CallsThatBringNoLetterChangeNothing)
{
    for (const char* call : {"", "EI1Z", "EI1e"})
        work(QString::fromLatin1(call));
    EXPECT_EQ(PhraseLetters, QStringLiteral("           "));
    EXPECT_TRUE(shown_.prompts.isEmpty());
    EXPECT_FALSE(host.boxes.contains(Host::Box::Bonus));
}

}  // namespace phrasebonustest
