#pragma once

#include <QImage>
#include <QString>

class QPainter;
class QRectF;

// The label template document, in place of the word processor the suite filled its label
// templates with: an HTML file whose "Generate" step fills the placeholders {{PrinterCode}},
// {{Rank}}, {{Stand}}, {{Shelf}}, {{Location}}, {{BarCode}} and {{UserSign}} and draws the
// barcode text as a Code 128 symbol wherever the template shows <img src="orlavik:barcode">.
// The file itself is never written.
class LabelDocument {
public:
    // Opens the template; a file that cannot be read is a failure.
    explicit LabelDocument(const QString& path);

    // The template's "Generate" step, with its arguments in the template's order.
    void Generate(QString& printerCode, const QString& rank, const QString& stand, const QString& shelf,
                  const QString& location, QString& barCode, const QString& userSign);

    // The document as it stands (the template before Generate).
    const QString& html() const { return text; }
    const QImage& barCodeSymbol() const { return symbol; }

    // Draws the label into the rectangle, scaled to its width.
    void render(QPainter& painter, const QRectF& target) const;

    // The whole document on the named printer without a dialog: the system's default printer
    // when the name is empty or unknown here, a PDF file in pdfFolder() when the machine has
    // no printer. Returns the printer's name or the PDF's path.
    QString PrintOut(const QString& printerName) const;

    // Where labels go when the machine has no printer (made when missing).
    static QString pdfFolder();

private:
    QString file;
    QString text;
    QImage symbol;
};
