// The phrase spelling bonus, run by its contest's live rule row.
#include "contest/rules/LivePhraseBonus.h"

#include "contest/scoring/ScoringState.h"
#include "entry/EntryState.h"
#include "ui/Dialogs.h"

namespace livescore {
namespace {

const QString kPhrase = QStringLiteral("ERINGOBRAGH");

// Writes text over the characters from position start1 on (counted from 1),
// never past the end of the target.
void overwrite(QString& target, int start1, const QString& text)
{
    for (int i = 0; i < text.size(); ++i) {
        const int at = start1 - 1 + i;
        if (at >= 0 && at < target.size())
            target[at] = text[i];
    }
}

// Pays out a finished word: the bonus, the message, and the word marked done
// in the letters (and, when asked, in the open phrase).
void word(Run& run, const QString& letters, int start1, bool markPhrase)
{
    if (!PhraseLetters.contains(letters))
        return;
    run.addBonus(100);
    ui::msgBox(QStringLiteral("You have spelled %1 and have earned 100 bonus points").arg(letters));
    const QString done(letters.size(), QLatin1Char('X'));
    overwrite(PhraseLetters, start1, done);
    if (markPhrase)
        overwrite(PhraseTarget, start1, done);
}

}  // namespace

void spellPhraseBonus(Run& run)
{
    if (PhraseTarget.isEmpty())
        PhraseTarget = kPhrase;
    if (PhraseLetters.isEmpty())
        PhraseLetters = QString(kPhrase.size(), QLatin1Char(' '));
    // Letters kept from an older set-up file may be short: the missing
    // positions are still open, as the rescan of the log takes them.
    if (PhraseLetters.size() < kPhrase.size())
        PhraseLetters = PhraseLetters.leftJustified(kPhrase.size(), QLatin1Char(' '));

    const QString call = QsoCols[4];
    if (!call.isEmpty()) {
        const QChar ch = call.back();
        // The first open occurrence only: a repeated letter of a later word
        // waits until the earlier word is finished and marked.
        const auto p = PhraseTarget.indexOf(ch);
        if (p >= 0 && p < PhraseLetters.size() && PhraseLetters[p] == QLatin1Char(' '))
            PhraseLetters[p] = ch;
    }

    word(run, QStringLiteral("ERIN"), 1, true);
    word(run, QStringLiteral("GO"), 5, true);
    word(run, QStringLiteral("BRAGH"), 7, false);
    if (PhraseLetters == QString(kPhrase.size(), QLatin1Char('X'))) {
        PhraseLetters = QString(kPhrase.size(), QLatin1Char('N'));
        ui::msgBox(QStringLiteral("You have spelled ERIN GO BRAGH and have earned an additional 200 points"));
        run.addBonus(200);
    }
}

}  // namespace livescore
