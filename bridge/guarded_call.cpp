#include "bridge/guarded_call.h"

#if defined(_WIN32) && defined(__i386__)

#include <windows.h>

#include <intrin.h>
#include <setjmp.h>

namespace l5 {
namespace {

// A frame of the system's exception chain, which starts at fs:[0]; ours sits
// at the start of Guard so that the handler finds the rest.
struct Registration {
  Registration* previous;
  void* handler;
};

struct Guard {
  Registration registration;
  jmp_buf resume;
  std::uint32_t code;
};

extern "C" EXCEPTION_DISPOSITION __cdecl GuardHandler(EXCEPTION_RECORD* record, void* frame,
                                                      CONTEXT*, void*) {
  if (record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) {
    return ExceptionContinueSearch;
  }
  Guard* guard = static_cast<Guard*>(frame);
  guard->code = record->ExceptionCode;
  // Let the library's own frames clean up, then come back to CallEditFlashFile.
  RtlUnwind(frame, nullptr, record, nullptr);
  longjmp(guard->resume, 1);
}

}  // namespace

EntryOutcome CallEditFlashFile(EditFlashFileEntry entry, char* buffer) {
  Guard guard{};
  guard.registration.handler = reinterpret_cast<void*>(GuardHandler);
  guard.registration.previous = reinterpret_cast<Registration*>(__readfsdword(0));
  EntryOutcome outcome;
  if (setjmp(guard.resume) == 0) {
    __writefsdword(0, reinterpret_cast<DWORD>(&guard.registration));
    outcome.result = entry(buffer);
  } else {
    outcome.windowsException = guard.code;
  }
  __writefsdword(0, reinterpret_cast<DWORD>(guard.registration.previous));
  return outcome;
}

}  // namespace l5

#else

namespace l5 {

EntryOutcome CallEditFlashFile(EditFlashFileEntry entry, char* buffer) {
  return EntryOutcome{entry(buffer), std::nullopt};
}

}  // namespace l5

#endif
