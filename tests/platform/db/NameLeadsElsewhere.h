#pragma once
// A path asked again and again that comes to lead to another file while no
// byte of the first file changes: its folder moved away and another folder
// put in its place, so a folder further up, the name a link given another
// target, a folder on the way a link given another folder; or the file
// removed. Each in a folder of
// its own: "first/<file>" and "second/<file>", the path leading to the
// first until the change.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

namespace qvktest {

enum class NameChange { FolderMoved, FolderAboveMoved, LinkRetargeted, FolderLinkRetargeted, FileRemoved };

// The path, in the folder, that leads to first/<file> until the change:
// through a link for the link changes, through a folder "up" for the folder
// above moved, straight otherwise.
inline QString pathBeforeChange(NameChange change, const QString& folder, const QString& file)
{
    if (change == NameChange::FolderAboveMoved)
        return folder + QStringLiteral("/up/first/") + file;
    if (change == NameChange::LinkRetargeted)
        return folder + QStringLiteral("/LINK-") + file;
    if (change == NameChange::FolderLinkRetargeted)
        return folder + QStringLiteral("/via/") + file;
    return folder + QStringLiteral("/first/") + file;
}

// The links and folders of the layout, first/<file> and second/<file>
// written by the test beforehand.
inline void linkBeforeChange(NameChange change, const QString& folder, const QString& file)
{
    ASSERT_TRUE(QFileInfo::exists(folder + QStringLiteral("/first/") + file));
    ASSERT_TRUE(QFileInfo::exists(folder + QStringLiteral("/second/") + file));
    if (change == NameChange::LinkRetargeted) {
        ASSERT_TRUE(QFile::link(QStringLiteral("first/") + file, pathBeforeChange(change, folder, file)));
    }
    if (change == NameChange::FolderLinkRetargeted) {
        ASSERT_TRUE(QFile::link(QStringLiteral("first"), folder + QStringLiteral("/via")));
    }
    if (change == NameChange::FolderAboveMoved) {
        ASSERT_TRUE(QDir().mkdir(folder + QStringLiteral("/up")));
        ASSERT_TRUE(QDir().rename(folder + QStringLiteral("/first"), folder + QStringLiteral("/up/first")));
    }
}

// The change: the path leads to second/<file> from now on (to nothing for a
// file removed).
inline void changeWhereNameLeads(NameChange change, const QString& folder, const QString& file)
{
    switch (change) {
    case NameChange::FolderMoved:
        ASSERT_TRUE(QDir().rename(folder + QStringLiteral("/first"), folder + QStringLiteral("/old")));
        ASSERT_TRUE(QDir().rename(folder + QStringLiteral("/second"), folder + QStringLiteral("/first")));
        break;
    case NameChange::FolderAboveMoved:
        ASSERT_TRUE(QDir().rename(folder + QStringLiteral("/up"), folder + QStringLiteral("/old")));
        ASSERT_TRUE(QDir().mkdir(folder + QStringLiteral("/up")));
        ASSERT_TRUE(QDir().rename(folder + QStringLiteral("/second"), folder + QStringLiteral("/up/first")));
        break;
    case NameChange::LinkRetargeted:
        ASSERT_TRUE(QFile::remove(pathBeforeChange(change, folder, file)));
        ASSERT_TRUE(QFile::link(QStringLiteral("second/") + file, pathBeforeChange(change, folder, file)));
        break;
    case NameChange::FolderLinkRetargeted:
        ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/via")));
        ASSERT_TRUE(QFile::link(QStringLiteral("second"), folder + QStringLiteral("/via")));
        break;
    case NameChange::FileRemoved:
        ASSERT_TRUE(QFile::remove(pathBeforeChange(change, folder, file)));
        break;
    }
}

} // namespace qvktest
