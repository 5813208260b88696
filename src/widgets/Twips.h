#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <QSize>
#include <QtMath>

// Positions and sizes stay in twips in the code and convert at the widget:
// 15 twips to one logical pixel.
constexpr int TwipsPerPixel = 15;

inline int twipsToPixels(int twips) { return qRound(twips / double(TwipsPerPixel)); }
inline int pixelsToTwips(int pixels) { return pixels * TwipsPerPixel; }

inline QPoint twipsToPixels(QPoint p) { return {twipsToPixels(p.x()), twipsToPixels(p.y())}; }
inline QPoint pixelsToTwips(QPoint p) { return {pixelsToTwips(p.x()), pixelsToTwips(p.y())}; }
inline QSize twipsToPixels(QSize s) { return {twipsToPixels(s.width()), twipsToPixels(s.height())}; }
inline QSize pixelsToTwips(QSize s) { return {pixelsToTwips(s.width()), pixelsToTwips(s.height())}; }
inline QRect twipsToPixels(const QRect& r) { return {twipsToPixels(r.topLeft()), twipsToPixels(r.size())}; }
inline QRect pixelsToTwips(const QRect& r) { return {pixelsToTwips(r.topLeft()), pixelsToTwips(r.size())}; }

// Places a widget at a position and size given in twips, as the window layouts are written.
inline void placeTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsToPixels(QRect(left, top, width, height)));
}
