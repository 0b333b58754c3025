// The call into the plan editor library, guarded where the system allows it.
#pragma once

#include "bridge/editor_entry.h"

#include <cstdint>
#include <optional>

namespace l5 {

struct EntryOutcome {
  const char* result = nullptr;
  /// On 32-bit Windows, the code of a structured exception the library
  /// raised instead of returning.
  std::optional<std::uint32_t> windowsException;
};

/// Calls `entry` with `buffer`. On 32-bit Windows the call runs inside a
/// structured exception frame: an exception raised the way Windows libraries
/// raise them (a Delphi exception, a C++ exception of Microsoft's compiler,
/// an access violation) unwinds the library's frames and comes back as its
/// code, instead of ending the program. A C++ exception of a library built by
/// GCC with its own runtime is not of that kind; GCC's runtime ends the
/// process for it, and nothing here can stop that.
/// Elsewhere the call is plain, and C++ exceptions pass to the caller.
EntryOutcome CallEditFlashFile(EditFlashFileEntry entry, char* buffer);

}  // namespace l5
