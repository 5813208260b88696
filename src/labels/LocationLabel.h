#pragma once

#include "platform/Failure.h"

#include <QString>
#include <functional>
#include <optional>

// What a print came to. The window shows the boxes: the "Komunkat" notice of a missing
// template, or its error box (titled with the form's name and "PrintEtykietaLocation") for
// the failure.
struct LocationLabelOutcome {
    bool printed = false;
    bool missingTemplate = false;
    std::optional<Failure> failure;
};

// One location's label printed from the user's location label template: the designer's
// print path. showStatus is told the step reached, and after a label that went to a PDF file
// (a machine without printers) the file's path; the printer comes from printerName (the
// suite's label printer, or empty for the system's default).
struct LocationLabelPrint {
    QString templateFile;     // txtRaportFile
    QString applicationPath;  // the suite's file path
    qint16 userSign = 0;
    QString rank;
    QString stand;
    QString shelf;
    QString location;
    std::function<QString()> printerName;

    // A failure names formName as its source; after one the status is cleared.
    LocationLabelOutcome print(const std::function<void(const QString&)>& showStatus, const QString& formName) const;

    // The text of the missing template's notice.
    static QString missingTemplateText();
};
