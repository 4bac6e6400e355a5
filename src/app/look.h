#pragma once
// Colours, fonts, twips geometry and window centring shared by all screens.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRect>

class QWidget;

QColor BusyColour(); // #FF0000
QColor IdleColour(); // the palette's highlighted-text colour, read at run time
QColor WindowBackground();
QColor WindowText();

constexpr int TwipsPerPixel = 15;
int Px(int twips); // twips to pixels, nearest
QRect TwipsRect(int left, int top, int width, int height);
void PlaceTwips(QWidget* w, int left, int top, int width, int height);

// "宋体" at the given point size, with CJK fallbacks for machines without SimSun.
QFont SongFont(double points, bool bold = false);

// left = (display width - outer width) / 2 and top likewise, in twips, rounded
// half to even; then the window is moved there.
QPoint CentredTopLeftTwips(int displayWidthTwips, int displayHeightTwips, int outerWidthTwips,
                           int outerHeightTwips);
void CentreWindow(QWidget* window);

// The window icon every screen shows: a stepper motor's face, from the same
// picture the desktop shows for the installed panel.
QIcon PanelIcon();

// The panel's look on every desktop: the Fusion style, so that the colours the
// screens set are drawn as given, and the panel's icon on every window.
void ApplyPanelLook();
