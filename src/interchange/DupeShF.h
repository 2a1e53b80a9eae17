#pragma once
// "Create Dupe Sheet": the stations of the log in 26 letter columns, so the
// operator sees at a glance whether a station was worked; one section for
// all bands, or one per band from 160 to 10 m ("Dupe Ignore Band" off).
#include "interchange/LogFileWindow.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace dupesheet {

// A contact as the sheet reads it.
struct Contact
{
    QString call;
    QString band;
};

// The sheet of contacts given in call order; `allBands` picks the layout.
// Lines end with CR LF.
QByteArray sheet(const QList<Contact>& contacts, bool allBands);

} // namespace dupesheet

class DupeShF : public LogFileWindow
{
    Q_OBJECT
public:
    DupeShF();
    // Writes the sheet of the open log to the file named in FlName, then
    // says "Done" (or why no file was written).
    void CreateFile() override;

    QLabel* Label4;

protected:
    QString proposedName() const override;
    void beforeWriting() override;
};
