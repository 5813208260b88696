#include "widgets/LineArray.h"

#include "widgets/Twips.h"

#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QPen>

LineElement::LineElement(LineArray& owner, int index, QLine line) : idx(index), ends(line)
{
    item = new QGraphicsLineItem;
    QPen pen(owner.lineColour);
    // Width 0 draws the same one-pixel line and spares the scene a stroked outline per line.
    pen.setWidth(owner.lineWidth <= 1 ? 0 : owner.lineWidth);
    item->setPen(pen);
    item->setVisible(false);
    item->setAcceptedMouseButtons(Qt::NoButton);
    place();
}

void LineElement::copyTemplate(const LineElement& model, int index)
{
    idx = index;
    ends = model.ends;
    shown = false;
    itemBehind = true;
}

void LineElement::again(const LineElement&)
{
    shown = false;
}

void LineElement::catchUp()
{
    if (itemBehind) place();
}

LineElement::~LineElement()
{
    delete item;
}

void LineElement::place()
{
    item->setLine(QLineF(twipsToPixels(ends.p1()), twipsToPixels(ends.p2())));
    itemBehind = false;
}

void LineElement::setX1(int twips) { ends.setP1({twips, ends.y1()}); place(); }
void LineElement::setY1(int twips) { ends.setP1({ends.x1(), twips}); place(); }
void LineElement::setX2(int twips) { ends.setP2({twips, ends.y2()}); place(); }
void LineElement::setY2(int twips) { ends.setP2({ends.x2(), twips}); place(); }
void LineElement::setLine(int x1, int y1, int x2, int y2)
{
    if (!itemBehind && ends == QLine(x1, y1, x2, y2)) return;
    ends.setLine(x1, y1, x2, y2);
    place();
}

void LineElement::setVisible(bool visible)
{
    shown = visible;
    if (visible) catchUp();
    if (itemShown != visible) {
        item->setVisible(visible);
        itemShown = visible;
    }
}

LineArray::LineArray(QGraphicsScene& scene, const QString& name, QLine templateLine, QColor colour,
                     int widthPixels, QObject* parent)
    : QObject(parent), graphicsScene(scene), arrayName(name), lineColour(colour), lineWidth(widthPixels), elements(this)
{
    elements.addTemplate(std::unique_ptr<LineElement>(new LineElement(*this, 0, templateLine)), scene);
    // A scene that goes first (a window's children die in creation order) takes its items along.
    connect(&scene, &QObject::destroyed, this, [this] { elements.forgetItems(); });
}

LineArray::~LineArray() = default;

void LineArray::Load(int index)
{
    elements.load(index, graphicsScene,
                  [this, index](const LineElement& model) { return new LineElement(*this, index, model.ends); });
}

bool LineArray::LoadAgain(int index)
{
    return elements.load(
        index, graphicsScene, [this, index](const LineElement& model) { return new LineElement(*this, index, model.ends); },
        true);
}

void LineArray::Unload(int index)
{
    elements.unload(index);
}
