#pragma once
// The two QSO rate windows: "QSO Rate" charts the contacts of each clock hour
// and band over three days, the second one (also captioned "QSO Rate") over
// two. Each window holds a fixed pool of bars, lines and labels laid out in
// twips; a drawing hides the whole pool and shows what the counts call for
// (RateChart.h). The filters (start day, CW only, non-CW, operator) take
// effect at the next drawing. Each keeps a position file of eight lines:
// top, left, stay-on-top, start day, note line, CW only, non-CW, operator.
#include "reports/ChartElements.h"
#include "reports/RateChart.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// While one lives (a save's follow to the contact it stored), a rate window's
// drawing goes on from its last reading of the log when the log has only
// gained records since, each sorting after the last one read; any other
// change, and every other drawing, reads the whole log. A save gives the
// count of the log's records it left (counted in its own transaction), so
// that the drawing need not count the log again to see that none went.
class RateAppendSpan
{
public:
    explicit RateAppendSpan(std::optional<qint64> logCount = std::nullopt);
    ~RateAppendSpan();
    RateAppendSpan(const RateAppendSpan&) = delete;
    RateAppendSpan& operator=(const RateAppendSpan&) = delete;
    static bool active();
    // The count the innermost span was given.
    static std::optional<qint64> logCount();

private:
    std::optional<qint64> before_;
};

class RateWindow : public ui::Form
{
    Q_OBJECT
public:
    ~RateWindow() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

    void UnloadMe();
    // Prints the window's image at its screen size.
    void PrintAll();
    // Reads the whole log and draws the chart; nothing while the window's
    // open flag is clear. Never reports an error: a log that cannot be read
    // gives an empty chart. The text is not used.
    void DrawIt(const QString& text);

    void Command1_Click(); // Close
    void Command2_Click(); // Refresh
    void Command3_Click(); // Print
    void CWONLY_Click();
    void NonCW_Click();
    void Op_LostFocus();
    void Front_Click();
    // A press of a mouse button (2 right) on a control: its spoken echo.
    void Control_MouseDown(const QString& control, int button);

    // The chart's element pools. Shapes[0] .. Shapes[6] are the bar arrays
    // Shape1 (10 m) .. Shape7 (other bands); the last element of each is
    // its legend swatch (the 20 m array of the second window has one more).
    std::array<std::vector<reportui::ChartBar*>, ratechart::SeriesCount> Shapes;
    std::vector<reportui::ChartLabel*> Label1; // scale labels
    std::vector<reportui::ChartLabel*> Label2; // hour labels, first row
    std::vector<reportui::ChartLabel*> Label9; // hour labels, second row
    std::vector<reportui::ChartLine*> Line3;   // hour ticks
    std::vector<reportui::ChartLine*> Line4;   // scale lines

    QLabel* Label19;
    QLabel* Label26;
    QLabel* Label25; // the contest's name
    QLabel* Label21;
    std::array<QLabel*, 8> AxisLetters{}; // Label10 .. Label17
    QLabel* Label18;
    reportui::ChartLine* Line1;
    reportui::ChartLine* Line2;
    std::array<QLabel*, 7> Legend{}; // Label3 .. Label8, Label20: by series
    QLineEdit* Text2;
    QLabel* Label22;
    QLineEdit* Text1;
    QLabel* Label23;
    QLabel* Label24; // start date
    QLabel* Label28;
    QLabel* Label27; // end date
    ui::CheckBox* CWONLY;
    ui::CheckBox* NonCW;
    QLabel* Label30;
    QLineEdit* Op;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    ui::CheckBox* Front;
    // The chart as text a reader walks with the arrow keys: each hour's
    // contacts by band.
    QListWidget* Rates;
    // The captured image of the window while it prints.
    QPixmap Picture1;

protected:
    struct Design
    {
        const char* name;
        const char* posFile;
        ratechart::Span span;
        int clientWidth;
        int axisEnd;       // right end of the hour axis
        int swatchLeft;    // legend swatches
        int swatches;      // elements of each bar array, the swatch last
        int label1, label2, label9, line3, line4; // pool sizes
        const char* label22;
        const char* label21;
    };
    explicit RateWindow(const Design& design);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The window's open flag and its main-window menu item.
    virtual int16_t& openFlag() = 0;
    virtual QAction* menuItem() = 0;
    // Whether the unload writes the position file.
    virtual bool writesPosition() const = 0;

private:
    struct LogPass;
    void build();
    void tickMenu(bool ticked);
    void readWholeLog(const QString& logName, const ratechart::Filters& filters, bool hasLog);
    bool goOnFromLastRead(const QString& logName, const ratechart::Filters& filters);
    Design design_;
    std::unique_ptr<LogPass> pass_;
    std::vector<QWidget*> watched_;
};

class QSORate : public RateWindow
{
    Q_OBJECT
public:
    QSORate();

protected:
    int16_t& openFlag() override;
    QAction* menuItem() override;
    bool writesPosition() const override;
};

class QSORate1 : public RateWindow
{
    Q_OBJECT
public:
    QSORate1();

protected:
    int16_t& openFlag() override;
    QAction* menuItem() override;
    bool writesPosition() const override;
};
