#pragma once

#include <QString>
#include <functional>

class QLabel;

// One location's label printed from the user's location label template: the designer's
// print path. lblStatus shows the step reached, and after a label that went to a PDF file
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

    // True after a completed print. A missing template shows the "Komunkat" notice; a failure
    // shows the window's error box titled with formName and "PrintEtykietaLocation".
    bool print(QLabel& lblStatus, const QString& formName) const;
};
