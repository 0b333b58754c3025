#include "conversion/file_error_parts.h"

#include "conversion/errors.h"

#include <algorithm>

namespace l5 {
namespace {

using Action = FileErrorParts::Action;
using Reason = FileErrorParts::Reason;

bool Digits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What file I/O says in its own words when the system has none to give.
void Classify(std::string_view reason, FileErrorParts& parts) {
  static constexpr struct {
    std::string_view text;
    Reason reason;
  } kOwn[] = {
      {"It is a named pipe, not a regular file", Reason::NamedPipe},
      {"It is a device, not a regular file", Reason::Device},
      {"It is a socket, not a regular file", Reason::Socket},
      {"It is not a regular file", Reason::NotRegular},
  };
  for (const auto& own : kOwn) {
    if (reason == own.text) {
      parts.reason = own.reason;
      return;
    }
  }
  constexpr std::string_view kLinkBefore = "It is a link to \"";
  constexpr std::string_view kLinkAfter = "\", which does not exist";
  if (reason.size() >= kLinkBefore.size() + kLinkAfter.size() && reason.starts_with(kLinkBefore) &&
      reason.ends_with(kLinkAfter)) {
    parts.reason = Reason::DanglingLink;
    parts.linkTarget = std::string(
        reason.substr(kLinkBefore.size(), reason.size() - kLinkBefore.size() - kLinkAfter.size()));
    return;
  }
  constexpr std::string_view kCode = "System error ";
  if (reason.starts_with(kCode) && Digits(reason.substr(kCode.size()))) {
    parts.reason = Reason::SystemCode;
    parts.systemText = std::string(reason.substr(kCode.size()));
    return;
  }
  parts.reason = Reason::System;
  parts.systemText = std::string(reason);
}

}  // namespace

std::optional<FileErrorParts> SplitFileErrorText(std::string_view text) {
  static constexpr struct {
    std::string_view start;
    Action action;
  } kActions[] = {
      {"Cannot open file \"", Action::Open},
      {"Cannot create file \"", Action::Create},
      {"Cannot write file \"", Action::Write},
      {"Cannot remove file \"", Action::Remove},
  };
  for (const auto& action : kActions) {
    if (!text.starts_with(action.start)) continue;
    const std::string_view rest = text.substr(action.start.size());
    // The last end of a quoted path: a path may hold `". ` itself, the
    // system's descriptions do not.
    const std::size_t end = rest.rfind("\". ");
    if (end == std::string_view::npos) return std::nullopt;
    FileErrorParts parts;
    parts.action = action.action;
    parts.path = std::string(rest.substr(0, end));
    Classify(rest.substr(end + 3), parts);
    return parts;
  }
  return std::nullopt;
}

std::optional<FileErrorParts> FileErrorPartsOf(const std::exception& error) {
  if (!dynamic_cast<const FileOpenError*>(&error) &&
      !dynamic_cast<const FileCreateError*>(&error) &&
      !dynamic_cast<const FileWriteError*>(&error)) {
    return std::nullopt;
  }
  return SplitFileErrorText(error.what());
}

}  // namespace l5
