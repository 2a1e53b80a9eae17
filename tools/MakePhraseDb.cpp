// Builds the shipped phrase table SELEC.MDB of the voice commands from its
// text form:
//   qvk_makephrasedb <Selections.txt> <SELEC.MDB>
// Written to a temporary name and renamed over the target, so a failed run
// leaves no half-made file.
#include "platform/Errors.h"
#include "speech/VoiceCommand.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: qvk_makephrasedb <Selections.txt> <SELEC.MDB>\n");
        return 1;
    }
    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "qvk_makephrasedb: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    const QString target = args[2];
    const QString temp = target + QStringLiteral(".new");
    QFile::remove(temp);
    try {
        voicecmd::createPhraseDatabase(temp, voicecmd::parsePhraseRows(QString::fromUtf8(source.readAll())));
    } catch (const platform::RuntimeError& e) {
        std::fprintf(stderr, "qvk_makephrasedb: %s\n", qPrintable(e.description()));
        QFile::remove(temp);
        return 1;
    }
    QFile::remove(target);
    if (!QFile::rename(temp, target)) {
        std::fprintf(stderr, "qvk_makephrasedb: cannot write %s\n", qPrintable(target));
        return 1;
    }
    return 0;
}
