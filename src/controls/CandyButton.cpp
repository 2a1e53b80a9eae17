// The button control's properties, saved properties, events and the
// accessibility interface that reports it to screen readers.
#include "controls/CandyButton.h"

#include "ui/Accessibility.h"
#include "ui/MouseCodes.h"
#include "ui/Twips.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

using ColorMath::Clamp;
using ColorMath::RGB;
using ColorMath::Rnd;

namespace {

constexpr ColorMath::OleColor kDefaultHighLite = RGB(0, 255, 0);
constexpr ColorMath::OleColor kDefaultHover = RGB(144, 192, 255);
constexpr ColorMath::OleColor kDefaultUp = RGB(80, 153, 233);
constexpr ColorMath::OleColor kDefaultDown = RGB(80, 153, 233);
constexpr ColorMath::OleColor kDefaultBright = RGB(176, 237, 255);
const QString kClassName = QStringLiteral("CandyButton");


// The key-and-button state of a pointer move as the window system reports
// it: 1 primary button, 2 secondary, 4 Shift, 8 Ctrl, 16 middle button.
int32_t keyStateCode(Qt::MouseButtons bs, Qt::KeyboardModifiers m)
{
    int32_t code = 0;
    if (bs & Qt::LeftButton)
        code |= 0x01;
    if (bs & Qt::RightButton)
        code |= 0x02;
    if (m & Qt::ShiftModifier)
        code |= 0x04;
    if (m & Qt::ControlModifier)
        code |= 0x08;
    if (bs & Qt::MiddleButton)
        code |= 0x10;
    return code;
}

bool isEnterKey(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }


QFont ambientFont(const QWidget* w)
{
    return w->parentWidget() != nullptr ? w->parentWidget()->font() : QApplication::font();
}

} // namespace

// --- Accessibility ----------------------------------------------------------

class CandyButtonAccessible : public QAccessibleWidget
{
public:
    explicit CandyButtonAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Button) {}

    CandyButton* button() const { return static_cast<CandyButton*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString own = widget()->accessibleName();
            if (!own.isEmpty())
                return own;
            return ui::withoutAccessKey(button()->Caption());
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (!button()->Enabled())
            s.disabled = true;
        if (button()->Checked()) {
            s.checkable = true;
            s.checked = true;
        }
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& name) override
    {
        if (name != pressAction() || !button()->Enabled())
            return;
        button()->KeyPress();
        button()->KeyRelease();
    }
};

namespace {
QAccessibleInterface* accessibleFactory(const QString& className, QObject* object)
{
    if (className == kClassName && object != nullptr && object->isWidgetType())
        return new CandyButtonAccessible(static_cast<QWidget*>(object));
    return nullptr;
}
} // namespace

// --- Picture ----------------------------------------------------------------

ButtonPicture::ButtonPicture(Type t, const QImage& img, double dotsPerInch)
    : type(t), image(img), widthHimetric(Rnd(img.width() * 2540.0 / dotsPerInch)),
      heightHimetric(Rnd(img.height() * 2540.0 / dotsPerInch))
{
}

// --- Life cycle -------------------------------------------------------------

