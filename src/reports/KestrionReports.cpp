// The multiplier matrix of the main window's results page, and the results
// window that mirrors it.
#include "core/Kestrion.h"

#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "reports/MatrixSource.h"
#include "reports/MultMatrix.h"
#include "reports/ResultsF.h"
#include "ui/Form.h"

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
    const multmatrix::Result r = multmatrix::build(in, options);
    return r.list + QStringLiteral("\r\n\r\n") + r.table;
}

} // namespace

void Kestrion::DispResults(const QString& text, bool duringSave)
{
    resultsGate().run(text, [this, duringSave](const QString& mode) {
        if (ProgramClosing)
            return;
        // A save goes on with the fields as they are: the refresh, which
        // clears the screen, is left to the other callers.
        if (!duringSave) {
            const int page = SSTab1->currentIndex();
            multmatrix::refreshOnce(*this);
            // The refresh shows the log page; the page shown before comes back.
            if (SSTab1->currentIndex() != page)
                SSTab1->setCurrentIndex(page);
        }
        const QString matrix = resultsText(*this, mode);
        if (Results->toPlainText() != matrix)
            Results->setPlainText(matrix);
        else
            Results_Change();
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
