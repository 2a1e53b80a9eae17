// The entry screen's controls in their designed places, and the switches
// between the normal and the large layout.
#include "entry/EntryGeometry.h"
#include "entry/EntryRules.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "ui/Dialogs.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QStyle>
#include <algorithm>
#include <vector>
#include <QVariant>

namespace entry {

namespace {

int prop(const QWidget* w, const char* name) { return w->property(name).toInt(); }

void apply(QWidget* w)
{
    w->setGeometry(ui::toPixels(prop(w, "LeftTwips")), ui::toPixels(prop(w, "TopTwips")),
                   ui::toPixels(prop(w, "WidthTwips")), ui::toPixels(prop(w, "HeightTwips")));
}

class TwipsFollower : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::DynamicPropertyChange)
            if (auto* w = qobject_cast<QWidget*>(watched))
                apply(w);
        return false;
    }
};

} // namespace

int twipsLeft(const QWidget* w) { return prop(w, "LeftTwips"); }
int twipsTop(const QWidget* w) { return prop(w, "TopTwips"); }
int twipsWidth(const QWidget* w) { return prop(w, "WidthTwips"); }
int twipsHeight(const QWidget* w) { return prop(w, "HeightTwips"); }
void setTwipsLeft(QWidget* w, int v) { w->setProperty("LeftTwips", v); }
void setTwipsTop(QWidget* w, int v) { w->setProperty("TopTwips", v); }
void setTwipsWidth(QWidget* w, int v) { w->setProperty("WidthTwips", v); }
void setTwipsHeight(QWidget* w, int v) { w->setProperty("HeightTwips", v); }

void placeTwips(QWidget* w, int left, int top, int width, int height)
{
    w->setProperty("LeftTwips", left);
    w->setProperty("TopTwips", top);
    w->setProperty("WidthTwips", width);
    w->setProperty("HeightTwips", height);
    apply(w);
}

void followTwips(QWidget* w)
{
    static TwipsFollower* follower = nullptr;
    if (follower == nullptr)
        follower = new TwipsFollower(qApp);
    w->installEventFilter(follower);
}

int captionTwips(const QWidget* w)
{
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    if (button == nullptr || button->text().isEmpty())
        return 0;
    // The caption as shown: "&" marks the shortcut, "&&" is one "&".
    QString shown = button->text();
    shown.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    shown.remove(u'&');
    shown.replace(u'\x01', u'&');
    int pixels = button->fontMetrics().horizontalAdvance(shown);
    const QStyle* style = button->style();
    if (qobject_cast<const QCheckBox*>(button))
        pixels += style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button)
                  + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button) + 2;
    else
        pixels += 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) + 4;
    return ui::toTwips(pixels);
}

void markBeyondRightEdge(QWidget* window, int widthTwips)
{
    for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->property("LeftTwips").isValid())
            w->setProperty("BeyondRightEdge", twipsLeft(w) >= widthTwips);
}

namespace {

// A placed control as the fitting reads it: its twips are read once, and
// written back only where the fitting moves or widens it.
struct FitPlace
{
    QWidget* w;
    int left, top, width, height;
    bool beyondEdge;
};

std::vector<FitPlace> fitPlacesOf(QWidget* window)
{
    std::vector<FitPlace> placed;
    for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isHidden())
            continue;
        const QVariant left = w->property("LeftTwips");
        if (!left.isValid())
            continue;
        placed.push_back({w, left.toInt(), twipsTop(w), twipsWidth(w), twipsHeight(w),
                          w->property("BeyondRightEdge").toBool()});
    }
    return placed;
}

} // namespace

