// The main window's call-book look-up of an entered call.
#include "lookup/CallbookFill.h"

#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "maps/MapWindows.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "lookup/CallbookXml.h"
#include "lookup/ZipTable.h"
#include "platform/Files.h"
#include "platform/comms/Http.h"
#include "rig/setup/RigSpeedF.h"
#include "station/NetworkState.h"
#include "station/LinkForm.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"
#include "platform/comms/Callbook.h"
#include "rig/setup/PortConfig.h"
#include "sending/SendingState.h"

#include <QLabel>
#include <QPointer>
#include <exception>

namespace {

const QString kContest = QStringLiteral("CONTEST");
const QString kNotFound = QStringLiteral("NOT FOUND in QRZ CD");
// The look-up waits this long for the callbook service's answer.
constexpr double CallbookAnswerSeconds = 4;

// A failing step of the look-up is skipped and the next one runs.
template <class Work> void step(const Work& work)
{
    try {
        work();
    } catch (const std::exception&) {
    }
}

}  // namespace

int Kestrion::GetQRZXML(const QString& call)
{
    if (RecalcRunning)
        return 0;
    WorkedFirstName.clear();
    DisplayName->clear();
    int result = 0;
    if (QrzXmlFailed)
        return result;
    callbookxml::Answer answer;
    for (;;) {
        if (QrzKey.isEmpty() && !platform::existsNoCase(QStringLiteral("QRZKEY.XML"))) {
            ui::msgBox(QStringLiteral("Please go to setup and login to QRZ to get a key or switch to 'Use local DB' on "
                                      "the QRZ tab in setup."));
            UseQrzXml = kFalse;
            return result;
        }
        // The key travels in the query: the address is never shown or
        // logged, and the fetch's error texts leave the query out.
        platform::http::TextLimits limits;
        limits.idle = [] { ui::clock().waitForEvents(0.05); };
        limits.seconds = [] { return ui::monotonicSeconds(); };
        limits.timeLimit = ui::pauseAllowedAt(ui::secondsSinceMidnight()) ? CallbookAnswerSeconds : 0;
        limits.schemes = platform::http::Schemes::HttpsOrLoopbackHttp;
        QPointer<Kestrion> self(this);
        const platform::http::TextAnswer reply =
            platform::http::fetchText(callbookxml::queryAddress(CallbookServiceAddress, QrzKey, call), limits);
        if (!self)
            return 0;
        if (reply.timedOut && limits.timeLimit > 0) {
            if (CommandLine.isEmpty())
                ui::msgBox(CallbookReady ? QStringLiteral("QRZXML Not Responding. I'm switching to local lookup.")
                                         : QStringLiteral("QRZ Not Responding. I'm turning it off. Please check your "
                                                          "link then restart QVK"));
            UseQrzXml = kFalse;
        }
        answer = callbookxml::readAnswer(reply.complete ? reply.body : QByteArray());
        if (answer.found())
            break;
        if (answer.keyRefused()) {
            if (QrzKeyRenewed) {
                ui::msgBox(QStringLiteral("XML Query to QRZ Failed. Please go to setup and get a valid key or switch "
                                          "to 'Local DB' on the QRZ tab in setup. "));
                QrzXmlFailed = kTrue;
                sendPendingLookup();
                return result;
            }
            QrzKeyRenewed = kTrue;
            renewCallbookKey();
            continue;
        }
        if (answer.notFound()) {
            sendPendingLookup();
            return result;
        }
        return result;
    }
    step([&] { AllText->setPlainText(callbookxml::summary(CallSign->text(), answer)); });
    callbookxml::fill(answer, CallbookEntry);
    result = 1;
    sendPendingLookup();
    return result;
}

void Kestrion::renewCallbookKey()
{
    // The log-in reads its name and password from the configuration window;
    // a window loaded only for it is unloaded again (hidden, it saves nothing).
    const bool wasLoaded = ui::isLoaded<RigSpeedF>();
    step([] { ui::form<RigSpeedF>()->GetQRZS(); });
    if (!wasLoaded)
        ui::unload<RigSpeedF>();
}

void Kestrion::sendPendingLookup()
{
    PendingSend = callbookfill::boxText(AllText->toPlainText());
    if (LinkForm* link = ui::ifLoaded<LinkForm>(); link && link->isVisible() && link->Shape1Lit()) {
        PendingSend = callbookfill::mapFeedRecord(PendingSend);
        step([&] { SendIP(PendingSend); });
    }
}

