#pragma once
// The modem behind the digital-mode window: the sound-card modem program
// fldigi, driven over its XML-RPC interface (default 127.0.0.1:7362).
//
// Mapping of the modem's members:
//   transmit switch (14)      main.tx (what fldigi reported sent before is
//                             fetched and dropped first); false after an end
//                             request waits for fldigi to send its queue and
//                             return to receive (at most a second a character
//                             left and three more), else main.abort and the
//                             queue dropped at once
//   queue text (62)           text.add_tx; the back-end counts the characters queued
//   queue count (35)          queued minus what tx.get_data reports sent since the
//                             last query; writing 0 runs text.clear_tx
//   end request (20)          text.add_tx "^r" once a transmission (fldigi
//                             returns to receive when the queue reaches it)
//   carriers (2, 83 of ch 0)  modem.set_carrier / modem.get_carrier
//   mode count, names (19, 80) modem.get_names
//   mode of channel 0 (81)    modem.set_by_name / modem.get_name
//   AFC of channel 0 (89)     main.set_afc
//   S/N of channel 0 (87)     modem.get_quality (fldigi's signal quality)
//   notches (74, 75)          rig.set_notch: fldigi has one notch, the one
//                             added last (0 when none is left); the control
//                             keeps the list
//   sound devices (22)        the receive device of the "rx,tx" pair is the
//                             input of the tuning display's spectrum
// fldigi has one receive channel: everything about channel 1, the speeds,
// NET, the filter choice, timing, the PTT port and its options stay the
// control's own state. fldigi's interface gives no spectrum: the tuning
// display is drawn from the program's own capture of the same input
// (ModemSpectrum.h).
//
// Events come from a poll every 100 ms: main.get_trx_state for the
// transmit/receive change and the transmit state, text.get_rx_length and
// text.get_rx for received text (raised one character at a time on channel
// 0; fldigi's echo of what it sends is left out), and the carrier for its
// change event.
#include "modes/ModemControl.h"
#include "modes/ModemSpectrum.h"
#include "platform/comms/XmlRpc.h"

#include <QTimer>

class FldigiModem : public QObject, public ModemBackend
{
    Q_OBJECT
public:
    FldigiModem(const QString& host, quint16 port);
    ~FldigiModem() override;

    bool write(int dispId, int index, const QVariant& value) override;
    QVariant read(int dispId, int index) override;
    QVariant call(int dispId, const QVariantList& args) override;
    bool answers() override;
    QString describe() const override;

    // One round of the poll (the timer runs it; tests call it).
    void poll();
    // The transmit state as fldigi reports it: 0 receiving, 1 transmitting, 2 tuning.
    int16_t trxState() const { return trxState_; }

private:
    platform::xmlrpc::Reply rpc(const QString& method, const QVariantList& params = {});
    void startTransmit();
    void stopNow();
    // Waits, events running, for fldigi's return to receive after an end
    // request; stops it at once when it does not come back in time.
    void awaitReceive();
    QStringList modeNames();
    void takeSent();

    platform::xmlrpc::Client client_;
    QTimer timer_;
    // The tuning display's spectrum, once the control is known.
    std::unique_ptr<ModemSpectrum> spectrum_;
    int spectrumDevice_ = -1;
    void listenFor(int device);
    // fldigi's notch: the last the control holds, 0 none.
    void setNotch();
    QStringList names_;
    int queued_ = 0;
    qint64 rxLength_ = -1;
    int16_t trxState_ = 0;
    int carrier_ = -1;
    bool down_ = false; // the last call went unanswered: poll slowly until it answers
    bool stopRequested_ = false; // "^r" is queued for this transmission
    int skip_ = 0;
};

// Where the fldigi back-end finds the modem program, from a "host:port" text
// (the environment's QVK_FLDIGI); 127.0.0.1:7362 for what is missing or unreadable.
std::pair<QString, quint16> fldigiAddress(const QString& setting);
