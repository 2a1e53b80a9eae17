// The multiplier matrix of the main window's results page, and the results
// window that mirrors it.
#include "core/Kestrion.h"

#include "core/Module.h"
#include "entry/InpScreen.h"
#include "core/startup/StartupState.h"
#include "contest/scoring/ScoringState.h"
#include "reports/MatrixSource.h"
#include "reports/MultMatrix.h"
#include "reports/ResultsF.h"
#include "ui/Form.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace {

multmatrix::RebuildGate& resultsGate()
{
    static multmatrix::RebuildGate gate;
    return gate;
}

// The page's text: the list part, two line breaks, then the Country rows.
QString resultsText(Kestrion& k, const QString& mode)
{
    multmatrix::Input in;
    multmatrix::Options options;
    options.columns = multmatrix::contestColumns();
    options.neededOnly = mode == QLatin1StringView("YES");
    options.sectionSuffix = [&k](const QString& key) { return k.ChkSTJ(key); };
    static multmatrix::MatrixSource source;
    source.read(in, options);
    // The page is built again only when what it shows has changed: most
    // contacts of a big log add no multiplier and no prefix, so a save
    // leaves the worked texts, the lists and the table as they were.
    struct Shown
    {
        QString mode, listNames, listLines, listWorked, tableWorked;
        bool prefixMode = false, useEntity = false;
        const void* country = nullptr;
        std::size_t countrySize = 0;
        QString text;
        bool valid = false;
    };
    static Shown shown;
    const QString& listWorked = options.prefixMode ? WorkedPrefixes : WorkedMults;
    const QString& tableWorked = options.useEntity ? WorkedEntities : WorkedPrefixes;
    if (shown.valid && shown.mode == mode && shown.prefixMode == options.prefixMode && shown.useEntity == options.useEntity
        && shown.country == in.country.data() && shown.countrySize == in.country.size() && shown.listNames == in.listNames
        && shown.listLines == in.listLines && shown.listWorked == listWorked && shown.tableWorked == tableWorked)
        return shown.text;
    const multmatrix::Result r = multmatrix::build(in, options);
    shown = Shown{mode, in.listNames, in.listLines, listWorked, tableWorked, options.prefixMode, options.useEntity,
                  in.country.data(), in.country.size(), r.list + QStringLiteral("\r\n\r\n") + r.table, true};
    return shown.text;
}

} // namespace

void Kestrion::DispResults(const QString& text, bool duringSave)
{
    // A save while neither the results page nor the results window is in
    // sight leaves the page to be built when it is shown: the tab and the
    // window build it as they open.
    constexpr int kResultsPage = 4;
    if (duringSave && SSTab1->currentIndex() != kResultsPage && !Module::IsFormVisible<ResultsF>())
        return;
    resultsGate().run(text, [this, duringSave](const QString& mode) {
        if (ProgramClosing)
            return;
        // A save goes on with the fields as they are: the refresh, which
        // clears the screen, is left to the other callers.
        if (!duringSave) {
            const int page = SSTab1->currentIndex();
            const bool entryShown = Module::IsFormVisible<InpScreen>();
            multmatrix::refreshOnce(*this);
            // The refresh shows the log page; the page shown before comes
            // back, and the entry screen as it was: the log page brings it
            // up, which would take the focus from the page the operator is on.
            if (SSTab1->currentIndex() != page) {
                SSTab1->setCurrentIndex(page);
                if (!entryShown && page != 2 && Module::IsFormVisible<InpScreen>())
                    ui::form<InpScreen>()->Hide();
            }
        }
        const QString matrix = resultsText(*this, mode);
        // The page still holds the text set last, untouched since (its
        // document's revision is the one that set left): it is not set again.
        static const char* const kSetText = "qvkMatrixSet";
        static const char* const kSetRevision = "qvkMatrixRevision";
        const bool holdsIt = Results->property(kSetRevision).toInt() == Results->document()->revision()
                             && Results->property(kSetText).toString() == matrix;
        if (!holdsIt && Results->toPlainText() != matrix) {
            Results->setPlainText(matrix);
            Results->setProperty(kSetText, matrix);
            Results->setProperty(kSetRevision, Results->document()->revision());
        } else {
            Results_Change();
        }
    });
}

void Kestrion::Results_Change()
{
    if (Module::IsFormVisible<ResultsF>())
        ui::form<ResultsF>()->Text1->setPlainText(Results->toPlainText());
}

QString Kestrion::ChkSTJ(const QString& key)
{
    (void)key;
    return QString();
}

void Kestrion::ResultsWin_Click()
{
    if (ResultsWin->isChecked() && ui::isLoaded<ResultsF>()) {
        ui::unload<ResultsF>();
        ResultsWin->setChecked(false);
        return;
    }
    ResultsF* w = ui::form<ResultsF>();
    w->Show();
    ResultsWin->setChecked(true);
    QObject::connect(w, &QObject::destroyed, ResultsWin, [this] {
        if (!ui::isLoaded<ResultsF>())
            ResultsWin->setChecked(false);
    });
    DispResults(QString());
}
