#include "editing/error_text.h"

#include "conversion/errors.h"
#include "conversion/file_error_parts.h"
#include "editing/problem_text.h"
#include "planning/places.h"
#include "planning/settings_file.h"

#include <new>
#include <string>
#include <string_view>

namespace l5::editing {
namespace {

using Action = FileErrorParts::Action;
using Reason = FileErrorParts::Reason;

std::string Sentence(std::string text) {
  if (!text.empty() && !text.ends_with('.') && !text.ends_with('?') && !text.ends_with('!')) {
    text += '.';
  }
  return text;
}

std::string ReasonText(const FileErrorParts& parts) {
  switch (parts.reason) {
    case Reason::System:
      return parts.systemText;
    case Reason::SystemCode:
      return "системная ошибка " + parts.systemText;
    case Reason::NamedPipe:
      return "это именованный канал, а не обычный файл";
    case Reason::Device:
      return "это устройство, а не обычный файл";
    case Reason::Socket:
      return "это сокет, а не обычный файл";
    case Reason::NotRegular:
      return "это не обычный файл";
    case Reason::DanglingLink:
      return "это ссылка на «" + parts.linkTarget + "», которого нет";
  }
  return {};
}

std::string FileText(const FileErrorParts& parts) {
  std::string action;
  switch (parts.action) {
    case Action::Open:
      action = "Не удалось открыть файл «";
      break;
    case Action::Create:
      action = "Не удалось создать файл «";
      break;
    case Action::Write:
      action = "Не удалось записать файл «";
      break;
    case Action::Remove:
      action = "Не удалось удалить файл «";
      break;
  }
  return Sentence(action + parts.path + "»: " + ReasonText(parts));
}

// A file error's text that did not split as file I/O words it: its kind
// alone.
std::string FileTextOf(std::string_view text, const std::exception& error) {
  if (const auto parts = SplitFileErrorText(text)) return FileText(*parts);
  if (dynamic_cast<const FileOpenError*>(&error)) return "Не удалось открыть файл.";
  if (dynamic_cast<const FileWriteError*>(&error)) return "Не удалось записать файл.";
  return "Не удалось создать файл.";
}

// The plan writer, when the flash file fails and the old settings cannot be
// put back either, tells both failures in one text joined by this.
constexpr std::string_view kUndoFailed = ". The settings beside it are the new ones: ";

// The plan writer's refusal of settings that would overwrite the flash file
// itself (one file under two names, through a link).
constexpr std::string_view kSettingsAreFlashBefore = "Cannot write the plan: its settings \"";
constexpr std::string_view kSettingsAreFlashAfter = "\" are the flash file itself";

std::string RefusalText(std::string_view text) {
  if (text.starts_with(kSettingsAreFlashBefore) && text.ends_with(kSettingsAreFlashAfter) &&
      text.size() >= kSettingsAreFlashBefore.size() + kSettingsAreFlashAfter.size()) {
    const std::string_view path =
        text.substr(kSettingsAreFlashBefore.size(),
                    text.size() - kSettingsAreFlashBefore.size() - kSettingsAreFlashAfter.size());
    return "Файл параметров «" + std::string(path) +
           "» и flash-файл — один и тот же файл (через ссылку): параметры записались бы поверх "
           "плана.";
  }
  return "Запись отклонена до её начала: этот план или этот путь нельзя сохранить в файл.";
}

}  // namespace

std::string ErrorText(const std::exception& error) {
  const std::string_view text = error.what();
  if (dynamic_cast<const FileOpenError*>(&error) || dynamic_cast<const FileCreateError*>(&error) ||
      dynamic_cast<const FileWriteError*>(&error)) {
    if (const std::size_t join = text.find(kUndoFailed); join != std::string_view::npos) {
      return FileTextOf(text.substr(0, join), error) +
             " Файл параметров рядом с ним уже новый, а прежний вернуть не удалось. " +
             FileTextOf(text.substr(join + kUndoFailed.size()), error);
    }
    return FileTextOf(text, error);
  }
  if (const auto* settings = dynamic_cast<const planning::SettingsError*>(&error)) {
    return Sentence("Ошибка в параметрах плана: " + SettingsErrorText(*settings));
  }
  if (dynamic_cast<const SaveRefusedError*>(&error)) return RefusalText(text);
  if (dynamic_cast<const planning::PlaceError*>(&error)) {
    return "Город не найден: название не указывает на один город из списка.";
  }
  if (dynamic_cast<const FlashFileError*>(&error)) {
    return "Flash-файл повреждён, или это не flash-файл.";
  }
  if (dynamic_cast<const PlanFileError*>(&error)) {
    return "Файл плана повреждён, или это не файл плана.";
  }
  if (dynamic_cast<const std::bad_alloc*>(&error)) return "Не хватило памяти.";
  // A fault of the program itself: its English details would tell the user
  // nothing they could act on.
  return "Внутренняя ошибка программы: действие не выполнено.";
}

std::string CurrentErrorText() {
  const std::exception_ptr current = std::current_exception();
  if (!current) return "Неизвестная ошибка.";
  try {
    std::rethrow_exception(current);
  } catch (const std::exception& error) {
    return ErrorText(error);
  } catch (...) {
    return "Неизвестная ошибка.";
  }
}

}  // namespace l5::editing
