// What a WinKey sends the decoder's keyer, through the keyer form's receive
// handler, in pieces as the port delivers them. The input is a series of
// pieces, each a length byte and that many bytes. After every piece the
// buffer-full flag says what the last status byte so far said (C1 set:
// full; a plain C0: free; no status byte: as before), and the handler keeps
// nothing over: the next wait starts from an empty reply.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include <QCoreApplication>

#include "decoder/DecoderState.h"
#include "decoder/Kestrion.h"

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("decoder_win_key_reply");
    quenodel::Setup = quenodel::KeyerSetup{};
    quenodel::Kestrion* keyer = ui::form<quenodel::Kestrion>();
    fuzz::Input in(data, size);
    bool expected = false;
    while (!in.atEnd()) {
        const QByteArray piece = in.piece().toByteArray();
        for (const char c : piece) {
            const int k = static_cast<unsigned char>(c);
            if ((k & 0xC1) == 0xC1)
                expected = true;
            else if ((k & 0xC1) == 0xC0)
                expected = false;
        }
        keyer->takeReply(piece);
        FUZZ_CHECK(quenodel::Setup.WinKeyXoff == expected);
        FUZZ_CHECK(quenodel::Setup.WinKeyReply.isEmpty());
        FUZZ_CHECK(!quenodel::Setup.WinKeyReplyBusy);
    }
    ui::resetForms();
    // Windows unloaded by their own close are deleted by the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
