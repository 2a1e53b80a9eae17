#include "speech/SpeechEcho.h"

#include "speech/TTSSetup.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {

void writeSpeakBox(const QString& text)
{
    if (SpeechOn)
        ui::form<TTSSetup>()->SPKBX->setText(text);
}

} // namespace

void SpeechEcho(const QString& text)
{
    if (StartSpeechHeld == 0)
        writeSpeakBox(text);
}

namespace speech {

namespace {

std::optional<ui::DialogAnswer> echoDialog(const ui::DialogRequest& r)
{
    if (!SpeechOn)
        return std::nullopt;
    if (r.kind == ui::DialogKind::Message) {
        const int buttons = r.style & 0x7;
        if (buttons == ui::vbYesNo || buttons == ui::vbYesNoCancel) {
            // The input box's own echo speaks the question.
            const QString typed = ui::inputBox(r.prompt + u' ' + kYesNoPrompt, r.title).trimmed().toUpper();
            ui::DialogAnswer a;
            if (typed.startsWith(u'Y'))
                a.button = ui::vbYes;
            else if (typed.startsWith(u'N'))
                a.button = ui::vbNo;
            else
                a.button = buttons == ui::vbYesNoCancel ? ui::vbCancel : ui::vbNo;
            return a;
        }
        writeSpeakBox(r.prompt);
    } else if (r.kind == ui::DialogKind::Input) {
        writeSpeakBox(r.prompt);
    }
    return std::nullopt;
}

QString joined(const QString& label, const QString& value)
{
    if (label.isEmpty())
        return value;
    if (value.isEmpty() || label.endsWith(u' '))
        return label + value;
    return label + u' ' + value;
}

class EchoFilter : public QObject
{
public:
    EchoFilter(QWidget* control, QString label, std::function<QString()> value)
        : QObject(control), control_(control), label_(std::move(label)), value_(std::move(value))
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!SpeechOn || control_.isNull())
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            EchoControl(control_, label_, value_ ? value_() : ControlValue(control_));
            return true;
        }
        // The right click speaks instead of opening the context menu.
        if (event->type() == QEvent::ContextMenu || (event->type() == QEvent::MouseButtonRelease
                                                     && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> control_;
    QString label_;
    std::function<QString()> value_;
};

} // namespace

void InstallDialogEcho() { ui::setDialogEcho(echoDialog); }

bool EchoControl(QWidget* control, const QString& label, const QString& value)
{
    if (!SpeechOn || control == nullptr)
        return false;
    QPointer<QWidget> c(control);
    c->setEnabled(false);
    SpeechEcho(joined(label, value));
    ui::PauseWithEvents(1);
    if (c) {
        c->setEnabled(true);
        c->setFocus();
    }
    return true;
}

QString ControlValue(const QWidget* control)
{
    if (auto* e = qobject_cast<const QLineEdit*>(control))
        return e->text();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(control))
        return e->toPlainText();
    if (auto* e = qobject_cast<const QTextEdit*>(control))
        return e->toPlainText();
    if (auto* c = qobject_cast<const QComboBox*>(control))
        return c->currentText();
    if (auto* l = qobject_cast<const QLabel*>(control))
        return l->text();
    if (auto* s = qobject_cast<const QAbstractSlider*>(control))
        return QString::number(s->value());
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(control))
        return s->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(control)) {
        if (!b->isCheckable())
            return QString();
        if (auto* box = qobject_cast<const QCheckBox*>(control); box && box->checkState() == Qt::PartiallyChecked)
            return QStringLiteral("greyed");
        return b->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    }
    return QString();
}

void InstallEcho(QWidget* control, const QString& label, std::function<QString()> value)
{
    if (control == nullptr)
        return;
    auto* filter = new EchoFilter(control, label, std::move(value));
    control->installEventFilter(filter);
    // Mouse clicks reach the inner widget of scrolled and editable controls.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
        area->viewport()->installEventFilter(filter);
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(filter);
}

} // namespace speech
