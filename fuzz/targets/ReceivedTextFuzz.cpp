// Text the modem decodes, one character at a time on channel 0 or 1, as the
// digital-mode window handles it: the routing of each character, the spoken
// sentences and the call recognition's rules, then the window itself on a
// scripted modem. The candidate holds only letters, digits and spaces and at
// most eleven of them; the call list holds at most nine calls, each once,
// never the own call, each one the master list knows; the talk line stays
// bounded; the receive window keeps at most its 5,000 lines.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "core/startup/StationSettings.h"
#include "modes/ModeWindows.h"
#include "modes/ModesState.h"
#include "modes/ScriptedModem.h"
#include "modes/digital/ReceivedText.h"

#include <QSet>
#include <QTextDocument>

namespace {

const QSet<QString> kKnown{QStringLiteral("W1AW"), QStringLiteral("DL1ABC"), QStringLiteral("N0CALL"),
                           QStringLiteral("K1ABC"), QStringLiteral("A"), QStringLiteral("AB1")};

QVKVARIF* window()
{
    static QVKVARIF* w = [] {
        ModemControl::setBackendFactory([] { return std::make_unique<ScriptedModem>(); });
        QVKVARIF* f = ui::form<QVKVARIF>();
        f->Form_Activate();
        return f;
    }();
    return w;
}

} // namespace

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_received_text");
    fuzz::Input in(data, size);
    const bool talk = in.flag();
    const bool transmitting = in.flag();
    const QString text = fuzz::text8(in.rest());

    QString callWord, talkLine, talkWord;
    bool pending = false;
    QStringList list;
    rxtext::CallHost host;
    host.findIt = [](const QString& c) { return kKnown.contains(c) ? QStringLiteral("Yes") : QStringLiteral("No"); };
    host.ownCall = QStringLiteral("N0CALL");
    rxtext::TalkHost talker;
    talker.transmitting = transmitting;
    talker.selectedCall = QStringLiteral("W1AW");
    talker.spell = [](const QString&) { return QStringLiteral("WHISKEY ONE ALFA WHISKEY"); };
    for (const QChar c : text) {
        QString character(c);
        if (rxtext::route(0, character) != rxtext::Route::Add)
            continue;
        const QString received = character;
        if (talk)
            rxtext::talkStep(character, {talkLine, talkWord, pending}, talker);
        rxtext::collectCall(callWord, list, received.toUpper(), host);
        FUZZ_CHECK(callWord.size() <= 11, callWord);
        for (const QChar k : callWord)
            FUZZ_CHECK((k >= u'A' && k <= u'Z') || (k >= u'0' && k <= u'9') || k == u' ', callWord);
        FUZZ_CHECK(list.size() <= 9);
        FUZZ_CHECK(QSet<QString>(list.begin(), list.end()).size() == list.size());
        for (const QString& call : list)
            FUZZ_CHECK(kKnown.contains(call) && call != host.ownCall, call);
        FUZZ_CHECK(talkLine.size() <= 2600, QString::number(talkLine.size()));
    }

    // The window, on a scripted modem (no MASTER.MDB: its message is answered at once).
    QVKVARIF* w = window();
    const QString saved = OwnCall;
    for (const QChar c : text.left(500))
        emit w->MMVARI.rxText(static_cast<int16_t>(c.unicode() % 3), QString(c));
    FUZZ_CHECK(w->RxWindow[0]->document()->blockCount() <= rxtext::kRxLines);
    FUZZ_CHECK(w->List1->ListCount() <= 9);
    OwnCall = saved;
    TalkLine.clear();
    return 0;
}
