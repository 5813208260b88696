#include "labels/LabelDocument.h"

#include "labels/BarCodePicture.h"
#include "labels/Code128.h"
#include "platform/Failure.h"
#include "platform/Paths.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <QUrl>

namespace {

const QString SymbolUrl = QStringLiteral("orlavik:barcode");

// The label's width in the document's own units (pixels at 96 per inch): 100 mm.
constexpr double LabelWidth = 378.0;
constexpr double LabelWidthMm = 100.0;
constexpr double LabelHeightMm = 60.0;

// Two image pixels to a module and ten modules of quiet zone on each side, so a reader
// finds the symbol on a label printed at any usual resolution.
QImage drawSymbol(const QString& digits)
{
    constexpr double module = 2;
    constexpr double quiet = 10 * module;
    constexpr double height = 70;
    const QString widths = Code128::encodeSetC(digits);
    double modules = 0;
    for (const QChar w : widths) modules += w.digitValue();
    QImage image(int(modules * module + 2 * quiet), int(height), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    BarCodePicture(painter).drawWidths(widths, quiet, 0, height, module);
    return image;
}

QTextDocument* layout(const QString& html, const QImage& symbol, QObject* parent)
{
    auto* document = new QTextDocument(parent);
    document->setDocumentMargin(8);
    if (!symbol.isNull()) document->addResource(QTextDocument::ImageResource, QUrl(SymbolUrl), symbol);
    document->setHtml(html);
    document->setTextWidth(LabelWidth);
    return document;
}

}

LabelDocument::LabelDocument(const QString& path)
    : file(path)
{
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        throw Failure(5174, QStringLiteral("Nie można otworzyć dokumentu ") + QFileInfo(path).fileName() + QStringLiteral("."));
    text = QString::fromUtf8(source.readAll());
}

void LabelDocument::Generate(QString& printerCode, const QString& rank, const QString& stand, const QString& shelf,
                             const QString& location, QString& barCode, const QString& userSign)
{
    const std::pair<const char*, QString> fields[] = {
        {"{{PrinterCode}}", printerCode}, {"{{Rank}}", rank},       {"{{Stand}}", stand},
        {"{{Shelf}}", shelf},             {"{{Location}}", location}, {"{{BarCode}}", barCode},
        {"{{UserSign}}", userSign},
    };
    for (const auto& [placeholder, value] : fields)
        text.replace(QString::fromLatin1(placeholder), value.toHtmlEscaped());
    symbol = drawSymbol(barCode);
}

void LabelDocument::render(QPainter& painter, const QRectF& target) const
{
    QObject owner;
    QTextDocument* document = layout(text, symbol, &owner);
    painter.save();
    painter.translate(target.topLeft());
    const double scale = target.width() / LabelWidth;
    painter.scale(scale, scale);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, 0, LabelWidth, target.height() / scale);
    document->documentLayout()->draw(&painter, context);
    painter.restore();
}

QString LabelDocument::PrintOut(const QString& printerName) const
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QSizeF(LabelWidthMm, LabelHeightMm), QPageSize::Millimeter));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer.setDocName(QFileInfo(file).completeBaseName());
    QString output;
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    if (printers.isEmpty()) {
        output = QDir(pdfFolder()).filePath(QFileInfo(file).completeBaseName() + QLatin1Char('_')
                                            + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmsszzz"))
                                            + QStringLiteral(".pdf"));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(output);
    } else {
        output = printers.contains(printerName) ? printerName : QPrinterInfo::defaultPrinterName();
        if (!output.isEmpty()) printer.setPrinterName(output);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw Failure(5152, QStringLiteral("Błąd drukarki: ") + (output.isEmpty() ? printerName : output));
    render(painter, printer.pageRect(QPrinter::DevicePixel).translated(-printer.pageRect(QPrinter::DevicePixel).topLeft()));
    painter.end();
    return output;
}

QString LabelDocument::pdfFolder()
{
    const QString folder = PrivateTempFolder() + QStringLiteral("/Wydruki");
    if (!QDir().mkpath(folder)) throw Failure(75, QStringLiteral("Path/File access error: ") + folder);
    return folder;
}
