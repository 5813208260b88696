#include "screens/view/StretchedPicture.h"

#include "widgets/PictureCache.h"

#include <QMouseEvent>

StretchedPicture::StretchedPicture(QWidget* parent) : QLabel(parent)
{
    setScaledContents(true);
}

void StretchedPicture::setPicture(const QPixmap& picture)
{
    setPixmap(picture);
    file.clear();
}

void StretchedPicture::loadPicture(const QString& path)
{
    // Never held larger than it is drawn.
    setPixmap(PictureCache::load(path, size()));
    file = path;
}

void StretchedPicture::clearPicture()
{
    setPixmap(QPixmap());
    file.clear();
}

void StretchedPicture::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}
