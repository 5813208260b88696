#pragma once

#include <QLabel>
#include <QPixmap>

// A design-time picture that stretches its picture to its own size and reports clicks.
class StretchedPicture : public QLabel {
    Q_OBJECT
public:
    explicit StretchedPicture(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    // Loads the file's picture (PictureCache: 53 for a missing file, 481 for no picture), one
    // larger than this picture's size scaled down to fit it first.
    void loadPicture(const QString& path);
    void clearPicture();
    // The file the picture came from ("" for a picture set otherwise or none).
    const QString& pictureFile() const { return file; }
    bool hasPicture() const { return !pixmap().isNull(); }

    QString Tag;

signals:
    void clicked();

private:
    QString file;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
