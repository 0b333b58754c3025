// The bridge to the plan editor library, the maker's library that creates and
// edits flash files. It is handed the current flash file path and gives back
// the path to use from then on.
#pragma once

#include "bridge/editor_entry.h"
#include "conversion/errors.h"

#include <string>

namespace l5 {

/// The plan editor library could not be given the path, or failed inside.
class PlanEditorError : public Error {
 public:
  using Error::Error;
  const char* Kind() const noexcept override { return "PlanEditorError"; }
};

/// Loads the library at `libraryPath` (absolute), calls its entry with
/// `flashPath` and returns the path it gives back, decoded from 1251. Returns
/// the empty string when the library does not exist, cannot be loaded or
/// lacks the entry, or when the entry returns null. The library is unloaded
/// before this returns or throws. Throws PlanEditorError, without calling
/// the library, when a path does not fit the buffer or 1251 cannot hold the
/// flash file path; and, once the library is unloaded, when the entry fails
/// or returns a path longer than kPlanEditorMaxPath.
std::string RunPlanEditor(const std::string& libraryPath, const std::string& flashPath);

}  // namespace l5
