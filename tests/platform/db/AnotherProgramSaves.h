#pragma once
// Another program writing a log: a station of its own (the log tests'
// helper program) saves one contact on the log LOG.LG of the folder, under
// the call K0ABC, and ends.
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

namespace qvktest {

inline void anotherProgramSavesAContact(const QString& folder)
{
    QProcess station;
    station.setProgram(QStringLiteral(QVK_LOG_SAVE_CHILD));
    station.setArguments({folder, QStringLiteral("shared"), QStringLiteral("W1OP")});
    station.start();
    ASSERT_TRUE(station.waitForStarted(10000));
    station.write("save\ngo on\n");
    station.closeWriteChannel();
    ASSERT_TRUE(station.waitForFinished(30000));
    ASSERT_EQ(station.exitCode(), 0) << station.readAllStandardError().toStdString();
}

} // namespace qvktest
