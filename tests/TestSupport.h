#pragma once
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qvktest {

// Gives each test its own empty program folder and makes it the current
// folder, as the program works in its own folder.
class ProgramFolderTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    QString path(const QString& name) const;
    void writeFile(const QString& name, const QByteArray& content) const;
    QByteArray readFile(const QString& name) const;
    bool exists(const QString& name) const;

    QTemporaryDir dir_;
    QString previousDir_;
};

QString fixture(const QString& relative);

} // namespace qvktest
