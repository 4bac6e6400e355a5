#pragma once
// The whole scale each display draws the panel at. The panel's windows have
// fixed sizes; a fractional scale blurs their captions and a large one pushes
// them off the display. So each display draws at the whole scale nearest to
// what the desktop asks for (rounded up only from three quarters: 150 % is
// drawn at 100 %, 175 % at 200 %), made smaller while the largest window, with
// room for the window manager's frame, would not fit the display's available
// area, and never below 1. The choice is made once, at start, from what the
// toolkit reports for each display: most desktops ask for a whole scale that
// fits, and the first application object is kept; otherwise it is made again,
// told the whole scales (PanelApplication::create).

#include <QSize>
#include <QStringList>

// The largest of the panel's windows, the console, in twips.
constexpr int LargestWindowWidthTwips = 19455;
constexpr int LargestWindowHeightTwips = 10725;

// Room for a window manager's frame around a window, in device pixels.
constexpr int FrameAllowanceWidth = 16;
constexpr int FrameAllowanceHeight = 48;

// The whole scale for one display: `asked` is the scale the desktop asks for
// (its device pixels per device-independent pixel), `available` the display's
// available area in device pixels, `window` the largest window's size in
// device-independent pixels.
int WholeScale(double asked, const QSize& available, const QSize& window);

// How the toolkit is told: an overall factor a hair below 1 (1 - 2^-20) and,
// per display, the whole scale divided by it; the two multiply to exactly the
// whole scale.
constexpr double ToolkitOverallFactor = 1.0 - 1.0 / (1 << 20);
double ToolkitScreenFactor(int scale);

// The factors to give the toolkit, one a display in the order it lists them,
// read from the application object that exists (made with the toolkit's
// unrounded scales); empty when each display already draws at its whole scale.
QStringList WholeScaleFactors();

// Has the toolkit draw each display at its whole scale: the factors from
// WholeScaleFactors, read when the next application object is made.
void GiveToolkitScaleFactors(const QStringList& factors);
