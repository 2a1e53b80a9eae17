// The main clock: the main window's heartbeat, once a second.
#include "core/Kestrion.h"
#include "log/RecordStore.h"

#include "cluster/BandWindows.h"
#include "cluster/ClusterState.h"
#include "core/Module.h"
#include "speech/SpeechState.h"
#include "core/startup/StationSettings.h"
#include "dialogs/DialogsState.h"
#include "dialogs/SWDataF.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "log/LogState.h"
#include "maps/MapWindows.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "reports/ReportWindows.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "sending/SendingState.h"
#include "station/StationWindows.h"
#include "ui/Pause.h"


namespace {

QString twoDigits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

template <class W> void refreshBand()
{
    W* w = ui::ifLoaded<W>();
    if (w != nullptr && w->AutoRef->Value() == 1 && bandWindowOpen(w->band))
        w->DisplayDX(QString());
}

} // namespace

void Kestrion::ShowUtcClock()
{
    const QDateTime utc = ui::clock().utcNow();
    const QDate d = utc.date();
    const QTime t = utc.time();
    const QString dateText = twoDigits(d.month()) + u'/' + twoDigits(d.day()) + u'/' + QString::number(d.year());
    UtcSecondsOfDay = t.hour() * 3600.0 + t.minute() * 60.0 + t.second();
    const QString timeText = twoDigits(t.hour()) + u':' + twoDigits(t.minute()) + u':' + twoDigits(t.second());
    if (Module::IsFormVisible<RIGform>())
        ui::form<RIGform>()->RIGGMT->setCaption(timeText);
    GMT->setCaption(timeText);
    GMTdate->setCaption(dateText);
    // The band the next contact is stored with, as it changes.
    if (InpScreen* entry = ui::ifLoaded<InpScreen>())
        entry->showBandLoggedOn();
}

void Kestrion::Timer2_Timer()
{
    // T1: the QTC count.
    if (Module::IsFormVisible<QTCForm>())
        ui::form<QTCForm>()->Label4->setCaption(conv::Str(QtcAvailable).trimmed() +
                                                QStringLiteral(" QTC's available to send"));

    // T2: the entry screen's start-up notice goes on the fourth tick.
    if (InpScreen* entry = ui::ifLoaded<InpScreen>(); entry && Module::IsFormVisible(entry) && entry->Text1->isVisible()) {
        NoticeTicks = static_cast<int16_t>(std::min(NoticeTicks + 1, 4));
        if (NoticeTicks == 3) {
            entry->Text1->hide();
            entry->Text1->setPlainText(QStringLiteral("Local CW and PTT is turned on"));
            HScroll4->setValue(entry->HScroll4->Value() + 1);
        }
    }

    // T3: the band windows of a shared log, once, three ticks after a save.
    if (BandRefreshTicks < 3 && MultiUserLog) {
        BandRefreshTicks = static_cast<int16_t>(BandRefreshTicks + 1);
        if (BandRefreshTicks == 3) {
            SpotRefreshRequest = kTrue;
            refreshBand<DXDisp6>();
            refreshBand<DXDisp12>();
            refreshBand<DXDisp17>();
            refreshBand<DXDisp30>();
            refreshBand<DXDisp10>();
            refreshBand<DXDisp15>();
            refreshBand<DXDisp20>();
            refreshBand<DXDisp40>();
            refreshBand<DXDisp80>();
            refreshBand<DXDisp160>();
        }
    }
    SpotRefreshRequest = kFalse;

    // T4: an earlier tick is still sending the loop message.
    if (loopSending_)
        return;

    // T5: the top of the local hour empties the hourly rate boxes.
    const QString local = ui::clock().now().time().toString(QStringLiteral("HH:mm:ss"));
    if (local.contains(QLatin1String("00:02")) || local.contains(QLatin1String("00:01")) ||
        local.contains(QLatin1String("00:00"))) {
        for (int i = 0; i <= 5; ++i) {
            HrCnt[i]->clear();
            HrTot->clear();
        }
        RateStartMinute = 0;
        HourOperator = Op->text();
    }

    // T6: UTC time and date.
    ShowUtcClock();

    // T7: the short-wave list scan.
    if (SwScanPeriod == 0)
        SwScanPeriod = 1;
    if (SWDataF* sw = ui::ifLoaded<SWDataF>(); sw && Module::IsFormVisible(sw) && ScanOn) {
        ScanCount = static_cast<int16_t>(ScanCount + 60);
        if (ScanCount >= SwScanPeriod) {
            ScanCount = 0;
            sw->pressGridKey(Qt::Key_Down);
            if (sw->CurrentFreq() == SwScanEndFreq) {
                if (Module::IsFormVisible(sw))
                    sw->URig->setValue(0);
                for (int row = 0; row < 401; ++row) {
                    sw->pressGridKey(Qt::Key_Up);
                    if (sw->CurrentFreq() == SwScanStartFreq) {
                        sw->pressGridKey(Qt::Key_Up);
                        break;
                    }
                }
            }
        }
        if (Module::IsFormVisible(sw) && ScanOn)
            sw->URig->setValue(1);
    }

    // T8: the CQ loop.
    if (!CQLoopOn)
        return;
    CQLoopCount += 1;
    ui::DoEvents();
    InpScreen* entry = ui::ifLoaded<InpScreen>();
    const double interval = entry ? conv::Val(entry->LoopValue->text()) : 0;
    if (!(interval < CQLoopCount))
        return;
    loopSending_ = true;
    CQLoopCount = 0;
    if (SSTab1->currentIndex() == 2) {
        const QString f2 = FKeyMessage(2);
        if (VSynth->Value() == 1 && VoiceKeyer->Value() != 1) {
            SendingRunMessage = kTrue;
            SendFkey(QString(f2));
            SendingRunMessage = kFalse;
        }
        if (CWKEY->Value() == 1) {
            ui::DoEvents();
            SendingRunMessage = kTrue;
            SendFkey(f2);
            SendingRunMessage = kFalse;
        }
        if (VoiceKeyer->Value() == 1 && VSynth->Value() == 1) {
            ui::DoEvents();
            SendBoth(f2);
        }
        if (RttyKeyer->Value() == 1) {
            if (!QVKRTTYRunning)
                SendRTTYFun(f2);
            if (InpScreen* e = ui::ifLoaded<InpScreen>(); e && Module::IsFormVisible(e))
                e->setFocus();
        }
        if (VoiceKeyer->Value() == 1 && VSynth->Value() != 1)
            SendVoice(QStringLiteral(" "), f2);
        if (Practice->Value() == 1 || CWKEY->Value() == 1 || VSynth->Value() == 1 || RttyKeyer->Value() == 1) {
            if (CWKEY->Value() == 1) {
                if (QRN->Value() != 1) {
                    SendChar1(conv::CInt(conv::Val(CWspeed->text())), 32, conv::CInt(conv::Val(SendTone->text())),
                              KeyerOutputMode, 0, CwCalibration);
                    if (Practice->Value() == 1)
                        PracticeMode(QString());
                }
            }
            if (VSynth->Value() == 1) {
                MessageText = QStringLiteral(" ");
                SendSynth(MessageText);
            }
        }
    }
    loopSending_ = false;
}