void Kestrion::GetZipLatLon()
{
    if (!UseQrzXml) {
        platform::CallbookLibrary& library = platform::CallbookLibrary::instance();
        QString text;
        step([&] { library.field(0, text); });
        step([&] {
            if (library.field(100, text) > 0)
                Handle->setText(text.left(40));
        });
        QString zip;
        LastLocator.clear();
        step([&] {
            if (library.field(101, text) > 0) {
                qth->setText(text.left(40).trimmed());
                zip = callbookfill::zipOf(qth->text());
            }
        });
        // Only a US station's city line with a comma ends in a ZIP code.
        const QString first = CallSign->text().left(1).toUpper();
        if (!QStringLiteral("WNKA").contains(first) || first.isEmpty() || !qth->text().contains(u','))
            zip.clear();
        if (!zip.isEmpty()) {
            step([&] {
                if (const std::optional<ziptable::Place> place = ziptable::placeOf(zip)) {
                    CountyF->setText(place->abbrev);
                    FindGrid(place->latitude, place->longitude, QStringLiteral("1"));
                    if (!LastLocator.isEmpty())
                        Text3->setText(LastLocator);
                }
            });
        }
        step([&] {
            if (library.field(8, text) > 0)
                Address->setText(text.left(40));
        });
        step([&] {
            const int length = library.field(10, text);
            if (length > 0 && (ContestCombo->Text().contains(QStringLiteral("Net Control")) || !EntryActive))
                Prefix->setText(text.left(length));
        });
        // The contact being entered keeps what the call book gave its call.
        NoteFound(CallSign->text(), {Handle, qth, CountyF, Text3, Address, Prefix});
        return;
    }
    if (CallbookEntry.FirstName.isEmpty() && CallbookEntry.LastName.isEmpty() && !FillLookupBusy) {
        FillLookupBusy = kTrue;
        step([&] { GetQRZXML(CallSign->text()); });
        FillLookupBusy = kFalse;
    }
    const CallbookEntryFields& e = CallbookEntry;
    Handle->setText(e.FirstName.toUpper() + u' ' + e.LastName.toUpper());
    Address->setText(e.Address1.toUpper());
    QString city = e.Address2.toUpper();
    if (!e.State.isEmpty())
        city += QStringLiteral(", ") + e.State.toUpper();
    qth->setText(city + u' ' + e.Zip);
    CountyF->setText(e.County.toUpper());
    Text3->setText(e.Grid.left(4).toUpper());
    NoteFound(CallSign->text(), {Handle, Address, qth, CountyF, Text3});
    CallbookEntry = CallbookEntryFields{};
}

void Kestrion::ShowCallbookNotFound(QString& msg)
{
    AllText->clear();
    QString copy = msg;
    ClearScreen(copy);
    NewScreen(msg);
    NotFound[0]->setText(kNotFound);
    NotFound[0]->show();
}

void Kestrion::GetQrz(QString& text)
{
    if (RecalcRunning)
        return;
    step([&] {
        WorkedFirstName.clear();
        DisplayName->clear();
        AllText->clear();
        NotFound[0]->hide();
    });
    step([&] {
        CallSign->setText(CallSign->text().toUpper());
        LookupCall = CallSign->text();
    });
    if (text != kContest && !(NoPrevCheck && LookupDate.isEmpty()))
        step([&] { RunCallQuery(text); });
    const QString call = CallSign->text();
    if (call.isEmpty() || USEQRZ->Value() != 1)
        return;
    step([&] { Handle->clear(); });
    if (call.toUpper() == QLatin1String(callbookfill::ExcludedCall))
        return;
    if (text != kContest)
        step([&] { NewScreen(text); });

    if (UseQrzXml) {
        int found = 0;
        step([&] { found = GetQRZXML(call); });
        if (found) {
            // The answer's state, else the one after the city; the fill
            // below empties the answer.
            QString state = CallbookEntry.State.trimmed().toUpper();
            if (state.isEmpty())
                state = callbookfill::stateAfterComma(AllText->toPlainText()).trimmed();
            step([&] { GetZipLatLon(); });
            step([&] { GetEntity(call, QString()); });
            if (Prefix->text().isEmpty() && !state.isEmpty()) {
                step([&] { Prefix->setText(state); });
                NoteFound(call, {Prefix});
                step([&] { GetZones(); });
            }
            return;
        }
        if (text == kContest)
            return;
        step([&] { ShowCallbookNotFound(text); });
        return;
    }

    QString answer;
    int length = -1;
    step([&] { length = QRZSearch(call, answer); });
    CallbookAnswer = answer;
    CallbookAnswerLength = static_cast<int16_t>(length);
    if (length == -1) {
        CallbookReady = 0;
        return;
    }
    CallbookReady = kTrue;
    const QString shown = answer.left(std::max(length, 0));
    step([&] { AllText->setPlainText(shown); });
    step([&] { sendPendingLookup(); });
    if (callbookfill::beginsWithCall(shown, call)) {
        step([&] { GetZipLatLon(); });
        step([&] { GetEntity(call, QString()); });
    }
    if (shown.isEmpty() || !callbookfill::beginsExactlyWithCall(shown, call) || length == 0) {
        if (text == kContest)
            return;
        step([&] { ShowCallbookNotFound(text); });
    }
}
