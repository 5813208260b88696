#include "widgets/PictureArray.h"

#include "widgets/PictureCache.h"
#include "widgets/Twips.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <algorithm>
#include <utility>

// The scene item of one element; a press and release on it is the element's click.
class PictureItem : public QGraphicsPixmapItem {
public:
    PictureItem(PictureArray& owner, const PictureElement& element) : array(owner), element(element)
    {
        setAcceptedMouseButtons(Qt::LeftButton);
        setShapeMode(QGraphicsPixmapItem::BoundingRectShape);
    }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override
    {
        // Passed on to what lies below, as a hidden item's would be.
        if (!live()) event->ignore();
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override
    {
        if (contains(event->pos()) && live()) emit array.Click(element.index());
    }

private:
    // An unloaded or hidden element's item may still show until the event loop hides it.
    bool live() const
    {
        const int index = element.index();
        return array.isLoaded(index) && &array[index] == &element && element.Visible();
    }

    PictureArray& array;
    const PictureElement& element;
};

PictureElement::PictureElement(PictureArray& owner, int index, QSize sizeTwips)
    : array(owner), idx(index), width(sizeTwips.width()), height(sizeTwips.height())
{
    item = new PictureItem(owner, *this);
    item->setVisible(false);
}

void PictureElement::copyTemplate(const PictureElement& model, int index)
{
    idx = index;
    left = model.left;
    top = model.top;
    width = model.width;
    height = model.height;
    tagged = model.tagged;
    file = model.file;
    picture = model.picture;
    shown = false;
    itemPlaceBehind = true;
    itemPictureBehind = true;
}

void PictureElement::again(const PictureElement& model)
{
    // The template's picture; the item shows the one it had until it is told otherwise.
    file = model.file;
    picture = model.picture;
    width = model.width;
    height = model.height;
    shown = false;
    itemPictureBehind = true;
}

void PictureElement::catchUp()
{
    if (itemPlaceBehind) place();
    if (itemPictureBehind) pictureOnItem();
}

PictureElement::~PictureElement()
{
    delete item;  // leaves the scene with it
}

void PictureElement::place()
{
    item->setPos(twipsToPixels(left), twipsToPixels(top));
    itemPlaceBehind = false;
}

void PictureElement::setLeft(int twips)
{
    left = twips;
    place();
}

void PictureElement::setTop(int twips)
{
    top = twips;
    place();
}

void PictureElement::move(int leftTwips, int topTwips)
{
    if (leftTwips == left && topTwips == top && !itemPlaceBehind) return;
    left = leftTwips;
    top = topTwips;
    place();
}

void PictureElement::setVisible(bool visible)
{
    shown = visible;
    if (visible) catchUp();
    if (itemShown != visible) {
        item->setVisible(visible);
        itemShown = visible;
    }
}

bool PictureElement::hasPicture() const
{
    return !picture.isNull();
}

void PictureElement::setPicture(const QString& path)
{
    setPicture(path, path.isEmpty() ? QPixmap() : array.picture(path));
}

void PictureElement::setPicture(const QString& path, const QPixmap& loaded)
{
    // The same picture again (a rebuild, a highlight after a highlight) changes nothing.
    if (!itemPictureBehind && picture.cacheKey() == loaded.cacheKey() && file == path) return;
    if (path.isEmpty())
        showPicture(QString(), QPixmap());
    else
        showPicture(path, loaded);
}

void PictureElement::showPicture(const QString& path, const QPixmap& loaded)
{
    file = path;
    picture = loaded;
    pictureOnItem();
    if (!loaded.isNull()) {
        width = pixelsToTwips(loaded.width());
        height = pixelsToTwips(loaded.height());
    }
}

void PictureElement::pictureOnItem()
{
    if (ScenePass::isOpen()) {
        itemPictureBehind = true;
        if (!waiting) {
            waiting = true;
            array.waiting.push_back(this);
            ScenePass::waits(&array);
        }
        return;
    }
    pushPicture();
}

void PictureElement::pushPicture()
{
    // The same picture again (a rebuild, a highlight after a highlight) leaves the scene alone.
    if (item && picture.cacheKey() != itemPictureKey) {
        item->setPixmap(picture);
        itemPictureKey = picture.cacheKey();
    }
    itemPictureBehind = false;
}

PictureArray::PictureArray(QGraphicsScene& scene, const QString& name, QSize templateSizeTwips, QObject* parent)
    : QObject(parent), graphicsScene(scene), arrayName(name), elements(this)
{
    elements.addTemplate(std::unique_ptr<PictureElement>(new PictureElement(*this, 0, templateSizeTwips)), scene);
    // A scene that goes first (a window's children die in creation order) takes its items along.
    connect(&scene, &QObject::destroyed, this, [this] { elements.forgetItems(); });
}

PictureArray::~PictureArray()
{
    ScenePass::gone(this);
}

void PictureArray::settle()
{
    for (PictureElement* element : std::exchange(waiting, {})) {
        element->waiting = false;
        if (element->itemPictureBehind) element->pushPicture();
    }
}

namespace {

int openPasses = 0;
std::vector<PictureArray*>& waitingArrays()
{
    static std::vector<PictureArray*> arrays;
    return arrays;
}

}

ScenePass::ScenePass()
{
    ++openPasses;
}

ScenePass::~ScenePass()
{
    if (--openPasses == 0) settle();
}

bool ScenePass::isOpen()
{
    return openPasses > 0;
}

void ScenePass::settle()
{
    for (PictureArray* array : std::exchange(waitingArrays(), {})) array->settle();
}

void ScenePass::waits(PictureArray* array)
{
    std::vector<PictureArray*>& arrays = waitingArrays();
    if (std::find(arrays.begin(), arrays.end(), array) == arrays.end()) arrays.push_back(array);
}

void ScenePass::gone(PictureArray* array)
{
    std::erase(waitingArrays(), array);
}

QPixmap PictureArray::picture(const QString& path) const
{
    return PictureCache::load(path, largest.isEmpty() ? QSize() : twipsToPixels(largest));
}

void PictureArray::Load(int index)
{
    elements.load(index, graphicsScene, [this, index](const PictureElement& model) {
        return new PictureElement(*this, index, QSize(model.width, model.height));
    });
}

bool PictureArray::LoadAgain(int index)
{
    return elements.load(
        index, graphicsScene,
        [this, index](const PictureElement& model) { return new PictureElement(*this, index, QSize(model.width, model.height)); },
        true);
}

void PictureArray::Unload(int index)
{
    elements.unload(index);
}
