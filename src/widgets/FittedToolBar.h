#pragma once

class QToolBar;
class QWidget;

// A toolbar placed by hand on a window or frame: it takes the width its buttons need whenever
// they change (a longer caption, an added picture), so no button goes behind the extension
// chevron. Its left edge stays put, or its right edge where the window aligns it right; across
// its buttons it keeps the height (or width) it was given unless they need more.
namespace FittedToolBar {

enum class Anchor { Left, Right };

// Fitting a toolbar again changes nothing.
void fit(QToolBar* bar, Anchor anchor = Anchor::Left);
// Fits every toolbar of the window not fitted yet, keeping its left edge.
void fitAll(QWidget* window);

}