int widenToFit(QWidget* window)
{
    std::vector<FitPlace> placed = fitPlacesOf(window);
    std::sort(placed.begin(), placed.end(), [](const FitPlace& a, const FitPlace& b) { return a.left < b.left; });
    auto sameRow = [](const FitPlace& a, const FitPlace& b) {
        return a.top < b.top + b.height && b.top < a.top + a.height;
    };
    for (FitPlace& p : placed) {
        // A caption over a field takes the room up to the next control of
        // its row; the fields below keep their places.
        if (auto* label = qobject_cast<QLabel*>(p.w); label && !label->text().isEmpty()) {
            int room = ui::toTwips(label->sizeHint().width());
            for (const FitPlace& other : placed)
                if (&other != &p && other.left > p.left && sameRow(p, other))
                    room = std::min(room, other.left - p.left);
            if (room > p.width) {
                p.width = room;
                setTwipsWidth(p.w, room);
            }
            continue;
        }
        const int need = captionTwips(p.w);
        if (need == 0)
            continue;
        // The neighbours to the right in the row start after the caption,
        // also where the design lets a neighbour cover the control's end.
        const int middle = p.left + p.width / 2;
        std::vector<FitPlace*> right;
        int delta = need - p.width;
        for (FitPlace& other : placed)
            if (&other != &p && other.left > middle && sameRow(p, other)) {
                right.push_back(&other);
                delta = std::max(delta, p.left + need - other.left);
            }
        if (delta <= 0)
            continue;
        for (FitPlace* other : right) {
            other->left += delta;
            setTwipsLeft(other->w, other->left);
        }
        if (need > p.width) {
            p.width = need;
            setTwipsWidth(p.w, need);
        }
    }
    int right = 0;
    for (const FitPlace& p : placed)
        if (!p.beyondEdge)
            right = std::max(right, p.left + p.width);
    // A control beyond the edge that the wider window would show in part is
    // shown whole.
    for (bool grew = true; grew;) {
        grew = false;
        for (const FitPlace& p : placed)
            if (p.left < right && p.left + p.width > right) {
                right = p.left + p.width;
                grew = true;
            }
    }
    return right;
}

} // namespace entry

namespace {

using entry::twipsHeight;
using entry::twipsLeft;
using entry::twipsTop;
using entry::twipsWidth;

QWidget* named(InpScreen* s, const char* name) { return s->findChild<QWidget*>(QLatin1String(name)); }

void setFieldFont(QWidget* w, int points)
{
    QFont f = w->font();
    f.setPointSize(points);
    w->setFont(f);
}

// The bar below the entry row moves by dy; TalkOnOff then stands 50 above
// Command5 and LocalCW level with Command5.
void moveBar(InpScreen* s, int dy)
{
    for (const entry::Place& p : entry::barPlaces()) {
        QWidget* w = named(s, p.name);
        entry::setTwipsTop(w, twipsTop(w) + dy);
    }
    entry::setTwipsTop(s->TalkOnOff, twipsTop(s->Command5) - 50);
    entry::setTwipsTop(s->LocalCW, twipsTop(s->Command5));
}

void moveCaptions(InpScreen* s, int sign)
{
    for (const entry::Shift& c : entry::largeCaptionShifts()) {
        QWidget* w = named(s, c.name);
        entry::setTwipsLeft(w, twipsLeft(w) + sign * c.right);
    }
}

} // namespace

