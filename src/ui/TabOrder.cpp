#include "ui/TabOrder.h"

#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

namespace ui {

namespace {

bool takesTab(const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy(); }

void collect(QWidget* container, std::vector<QWidget*>& out);

// One place on the page: a control, or a frame with its own controls.
struct Place
{
    QRect at;
    std::vector<QWidget*> controls;
};

std::vector<QWidget*> controlsOf(QWidget* w)
{
    std::vector<QWidget*> inside;
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        // The page tabs, then the pages in their order.
        if (takesTab(tabs->tabBar()))
            inside.push_back(tabs->tabBar());
        for (int i = 0; i < tabs->count(); ++i)
            collect(tabs->widget(i), inside);
    } else if (auto* stack = qobject_cast<QStackedWidget*>(w)) {
        for (int i = 0; i < stack->count(); ++i)
            collect(stack->widget(i), inside);
    } else if (auto* area = qobject_cast<QScrollArea*>(w); area && area->widget()) {
        if (takesTab(area))
            inside.push_back(area);
        collect(area->widget(), inside);
    } else if (takesTab(w)) {
        inside.push_back(w);
    } else {
        collect(w, inside);
    }
    return inside;
}

void collect(QWidget* container, std::vector<QWidget*>& out)
{
    std::vector<Place> places;
    for (QObject* o : container->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow())
            continue;
        std::vector<QWidget*> inside = controlsOf(w);
        if (!inside.empty())
            places.push_back({w->geometry(), std::move(inside)});
    }
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.at.top() < b.at.top(); });
    // A place joins the row of the first place above it while it starts
    // above the middle of the smaller of the two.
    size_t rowStart = 0;
    while (rowStart < places.size()) {
        const QRect first = places[rowStart].at;
        size_t rowEnd = rowStart + 1;
        while (rowEnd < places.size()) {
            const QRect next = places[rowEnd].at;
            const int half = std::max(1, std::min(first.height(), next.height()) / 2);
            if (next.top() >= first.top() + half)
                break;
            ++rowEnd;
        }
        std::stable_sort(places.begin() + static_cast<std::ptrdiff_t>(rowStart),
                         places.begin() + static_cast<std::ptrdiff_t>(rowEnd),
                         [](const Place& a, const Place& b) { return a.at.left() < b.at.left(); });
        rowStart = rowEnd;
    }
    for (Place& p : places)
        out.insert(out.end(), p.controls.begin(), p.controls.end());
}

} // namespace

std::vector<QWidget*> readingOrder(QWidget* root)
{
    std::vector<QWidget*> out;
    if (root)
        collect(root, out);
    return out;
}

} // namespace ui
