#pragma once
// Colours, fonts, twips geometry and window centring shared by all screens.

#include "language.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QRect>

class QWidget;

// The palette of the screens: each colour is defined here and nowhere else.
namespace Palette {
QColor Lilac();      // #C0C0FF: the screens' and the frames' back
QColor Violet();     // #8080FF: the status buttons, the console's system labels
QColor Cyan();       // #00FFFF: fields the operator types into
QColor Orange();     // #FF8000: the homing fields
QColor Red();        // #FF0000: captions that warn, set lamps, the I/O indicators
QColor Blue();       // #0000FF: headings
QColor Green();      // #00FF00: the run buttons
QColor Pink();       // #FF80FF: the stop buttons
QColor Yellow();     // #FFFF00: column headings, the status labels
QColor PaleYellow(); // #FFFF80: the direction heading
QColor White();      // #FFFFFF: a clear lamp
QColor LampBorder(); // #404040
QColor Grey();       // #808080: the frames of buttons and of the I/O test's fields
QColor FocusFrame(); // #000080: the keyboard focus on a colour button
QColor Black();      // #000000: text on the colours above where the screens name no text colour
} // namespace Palette

QColor BusyColour(); // Palette::Red()
QColor IdleColour(); // the palette's highlighted-text colour, read at run time
QColor WindowBackground();
QColor WindowText();

// Texts and what is behind them. A text on one of the fixed colours of the
// palette above stays with it whatever the desktop's theme: its screen's own
// text colour, or black. A text on a colour that follows the theme takes a
// colour of that theme which reads on it.
//
// The contrast of two colours as (L1 + 0.05) / (L2 + 0.05) of their relative
// luminances, lighter over darker: 1 for equal colours, 21 for black on white.
double Contrast(const QColor& a, const QColor& b);
// The contrast a text needs to read easily.
constexpr double ReadableContrast = 4.5;
// The text on IdleColour: the desktop's button text where it reads on it
// (ReadableContrast), else the colour of the same theme that contrasts best.
QColor IdleTextColour();
// The text of a colour button whose back is `back`: on IdleColour the text
// above, on every fixed colour black.
QColor ButtonTextOn(const QColor& back);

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

// The window icon every screen shows: a stepper motor's face, the same
// pictures the desktop shows for the installed panel (PNGs drawn from its icon
// file at build time), read the first time a size is asked for.
// PanelIconSizes: the sizes of those pictures; WindowIconSizes: the small ones
// among them, which a window offers the window system.
QIcon PanelIcon();
QList<int> PanelIconSizes();
QList<int> WindowIconSizes();

// Characters of the Chinese captions, and the notice (in English, which any
// font shows, and in Chinese) when the panel speaks Chinese and no installed
// face has all of them: the caption face `font` resolves to, nor any face the
// toolkit would fall back to. Empty when they show, and in English, whose
// captions every face can draw.
QString CaptionSample();
QString MissingGlyphsNotice(const QFont& font, UiLanguage language);
// The notice, if any, on the standard error and in a non-modal box.
void WarnOfMissingGlyphs(UiLanguage language);

// The panel's look on every desktop: the Fusion style, so that the colours the
// screens set are drawn as given (its pictures of controls shared by palettes of
// the same colours, so that loading a screen again adds none), the panel's icon
// on every window.
void ApplyPanelLook();