CandyButton::CandyButton(QWidget* parent) : QWidget(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    (void)factoryInstalled;
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CandyButton::CandyButton(const PropertyBag& saved, QWidget* parent) : CandyButton(parent) { ReadProperties(saved); }

CandyButton::~CandyButton() = default;

QSize CandyButton::sizeHint() const
{
    // 1200 x 390 twips, the size most windows give their buttons.
    return QSize(ui::toPixels(1200), ui::toPixels(390));
}

void CandyButton::ReadProperties(const PropertyBag& bag)
{
    reading_ = true;
    enabled_ = bag.ReadProperty(QStringLiteral("Enabled"), true).toBool();
    const QVariant font = bag.ReadProperty(QStringLiteral("Font"));
    setFont(font.canConvert<QFont>() && font.isValid() ? font.value<QFont>() : ambientFont(this));
    caption_ = bag.ReadProperty(QStringLiteral("Caption"), kClassName).toString();
    captionHighLite_ = bag.ReadProperty(QStringLiteral("CaptionHighLite"), false).toBool();
    captionHighLiteColor_ = bag.ReadProperty(QStringLiteral("CaptionHighLiteColor"), kDefaultHighLite).toUInt();
    iconHighLite_ = bag.ReadProperty(QStringLiteral("IconHighLite"), false).toBool();
    iconHighLiteColor_ = bag.ReadProperty(QStringLiteral("IconHighLiteColor"), kDefaultHighLite).toUInt();
    foreColor_ = bag.ReadProperty(QStringLiteral("ForeColor"), 0u).toUInt();
    picture_ = bag.ReadProperty(QStringLiteral("Picture")).value<PicturePtr>();
    pictureAlignment_ = bag.ReadProperty(QStringLiteral("PictureAlignment"), 0).toInt();
    style_ = bag.ReadProperty(QStringLiteral("Style"), 0).toInt();
    checked_ = bag.ReadProperty(QStringLiteral("Checked"), checked_).toBool();
    colorButtonHover_ = bag.ReadProperty(QStringLiteral("ColorButtonHover"), kDefaultHover).toUInt();
    colorButtonUp_ = bag.ReadProperty(QStringLiteral("ColorButtonUp"), kDefaultUp).toUInt();
    colorButtonDown_ = bag.ReadProperty(QStringLiteral("ColorButtonDown"), kDefaultDown).toUInt();
    colorBright_ = bag.ReadProperty(QStringLiteral("ColorBright"), kDefaultBright).toUInt();
    borderBrightness_ = bag.ReadProperty(QStringLiteral("BorderBrightness"), 0).toInt();
    displayHand_ = bag.ReadProperty(QStringLiteral("DisplayHand"), false).toBool();
    colorScheme_ = bag.ReadProperty(QStringLiteral("ColorScheme"), 0).toInt();
    reading_ = false;

    setCursor(displayHand_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The program always runs its windows, never designs them, so tracking
    // starts for every button built from saved properties.
    trackingOn_ = true;
    setMouseTracking(true);
    ready_ = true;
}

void CandyButton::WriteProperties(PropertyBag& bag) const
{
    bag.WriteProperty(QStringLiteral("Enabled"), enabled_, true);
    bag.WriteProperty(QStringLiteral("Font"), font(), ambientFont(this));
    bag.WriteProperty(QStringLiteral("Caption"), caption_, kClassName);
    bag.WriteProperty(QStringLiteral("IconHighLite"), iconHighLite_, false);
    bag.WriteProperty(QStringLiteral("IconHighLiteColor"), iconHighLiteColor_, kDefaultHighLite);
    bag.WriteProperty(QStringLiteral("CaptionHighLite"), captionHighLite_, false);
    bag.WriteProperty(QStringLiteral("CaptionHighLiteColor"), captionHighLiteColor_, kDefaultHighLite);
    bag.WriteProperty(QStringLiteral("ForeColor"), foreColor_, 0u);
    if (picture_)
        bag.WriteProperty(QStringLiteral("Picture"), QVariant::fromValue(picture_));
    bag.WriteProperty(QStringLiteral("PictureAlignment"), pictureAlignment_, 0);
    bag.WriteProperty(QStringLiteral("Style"), style_, 0);
    bag.WriteProperty(QStringLiteral("Checked"), checked_);
    bag.WriteProperty(QStringLiteral("ColorButtonHover"), colorButtonHover_);
    bag.WriteProperty(QStringLiteral("ColorButtonUp"), colorButtonUp_);
    bag.WriteProperty(QStringLiteral("ColorButtonDown"), colorButtonDown_);
    bag.WriteProperty(QStringLiteral("BorderBrightness"), borderBrightness_);
    bag.WriteProperty(QStringLiteral("ColorBright"), colorBright_);
    bag.WriteProperty(QStringLiteral("DisplayHand"), displayHand_);
    bag.WriteProperty(QStringLiteral("ColorScheme"), colorScheme_);
}

void CandyButton::InitProperties()
{
    caption_ = objectName();
    ready_ = true;
}

// --- Property setters -------------------------------------------------------

void CandyButton::setEnabled(bool on)
{
    enabled_ = on;
    notify(QStringLiteral("Enabled"));
    Redraw(LookNormal);
}

void CandyButton::setColorScheme(int32_t scheme)
{
    if (const auto s = SchemeColors(scheme)) {
        setColorButtonUp(s->up);
        setColorButtonHover(s->hover);
        setColorButtonDown(s->down);
        setColorBright(s->bright);
    }
    colorScheme_ = scheme;
    notify(QStringLiteral("m_ColorScheme"));
    Redraw(LookNormal);
}

void CandyButton::setBorderBrightness(int32_t value)
{
    borderBrightness_ = Clamp(value, -100, 100);
    notify(QStringLiteral("m_BorderBrightness"));
    Redraw(LookNormal);
}

void CandyButton::setIconHighLite(bool on)
{
    iconHighLite_ = on;
    notify(QStringLiteral("IconHighLite"));
}

void CandyButton::setIconHighLiteColor(OleColor colour)
{
    iconHighLiteColor_ = colour;
    notify(QStringLiteral("IconHighLiteColor"));
}

void CandyButton::setCaptionHighLite(bool on)
{
    captionHighLite_ = on;
    notify(QStringLiteral("CaptionHighLite"));
}

void CandyButton::setCaptionHighLiteColor(OleColor colour)
{
    captionHighLiteColor_ = colour;
    notify(QStringLiteral("CaptionHighLiteColor"));
}

// A colour written by hand ends any preset scheme.
void CandyButton::setColour(OleColor& field, OleColor colour, const QString& name)
{
    field = colour;
    if (colorScheme_ != 0) {
        colorScheme_ = 0;
        notify(QStringLiteral("m_ColorScheme"));
    }
    notify(name);
    Redraw(LookNormal);
}

void CandyButton::setColorBright(OleColor colour) { setColour(colorBright_, colour, QStringLiteral("m_ColorBright")); }

void CandyButton::setColorButtonDown(OleColor colour)
{
    setColour(colorButtonDown_, colour, QStringLiteral("m_ColorButtonDown"));
}

void CandyButton::setColorButtonUp(OleColor colour) { setColour(colorButtonUp_, colour, QStringLiteral("m_ColorButtonUp")); }

void CandyButton::setColorButtonHover(OleColor colour)
{
    setColour(colorButtonHover_, colour, QStringLiteral("m_ColorButtonHover"));
}

void CandyButton::setForeColor(OleColor colour)
{
    foreColor_ = colour;
    notify(QStringLiteral("ForeColor"));
    Redraw(LookNormal);
}

void CandyButton::setPicture(PicturePtr picture)
{
    picture_ = std::move(picture);
    notify(QStringLiteral("Picture"));
    Redraw(LookNormal);
}

void CandyButton::setChecked(bool on)
{
    checked_ = on;
    if (on)
        Redraw(LookChecked);
    else if (mouseIsOver_)
        Redraw(LookOver);
    else
        Redraw(LookNormal);
    notify(QStringLiteral("Checked"));
}

void CandyButton::setSTYLE(int32_t style)
{
    if (style == style_)
        return;
    style_ = style;
    notify(QStringLiteral("Style"));
    MakeShape();
    Redraw(LookNormal);
}

void CandyButton::setPictureAlignment(int32_t alignment)
{
    if (alignment == pictureAlignment_)
        return;
    pictureAlignment_ = alignment;
    notify(QStringLiteral("PictureAlignment"));
    Redraw(LookNormal);
}

void CandyButton::setCaption(const QString& caption)
{
    caption_ = caption;
    notify(QStringLiteral("Caption"));
    Redraw(LookNormal);
    if (QAccessible::isActive()) {
        QAccessibleEvent ev(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&ev);
    }
}

// --- Events -----------------------------------------------------------------

void CandyButton::paintEvent(QPaintEvent*)
{
    if (surface_.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, surface_);
}

void CandyButton::mousePressEvent(QMouseEvent* e)
{
    e->accept();
    if (!enabled_)
        return;
    doubleClicked_ = false;
    hasFocus_ = true;
    Redraw(LookPressed);
    const QPointF pos = e->position();
    emit MouseDown(ui::buttonCode(e->button()), ui::shiftCode(e->modifiers()), float(pos.x()), float(pos.y()));
}

// The look after a press ends: pointer-over, else focused, else unchanged.
void CandyButton::ReleaseLook()
{
    if (checked_)
        return;
    if (mouseIsOver_)
        Redraw(LookOver);
    else if (hasFocus_)
        Redraw(LookFocused);
}

void CandyButton::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    if (!enabled_)
        return;
    ReleaseLook();
    const QPointF pos = e->position();
    emit MouseUp(ui::buttonCode(e->button()), ui::shiftCode(e->modifiers()), float(pos.x()), float(pos.y()));
    // A click is a primary press and release over the button; the release
    // that ends a double click gives none.
    const bool click = e->button() == Qt::LeftButton && rect().contains(pos.toPoint()) && !doubleClicked_;
    doubleClicked_ = false;
    if (click)
        emit Click();
}

void CandyButton::mouseDoubleClickEvent(QMouseEvent* e)
{
    e->accept();
    if (!enabled_)
        return;
    doubleClicked_ = true;
    Redraw(LookPressed);
    emit DblClick();
}

void CandyButton::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
    const QPointF pos = e->position();
    if (enabled_) {
        const qint16 buttons = ui::buttonsCode(e->buttons());
        emit MouseMove(buttons, ui::shiftCode(e->modifiers()), float(pos.x()), float(pos.y()));
        // Dragging out with only the primary button held drops the hover look.
        if (buttons == 1 && (pos.x() < 0 || pos.x() > width() || pos.y() < 0 || pos.y() > height())) {
            mouseIsOver_ = false;
            Redraw(LookNormal);
        }
    }
    const QPoint p = pos.toPoint();
    const int32_t packed = static_cast<int32_t>((static_cast<uint32_t>(p.y() & 0xFFFF) << 16) | (p.x() & 0xFFFF));
    OnPointerMove(keyStateCode(e->buttons(), e->modifiers()), packed);
}

