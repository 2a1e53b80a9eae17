#pragma once
// The PSK and RTTY modem of the digital-mode window. Other windows reach it
// by dispatch identifier: they set a property or call a method by number, as
// the senders and the practice sound switches do, and the window follows it
// through its events (Qt signals below).
//
// Behind the control stands a back-end: the sound-card modem program fldigi
// (FldigiModem.h) in the program, a scripted modem in tests. Whatever the
// back-end has no counterpart for (the second receive channel, the net
// switch, the filter choice, notches, the sound-device pair, the PTT port and
// its options, ...) is kept here as the control's own state: a reader gets
// back what was written. Without a back-end everything is such state and a
// queued text goes nowhere.
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <utility>

class ModemControl;

// What a modem program behind the control does. Each call names the dispatch
// identifier and, for the per-channel members, the channel (0 or 1; -1 for
// members without an index).
class ModemBackend
{
public:
    virtual ~ModemBackend() = default;
    // A property write; false when the back-end does not take this member
    // (the control keeps it as its own state).
    virtual bool write(int dispId, int index, const QVariant& value) = 0;
    // A property read; an invalid value when the back-end does not answer
    // this member (the control answers from its own state).
    virtual QVariant read(int dispId, int index) = 0;
    // A method call; an invalid value when the back-end does not take it.
    virtual QVariant call(int dispId, const QVariantList& args) = 0;
    // Whether the modem program answers at all.
    virtual bool answers() = 0;
    // For messages: which program, where ("fldigi at 127.0.0.1:7362").
    virtual QString describe() const = 0;
    // The control whose events this back-end raises; set by the control.
    void attach(ModemControl* control) { control_ = control; }

protected:
    ModemControl* control_ = nullptr;
};

class ModemControl : public QObject
{
    Q_OBJECT
public:
    // Dispatch identifiers of the modem, by role.
    static constexpr int kDisplaySource = 1;   // 0-2: what the view shows as view type 2
    static constexpr int kTxCarrier = 2;       // transmit carrier, Hz
    static constexpr int kRun = 4;             // the modem runs
    static constexpr int kNet = 8;             // NET switch
    static constexpr int kOutputOption = 11;
    static constexpr int kInvertOption = 12;
    static constexpr int kTransmit = 14;       // true starts, false stops at once
    static constexpr int kModeCount = 19;
    static constexpr int kStopped = 20;        // the transmit end request: set true after the queued text
    static constexpr int kFilter = 21;         // filter selection 0-3
    static constexpr int kSoundDevices = 22;   // "rx,tx" device numbers
    static constexpr int kPracticeSignal = 26; // 16384 silent, 1-4000 while practice sounds play
    static constexpr int kHandle = 27;
    static constexpr int kQueueCount = 35;     // characters queued and not yet sent; 0 empties the queue
    static constexpr int kPttPort = 36;
    static constexpr int kExclusiveOption = 37;
    static constexpr int kTextCharset = 48;
    static constexpr int kPttPortState = 53;   // 1 while the PTT port is open
    static constexpr int kNotchCount = 56;
    static constexpr int kTxButtonEvent = 61;  // call with 4 from the TX button's second event
    static constexpr int kQueueText = 62;      // method (text): queue the text for sending
    static constexpr int kLanguage = 67;       // (channel)
    static constexpr int kAddNotch = 74;       // method (Hz)
    static constexpr int kDeleteNotch = 75;    // method (number from 0, -1 all)
    static constexpr int kModeName = 80;       // (mode number)
    static constexpr int kChannelMode = 81;    // (channel) mode name
    static constexpr int kChannelSpeed = 82;   // (channel) baud
    static constexpr int kRxCarrier = 83;      // (channel) Hz
    static constexpr int kChannelOn = 84;      // (channel)
    static constexpr int kSignalToNoise = 87;  // (channel) dB
    static constexpr int kChannelCharset = 88; // (channel)
    static constexpr int kAfc = 89;            // (channel)

    ModemControl();
    ~ModemControl() override;

    // The back-end the control uses from now on (none: the control's own
    // state only). The factory makes the back-end of every control made from
    // then on; the program installs fldigi's, tests a scripted modem.
    void setBackend(std::unique_ptr<ModemBackend> backend);
    ModemBackend* backend() const { return backend_.get(); }
    using BackendFactory = std::function<std::unique_ptr<ModemBackend>()>;
    static void setBackendFactory(BackendFactory factory);

    void SetProperty(int dispId, const QVariant& value) { SetProperty(dispId, -1, value); }
    void SetProperty(int dispId, int index, const QVariant& value);
    // The modem's value; what was written last when the back-end does not
    // answer it; an invalid value when neither has one.
    QVariant Property(int dispId) const { return Property(dispId, -1); }
    QVariant Property(int dispId, int index) const;
    // Calls a method with one text argument (queue text): its result.
    QVariant Invoke(int dispId, const QString& text) { return Call(dispId, {text}); }
    QVariant Call(int dispId, const QVariantList& args);

    // The notches kept by the control (Hz, in the order set).
    const QList<int>& notches() const { return notches_; }

    // What the views draw, as the back-end hands it over with each view
    // data event: the spectrum as levels 0 to 1 spread evenly over 0 to
    // 3000 Hz, and the trace of the display source (sync or wave), levels
    // -1 to 1 over the view's width. Empty when the modem gives none.
    void setViewData(QList<float> spectrum, QList<float> trace = {});
    const QList<float>& spectrum() const { return spectrum_; }
    const QList<float>& trace() const { return trace_; }
    // A click on a view tunes the channel's receive carrier, reported as
    // the modem reports any new carrier.
    void tuneFromView(int channel, int hz);

signals:
    // The modem's events, with the arguments the window uses.
    void rxText(int16_t channel, const QString& text);
    void txRxChanged(int16_t transmitting);
    void txState(int16_t state);
    void speedChanged(int16_t channel, double baud);
    void timingReport(int16_t channel, int32_t value, int16_t kind);
    void txCarrierChanged(int16_t hz);
    void rxCarrierChanged(int16_t channel, int16_t hz);
    void netState(int16_t state);
    void modeChanged(int16_t channel, int16_t mode);
    void statusTick();
    void viewData();
    void txTextRequest();

private:
    std::unique_ptr<ModemBackend> backend_;
    std::map<std::pair<int, int>, QVariant> state_;
    QList<int> notches_;
    QList<float> spectrum_;
    QList<float> trace_;
};
