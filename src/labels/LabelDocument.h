#pragma once

#include <QImage>
#include <QString>

class QPainter;
class QRectF;

// Where a printed label went: the printer's name, or the PDF file made when the machine had
// no printer to take.
struct LabelOutput {
    QString printer;
    QString pdfFile;
};

// The label template document: an HTML file whose "Generate" step fills the placeholders {{PrinterCode}},
// {{Rank}}, {{Stand}}, {{Shelf}}, {{Location}}, {{BarCode}} and {{UserSign}} and draws the
// barcode text as a Code 128 symbol wherever the template shows <img src="orlavik:barcode">.
// The label is laid out on a 100 × 60 mm page and shrunk as a whole when it does not fit.
// The file itself is never written.
class LabelDocument {
public:
    // Opens the template; a file that cannot be read (no regular file, over 1 MB) is a failure.
    explicit LabelDocument(const QString& path);

    // The template's "Generate" step, with its arguments in the template's order. Every
    // placeholder is filled in one pass: the values are text, never read for placeholders.
    void Generate(QString& printerCode, const QString& rank, const QString& stand, const QString& shelf,
                  const QString& location, QString& barCode, const QString& userSign);

    // The document as it stands (the template before Generate).
    const QString& html() const { return text; }
    const QImage& barCodeSymbol() const { return symbol; }

    // Draws the page into the rectangle (of the page's proportions).
    void render(QPainter& painter, const QRectF& target) const;

    // The page on the label printer without a dialog (LabelPrinters::choose): the assigned
    // printer, the default one, or a PDF file in pdfFolder(). A label that fits its page only
    // with the barcode's module under 0.25 mm is refused, naming the template, before anything
    // is printed.
    LabelOutput PrintOut(const QString& printerName) const;

    // Where labels go when the machine has no printer (made when missing).
    static QString pdfFolder();

private:
    QString file;
    QString text;
    QImage symbol;
};
