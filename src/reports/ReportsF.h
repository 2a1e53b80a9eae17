#pragma once
// The reports window: a fixed list of 48 printed reports over the log and
// the program's other databases (labels, QSL lists, log listings, zone,
// grid, county and prefix reports, the reference databases, award reports).
// A double click runs the entry's report template with its data files
// through the report layer; a double click on the label above the list
// prints the QSL labels of the log. "Fix Report Data" runs the main
// window's whole-log repair. The window keeps its top and left in
// ReportsF.Pos.
#include "platform/Report.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QPushButton>
#include <vector>

namespace reportlist {

// Where a report's data file comes from.
enum class Source { Log, Station, Prefix, ShortWave, Contest, Spot, Master, Awards };

struct Entry
{
    const char* caption;       // as the list shows it, trailing blanks included
    const char* file;          // the report template
    std::vector<std::pair<int, Source>> dataFiles; // set in this order
    const char* spoken;        // the right click's spoken name; nullptr for none
};

// The 48 entries in list order.
const std::vector<Entry>& entries();

// The file name a source stands for (the log's is the one in use).
QString fileOf(Source source, const QString& logFile);

// What every report run sets first: data files 1 to 5 empty, data file 0,
// the preview's print and save buttons, and the preview's place and size.
void prepare(platform::Report& report, const QString& dataFile0);

} // namespace reportlist

class ReportsF : public ui::Form
{
    Q_OBJECT
public:
    ReportsF();
    ~ReportsF() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void UnloadMe();

    // Runs the selected entry's report (nothing selected: the template last
    // set and no title).
    void List1_DblClick();
    // Prints the QSL labels of the log.
    void Label1_DblClick();
    void Command1_Click(); // Close
    // "Fix Report Data": the main window's whole-log recount, once at a time.
    void Command2_Click();
    void Command2_MouseMove();
    // A press of a mouse button (2 right) on a control: its spoken echo.
    void Control_MouseDown(const QString& control, int button);

    ui::Label* Label1;
    ui::ListBox* List1;
    QPushButton* Command2;
    QPushButton* Command1;
    platform::Report CrystalReport1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::vector<QWidget*> watched_;
};
