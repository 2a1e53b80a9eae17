#pragma once
// The ADIF import window "Import ADIF File": the file to import, the choice
// of import (every record, only records the log lacks, or only the QSL
// marks of contacts already in the log), six special import instructions
// (a tag to look for and the log field that receives its value), the count
// of records read and the "Please Wait" sign. It is also the parameter
// block and progress display of the imports, which read its controls for
// every record and stop when StopImport is set.
#include "interchange/adif/AdifImport.h"
#include "interchange/adif/AdifProfile.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <memory>
#include <optional>
#include <thread>

class ImpADIF : public ui::Form
{
    Q_OBJECT
public:
    ImpADIF();
    ~ImpADIF() override;

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    void UnloadMe();
    // The imports (AdifImport.h), one at a time. AddNewFile adds the records
    // of the file in FlName (or of a non-empty text), only those the log
    // lacks while AddNew is ticked; it ends with "Done" after a file unless
    // the automatic import window is open. ImportFile imports the first
    // record of a datagram's text (one holding "<CALL"), or with an empty
    // text the file in FlName; any other text is ignored. After a run that
    // ended normally it refreshes the log grid, says "Done" after a file
    // (unless the automatic import window is open), reloads the log and, for
    // a datagram with the FT8LOOKUP setting on, looks the call up in the
    // call book. A datagram whose one contact was stored and scored only
    // adds it to the log grid's end: the log is not reloaded. A datagram that arrives while an import runs waits for it;
    // a file import asked for then is refused. Both say how the run ended.
    adifimport::Result AddNewFile(const QString& text);
    adifimport::Result ImportFile(const QString& text);
    // The QSL update of the file in FlName (the text is not used); ends by
    // unloading the window, except after Escape or Close.
    void UpdateFile(const QString& text);
    // Scores one stored record (its number, call and date) into the main
    // window's totals: fills its missing band from its frequency, puts its
    // call at the head of the recent calls, then scores it as an import
    // does. A record without a call stops it with a message and sets
    // ScoringStop; every exit leaves RescanRunning off.
    void ContestInit(const QString& number, const QString& call, const QString& date);
    void CloseF_Click();

    void Command1_Click(); // Import
    void Command2_Click(); // File:
    void Command3_Click(); // Edit File
    void Command4_Click(); // Quick Help
    void AddNew_Click();
    void UpdateCB_Click();
    // A press of a mouse button (1 left, 2 right) on a control: its spoken echo.
    void Control_MouseDown(const QString& control, int button);

    // The special import instructions as they stand now. An import asks at
    // every record; the pairs are read from the boxes again only after one
    // of them changed (the pairs given stay as they were until then).
    const adif::ImportPairs& importPairs() const;

    QLabel* Label3;        // "Please Wait"
    QPushButton* Command2; // File:
    QLineEdit* FlName;
    QLabel* Label1;
    QLineEdit* Text1;      // records read
    ui::CheckBox* AddNew;
    ui::CheckBox* UpdateCB;
    QLabel* Label6;
    QLabel* Label4;
    QLabel* Label5;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QLineEdit* Text6;
    QLineEdit* Text7;
    ui::ComboBox* Combo1;
    ui::ComboBox* Combo2;
    ui::ComboBox* Combo3;
    ui::ComboBox* Combo4;
    ui::ComboBox* Combo5;
    ui::ComboBox* Combo6;
    QPushButton* Command1; // Import
    QPushButton* Command3; // Edit File
    QPushButton* Command4; // Quick Help
    QPushButton* CloseF;

    // Set by Close and the unload; an import tests it once per record.
    bool StopImport = false;
    // Set by the single-record scoring; cleared when Import starts.
    bool ScoringStop = false;
    // An import started from this window runs.
    bool ImportRunning = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    adifimport::Result importDatagramOrFile(const QString& text, bool network);
    adifimport::Result addNewRecords(const QString& text);
    // The datagrams that came while an import ran, in their order.
    void importWaitingDatagrams();
    // The input of an import being read.
    class InputRead;
    // The input of an import: the text itself, else the file in FlName
    // (nothing when it cannot be read), whose reading begins here: a thread
    // of its own reads the first part while the window and the log are made
    // ready.
    std::unique_ptr<InputRead> readInput(const QString& text);
    // The input once read (the import's thread reads the rest of a file).
    QByteArray importInput(InputRead& reading);
    static void removeOldWorkingCopy();

    std::array<QLineEdit*, 6> lookFor_{};
    QStringList pendingDatagrams_;
    std::array<ui::ComboBox*, 6> columns_{};
    // The pairs as last read from the boxes; emptied by any change of them.
    mutable std::optional<adif::ImportPairs> pairs_;
    std::vector<QWidget*> watched_;
};
