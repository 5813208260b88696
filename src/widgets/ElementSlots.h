#pragma once

#include "platform/Failure.h"

#include <QGraphicsScene>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <vector>

// The stacking of the loaded elements of every control array over one scene. A newly added
// scene item draws over every item added before it; an element that reuses an item added
// earlier must still do so, so each load gets a higher value than the loads before it. Once
// nothing is loaded the count starts again: a rebuild that loads the same elements in the same
// order gives each item the value it had, and the scene has nothing to redraw.
class LoadOrder : public QObject {
public:
    static LoadOrder& of(QGraphicsScene& scene)
    {
        const QString name = QStringLiteral("controlArrayLoadOrder");
        if (auto* found = dynamic_cast<LoadOrder*>(scene.findChild<QObject*>(name, Qt::FindDirectChildrenOnly)))
            return *found;
        auto* order = new LoadOrder(&scene);
        order->setObjectName(name);
        return *order;
    }
    qreal loading()
    {
        ++loaded;
        return qreal(++last);
    }
    void unloading()
    {
        if (--loaded == 0) last = 0;
    }

private:
    explicit LoadOrder(QObject* scene) : QObject(scene) {}
    quint64 last = 0;
    int loaded = 0;
};

// The loaded elements of a control array by index, element 0 being the design template.
// Unloaded elements stay aside with their items in the scene and serve the next Load: a map
// rebuild unloads and loads every element, and a kept item costs less than a deleted and a
// new one. An unloaded item is hidden when the event loop next runs, unless a load has taken
// it again by then: a rebuild of the same map then neither hides nor shows anything.
// An Element has `item` (its scene item, null once the scene is gone), `shown` (whether it is
// visible; its item may lag until the event loop runs), `itemShown` and `itemZ` (what its item
// shows and stacks at, kept beside it so that a load need not reach into the item),
// copyTemplate(model, index), which makes it what a new hidden copy of the template is (its
// item may catch up later), again(model), which makes an element loaded again at its own index
// show the template's picture while keeping the rest, and catchUp(), which brings the item up
// to date; its destructor deletes the item.
template <class Element>
class ElementSlots {
public:
    // owner: the array, which the hiding waits on (nothing is hidden once it is gone).
    explicit ElementSlots(QObject* owner) : owner(owner) {}
    ~ElementSlots()
    {
        if (order)
            for (int i = count() - 1; i > 0; --i) order->unloading();  // all but the template
    }
    ElementSlots(const ElementSlots&) = delete;
    ElementSlots& operator=(const ElementSlots&) = delete;

    int count() const { return loaded; }

    // Element 0 never unloads, so the highest index is in the vector unless one lies beyond it.
    int ubound() const
    {
        if (!others.empty() && others.rbegin()->first > 0) return others.rbegin()->first;
        return top;
    }

    bool isLoaded(int index) const { return find(index) != nullptr; }

    Element& at(int index) const
    {
        Element* element = find(index);
        if (!element) throw notLoaded(index);
        return *element;
    }

    void addTemplate(std::unique_ptr<Element> model, QGraphicsScene& scene)
    {
        scene.addItem(model->item);
        order = &LoadOrder::of(scene);
        store(0, std::move(model));
    }

    // A copy of the template at index, hidden and stacked over all loaded before; create makes
    // a new element (its item hidden, outside the scene) when no unloaded one is left. With
    // again, the element last unloaded from index comes back (as again() leaves it) when it is
    // still unused, and true is returned.
    template <class Create>
    bool load(int index, QGraphicsScene& scene, Create create, bool again = false)
    {
        if (isLoaded(index)) throw Failure(360, QStringLiteral("Object already loaded"));
        const Element& model = at(0);
        std::unique_ptr<Element> element;
        bool asBefore = false;
        if (again) {
            element = takeUnloadedFrom(index);
            asBefore = element != nullptr;
        }
        // First unloaded, first loaded: a rebuild of the same map gives each element the item
        // that stood there, and placing and showing it again changes nothing.
        if (!element) element = takeFirstSpare();
        if (element) {
            if (asBefore) element->again(model);
            else element->copyTemplate(model, index);
            if (const qreal z = order->loading(); element->itemZ != z) {
                element->item->setZValue(z);
                element->itemZ = z;
            }
            if (element->itemShown) {
                reusedShown.push_back(index);  // hidden later unless shown by then
                hideLater();
            }
        } else {
            element.reset(create(model));
            element->copyTemplate(model, index);
            element->catchUp();  // before the scene has the item: nothing to re-index
            element->itemZ = order->loading();
            element->item->setZValue(element->itemZ);
            scene.addItem(element->item);
        }
        store(index, std::move(element));
        return asBefore;
    }

