#pragma once
// "Create Cabrillo File": writes the active contest's log as the Cabrillo
// file the sponsor receives. The writer lets events run on a timer while it
// works, so the window stays usable and closing it stops the file.
#include "interchange/LogFileWindow.h"
#include "interchange/cabrillo/Cabrillo.h"

#include <QHash>
#include <QVariant>

class Kestrion;

namespace cabrillofile {

// The active contest's record of table Contest, field names in lower case;
// empty when the contest is not set up. Errors of the contest database pass on.
QHash<QString, QVariant> contestRecord(const QString& contestName);
// The own station as the QSO lines' tags read it (the settings, the main
// window's digital-mode word).
cabrillo::Station stationOf(Kestrion* main);
// The own station with the exchange it sends in the contest, as the QSO
// lines of its Cabrillo file give it: the section, the precedence and the
// sent exchange of each column (the answers given in the categories window,
// else what it offers), and whether the first side of "a|b" is the
// station's. The keyer sends the same values (Kestrion.InsertTag).
cabrillo::Station sentStation(const QString& contestName, Kestrion* main);

} // namespace cabrillofile

class CabrilloF : public LogFileWindow
{
    Q_OBJECT
public:
    CabrilloF();
    // Clears Writing, which stops a running write.
    void Form_Unload(int& cancel) override;

    // Writes the file named in FlName: header, operators, off-times,
    // soapbox, the QSO lines by the contest's column template and
    // "END-OF-LOG:"; reports how it ended. Refused while a write runs. The
    // first time a contest's file is made, it asks for the categories first
    // (CabrilloCategoriesF) and writes the file once they are answered.
    void CreateFile() override;
    // "Categories": asks the active contest's categories again.
    void Command3_Click();
    QPushButton* Command3;

    // True while a write is wanted; Close and unload clear it.
    bool Writing = false;
    QLabel* PWait;

    // A write is under way (it lets events through).
    static inline bool Running = false;
    // Time between two turns of the event loop during a write.
    static constexpr int kYieldMs = 50;

protected:
    QString proposedName() const override;
    void beforeWriting() override { Writing = true; }
    void afterWriting() override { Writing = false; }
};
