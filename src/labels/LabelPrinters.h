#pragma once

#include <QString>
#include <QStringList>

class QPrinter;

// The printers this machine offers a label: Qt's installed printers and its default, and the
// step that points a QPrinter at one of them. Tests put in a set of their own, so what they
// check does not depend on the machine's print system.
class LabelPrinters {
public:
    // Failure 482, "Printer error".
    static constexpr qint32 PrinterError = 482;

    virtual ~LabelPrinters() = default;

    virtual QStringList names() const;
    virtual QString defaultName() const;
    virtual void select(QPrinter& printer, const QString& name) const;

    // The set in use: the system's, unless one was put in its place (nullptr restores it).
    static const LabelPrinters& installed();
    static void replace(const LabelPrinters* printers);

    // Where a label goes: the assigned printer when this machine has it (one it lacks is a
    // failure naming it); with none assigned the default printer; with no printer to take,
    // the empty text: a PDF file.
    QString choose(const QString& assigned) const;
};
