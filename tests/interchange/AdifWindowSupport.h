#pragma once
// A main window with an empty log TEST.LG open, the contest "CQ WW DX",
// scripted dialogs (an unexpected one fails the test) and a fake clock on
// 7 March 2024, for the tests of the ADIF windows; and the records of a file
// as the independent reader adif-parser-ts reads them.
#include "core/MainWindowSupport.h"

#include "core/Kestrion.h"
#include "log/LogDatabase.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <memory>

namespace qvktest {

class AdifWindowTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) {
            ADD_FAILURE() << "unexpected dialog: " << p.toStdString();
        };
        dialogs_ = std::make_unique<ui::ScriptedDialogs>();
        clock_ = std::make_unique<ui::FakeClock>(QDateTime(QDate(2024, 3, 7), QTime(12, 0, 0)), 0.25);
        ui::setClock(clock_.get());
        logdb::createLog(QStringLiteral("TEST.LG"));
        main_->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        main_->ContestCombo->setText(QStringLiteral("CQ WW DX"));
    }
    void TearDown() override
    {
        ui::resetForms();
        ui::setClock(nullptr);
        dialogs_.reset();
        MainWindowTest::TearDown();
    }

    std::unique_ptr<ui::ScriptedDialogs> dialogs_;
    std::unique_ptr<ui::FakeClock> clock_;
};

// How adif-parser-ts is given a file: its bytes one character each (so
// that the counts it takes for characters are counts of bytes), the values
// then decoded from UTF-8; or the file read as UTF-8 text, whose counts are
// then counts of characters, as a program that reads text reads an upload.
enum class AdifReading { Bytes, Text };

// The records (or the header) of an ADIF file as adif-parser-ts reads them;
// empty when node or the package is missing.
inline QJsonArray readByAdifParser(const QString& file, bool header = false, AdifReading reading = AdifReading::Bytes)
{
    const QString modules = QStringLiteral(QVK_NODE_DIR "/node_modules");
    QProcess node;
    QStringList args{qvktest::fixture(QStringLiteral("adif/read-adif.js")), modules, file,
                     reading == AdifReading::Text ? QStringLiteral("text") : QStringLiteral("utf8")};
    if (header)
        args << QStringLiteral("header");
    node.start(QStringLiteral("node"), args);
    if (!node.waitForFinished(60000) || node.exitCode() != 0) {
        ADD_FAILURE() << node.readAllStandardError().toStdString();
        return {};
    }
    const QJsonDocument doc = QJsonDocument::fromJson(node.readAllStandardOutput());
    return header ? QJsonArray{doc.object()} : doc.array();
}

// The records of an ADIF file as a reader that counts characters reads it;
// a failure where one that counts bytes reads it otherwise.
inline QJsonArray readByAdifParserEitherWay(const QString& file)
{
    const QJsonArray text = readByAdifParser(file, false, AdifReading::Text);
    const QJsonArray bytes = readByAdifParser(file, false, AdifReading::Bytes);
    EXPECT_EQ(QJsonDocument(text).toJson().toStdString(), QJsonDocument(bytes).toJson().toStdString())
        << "a reader that counts characters and one that counts bytes read the file otherwise";
    return text;
}

inline bool nodeToolsMissing()
{
    return QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty() ||
           !QFile::exists(QStringLiteral(QVK_NODE_DIR "/node_modules/adif-parser-ts/package.json"));
}

} // namespace qvktest
