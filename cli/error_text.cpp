/*
 * Words exceptions for the user by their type. ErrorText tries the types one after another: errors
 * already worded pass through, those that carry their parts are put together again from these, and
 * the rest keep their what() text inside a translatable frame. FileFailureText joins a sentence
 * for the action with a text for the reason, and ErrorText relies on it wherever a file operation
 * failed.
 */
#include "cli/error_text.h"

#include "cli/messages.h"
#include "planning/places.h"
#include "planning/plan_writer.h"
#include "planning/settings_file.h"

namespace l5 {
namespace {

std::string ReasonText(const FileReason& reason) {
  using Kind = FileReason::Kind;
  switch (reason.kind) {
    case Kind::System:
      // The system's own words, in the system's language.
      return reason.text;
    case Kind::SystemCode:
      return Format(Tr("System error %s"), {std::to_string(reason.code)});
    case Kind::NamedPipe:
      return Tr("It is a named pipe, not a regular file");
    case Kind::Device:
      return Tr("It is a device, not a regular file");
    case Kind::Socket:
      return Tr("It is a socket, not a regular file");
    case Kind::NotRegular:
      return Tr("It is not a regular file");
    case Kind::DanglingLink:
      return Format(Tr("It is a link to \"%s\", which does not exist"), {reason.text});
  }
  return reason.text;
}

const char* ActionText(FileAction action) {
  switch (action) {
    case FileAction::Open:
      return Tr("Cannot open file \"%s\". %s");
    case FileAction::Create:
      return Tr("Cannot create file \"%s\". %s");
    case FileAction::Write:
      return Tr("Cannot write file \"%s\". %s");
    case FileAction::Remove:
      return Tr("Cannot remove file \"%s\". %s");
  }
  return Tr("Cannot use file \"%s\". %s");
}

}  // namespace

std::string FileFailureText(const FileFailure& failure) {
  // The action's sentence has two places, filled in this order: the path, then the reason, which
  // is a sentence of its own.
  return Format(ActionText(failure.action), {failure.path, ReasonText(failure.reason)});
}

std::string ErrorText(const std::exception& error) {
  if (dynamic_cast<const WordedError*>(&error)) return error.what();
  // Stands before the FileError test: an error that matched both would there tell of one failure,
  // while here it tells of both.
  if (const auto* undo = dynamic_cast<const planning::SettingsNotRestoredError*>(&error)) {
    return Format(Tr("%s. The settings beside it are the new ones: %s"),
                  {FileFailureText(undo->Flash()), FileFailureText(undo->Undo())});
  }
  if (const auto* file = dynamic_cast<const FileError*>(&error)) {
    return FileFailureText(file->Failure());
  }
  if (const auto* itself = dynamic_cast<const planning::SettingsAreFlashError*>(&error)) {
    return Format(Tr("Cannot write the plan: its settings \"%s\" are the flash file itself"),
                  {itself->SettingsPath()});
  }
  // The rest carry their details in English only. The English texts stay
  // as the libraries word them; a translation names the kind of error first.
  const std::string details = error.what();
  if (dynamic_cast<const FlashFileError*>(&error)) {
    // In English the bare "%s" leaves the details as they are. The context string keeps the five
    // equal msgids apart, so that each can have its own translation.
    return Format(TrC("damaged flash file", "%s"), {details});
  }
  if (dynamic_cast<const PlanFileError*>(&error)) {
    return Format(TrC("damaged timer plan file", "%s"), {details});
  }
  if (dynamic_cast<const SaveRefusedError*>(&error)) {
    return Format(TrC("save refused", "%s"), {details});
  }
  if (dynamic_cast<const planning::SettingsError*>(&error)) {
    return Format(TrC("settings file", "%s"), {details});
  }
  if (dynamic_cast<const planning::PlaceError*>(&error)) {
    return Format(TrC("town", "%s"), {details});
  }
  return details;
}

}  // namespace l5
