#pragma once
// An SSTV engine that answers from a script and records what it is asked,
// for the tests of the SSTV window and of the senders that reach it.
#include "platform/sstv/SstvEngine.h"
#include "platform/sstv/SstvModes.h"

#include <QString>
#include <QStringList>
#include <deque>

namespace sstvtest {

namespace sstv = platform::sstv;

class ScriptedEngine : public sstv::SstvEngine
{
public:
    bool works = true;
    std::deque<int> statuses; // what mmsDoJob returns, one a call; then 0
    int rxPos = 0, txPos = 0, mode = 0;
    int rxControl = 0x1 | 0x40 | 0x100000, txControl = 0, tuneControl = 0x12;
    int sampleFreq[3] = {1102500, 0, 1102500};
    int notch = 0;
    int fskReads = 0;
    int modeLength = -1; // -1: the mode table's
    QString fskId = QStringLiteral("DL1ABC");
    QStringList calls;

    bool usable(QString* why) const override
    {
        if (!works && why)
            *why = QStringLiteral("No sound device for the SSTV modem");
        return works;
    }
    int mmsCreate(QWidget*, int) override { return note("create"); }
    int mmsStart() override { return note("start"); }
    void mmsDelete() override { note("delete"); }
    int mmsSetBitmap(int, int, int) override { return 1; }
    int mmsSetTuneBitmap(int, int, int) override { return 1; }
    int mmsSetSpecRange(int l, int w) override { return note(QStringLiteral("range %1 %2").arg(l).arg(w)); }
    int mmsSetRxControl(int w) override
    {
        if (w != -1) {
            rxControl = w;
            note(QStringLiteral("rxcontrol %1").arg(w));
        }
        return rxControl;
    }
    int mmsSetTxControl(int w) override { return w == -1 ? txControl : (txControl = w); }
    int mmsSetTuneControl(int w) override
    {
        if (w != -1) {
            tuneControl = w;
            note(QStringLiteral("tune %1").arg(w, 0, 16));
        }
        return tuneControl;
    }
    int mmsDoJob(int) override
    {
        if (statuses.empty())
            return 0;
        const int s = statuses.front();
        statuses.pop_front();
        return s;
    }
    int mmsGetPos(int which) override { return which == 0 ? rxPos : txPos; }
    int mmsGetMode(int) override { return mode; }
    QString mmsGetFSKID() override
    {
        ++fskReads;
        return fskId;
    }
    int mmsGetSampleFreq(int which) override { return sampleFreq[which]; }
    QString mmsGetModeName(int m) override
    {
        return m >= 0 && m < int(sstv::modes().size()) ? QString::fromLatin1(sstv::modes()[size_t(m)].name) : QString();
    }
    int mmsGetImageSize(int m) override { return size(m); }
    int mmsGetModeSize(int m) override { return size(m); }
    int mmsGetModeLength(int m) override
    {
        if (modeLength >= 0)
            return modeLength;
        return m >= 0 && m < int(sstv::modes().size()) ? int(sstv::pictureMs(sstv::modes()[size_t(m)])) : 0;
    }
    int mmsStartScan(int m) override { return note(QStringLiteral("startscan %1").arg(m)); }
    int mmsStopScan(int h) override { return note(QStringLiteral("stopscan %1").arg(h)); }
    int mmsReSync() override { return note("resync"); }
    int mmsCorrectSlant() override { return note("slant"); }
    int mmsSendPic(int m) override { return note(QStringLiteral("sendpic %1").arg(m)); }
    int mmsSendTone(int hz) override { return note(QStringLiteral("tone %1").arg(hz)); }
    int mmsSendStop() override { return note("sendstop"); }
    int mmsSetNotch(int hz) override
    {
        if (hz == -1)
            return notch;
        note(QStringLiteral("notch %1").arg(hz));
        return notch = hz;
    }
    int mmsOption() override { return 0; }

private:
    static int size(int m)
    {
        if (m < 0 || m >= int(sstv::modes().size()))
            return 0;
        return sstv::modes()[size_t(m)].width | (sstv::modes()[size_t(m)].height << 16);
    }
    int note(const QString& c)
    {
        calls << c;
        return 1;
    }
};

} // namespace sstvtest
