#pragma once
// The PSK and RTTY modem control of the digital-mode window. Other windows
// reach it only by dispatch identifier: they set a property or call a method
// by number, as the senders and the practice sound switches do.
//
// The modem itself arrives with the digital-mode window's own work. Until
// then the control keeps the property values written to it (so a reader gets
// back what was set) and a method call does nothing: no text is transmitted.
#include <QString>
#include <QVariant>
#include <map>

class ModemControl
{
public:
    // Dispatch identifiers the program uses.
    static constexpr int kTransmit = 14;      // property: transmit on (true) or off (false)
    static constexpr int kStopped = 20;       // property: set true when a transmission is stopped
    static constexpr int kPracticeSignal = 26; // property: practice signal setting
    static constexpr int kQueueText = 62;     // method (text): queue the text for sending

    void SetProperty(int dispId, const QVariant& value) { properties_[dispId] = value; }
    // The value last written; an invalid value when none was.
    QVariant Property(int dispId) const
    {
        const auto it = properties_.find(dispId);
        return it == properties_.end() ? QVariant() : it->second;
    }
    // Calls a method with one text argument (does nothing yet).
    void Invoke(int dispId, const QString& text)
    {
        (void)dispId;
        (void)text;
    }

private:
    std::map<int, QVariant> properties_;
};