void Kestrion::GMT_Change()
{
    // G1: the delayed record-lock release.
    if (ClearLockDelay >= 1) {
        ClearLockDelay = static_cast<int16_t>(ClearLockDelay + 1);
        if (ClearLockDelay >= 4) {
            ClearLockDelay = 0;
            Command11_MouseDown(7, 1, 0, 1, 1);
        }
    }

    // G2: the transmit lamp goes out when the keyer is idle.
    if (XmitLampPending && !KeyerBusy) {
        XmitLampPending = kFalse;
        if (RIGform* rig = ui::ifLoaded<RIGform>())
            rig->XmitDot1->hide();
    }

    // G3: the record-lock notice of a shared log.
    if (Label18[1]->isVisibleTo(this)) {
        // Another station's notice: the lock folder's file, or for a log on
        // a server the log's table.
        const std::optional<QString> notice = logstore::recordCheckLine(UsingDataBase->text());
        if (!notice && Text9->isVisibleTo(this))
            Text9->hide();
        if (notice && !Text9->isVisibleTo(this) && !LockFileWritten) {
            {
                QString line = *notice;
                const qsizetype at = line.toUpper().indexOf(QLatin1String("LOCKED"));
                if (at >= 0)
                    line = line.mid(at, 255);
                Text9->setPlainText(QStringLiteral("      CLEAR RECORD LOCKS \n") + line);
                Text9->show();
            }
        }
    }

    // G4: the statistics windows, every REFRESHTIME + 1 clock changes.
    if (conv::Val(RefreshTimeText) > 0 && AutoRefresh) {
        AutoRefreshCount = static_cast<int16_t>(AutoRefreshCount + 1);
        if (conv::Val(RefreshTimeText) < AutoRefreshCount) {
            AutoRefreshCount = 0;
            RRCA_Click();
            if (Module::IsFormVisible<QSORate>())
                ui::form<QSORate>()->DrawIt(QString());
            if (Module::IsFormVisible<QSORate1>())
                ui::form<QSORate1>()->DrawIt(QString());
            if (Module::IsFormVisible<USAMap>())
                ui::form<USAMap>()->Command2_Click();
            if (Module::IsFormVisible<USAMap1>())
                ui::form<USAMap1>()->Command2_Click();
            if (Module::IsFormVisible<WorldMap>())
                ui::form<WorldMap>()->Command3_Click();
            if (Module::IsFormVisible<Stats>())
                ui::form<Stats>()->RunQuery();
        }
    }

    // G5: the hourly rate's start minute after start-up.
    if (RateStartMinute == -1) {
        const QString caption = GMT->Caption();
        RateStartMinute = conv::CInt(conv::Val(conv::Mid(caption, 4, 2)) + conv::Val(conv::Mid(caption, 7, 2)) / 60.0);
    }
}

void Kestrion::GMT_MouseDown(int button, int, double, double)
{
    if (button == 2 && SpeechOn)
        SpeechEcho(QStringLiteral("G M T Time = ") + GMT->Caption());
}

void Kestrion::GMTdate_MouseDown(int button, int, double, double)
{
    if (button == 2 && SpeechOn)
        SpeechEcho(QStringLiteral("Date = ") + GMTdate->Caption());
}
