#pragma once

#include <QString>

class QPainter;

// The picture box the encoders draw on: any QPainter target (a widget, a QImage, a printer
// page), in the painter's units. Bars are black; spaces are not drawn, so the target's own
// background shows through. The drawing members also leave here the size they give the box
// (in twips, the window's units) and, for EAN-13, the check digit's text box.
class BarCodePicture {
public:
    explicit BarCodePicture(QPainter& painter) : painter(painter) {}

    // One dark module: the span from (x, y) down to y + height, moduleWidth units wide.
    void drawModule(double x, double y, double moduleWidth, double height);

    // Draws a module-width string (Code 128: digits 1 to 4, bars and spaces alternating from a
    // bar) from x; returns the drawing position after the last module.
    double drawWidths(const QString& widths, double x, double y, double height, double moduleWidth);

    // Writes text with its cell's top left corner at (x, y), in black, at fontSize points;
    // bold is left as the painter has it when not given.
    void Print(double x, double y, const QString& text, int fontSize, const bool* bold = nullptr);

    double Width = 0;
    double Height = 0;
    QString txtSumaKontrolana;

private:
    QPainter& painter;
};
