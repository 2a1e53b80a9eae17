#include "modes/FldigiModem.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace {

constexpr int kPollMs = 100;
constexpr int kRetryTicks = 20;
// The wait for fldigi's return to receive after an end request.
constexpr qint64 kEndWaitMs = 3000;
constexpr qint64 kMostEndWaitMs = 60000;
constexpr int kEndPollMs = 50;

int16_t trxCode(const QString& state)
{
    if (state == QLatin1String("TX"))
        return 1;
    if (state == QLatin1String("TUNE"))
        return 2;
    return 0;
}

} // namespace

std::pair<QString, quint16> fldigiAddress(const QString& setting)
{
    std::pair<QString, quint16> out{QStringLiteral("127.0.0.1"), 7362};
    const QString s = setting.trimmed();
    if (s.isEmpty())
        return out;
    const qsizetype colon = s.lastIndexOf(u':');
    const QString host = colon < 0 ? s : s.left(colon).trimmed();
    if (!host.isEmpty())
        out.first = host;
    if (colon >= 0) {
        bool good = false;
        const uint port = s.mid(colon + 1).trimmed().toUInt(&good);
        if (good && port > 0 && port < 65536)
            out.second = static_cast<quint16>(port);
    }
    return out;
}

FldigiModem::FldigiModem(const QString& host, quint16 port) : client_(host, port)
{
    timer_.setInterval(kPollMs);
    connect(&timer_, &QTimer::timeout, this, &FldigiModem::poll);
    timer_.start();
}

FldigiModem::~FldigiModem() = default;

QString FldigiModem::describe() const
{
    return QStringLiteral("fldigi at %1:%2").arg(client_.host()).arg(client_.port());
}

platform::xmlrpc::Reply FldigiModem::rpc(const QString& method, const QVariantList& params)
{
    platform::xmlrpc::Reply r = client_.call(method, params);
    // A fault is an answer; only silence marks the program as gone.
    down_ = !r.ok && !r.fault;
    return r;
}

bool FldigiModem::answers() { return rpc(QStringLiteral("fldigi.version")).ok; }

QStringList FldigiModem::modeNames()
{
    if (names_.isEmpty()) {
        const auto r = rpc(QStringLiteral("modem.get_names"));
        if (r.ok)
            for (const QVariant& v : r.value.toList())
                names_ << v.toString();
    }
    return names_;
}

void FldigiModem::takeSent()
{
    if (queued_ <= 0)
        return;
    const auto r = rpc(QStringLiteral("tx.get_data"));
    if (!r.ok)
        return;
    const qsizetype sent = r.value.typeId() == QMetaType::QByteArray ? r.value.toByteArray().size() : r.value.toString().size();
    queued_ = std::max(0, queued_ - static_cast<int>(sent));
}

bool FldigiModem::write(int dispId, int index, const QVariant& value)
{
    switch (dispId) {
    case ModemControl::kTransmit:
        if (value.toBool()) {
            startTransmit();
        } else if (stopRequested_) {
            // After an end request the text queued still goes out: fldigi
            // returns to receive at the end of its queue.
            awaitReceive();
        } else {
            stopNow();
        }
        return true;
    case ModemControl::kStopped:
        if (value.toBool() && !stopRequested_) {
            rpc(QStringLiteral("text.add_tx"), {QStringLiteral("^r")});
            stopRequested_ = true;
        }
        return true;
    case ModemControl::kQueueCount:
        if (value.toInt() == 0) {
            rpc(QStringLiteral("text.clear_tx"));
            queued_ = 0;
        }
        return true;
    case ModemControl::kTxCarrier:
        rpc(QStringLiteral("modem.set_carrier"), {value.toInt()});
        return true;
    case ModemControl::kRxCarrier:
        if (index != 0)
            return false;
        rpc(QStringLiteral("modem.set_carrier"), {value.toInt()});
        carrier_ = value.toInt();
        return true;
    case ModemControl::kChannelMode:
        if (index != 0)
            return false;
        rpc(QStringLiteral("modem.set_by_name"), {value.toString()});
        return true;
    case ModemControl::kAfc:
        if (index != 0)
            return false;
        rpc(QStringLiteral("main.set_afc"), {value.toBool()});
        return true;
    case ModemControl::kSoundDevices:
        // "rx,tx": the receive device is the spectrum's input; fldigi keeps
        // its own devices. The control keeps the pair.
        listenFor(value.toString().section(u',', 0, 0).trimmed().toInt());
        return false;
    default: return false;
    }
}

void FldigiModem::startTransmit()
{
    stopRequested_ = false;
    // What fldigi reported sent before this transmission is not part of it.
    if (queued_ == 0)
        rpc(QStringLiteral("tx.get_data"));
    rpc(QStringLiteral("main.tx"));
}

void FldigiModem::stopNow()
{
    rpc(QStringLiteral("main.abort"));
    rpc(QStringLiteral("text.clear_tx"));
    queued_ = 0;
    stopRequested_ = false;
}

void FldigiModem::awaitReceive()
{
    // A second for each character still queued, and three for the last one
    // and the modem's tail; fldigi that does not come back by then is
    // stopped.
    takeSent();
    QElapsedTimer waited;
    waited.start();
    const qint64 limit = std::min<qint64>(kMostEndWaitMs, kEndWaitMs + 1000LL * queued_);
    while (waited.elapsed() < limit) {
        const auto state = rpc(QStringLiteral("main.get_trx_state"));
        if (!state.ok)
            break;
        if (trxCode(state.value.toString()) == 0) {
            stopRequested_ = false;
            queued_ = 0;
            return;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, kEndPollMs);
        QThread::msleep(kEndPollMs);
    }
    stopNow();
}