    void unload(int index)
    {
        if (index == 0) throw Failure(362, QStringLiteral("Can't unload controls created at design time"));
        std::unique_ptr<Element> unloaded = take(index);
        if (!unloaded) throw notLoaded(index);
        if (!unloaded->item) return;  // the scene is gone
        order->unloading();
        unloaded->shown = false;
        const bool toHide = unloaded->itemShown;
        spares.push_back(std::move(unloaded));
        if (isDense(index)) {
            if (size_t(index) >= spareOf.size()) spareOf.resize(size_t(index) + 1, 0);
            spareOf[size_t(index)] = sparesPassed + qint64(spares.size());
        }
        if (toHide) hideLater();
    }

    // The scene deleted every item, the spare ones too.
    void forgetItems()
    {
        for (auto& element : dense)
            if (element) element->item = nullptr;
        for (auto& [index, element] : others) element->item = nullptr;
        for (auto& spare : spares)
            if (spare) spare->item = nullptr;
        spares.clear();
        sparesPassed = 0;
        spareOf.clear();
        reusedShown.clear();
        order = nullptr;
    }

private:
    // Indexes a control array can have sit in a vector, looked up directly; any other in a map.
    static constexpr int DenseEnd = 32768;

    static Failure notLoaded(int index)
    {
        return Failure(340, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
    }

    // Hides the items that waited for the event loop.
    void hideUnshown()
    {
        hidePending = false;
        for (auto& spare : spares)
            if (spare && spare->item && spare->itemShown) hide(*spare);
        for (const int index : reusedShown)
            if (Element* element = find(index); element && element->item && !element->shown && element->itemShown)
                hide(*element);
        reusedShown.clear();
    }

    static void hide(Element& element)
    {
        element.item->setVisible(false);
        element.itemShown = false;
    }

    // The spare unloaded first, or null when none is left.
    std::unique_ptr<Element> takeFirstSpare()
    {
        while (!spares.empty()) {
            std::unique_ptr<Element> element = std::move(spares.front());
            spares.pop_front();
            ++sparesPassed;
            if (!element) continue;  // taken out of turn
            const int from = element->idx;
            if (isDense(from) && size_t(from) < spareOf.size() && spareOf[size_t(from)] == sparesPassed)
                spareOf[size_t(from)] = 0;
            return element;
        }
        return nullptr;
    }

    // The spare unloaded last from index, when it is still unused; null otherwise.
    std::unique_ptr<Element> takeUnloadedFrom(int index)
    {
        if (!isDense(index) || size_t(index) >= spareOf.size()) return nullptr;
        const qint64 slot = spareOf[size_t(index)];
        spareOf[size_t(index)] = 0;
        if (slot <= sparesPassed) return nullptr;
        std::unique_ptr<Element> element = std::move(spares[size_t(slot - sparesPassed - 1)]);
        // Taken in unloading order the front empties as it goes.
        while (!spares.empty() && !spares.front()) {
            spares.pop_front();
            ++sparesPassed;
        }
        return element;
    }

    void hideLater()
    {
        if (hidePending) return;
        hidePending = true;
        QTimer::singleShot(0, owner, [this] { hideUnshown(); });
    }

    static bool isDense(int index) { return index >= 0 && index < DenseEnd; }

    Element* find(int index) const
    {
        if (isDense(index)) return size_t(index) < dense.size() ? dense[size_t(index)].get() : nullptr;
        auto found = others.find(index);
        return found == others.end() ? nullptr : found->second.get();
    }

    void store(int index, std::unique_ptr<Element> element)
    {
        ++loaded;
        if (!isDense(index)) {
            others.emplace(index, std::move(element));
            return;
        }
        if (size_t(index) >= dense.size()) dense.resize(size_t(index) + 1);
        dense[size_t(index)] = std::move(element);
        top = std::max(top, index);
    }

    std::unique_ptr<Element> take(int index)
    {
        std::unique_ptr<Element> element;
        if (isDense(index)) {
            if (size_t(index) < dense.size()) element = std::move(dense[size_t(index)]);
            while (top > 0 && !dense[size_t(top)]) --top;
        } else if (auto found = others.find(index); found != others.end()) {
            element = std::move(found->second);
            others.erase(found);
        }
        if (element) --loaded;
        return element;
    }

    std::vector<std::unique_ptr<Element>> dense;
    std::map<int, std::unique_ptr<Element>> others;
    int loaded = 0;
    int top = 0;  // the highest loaded index in the vector
    // Unloaded elements in unloading order; one taken out of turn leaves an empty place.
    std::deque<std::unique_ptr<Element>> spares;
    qint64 sparesPassed = 0;     // places that have left the front of spares so far
    std::vector<qint64> spareOf;  // by index: the place (1-based, counted from the first ever) of
                                  // the spare unloaded from it last, 0 for none
    QObject* owner;
    LoadOrder* order = nullptr;  // of the scene, while it lasts
    bool hidePending = false;
    std::vector<int> reusedShown;  // loaded again while their items still showed
};
