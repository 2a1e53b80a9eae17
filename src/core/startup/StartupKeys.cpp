#include "core/startup/StartupKeys.h"

#include "platform/Convert.h"
#include "platform/Errors.h"

#include <QDateTime>
#include <cmath>

namespace startkeys {

namespace {

QString cut(const QString& line, const char* key, int length)
{
    return conv::Mid(line, static_cast<int>(qstrlen(key)) + 1, length);
}

// The leading number, rounded half to even (error 6 outside 16 bits).
int16_t number(const QString& text) { return conv::CInt(conv::Val(text)); }

// A text that must be a number as a whole; its whole part, rounded down.
int wholePart(const QString& text)
{
    if (!conv::IsNumeric(text))
        throw platform::RuntimeError(13, QStringLiteral("Type mismatch"));
    const double v = std::floor(conv::Val(text));
    if (v < -32768 || v > 32767)
        throw platform::RuntimeError(6, QStringLiteral("Overflow"));
    return static_cast<int>(v);
}

int inRange(int v, Range r)
{
    if (v < std::min(r.low, r.high) || v > std::max(r.low, r.high))
        throw platform::RuntimeError(380, QStringLiteral("Invalid property value"));
    return v;
}

} // namespace

bool checkSpotFolder(QString& path, const SpotCheck& spot)
{
    while (!path.isEmpty() && !spot.anyFile(path)) {
        const std::optional<QString> answer = spot.askFolder(
            QStringLiteral("The path '") + path +
            QStringLiteral("' is not valid. Please enter a new path to DXSPOT.MDB (Blank equals current dir). "
                           "Or type 'EXIT' to end the program. "));
        QString a = answer.value_or(QString());
        if (a.toUpper() == QLatin1String("EXIT"))
            return false;
        if (a.isEmpty())
            a = spot.currentFolder;
        path = a;
    }
    // The database itself. Without it the operator may have it copied from
    // the program folder; answering No goes on without it (the spot windows
    // report the missing file when they need it).
    while (!spot.fileExists(path + QStringLiteral("DXSPOT.MDB"))) {
        const QString question = QStringLiteral("I Could not find DXSPOT.MDB in folder '") + path +
                                 QStringLiteral("' Shall I Copy ") + spot.currentFolder +
                                 QStringLiteral("DXSPOT.MDB to that folder. Continue?");
        if (!spot.askCopy(question))
            break;
        spot.copyDatabase(path);
        if (!spot.fileExists(path + QStringLiteral("DXSPOT.MDB")))
            break; // the copy failed: asking again would not help
    }
    return true;
}

int16_t systemGmtOffset()
{
    return conv::CInt(-QDateTime::currentDateTime().offsetFromUtc() / 3600.0);
}

End read(const QStringList& lines, Keys& k, Range speed, Range gap, const SpotCheck& spot)
{
    bool gmtGiven = false;
    try {
        for (const QString& line : lines) {
            const QString up = line.toUpper();
            auto has = [&](const char* key) { return up.contains(QLatin1String(key)); };
            if (has("CWSKIMMER="))
                k.emulatedRigPort = number(cut(line, "CWSKIMMER=", 2));
            if (has("CTIMEOUT="))
                k.connectTimeout = number(cut(line, "CTIMEOUT=", 4));
            if (has("CWSPEED="))
                k.cwSpeed = inRange(wholePart(cut(line, "CWSPEED=", 255)), speed);
            if (has("SPOTPATH=")) {
                k.spotPath = cut(line, "SPOTPATH=", 255);
                if (!checkSpotFolder(k.spotPath, spot))
                    return End::Exit;
            }
            const struct
            {
                const char* text;
                int16_t* flag;
            } flags[] = {{"OUTOFB=YES", &k.notifyOutOfBand},
                         {"CHGSKIM=YES", &k.autoFillFromSpot},
                         {"AUTODELSPOTS=YES", &k.autoDeleteWorkedSpots},
                         {"UPDATECWS=YES", &k.updateSkimmerOnClick},
                         {"UPDATECWS1=YES", &k.rigFollowsSkimmer}};
            for (const auto& f : flags)
                if (has(f.text))
                    *f.flag = -1;
            if (has("CWSHEADER="))
                k.skimmerHeader = cut(line, "CWSHEADER=", 1024);
            if (has("CWGAP="))
                k.cwGap = inRange(wholePart(cut(line, "CWGAP=", 255)), gap);
            if (has("INVERT="))
                k.keyerInvert = number(cut(line, "INVERT=", 4));
            if (has("GMT=")) {
                const QString gmt = cut(line, "GMT=", 255);
                k.gmt = number(gmt);
                gmtGiven = gmtGiven || !gmt.trimmed().isEmpty();
            }
            for (int n = 1; n <= 9; ++n) {
                const QByteArray key = "F" + QByteArray::number(n) + "=";
                if (has(key.constData()))
                    k.appPath[size_t(n)] = cut(line, key.constData(), 255);
            }
            for (int n = 1; n <= 9; ++n) {
                const QByteArray key = "F" + QByteArray::number(n) + "TITLE=";
                if (has(key.constData())) {
                    k.appTitle[size_t(n)] = cut(line, key.constData(), 255);
                    k.titleRead[size_t(n)] = true;
                }
            }
            if (has("PROPMARKER="))
                k.propMarker = cut(line, "PROPMARKER=", 4);
        }
        // No offset set up: the computer's own time zone's.
        if (!lines.isEmpty() && !gmtGiven && k.gmt == 0)
            k.gmt = systemGmtOffset();
    } catch (const platform::RuntimeError&) {
        return End::Stopped;
    }
    return End::Read;
}

} // namespace startkeys
