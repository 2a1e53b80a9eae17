#pragma once
// Text files chosen in the file chooser: loaded into the main window's CW
// send box, or sent line by line through the digital-mode window's modem.
#include <QString>
#include <QStringList>

namespace textfile {

// The chooser takes a text file only when its name holds "txt" or "TXT".
bool acceptedName(const QString& name);

// The lines of the file (line ends dropped), at most `limit`; `more` tells
// whether a further line was left unread. Error 53 when the file can not be
// opened.
struct Loaded
{
    QStringList lines;
    bool more = false;
};
constexpr int kSendBoxLines = 1000;
Loaded readLines(const QString& path, int limit);

// The modem and its surroundings as the send sees them.
class ModemSendHost
{
public:
    virtual ~ModemSendHost() = default;
    virtual void setTransmit(bool on) = 0;          // modem member 14
    virtual void queue(const QString& line) = 0;    // modem method 62
    virtual int waiting() = 0;                      // modem member 35: characters still to go
    virtual void markSent() = 0;                    // modem member 20 := true
    // As a connected client of a rig server, the line goes to the server too.
    virtual void forward(const QString& line) = 0;
    // The operator's stop: "ESC" in the main window's send box.
    virtual bool stopRequested() = 0;
    virtual void clearStop() = 0;
    virtual double secondsSinceMidnight() = 0;
    // Lets other events run once.
    virtual void yield() = 0;
    // A line that could not be queued or forwarded (the send goes on).
    virtual void report(const QString& description) = 0;
};

enum class SendEnd { Done, Stopped, OverBudget };

// Sends the lines: transmit on, then each line (an empty one as three
// blanks) with a CR, waiting until the modem's queue has been empty for a
// second; a line that takes longer than 0.55 s per character, or the
// operator's stop, ends the send. Whichever way it ends, also by an error,
// the modem is told the file is done and transmit goes off.
SendEnd sendLines(const QStringList& lines, ModemSendHost& host);

} // namespace textfile
