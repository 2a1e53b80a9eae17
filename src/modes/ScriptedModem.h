#pragma once
// A modem that plays from a script, for tests of the windows that drive the
// modem: it records what was written and called, answers reads from a table,
// keeps a transmit queue that the test sends from, and raises the modem's
// events on request.
#include "modes/ModemControl.h"

#include <map>
#include <vector>

class ScriptedModem : public ModemBackend
{
public:
    struct Write
    {
        int dispId;
        int index;
        QVariant value;
    };
    struct Called
    {
        int dispId;
        QVariantList args;
    };

    bool write(int dispId, int index, const QVariant& value) override
    {
        writes.push_back({dispId, index, value});
        if (dispId == ModemControl::kTransmit) {
            transmitting = value.toBool();
            if (!transmitting)
                queued.clear();
        } else if (dispId == ModemControl::kQueueCount && value.toInt() == 0) {
            queued.clear();
        }
        return true;
    }
    QVariant read(int dispId, int index) override
    {
        if (dispId == ModemControl::kQueueCount)
            return static_cast<int>(queued.size());
        if (dispId == ModemControl::kTransmit)
            return transmitting;
        const auto it = reads.find({dispId, index});
        return it == reads.end() ? QVariant() : it->second;
    }
    QVariant call(int dispId, const QVariantList& args) override
    {
        calls.push_back({dispId, args});
        if (dispId == ModemControl::kQueueText && !args.isEmpty()) {
            queued += args[0].toString();
            return 0;
        }
        return {};
    }
    bool answering = true;
    bool answers() override { return answering; }
    QString describe() const override { return QStringLiteral("the scripted modem"); }

    // Test side: the first n queued characters go out.
    QString send(int n)
    {
        const QString out = queued.left(n);
        queued.remove(0, n);
        return out;
    }
    // Test side: the modem decodes the text on the channel, one character at a time.
    void receive(int16_t channel, const QString& text)
    {
        for (const QChar c : text)
            emit control_->rxText(channel, QString(c));
    }
    // The texts queued by method 62, in order.
    QStringList queuedTexts() const
    {
        QStringList out;
        for (const Called& c : calls)
            if (c.dispId == ModemControl::kQueueText && !c.args.isEmpty())
                out << c.args[0].toString();
        return out;
    }
    // The values written to one member, in order.
    QVariantList written(int dispId, int index = -1) const
    {
        QVariantList out;
        for (const Write& w : writes)
            if (w.dispId == dispId && w.index == index)
                out << w.value;
        return out;
    }

    // The value last written to a member; invalid when none was.
    QVariant value(int dispId, int index = -1) const
    {
        const QVariantList all = written(dispId, index);
        return all.isEmpty() ? QVariant() : all.last();
    }

    std::vector<Write> writes;
    std::vector<Called> calls;
    std::map<std::pair<int, int>, QVariant> reads; // what reads of (dispatch id, index) give
    QString queued;
    bool transmitting = false;
};
