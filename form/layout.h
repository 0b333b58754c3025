// Where the form's controls stand and what colours it wears, in pixels at
// 96 DPI: one design that every window showing the form follows, the Qt
// window as it stands and the native one scaled to the screen's density.
#pragma once

namespace l5::layout {

struct Size {
  int width;
  int height;
};

struct Box {
  int left;
  int top;
  int width;
  int height;
};

struct Colour {
  unsigned char red;
  unsigned char green;
  unsigned char blue;
};

/// The client area; the form's size is fixed.
inline constexpr Size kClient{466, 145};

/// The toolbar runs along the top, the status bar along the bottom, both the
/// client area's width.
inline constexpr int kToolBarHeight = 29;
inline constexpr int kStatusBarHeight = 19;
/// The etched line along the toolbar's top, above its buttons. The system's
/// line: it keeps its depth at every density.
inline constexpr int kToolBarEdge = 2;

/// The toolbar from the left: a gap (ToolButton6), Open (ToolButton1), a
/// gap (ToolButton2), Save (ToolButton3), a gap (ToolButton4), Save As
/// (ToolButton5). Its buttons are raised, with 16 × 16 pictures.
inline constexpr Size kToolButton{23, 22};
inline constexpr int kToolButton6Width = 8;
inline constexpr int kToolButton2Width = 34;
inline constexpr int kToolButton4Width = 8;
inline constexpr int kPictureSize = 16;

inline constexpr Box kLabel1{32, 40, 162, 13};
inline constexpr Box kEdit1{16, 64, 401, 19};
inline constexpr Box kButton1{424, 62, 25, 25};

/// The form behind the path box; Label1's text is white and bold on it.
inline constexpr Colour kFormColour{50, 48, 99};
/// The toolbar and the status bar.
inline constexpr Colour kBarColour{255, 255, 210};

}  // namespace l5::layout
