#include "labels/LabelPrinters.h"

#include "platform/Failure.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {

const LabelPrinters* replaced = nullptr;

}

QStringList LabelPrinters::names() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString LabelPrinters::defaultName() const
{
    return QPrinterInfo::defaultPrinterName();
}

void LabelPrinters::select(QPrinter& printer, const QString& name) const
{
    printer.setPrinterName(name);
}

const LabelPrinters& LabelPrinters::installed()
{
    static const LabelPrinters system;
    return replaced ? *replaced : system;
}

void LabelPrinters::replace(const LabelPrinters* printers)
{
    replaced = printers;
}

QString LabelPrinters::choose(const QString& assigned) const
{
    if (!assigned.isEmpty()) {
        if (!names().contains(assigned))
            throw Failure(PrinterError,
                          QStringLiteral("Drukarka etykiet \"%1\" nie jest zainstalowana na tym komputerze.").arg(assigned));
        return assigned;
    }
    const QString fallback = defaultName();
    return names().contains(fallback) ? fallback : QString();
}
