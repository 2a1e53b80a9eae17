#include "TestSupport.h"

#include <QDir>
#include <QFile>

namespace qvktest {

void ProgramFolderTest::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    previousDir_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
}

void ProgramFolderTest::TearDown()
{
    QDir::setCurrent(previousDir_);
}

QString ProgramFolderTest::path(const QString& name) const { return dir_.filePath(name); }

void ProgramFolderTest::writeFile(const QString& name, const QByteArray& content) const
{
    QFile f(path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

QByteArray ProgramFolderTest::readFile(const QString& name) const
{
    QFile f(path(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool ProgramFolderTest::exists(const QString& name) const { return QFile::exists(path(name)); }

QString fixture(const QString& relative) { return QStringLiteral(QVK_FIXTURES_DIR "/") + relative; }

} // namespace qvktest
