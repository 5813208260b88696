#include "labels/LabelDocument.h"

#include "labels/BarCodePicture.h"
#include "labels/Code128.h"
#include "labels/LabelPrinters.h"
#include "labels/LabelTextDocument.h"
#include "platform/Failure.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

namespace {

// The page in millimetres and the document's own units (pixels at 96 per inch).
constexpr double PageWidthMm = 100.0;
constexpr double PageHeightMm = 60.0;
constexpr double UnitsPerMm = 96.0 / 25.4;

// Two picture pixels to a module; a reader wants a module of at least 0.25 mm.
constexpr double SymbolModule = 2;
constexpr double SmallestModuleMm = 0.25;

// Ten modules of quiet zone on each side, so a reader finds the symbol on a label printed at
// any usual resolution.
QImage drawSymbol(const QString& digits)
{
    constexpr double quiet = 10 * SymbolModule;
    constexpr double height = 70;
    const QString widths = Code128::encodeSetC(digits);
    double modules = 0;
    for (const QChar w : widths) modules += w.digitValue();
    QImage image(int(modules * SymbolModule + 2 * quiet), int(height), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    BarCodePicture(painter).drawWidths(widths, quiet, 0, height, SymbolModule);
    return image;
}

// The label laid out to fill its page: the largest scale at which it fits (laid out that much
// wider, so text rewraps to the page's shape), and the barcode's module printed at it.
struct FittedLabel {
    double scale = 1;
    double moduleMm = 0;
};

FittedLabel fitToPage(LabelTextDocument& document)
{
    const double width = PageWidthMm * UnitsPerMm;
    const double height = PageHeightMm * UnitsPerMm;
    const auto fitsAt = [&](double scale) {
        document.setTextWidth(width / scale);
        const QSizeF size = document.documentLayout()->documentSize();
        return size.width() <= width / scale + 0.5 && size.height() <= height / scale + 0.5;
    };
    // A label has a few lines: a dozen halvings find the scale to a thousandth.
    double scale = 1;
    if (!fitsAt(scale)) {
        double fits = 1.0 / 64, fails = 1;
        if (fitsAt(fits)) {
            for (int i = 0; i < 12; ++i) {
                const double middle = (fits + fails) / 2;
                (fitsAt(middle) ? fits : fails) = middle;
            }
        }
        scale = fits;
        fitsAt(scale);
    }
    return {scale, SymbolModule * document.symbolShare() * scale / UnitsPerMm};
}

void draw(QPainter& painter, const QRectF& target, LabelTextDocument& document, const FittedLabel& fitted)
{
    painter.save();
    painter.translate(target.topLeft());
    const double scale = target.width() / (PageWidthMm * UnitsPerMm) * fitted.scale;
    painter.scale(scale, scale);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, 0, target.width() / scale, target.height() / scale);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}

}

LabelDocument::LabelDocument(const QString& path)
    : file(path)
{
    const std::optional<QByteArray> bytes = RegularFile::read(path);
    if (!bytes)
        throw Failure(5174, QStringLiteral("Nie można otworzyć dokumentu ") + QFileInfo(path).fileName() + QStringLiteral("."));
    text = QString::fromUtf8(*bytes);
}

void LabelDocument::Generate(QString& printerCode, const QString& rank, const QString& stand, const QString& shelf,
                             const QString& location, QString& barCode, const QString& userSign)
{
    const QHash<QString, QString> values{
        {QStringLiteral("PrinterCode"), printerCode}, {QStringLiteral("Rank"), rank},
        {QStringLiteral("Stand"), stand},             {QStringLiteral("Shelf"), shelf},
        {QStringLiteral("Location"), location},       {QStringLiteral("BarCode"), barCode},
        {QStringLiteral("UserSign"), userSign},
    };
    static const QRegularExpression placeholder(
        QStringLiteral("\\{\\{(PrinterCode|Rank|Stand|Shelf|Location|BarCode|UserSign)\\}\\}"));
    QString filled;
    qsizetype done = 0;
    for (auto matches = placeholder.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        filled += QStringView(text).mid(done, match.capturedStart() - done);
        filled += values.value(match.captured(1)).toHtmlEscaped();
        done = match.capturedEnd();
    }
    filled += QStringView(text).mid(done);
    text = std::move(filled);
    symbol = drawSymbol(barCode);
}

void LabelDocument::render(QPainter& painter, const QRectF& target) const
{
    LabelTextDocument document(QFileInfo(file).absolutePath(), symbol, text);
    draw(painter, target, document, fitToPage(document));
}

LabelOutput LabelDocument::PrintOut(const QString& printerName) const
{
    LabelTextDocument document(QFileInfo(file).absolutePath(), symbol, text);
    const FittedLabel fitted = fitToPage(document);
    if (fitted.moduleMm < SmallestModuleMm - 1e-9)
        throw Failure(FailureNumber::UserError,
                      QStringLiteral("Etykieta szablonu %1 nie mieści się na stronie %2 × %3 mm z czytelnym kodem "
                                     "kreskowym (moduł kodu byłby mniejszy niż 0,25 mm).")
                          .arg(QFileInfo(file).fileName())
                          .arg(PageWidthMm)
                          .arg(PageHeightMm));

    const LabelPrinters& printers = LabelPrinters::installed();
    LabelOutput output;
    output.printer = printers.choose(printerName);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QSizeF(PageWidthMm, PageHeightMm), QPageSize::Millimeter));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer.setDocName(QFileInfo(file).completeBaseName());
    if (output.printer.isEmpty()) {
        output.pdfFile = QDir(pdfFolder()).filePath(QFileInfo(file).completeBaseName() + QLatin1Char('_')
                                                    + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmsszzz"))
                                                    + QStringLiteral(".pdf"));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(output.pdfFile);
    } else {
        printers.select(printer, output.printer);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw Failure(LabelPrinters::PrinterError,
                      QStringLiteral("Błąd drukarki: ") + (output.printer.isEmpty() ? output.pdfFile : output.printer));
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    draw(painter, QRectF(0, 0, page.width(), page.height()), document, fitted);
    painter.end();
    return output;
}

QString LabelDocument::pdfFolder()
{
    const QString folder = PrivateTempFolder() + QStringLiteral("/Wydruki");
    if (!QDir().mkpath(folder)) throw Failure(75, QStringLiteral("Path/File access error: ") + folder);
    return folder;
}