void CandyButton::KeyPress()
{
    hasFocus_ = true;
    Redraw(LookPressed);
    emit MouseDown(1, 0, 0, 0);
}

void CandyButton::KeyRelease()
{
    ReleaseLook();
    emit MouseUp(1, 0, 0, 0);
    emit Click();
}

void CandyButton::keyPressEvent(QKeyEvent* e)
{
    if (!isEnterKey(e)) {
        e->ignore();
        return;
    }
    e->accept();
    if (enabled_)
        KeyPress(); // again on every key repeat
}

void CandyButton::keyReleaseEvent(QKeyEvent* e)
{
    if (!isEnterKey(e)) {
        e->ignore();
        return;
    }
    e->accept();
    // Held keys repeat as press and release pairs; only the real release counts.
    if (e->isAutoRepeat() || !enabled_)
        return;
    KeyRelease();
}

void CandyButton::focusInEvent(QFocusEvent* e)
{
    hasFocus_ = true;
    if (enabled_ && !checked_ && !mouseIsOver_)
        Redraw(LookFocused);
    QWidget::focusInEvent(e);
}

void CandyButton::focusOutEvent(QFocusEvent* e)
{
    hasFocus_ = false;
    if (enabled_ && !checked_)
        Redraw(LookNormal);
    QWidget::focusOutEvent(e);
}

