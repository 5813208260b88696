#include "platform/PictureArray.h"

#include "platform/Failure.h"
#include "platform/PictureCache.h"
#include "platform/Twips.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

// The scene item of one element; a press and release on it is the element's click.
class PictureItem : public QGraphicsPixmapItem {
public:
    PictureItem(PictureArray& owner, int index) : array(owner), idx(index)
    {
        setAcceptedMouseButtons(Qt::LeftButton);
        setShapeMode(QGraphicsPixmapItem::BoundingRectShape);
    }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override
    {
        if (contains(event->pos())) emit array.Click(idx);
    }

private:
    PictureArray& array;
    int idx;
};

static Failure notLoaded(int index)
{
    return Failure(340, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
}

PictureElement::PictureElement(PictureArray& owner, int index, QSize sizeTwips)
    : array(owner), idx(index), width(sizeTwips.width()), height(sizeTwips.height())
{
    item = new PictureItem(owner, index);
    item->setVisible(false);
    owner.scene().addItem(item);
    place();
}

PictureElement::~PictureElement()
{
    delete item;  // leaves the scene with it
}

void PictureElement::place()
{
    item->setPos(twipsToPixels(left), twipsToPixels(top));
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
    left = leftTwips;
    top = topTwips;
    place();
}

bool PictureElement::Visible() const
{
    return item->isVisible();
}

void PictureElement::setVisible(bool visible)
{
    item->setVisible(visible);
}

bool PictureElement::hasPicture() const
{
    return !item->pixmap().isNull();
}

void PictureElement::setPicture(const QString& path)
{
    if (path.isEmpty()) {
        showPicture(QString(), QPixmap());
        return;
    }
    showPicture(path, PictureCache::load(path));
}

void PictureElement::showPicture(const QString& path, const QPixmap& picture)
{
    // The same picture again (a highlight after a highlight) leaves the scene alone.
    if (path == file && item->pixmap().cacheKey() == picture.cacheKey()) return;
    file = path;
    item->setPixmap(picture);
    if (!picture.isNull()) {
        width = pixelsToTwips(picture.width());
        height = pixelsToTwips(picture.height());
    }
}

PictureArray::PictureArray(QGraphicsScene& scene, const QString& name, QSize templateSizeTwips, QObject* parent)
    : QObject(parent), graphicsScene(scene), arrayName(name)
{
    elements.emplace(0, std::unique_ptr<PictureElement>(new PictureElement(*this, 0, templateSizeTwips)));
    // A scene that goes first (a window's children die in creation order) takes its items along.
    connect(&scene, &QObject::destroyed, this, [this] {
        for (auto& [index, element] : elements) element->item = nullptr;
    });
}

PictureArray::~PictureArray() = default;

int PictureArray::UBound() const
{
    return elements.rbegin()->first;
}

PictureElement& PictureArray::operator[](int index)
{
    auto found = elements.find(index);
    if (found == elements.end()) throw notLoaded(index);
    return *found->second;
}

const PictureElement& PictureArray::operator[](int index) const
{
    auto found = elements.find(index);
    if (found == elements.end()) throw notLoaded(index);
    return *found->second;
}

void PictureArray::Load(int index)
{
    if (isLoaded(index))
        throw Failure(360, QStringLiteral("Object already loaded"));
    const PictureElement& model = *elements.at(0);
    std::unique_ptr<PictureElement> element(
        new PictureElement(*this, index, QSize(model.width, model.height)));
    element->left = model.left;
    element->top = model.top;
    element->place();
    element->tag = model.tag;
    element->showPicture(model.file, model.item->pixmap());
    elements.emplace(index, std::move(element));
}

void PictureArray::Unload(int index)
{
    if (index == 0)
        throw Failure(362, QStringLiteral("Can't unload controls created at design time"));
    auto found = elements.find(index);
    if (found == elements.end()) throw notLoaded(index);
    elements.erase(found);
}
