#pragma once

#include <QImage>
#include <QString>
#include <QTextDocument>

// The text document a label is laid out in. It answers the barcode picture and, for pictures
// and style sheets the template names by a relative path, regular files of up to 1 MB in the
// template's own folder; every other name (absolute paths, URLs, "..", devices, pipes) reads
// as an empty picture or style sheet, so a template shows nothing from elsewhere and nothing
// it names can hold up the print.
class LabelTextDocument : public QTextDocument {
public:
    LabelTextDocument(const QString& folder, const QImage& symbol, const QString& html);

    // Where a template shows the barcode: <img src="orlavik:barcode">.
    static const QUrl& symbolUrl();

    // How wide the template draws the barcode at its narrowest, as a share of the picture's
    // own width (1 when it does not show it).
    double symbolShare() const;

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QString folder;
    QImage symbol;
};
