#pragma once

#include "platform/PictureTag.h"
#include "widgets/ElementSlots.h"

#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <vector>

class QGraphicsScene;
class PictureArray;
class PictureItem;

// One picture of a control array: position in twips, visibility, tag and the file its picture
// came from. A picture does not stretch: the element takes the size of its picture.
class PictureElement {
public:
    int index() const { return idx; }

    int Left() const { return left; }
    int Top() const { return top; }
    void setLeft(int twips);
    void setTop(int twips);
    // Left and top at once: the picture is placed once.
    void move(int leftTwips, int topTwips);

    bool Visible() const { return shown; }
    void setVisible(bool visible);

    // What the picture stands for on the map, and its tag as text (written when asked for).
    const PictureTag& tag() const { return tagged; }
    QString Tag() const { return tagged.text(); }
    void setTag(const PictureTag& tag) { tagged = tag; }

    // Loads the file's picture (PictureCache), made to fit the array's largest picture; an
    // empty path clears the picture. A failure leaves the element as it was.
    void setPicture(const QString& path);
    // The same with the picture already loaded for this array (PictureArray::picture(path)):
    // a pass showing one icon on many elements loads it once.
    void setPicture(const QString& path, const QPixmap& loaded);
    const QString& pictureFile() const { return file; }
    bool hasPicture() const;

    // Size in twips: the picture's, or the template's size while none was loaded.
    int Width() const { return width; }
    int Height() const { return height; }

    ~PictureElement();

private:
    friend class PictureArray;
    friend class ElementSlots<PictureElement>;
    friend class PictureItem;
    PictureElement(PictureArray& owner, int index, QSize sizeTwips);
    void copyTemplate(const PictureElement& model, int index);
    void again(const PictureElement& model);
    void catchUp();
    void place();
    void showPicture(const QString& path, const QPixmap& loaded);
    // The element's picture onto its item, now or, inside a ScenePass, when it ends.
    void pictureOnItem();
    void pushPicture();

    PictureArray& array;
    int idx;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    PictureTag tagged;
    QString file;
    QPixmap picture;
    qint64 itemPictureKey = 0;    // cache key of the picture on the item, 0 for none
    // After a load the item may still stand where the unloaded element stood, with its picture
    // (and still showing until the event loop runs); it catches up when it is shown, moved or
    // given a picture.
    bool itemPlaceBehind = false;
    bool itemPictureBehind = false;
    bool waiting = false;  // listed with its array for the end of the ScenePass
    bool shown = false;
    bool itemShown = false;  // whether the item shows
    qreal itemZ = 0;         // the item's stacking value
    PictureItem* item = nullptr;  // in the scene; deleted with the element or by the scene
};

// A control array of pictures over one graphics scene. Element 0 is the hidden design
// template; Load copies it to a new index (hidden), Unload removes an element again.
class PictureArray : public QObject {
    Q_OBJECT
public:
    PictureArray(QGraphicsScene& scene, const QString& name, QSize templateSizeTwips,
                 QObject* parent = nullptr);
    ~PictureArray() override;

    const QString& name() const { return arrayName; }
    QGraphicsScene& scene() const { return graphicsScene; }

    // Number of loaded elements, the template included.
    int Count() const { return elements.count(); }
    int UBound() const { return elements.ubound(); }
    bool isLoaded(int index) const { return elements.isLoaded(index); }

    // Fails with 340 when the element is not loaded.
    PictureElement& operator[](int index) { return elements.at(index); }
    const PictureElement& operator[](int index) const { return elements.at(index); }

    // A new element copying the template's position, tag and picture, invisible.
    // Fails with 360 when the index is already loaded.
    void Load(int index);
    // Load, except that the element last unloaded from index, while no load has taken it since,
    // comes back with its position and tag (and its item as it stood), and only the template's
    // picture; true then. A caller that sets it as it was changes nothing in the scene.
    bool LoadAgain(int index);
    // Fails with 362 for the template and 340 for an index that is not loaded.
    void Unload(int index);

    // The largest picture an element shows (twips): a larger picture file is shown scaled down
    // to fit, keeping its aspect ratio, and is never held at its own size. Empty (the start):
    // every picture at its own size. Pictures loaded before keep theirs.
    void setLargestPicture(QSize twips) { largest = twips; }
    QSize largestPicture() const { return largest; }
    // The file's picture as this array's elements show it now (PictureCache, fitted to
    // largestPicture); fails as setPicture does.
    QPixmap picture(const QString& path) const;

signals:
    void Click(int index);

private:
    friend class PictureItem;
    friend class PictureElement;
    friend class ScenePass;
    // The items waiting for their pictures get them.
    void settle();
    QGraphicsScene& graphicsScene;
    QString arrayName;
    QSize largest;
    std::vector<PictureElement*> waiting;
    ElementSlots<PictureElement> elements;
};

// While one is open (they nest), the pictures given to the elements of every picture array
// reach their scene items when the outermost ends, or before a box or a modal window shows:
// a pass that puts a placeholder on an element and then the icon it showed before leaves its
// item as it is. The elements themselves take their pictures at once.
class ScenePass {
public:
    ScenePass();
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    static bool isOpen();
    // Every item waiting for its picture gets it now (a box is about to show the scene).
    static void settle();

private:
    friend class PictureElement;
    friend class PictureArray;
    static void waits(PictureArray* array);
    static void gone(PictureArray* array);
};