QVariant FldigiModem::read(int dispId, int index)
{
    switch (dispId) {
    case ModemControl::kTransmit: return trxState_ != 0;
    case ModemControl::kQueueCount: takeSent(); return queued_;
    case ModemControl::kModeCount: return static_cast<int>(modeNames().size());
    case ModemControl::kModeName: {
        const QStringList n = modeNames();
        return index >= 0 && index < n.size() ? QVariant(n[index]) : QVariant();
    }
    case ModemControl::kRxCarrier:
    case ModemControl::kTxCarrier: {
        if (dispId == ModemControl::kRxCarrier && index != 0)
            return {};
        const auto r = rpc(QStringLiteral("modem.get_carrier"));
        return r.ok ? QVariant(r.value.toInt()) : QVariant();
    }
    case ModemControl::kChannelMode: {
        if (index != 0)
            return {};
        const auto r = rpc(QStringLiteral("modem.get_name"));
        return r.ok ? r.value : QVariant();
    }
    case ModemControl::kSignalToNoise: {
        if (index != 0)
            return {};
        const auto r = rpc(QStringLiteral("modem.get_quality"));
        return r.ok ? QVariant(r.value.toDouble()) : QVariant();
    }
    default: return {};
    }
}

void FldigiModem::listenFor(int device)
{
    spectrumDevice_ = device;
    if (!control_)
        return;
    if (!spectrum_)
        spectrum_ = std::make_unique<ModemSpectrum>(*control_);
    spectrum_->listen(device);
}

void FldigiModem::setNotch()
{
    if (!control_)
        return;
    const QList<int>& notches = control_->notches();
    rpc(QStringLiteral("rig.set_notch"), {notches.isEmpty() ? 0 : notches.last()});
}

QVariant FldigiModem::call(int dispId, const QVariantList& args)
{
    // The control keeps the notches; fldigi gets the one it can hold after
    // the control has changed its list.
    if (dispId == ModemControl::kAddNotch || dispId == ModemControl::kDeleteNotch) {
        QTimer::singleShot(0, this, [this] { setNotch(); });
        return {};
    }
    if (dispId == ModemControl::kQueueText && !args.isEmpty()) {
        const QString text = args[0].toString();
        const auto r = rpc(QStringLiteral("text.add_tx"), {text});
        if (r.ok)
            queued_ += static_cast<int>(text.size());
        return 0;
    }
    return {};
}

void FldigiModem::poll()
{
    // The spectrum starts on the default input with the first poll, when
    // the control is known.
    if (!spectrum_ && control_)
        listenFor(spectrumDevice_);
    if (down_ && ++skip_ < kRetryTicks)
        return;
    skip_ = 0;
    const auto state = rpc(QStringLiteral("main.get_trx_state"));
    if (!state.ok)
        return;
    const int16_t code = trxCode(state.value.toString());
    // fldigi shows what it sends in its receive text: text that arrived while
    // transmitting (or in the poll that saw the return to receive) is our own.
    const bool ownEcho = code != 0 || trxState_ != 0;
    if (code != trxState_) {
        const bool wasOn = trxState_ != 0;
        trxState_ = code;
        if (control_) {
            emit control_->txState(code);
            if (wasOn != (code != 0))
                emit control_->txRxChanged(code != 0 ? 1 : 0);
        }
        if (code == 0) {
            queued_ = 0;
            stopRequested_ = false;
        }
    }
    // While transmitting, the modem asks for the operator's next character
    // when little is left to send.
    if (code != 0 && control_) {
        takeSent();
        if (queued_ < 2)
            emit control_->txTextRequest();
    }
    const auto length = rpc(QStringLiteral("text.get_rx_length"));
    if (length.ok) {
        const qint64 n = length.value.toLongLong();
        if (rxLength_ < 0 || n < rxLength_) {
            // What was received before we came (or before fldigi cleared its
            // window) is not ours to show.
            rxLength_ = n;
        } else if (n > rxLength_ && ownEcho) {
            rxLength_ = n;
        } else if (n > rxLength_) {
            const auto text = rpc(QStringLiteral("text.get_rx"), {static_cast<int>(rxLength_), static_cast<int>(n - rxLength_)});
            if (text.ok) {
                rxLength_ = n;
                const QByteArray bytes =
                    text.value.typeId() == QMetaType::QByteArray ? text.value.toByteArray() : text.value.toString().toLatin1();
                const QString decoded = QString::fromLatin1(bytes);
                for (const QChar c : decoded)
                    if (control_)
                        emit control_->rxText(0, QString(c));
            }
        }
    }
    const auto carrier = rpc(QStringLiteral("modem.get_carrier"));
    if (carrier.ok) {
        const int hz = carrier.value.toInt();
        if (hz != carrier_) {
            const bool first = carrier_ < 0;
            carrier_ = hz;
            if (!first && control_)
                emit control_->rxCarrierChanged(0, static_cast<int16_t>(hz));
        }
    }
    // The window's read-outs (S/N) follow each poll.
    if (control_)
        emit control_->statusTick();
}
