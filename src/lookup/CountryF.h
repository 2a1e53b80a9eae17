#pragma once
// The country window "Country": one record of table Country of PREFIX.MDB
// at a time, with a record navigator, a search by prefix or by the beginning
// of the entity's name, the position with its hemispheres and the heading
// and distance from the own station, and a marker on the world map. The
// record boxes are locked until the operator unlocks them; then the shown
// record can be corrected, a record added or deleted.
//
// The same window converts a new country file cty.dat into CTY.CSV and
// imports that into the table (its Import button, and the main window's
// download of the country file), and answers a click on the world map with
// the countries at and around the clicked place (FindLatLon).
#include "lookup/DataControl.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class CountryF : public ui::Form
{
    Q_OBJECT
public:
    CountryF();
    ~CountryF() override;

    void Form_Load() override;
    // Opens the world map beside the window; the focus stays here.
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

    // ---- Public operations ----
    // Search with a fresh map: clears the map's markers, searches, brings
    // the map forward and puts the focus in the prefix box.
    void EntrKey();
    // Search: by the search prefix (whole prefix) or by the search name
    // (names at or after it, in name order; it wins when both are filled);
    // with both empty the current record source is read anew. Then marks the
    // record on the map and computes heading and distance.
    void FindIt(const QString& text = QString());
    // Adds a record made from the boxes (after the same checks as Save).
    void CreateRec(const QString& text = QString());
    // Empties the record and search boxes but the ITU zone, entity and
    // ARRL boxes.
    void ClearScreen(const QString& text = QString());
    // Empties table Country.
    void DeleteAll(const QString& text = QString());
    // The lock: "Unlock Data" (locked) <-> "Lock Data" (unlocked).
    void Command7_Click();
    // The country list import (Import button, and the main window's download
    // of the country file): converts a cty.dat lying beside the program into
    // CTY.CSV, then fills the table from CTY.CSV in one transaction.
    void Command4_Click();
    // Converts cty.dat into CTY.CSV and moves it to CTY.$$$; false (after
    // its message) when it did not finish.
    bool ConvertCTYtoCSV();
    // Heading and distance from the own station to the shown record, into
    // Text3 and Text4; the missing-position message while the own position
    // is not set up.
    void CalcBearing(const QString& text = QString());
    // The answer to a click on the world map at whole degrees (north and west
    // positive): shows the first country record at or around the place,
    // marks the records found on an open map and computes heading and
    // distance. A failure ends it quietly; the window stays usable.
    void FindLatLon(const QString& lat, const QString& lon);
    void UnloadMe();

    // ---- Handlers ----
    void Command1_Click(); // Close
    void Command2_Click(); // Save
    void Command3_Click(); // Delete
    void Command6_Click(); // Search
    void Command8_Click(); // Help
    void Front_Click();
    void Data1_Reposition();
    void Prex_Change();
    void Text2_Change();
    void Text7_LostFocus();
    void Cntry_LostFocus();
    void Cont_LostFocus();
    // Enter in a box: the search boxes run EntrKey, the prefix box FindIt.
    void Prex_KeyDown(int keyCode);
    void SearchBox_KeyDown(int keyCode);
    void Form_KeyDown(int keyCode);
    // A press of a mouse button (2 right) on a control, by its name: its
    // spoken echo while speech support is on.
    void Control_MouseDown(const QString& control, int button);
    // The pointer over a control: its tool tip while prompts are on.
    void Control_MouseMove(const QString& control);

    // The longitude display rule: "-" + the text when it holds no "-", else
    // the text without its first character, at most five characters.
    static QString flipLongitude(const QString& text);

    QLineEdit* SearchPrefix;
    QLineEdit* SearchName;
    QLineEdit* Prex;
    QLineEdit* Cntry;
    QLineEdit* Text5; // ITU zone
    QLineEdit* Ent;
    QLineEdit* CQZ;
    QLineEdit* Cont;
    QLineEdit* Text6; // ARRL / ADIF number
    QLineEdit* Text1; // latitude
    QLineEdit* Text3; // heading
    QLineEdit* Text7; // longitude shown, east positive
    QLineEdit* Text4; // distance
    QLineEdit* Text2; // longitude stored, west positive (hidden)
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label16;
    DataControl* Data1;
    ui::CheckBox* Front;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command6;
    QPushButton* Command7;
    QPushButton* Command8;

    // An import is running (a second start is refused).
    static inline bool ImportRunning = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    bool locked() const;
    void setLocked(bool locked);
    // Save's checks; false after the message of the first box that fails.
    bool checkBoxes();
    // The import after its question; true when the table was replaced.
    bool runImport();
    std::vector<QLineEdit*> recordBoxes() const;
    std::vector<QWidget*> watched_;
};