void InpScreen::buildControls()
{
    auto place = [this](const entry::Place& p) {
        QWidget* w = named(this, p.name);
        Q_ASSERT(w != nullptr);
        entry::placeTwips(w, p.left, p.top, p.width, p.height);
        entry::followTwips(w);
    };
    for (const auto& p : entry::entryRowPlaces())
        place(p);
    for (const auto& p : entry::barPlaces())
        place(p);
    for (const auto& p : entry::fixedPlaces())
        place(p);
    for (const entry::Shift& f : entry::largeFieldShifts())
        setFieldFont(named(this, f.name), 8);
    setWidth(entry::NormalWidth);
    setHeight(entry::NormalHeight);
    // A caption that changes asks for a new layout: it is fitted again.
    // Most layout requests (every key typed into a field asks for one) come
    // with every caption, font and place as the last fitting left them, and
    // fitting again would change nothing: the fitter watches the controls
    // for a change of their places, fonts or visibility and compares the
    // captions, and fits only after a change.
    class CaptionFitter : public QObject
    {
    public:
        explicit CaptionFitter(InpScreen* s) : QObject(s), s_(s) { setObjectName(QStringLiteral("entryEvents")); }
        void watch(QObject* child)
        {
            if (child->isWidgetType())
                child->installEventFilter(this);
        }
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            switch (event->type()) {
            case QEvent::ChildAdded:
                if (watched == s_) {
                    watch(static_cast<QChildEvent*>(event)->child());
                    changed_ = true;
                }
                break;
            case QEvent::DynamicPropertyChange:
                // Only a control's place and its side of the edge count;
                // the fields' own marks change with every key.
                if (watched != s_ && fitReads(static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName()))
                    changed_ = true;
                break;
            case QEvent::ChildRemoved:
            case QEvent::FontChange:
            case QEvent::StyleChange:
            case QEvent::ShowToParent:
            case QEvent::HideToParent:
                changed_ = true;
                break;
            case QEvent::LayoutRequest:
            case QEvent::Show:
                if (watched == s_)
                    fit();
                break;
            default:
                break;
            }
            return false;
        }

    private:
        static bool fitReads(const QByteArray& property)
        {
            for (const char* name : {"LeftTwips", "TopTwips", "WidthTwips", "HeightTwips", "BeyondRightEdge"})
                if (property == name)
                    return true;
            return false;
        }
        // What the fitting reads of a control.
        struct Placed
        {
            const QWidget* w = nullptr;
            bool hidden = false;
            int left = 0, top = 0, width = 0, height = 0;
            bool beyondEdge = false;
            QFont font;
            QString caption;
            bool operator==(const Placed&) const = default;
        };
        static QString captionOf(const QWidget* w)
        {
            if (const auto* label = qobject_cast<const QLabel*>(w))
                return label->text();
            if (const auto* button = qobject_cast<const QAbstractButton*>(w))
                return button->text();
            return {};
        }
        QList<QString> captions() const
        {
            QList<QString> out;
            for (QWidget* w : s_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                out << captionOf(w);
            return out;
        }
        std::vector<Placed> placed() const
        {
            std::vector<Placed> out;
            for (QWidget* w : s_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                const QVariant left = w->property("LeftTwips");
                if (left.isValid())
                    out.push_back({w, w->isHidden(), left.toInt(), twipsTop(w), twipsWidth(w), twipsHeight(w),
                                   w->property("BeyondRightEdge").toBool(), w->font(), captionOf(w)});
            }
            return out;
        }
        void fit()
        {
            QList<QString> now = captions();
            if (!changed_ && s_->width() == width_ && now == captions_)
                return;
            // A change that leaves every place, font and caption as the last
            // fitting left them (a colour set again) asks for nothing.
            std::vector<Placed> before = placed();
            if (s_->width() != width_ || before != fitted_)
                s_->FitCaptions();
            changed_ = false;
            width_ = s_->width();
            captions_ = std::move(now);
            fitted_ = placed();
        }
        InpScreen* s_;
        bool changed_ = true;
        int width_ = -1;
        QList<QString> captions_;
        std::vector<Placed> fitted_;
    };
    auto* fitter = new CaptionFitter(this);
    for (QObject* child : children())
        fitter->watch(child);
    installEventFilter(fitter);
    entry::markBeyondRightEdge(this, entry::NormalWidth);
    FitCaptions();
}

void InpScreen::FitCaptions()
{
    const int need = entry::widenToFit(this) + 60;
    if (need > Width())
        setWidth(need);
}

void InpScreen::zoomscreen()
{
    if (LargeEntryLayout)
        return;
    LargeEntryLayout = -1;
    try {
        moveCaptions(this, 1);
        entry::setTwipsLeft(Label3, twipsLeft(XmitDot) + 350);
        entry::setTwipsTop(Label3, twipsTop(XmitDot) + 300);
        Label3->raise();
        for (const entry::Shift& f : entry::largeFieldShifts()) {
            QWidget* w = named(this, f.name);
            entry::setTwipsWidth(w, twipsWidth(w) + 300);
            entry::setTwipsLeft(w, twipsLeft(w) + f.right);
        }
        setHeight(Height() + 300);
        setWidth(Width() + 900);
        moveBar(this, 300);
        for (const entry::Shift& f : entry::largeFieldShifts()) {
            QWidget* w = named(this, f.name);
            entry::setTwipsHeight(w, twipsHeight(w) + 300);
            setFieldFont(w, 16);
        }
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromUtf8(e.what()));
    }
}

void InpScreen::unzoomscreen()
{
    if (!LargeEntryLayout)
        return;
    LargeEntryLayout = 0;
    try {
        moveCaptions(this, -1);
        entry::setTwipsLeft(Label3, 7260);
        entry::setTwipsTop(Label3, 240);
        setHeight(Height() - 300);
        setWidth(Width() - 900);
        for (const entry::Shift& f : entry::largeFieldShifts()) {
            QWidget* w = named(this, f.name);
            entry::setTwipsWidth(w, twipsWidth(w) - 300);
            entry::setTwipsLeft(w, twipsLeft(w) - f.right);
        }
        moveBar(this, -300);
        for (const entry::Shift& f : entry::largeFieldShifts()) {
            QWidget* w = named(this, f.name);
            setFieldFont(w, 8);
            entry::setTwipsHeight(w, 285);
        }
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromUtf8(e.what()));
    }
}
