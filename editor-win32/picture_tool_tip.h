// The tool tip over the year's picture in the Windows editor: one tool, the
// whole control, whose text the control sets as the mouse moves over it
// (the day, the time and the channels there); an empty text shows nothing.
#pragma once

#include <windows.h>

#include <string>

namespace l5::stand_in {

class PictureToolTip {
 public:
  PictureToolTip() = default;
  ~PictureToolTip();
  PictureToolTip(const PictureToolTip&) = delete;
  PictureToolTip& operator=(const PictureToolTip&) = delete;

  /// The tip's text for the mouse where it now is over `control`, the tip
  /// made for it the first time; a tip shown follows it.
  void SetText(HWND control, const std::string& text);
  /// The text the tip shows, as the tool tip control holds it.
  std::wstring Text() const;
  HWND Handle() const { return tip_; }

 private:
  void Make(HWND control);

  HWND tip_ = nullptr;
  HWND control_ = nullptr;
  std::wstring text_;  // as last set
};

}  // namespace l5::stand_in
