#pragma once

#include "labels/LabelPrinters.h"

#include <QPrinter>
#include <QTemporaryDir>

// The machine's printers as the label print sees them, for as long as this object lives: the
// names installed and the default. A label sent to a printer lands as "<name>.pdf" in a folder
// of its own, so a test sees where it went without a print system.
class FakeLabelPrinters : public LabelPrinters {
public:
    explicit FakeLabelPrinters(QStringList installed = {}, QString fallback = {})
        : installed(std::move(installed)), fallback(std::move(fallback))
    {
        LabelPrinters::replace(this);
    }
    ~FakeLabelPrinters() override { LabelPrinters::replace(nullptr); }
    FakeLabelPrinters(const FakeLabelPrinters&) = delete;
    FakeLabelPrinters& operator=(const FakeLabelPrinters&) = delete;

    QStringList names() const override { return installed; }
    QString defaultName() const override { return fallback; }
    void select(QPrinter& printer, const QString& name) const override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(output(name));
    }

    // Where a label sent to the printer lands.
    QString output(const QString& name) const { return folder.filePath(name + QStringLiteral(".pdf")); }

private:
    QStringList installed;
    QString fallback;
    QTemporaryDir folder;
};
