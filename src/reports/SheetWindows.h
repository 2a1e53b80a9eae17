#pragma once
// The summary window and the suspected-problems window: one pattern twice.
// A file name proposed from the station call, Write File with its
// questions, the progress box Text1 that is also the stop channel ("END"
// asks a running writer to stop before its next contact), Edit File in the
// desktop's text editor, and the shared log's page refresh.
#include "interchange/LogFileWindow.h"

#include "platform/Report.h"

#include <QByteArray>

class Kestrion;

class SheetWindow : public LogFileWindow
{
    Q_OBJECT
public:
    void Form_Unload(int& cancel) override;

    // Empties the scratch table TMP; any failure is quiet.
    void DeleteAll(const QString& unused = QString());

    QLabel* Label4;
    QLabel* PWait;
    QLineEdit* Text1;

    bool writing() const { return writing_; }

protected:
    SheetWindow(const char* name, const QString& caption, const QString& nameWord);
    QString proposedName() const override;
    void beforeWriting() override;
    void afterWriting() override;
    // The menu item whose check mark stands for this window.
    virtual void clearMenuCheck() = 0;

    // Every sheet's start: TMP emptied, an empty digital mode set to "RY".
    // The main window, when loaded.
    Kestrion* startSheet();
    // The writer's side of the protocol. Before each contact: true when a
    // stop was asked for; the writer then calls abortSheet() and returns.
    bool stopAsked() const;
    void showProgress(double count);
    // Writes what was built so far and closes the window.
    void abortSheet(const QByteArray& sheet);
    // Writes the finished sheet, marks the end and opens it in the editor;
    // a file that can not be written is reported and nothing else happens.
    void finishSheet(const QByteArray& sheet);

private:
    bool writeSheet(const QByteArray& sheet);
    QString nameWord_;
    bool writing_ = false;
};

class SummaryF : public SheetWindow
{
    Q_OBJECT
public:
    SummaryF();
    void CreateFile() override;
    // "Print / PDF": the written sheet in the report preview, which prints
    // it or saves it as a PDF file, as the other reports are.
    void Command3_Click();
    QPushButton* Command3;
    platform::Report Preview;

protected:
    void clearMenuCheck() override;
};

class ProblemsF : public SheetWindow
{
    Q_OBJECT
public:
    ProblemsF();
    void CreateFile() override;

protected:
    void clearMenuCheck() override;
};
