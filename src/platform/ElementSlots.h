#pragma once

#include "platform/Failure.h"

#include <QGraphicsScene>
#include <deque>
#include <map>
#include <memory>

// Stacking value of an element being loaded. A newly added scene item draws over every item
// added before it; an element that reuses an item added earlier must still do so, so each load
// of any array gets a higher value than all loads before it.
inline qreal nextLoadOrder()
{
    static quint64 loads = 0;
    return qreal(++loads);
}

// The loaded elements of a control array by index, element 0 being the design template.
// Unloaded elements stay aside with their items hidden in the scene and serve the next Load:
// a map rebuild unloads and loads every element, and a hidden item costs less than a deleted
// and a new one.
// An Element has `item` (its scene item, null once the scene is gone), copyTemplate(model,
// index), which makes it what a new copy of the template is (its hidden item may catch up
// later), and catchUp(), which brings the item up to date; its destructor deletes the item.
template <class Element>
class ElementSlots {
public:
    int count() const { return int(elements.size()); }
    int ubound() const { return elements.rbegin()->first; }
    bool isLoaded(int index) const { return elements.count(index) != 0; }

    Element& at(int index) const
    {
        auto found = elements.find(index);
        if (found == elements.end()) throw notLoaded(index);
        return *found->second;
    }

    void addTemplate(std::unique_ptr<Element> model, QGraphicsScene& scene)
    {
        scene.addItem(model->item);
        elements.emplace(0, std::move(model));
    }

    // A copy of the template at index, hidden and stacked over all loaded before; create makes
    // a new element (its item hidden, outside the scene) when no unloaded one is left.
    template <class Create>
    void load(int index, QGraphicsScene& scene, Create create)
    {
        const auto slot = elements.lower_bound(index);
        if (slot != elements.end() && slot->first == index)
            throw Failure(360, QStringLiteral("Object already loaded"));
        const Element& model = *elements.at(0);
        if (!spares.empty()) {
            // First unloaded, first loaded: a rebuild of the same map gives each element the
            // item that stood there, and placing it again changes nothing.
            typename Elements::node_type spare = std::move(spares.front());
            spares.pop_front();
            spare.key() = index;
            spare.mapped()->copyTemplate(model, index);
            spare.mapped()->item->setZValue(nextLoadOrder());
            elements.insert(slot, std::move(spare));
            return;
        }
        std::unique_ptr<Element> element(create(model));
        element->copyTemplate(model, index);
        element->catchUp();  // before the scene has the item: nothing to re-index
        element->item->setZValue(nextLoadOrder());
        scene.addItem(element->item);
        elements.emplace_hint(slot, index, std::move(element));
    }

    void unload(int index)
    {
        if (index == 0) throw Failure(362, QStringLiteral("Can't unload controls created at design time"));
        auto found = elements.find(index);
        if (found == elements.end()) throw notLoaded(index);
        typename Elements::node_type unloaded = elements.extract(found);
        if (!unloaded.mapped()->item) return;  // the scene is gone
        unloaded.mapped()->item->setVisible(false);
        spares.push_back(std::move(unloaded));
    }

    // The scene deleted every item, the spare ones too.
    void forgetItems()
    {
        for (auto& [index, element] : elements) element->item = nullptr;
        for (auto& spare : spares) spare.mapped()->item = nullptr;
        spares.clear();
    }

private:
    static Failure notLoaded(int index)
    {
        return Failure(340, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
    }

    using Elements = std::map<int, std::unique_ptr<Element>>;
    Elements elements;
    std::deque<typename Elements::node_type> spares;
};
