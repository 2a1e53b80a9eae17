#include "platform/FolderListing.h"

#include <QDir>
#include <QRegularExpression>
#include <QStorageInfo>
#include <algorithm>

namespace platform {

namespace {
QString withSlash(const QString& folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }
} // namespace

QStringList mountedRoots()
{
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        roots << volume.rootPath();
    return roots;
}

int rootIndexOf(const QString& folder, const QStringList& roots)
{
    int best = -1;
    for (int i = 0; i < roots.size(); ++i) {
        if (withSlash(folder).startsWith(withSlash(roots[i])) && (best < 0 || roots[i].size() > roots[best].size()))
            best = i;
    }
    return best;
}

bool rootReadable(const QString& root)
{
    const QStorageInfo volume(root);
    return volume.isValid() && volume.isReady() && QDir(root).isReadable();
}

QStringList subFolderNames(const QString& folder)
{
    const QDir dir(folder);
    QStringList names;
    if (!dir.isRoot())
        names << QStringLiteral("..");
    names << dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    return names;
}

QStringList fileNamesMatching(const QString& folder, const QString& patterns)
{
    QList<QRegularExpression> res;
    for (const QString& p : patterns.split(u';', Qt::SkipEmptyParts))
        res << QRegularExpression(QRegularExpression::wildcardToRegularExpression(p.trimmed()),
                                  QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        if (std::any_of(res.begin(), res.end(), [&](const QRegularExpression& re) { return re.match(name).hasMatch(); }))
            names << name;
    }
    return names;
}

} // namespace platform
