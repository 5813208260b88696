#include "labels/LabelTextDocument.h"

#include "labels/LabelTemplates.h"
#include "platform/RegularFile.h"

#include <QTextBlock>
#include <QTextFragment>
#include <QUrl>

namespace {

// A picture that draws nothing: an empty answer would make Qt read the name as a file itself.
QImage nothing()
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

}

LabelTextDocument::LabelTextDocument(const QString& folder, const QImage& symbol, const QString& html)
    : folder(folder), symbol(symbol)
{
    setDocumentMargin(8);
    setHtml(html);
}

const QUrl& LabelTextDocument::symbolUrl()
{
    static const QUrl url(QStringLiteral("orlavik:barcode"));
    return url;
}

QVariant LabelTextDocument::loadResource(int type, const QUrl& name)
{
    if (type != ImageResource && type != StyleSheetResource) return QVariant();
    if (name == symbolUrl()) return symbol.isNull() ? nothing() : symbol;
    std::optional<QByteArray> bytes;
    if (name.isRelative() && name.host().isEmpty()) {
        const QString path = LabelTemplates::pathInside(folder, name.path());
        if (!path.isEmpty()) bytes = RegularFile::read(path);
    }
    if (type == StyleSheetResource) return bytes ? QString::fromUtf8(*bytes) : QString();
    QImage image;
    if (bytes) image.loadFromData(*bytes);
    return image.isNull() ? nothing() : image;
}

double LabelTextDocument::symbolShare() const
{
    double share = 0;
    if (symbol.isNull()) return 1;
    for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat()) continue;
            const QTextImageFormat image = format.toImageFormat();
            if (QUrl(image.name()) != symbolUrl()) continue;
            double width = symbol.width();
            if (image.width() > 0) width = image.width();
            else if (image.height() > 0) width = symbol.width() * image.height() / symbol.height();
            share = share > 0 ? std::min(share, width / symbol.width()) : width / symbol.width();
        }
    }
    return share > 0 ? share : 1;
}
