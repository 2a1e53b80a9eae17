// The main window: construction and the window events that are not a control's.
#include "core/Kestrion.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QRandomGenerator>

Kestrion::Kestrion()
{
    setObjectName(QStringLiteral("Kestrion"));
    // The title is set once start-up has found no other running copy.
    setWindowTitle(QString());
    setAccessibleName(QStringLiteral("QVK"));
    // Escape on the main window closes nothing: it is the program.
    setEscapeCloses(false);
    if (!Rnd)
        Rnd = [] { return QRandomGenerator::global()->generateDouble(); };
    buildControls();
    arrangeMenus();
    resize(ui::toPixels(11400), ui::toPixels(6495));
}

Kestrion::~Kestrion()
{
    // Destroying the controls sends them events (a focused box loses its
    // focus); the filters would hand those to the handlers of a window that
    // is already half gone. Take every filter away first.
    if (auto* app = QCoreApplication::instance())
        app->removeEventFilter(keyPreview_);
    delete keyPreview_;
    keyPreview_ = nullptr;
    delete controlEvents_;
    controlEvents_ = nullptr;
    GMT->removeEventFilter(this);
    GMTdate->removeEventFilter(this);
    qDeleteAll(findChildren<QObject*>(QStringLiteral("mainEvents"), Qt::FindDirectChildrenOnly));
}

void Kestrion::changeEvent(QEvent* event)
{
    ui::Form::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

bool Kestrion::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && (watched == GMT || watched == GMTdate)) {
        auto* m = static_cast<QMouseEvent*>(event);
        int button = m->button() == Qt::LeftButton ? 1 : m->button() == Qt::RightButton ? 2 : 4;
        if (watched == GMT)
            GMT_MouseDown(button, 0, m->position().x(), m->position().y());
        else
            GMTdate_MouseDown(button, 0, m->position().x(), m->position().y());
    }
    return ui::Form::eventFilter(watched, event);
}