void CandyButton::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    MakeShape();
    Redraw(LookNormal);
}

void CandyButton::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    MakeShape();
    Redraw(LookNormal);
}

void CandyButton::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange && !reading_) {
        notify(QStringLiteral("Font"));
        Redraw(LookNormal);
    }
    QWidget::changeEvent(e);
}

// --- Pointer enter and leave ------------------------------------------------

// A move enters the button when the point lies strictly inside its client
// area and the primary button is not held alone (dragging in does not count).
void CandyButton::OnPointerMove(int32_t keyState, int32_t position)
{
    if (!trackingOn_ || keyState == 1 || mouseIsOver_)
        return;
    const int x = ColorMath::LoWord(position);
    const int y = ColorMath::HiWord(position);
    if (x > 0 && y > 0 && x < width() && y < height()) {
        mouseIsOver_ = true;
        RequestLeaveNotice();
        emit MouseEnter();
        Redraw(LookOver);
    }
}

// One leave notice per entry: the next time the pointer leaves the widget.
void CandyButton::RequestLeaveNotice()
{
    if (trackingOn_)
        leaveRequested_ = true;
}

void CandyButton::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    if (leaveRequested_) {
        leaveRequested_ = false;
        OnPointerLeave();
    }
}

void CandyButton::OnPointerLeave()
{
    mouseIsOver_ = false;
    emit MouseLeave();
    if (!checked_)
        Redraw(hasFocus_ ? LookFocused : LookNormal);
}
