#pragma once

#include "widgets/ElementSlots.h"

#include <QColor>
#include <QLine>
#include <QObject>
#include <QString>

class QGraphicsLineItem;
class QGraphicsScene;
class LineArray;

// One line of a control array; its end points are in twips.
class LineElement {
public:
    int index() const { return idx; }

    int X1() const { return ends.x1(); }
    int Y1() const { return ends.y1(); }
    int X2() const { return ends.x2(); }
    int Y2() const { return ends.y2(); }
    void setX1(int twips);
    void setY1(int twips);
    void setX2(int twips);
    void setY2(int twips);
    // All four ends at once: the line is placed once.
    void setLine(int x1, int y1, int x2, int y2);
    const QLine& line() const { return ends; }

    bool Visible() const { return shown; }
    void setVisible(bool visible);

    ~LineElement();

private:
    friend class LineArray;
    friend class ElementSlots<LineElement>;
    LineElement(LineArray& owner, int index, QLine line);
    void copyTemplate(const LineElement& model, int index);
    void again(const LineElement& model);
    void catchUp();
    void place();

    int idx;
    QLine ends;
    // After a load the item may still lie where the unloaded line lay (and still show until
    // the event loop runs); it catches up when it is shown or moved.
    bool itemBehind = false;
    bool shown = false;
    bool itemShown = false;  // whether the item shows
    qreal itemZ = 0;         // the item's stacking value
    QGraphicsLineItem* item = nullptr;  // in the scene; deleted with the element or by the scene
};

// A control array of lines over one graphics scene; element 0 is the hidden template.
class LineArray : public QObject {
    Q_OBJECT
public:
    LineArray(QGraphicsScene& scene, const QString& name, QLine templateLine = QLine(),
              QColor colour = Qt::black, int widthPixels = 1, QObject* parent = nullptr);
    ~LineArray() override;

    const QString& name() const { return arrayName; }
    QGraphicsScene& scene() const { return graphicsScene; }

    int Count() const { return elements.count(); }
    int UBound() const { return elements.ubound(); }
    bool isLoaded(int index) const { return elements.isLoaded(index); }

    // Fails with 340 when the element is not loaded.
    LineElement& operator[](int index) { return elements.at(index); }
    const LineElement& operator[](int index) const { return elements.at(index); }

    // A new element at the template's end points, invisible; 360 when already loaded.
    void Load(int index);
    // Load, except that the line last unloaded from index, while no load has taken it since,
    // comes back at its own end points (its item as it stood); true then.
    bool LoadAgain(int index);
    // 362 for the template, 340 for an index that is not loaded.
    void Unload(int index);

private:
    friend class LineElement;
    QGraphicsScene& graphicsScene;
    QString arrayName;
    QColor lineColour;
    int lineWidth;
    ElementSlots<LineElement> elements;
};
