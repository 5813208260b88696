#pragma once

#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <map>
#include <memory>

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

    bool Visible() const;
    void setVisible(bool visible);

    const QString& Tag() const { return tag; }
    void setTag(const QString& text) { tag = text; }

    // Loads the file's picture (PictureCache); an empty path clears the picture. A failure
    // leaves the element as it was.
    void setPicture(const QString& path);
    const QString& pictureFile() const { return file; }
    bool hasPicture() const;

    // Size in twips: the picture's, or the template's size while none was loaded.
    int Width() const { return width; }
    int Height() const { return height; }

    ~PictureElement();

private:
    friend class PictureArray;
    PictureElement(PictureArray& owner, int index, QSize sizeTwips);
    void place();
    void showPicture(const QString& path, const QPixmap& picture);

    PictureArray& array;
    int idx;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QString tag;
    QString file;
    PictureItem* item = nullptr;  // owned by the scene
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
    int Count() const { return int(elements.size()); }
    int UBound() const;
    bool isLoaded(int index) const { return elements.count(index) != 0; }

    // Fails with 340 when the element is not loaded.
    PictureElement& operator[](int index);
    const PictureElement& operator[](int index) const;

    // A new element copying the template's position, tag and picture, invisible.
    // Fails with 360 when the index is already loaded.
    void Load(int index);
    // Fails with 362 for the template and 340 for an index that is not loaded.
    void Unload(int index);

signals:
    void Click(int index);

private:
    friend class PictureItem;
    QGraphicsScene& graphicsScene;
    QString arrayName;
    std::map<int, std::unique_ptr<PictureElement>> elements;
};
