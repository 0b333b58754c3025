#include "editor/error_text.h"

#include "conversion/errors.h"
#include "conversion/file_error_parts.h"
#include "editor/problem_text.h"
#include "planning/places.h"
#include "planning/settings_file.h"
#include "qtshared/strings.h"

#include <new>
#include <string>
#include <string_view>

namespace l5::editor {
namespace {

using Action = FileErrorParts::Action;
using Reason = FileErrorParts::Reason;

QString Sentence(QString text) {
  if (!text.isEmpty() && !text.endsWith(QLatin1Char('.')) && !text.endsWith(QLatin1Char('?')) &&
      !text.endsWith(QLatin1Char('!'))) {
    text += QLatin1Char('.');
  }
  return text;
}

QString ReasonText(const FileErrorParts& parts) {
  switch (parts.reason) {
    case Reason::System:
      return FromLibrary(parts.systemText);
    case Reason::SystemCode:
      return QStringLiteral("системная ошибка %1").arg(FromLibrary(parts.systemText));
    case Reason::NamedPipe:
      return QStringLiteral("это именованный канал, а не обычный файл");
    case Reason::Device:
      return QStringLiteral("это устройство, а не обычный файл");
    case Reason::Socket:
      return QStringLiteral("это сокет, а не обычный файл");
    case Reason::NotRegular:
      return QStringLiteral("это не обычный файл");
    case Reason::DanglingLink:
      return QStringLiteral("это ссылка на «%1», которого нет").arg(FromLibrary(parts.linkTarget));
  }
  return {};
}

QString FileText(const FileErrorParts& parts) {
  QString action;
  switch (parts.action) {
    case Action::Open:
      action = QStringLiteral("Не удалось открыть файл «%1»: %2");
      break;
    case Action::Create:
      action = QStringLiteral("Не удалось создать файл «%1»: %2");
      break;
    case Action::Write:
      action = QStringLiteral("Не удалось записать файл «%1»: %2");
      break;
    case Action::Remove:
      action = QStringLiteral("Не удалось удалить файл «%1»: %2");
      break;
  }
  return Sentence(action.arg(FromLibrary(parts.path), ReasonText(parts)));
}

// A file error's text that did not split as file I/O words it: its kind
// alone.
QString FileTextOf(std::string_view text, const std::exception& error) {
  if (const auto parts = SplitFileErrorText(text)) return FileText(*parts);
  if (dynamic_cast<const FileOpenError*>(&error)) return QStringLiteral("Не удалось открыть файл.");
  if (dynamic_cast<const FileWriteError*>(&error)) {
    return QStringLiteral("Не удалось записать файл.");
  }
  return QStringLiteral("Не удалось создать файл.");
}

// The plan writer, when the flash file fails and the old settings cannot be
// put back either, tells both failures in one text joined by this.
constexpr std::string_view kUndoFailed = ". The settings beside it are the new ones: ";

// The plan writer's refusal of settings that would overwrite the flash file
// itself (one file under two names, through a link).
constexpr std::string_view kSettingsAreFlashBefore = "Cannot write the plan: its settings \"";
constexpr std::string_view kSettingsAreFlashAfter = "\" are the flash file itself";

QString RefusalText(std::string_view text) {
  if (text.starts_with(kSettingsAreFlashBefore) && text.ends_with(kSettingsAreFlashAfter) &&
      text.size() >= kSettingsAreFlashBefore.size() + kSettingsAreFlashAfter.size()) {
    const std::string_view path =
        text.substr(kSettingsAreFlashBefore.size(),
                    text.size() - kSettingsAreFlashBefore.size() - kSettingsAreFlashAfter.size());
    return QStringLiteral(
               "Файл параметров «%1» и flash-файл — один и тот же файл (через ссылку): "
               "параметры записались бы поверх плана.")
        .arg(FromLibrary(std::string(path)));
  }
  return QStringLiteral(
      "Запись отклонена до её начала: этот план или этот путь нельзя сохранить в файл.");
}

}  // namespace

QString ErrorText(const std::exception& error) {
  const std::string_view text = error.what();
  if (dynamic_cast<const FileOpenError*>(&error) || dynamic_cast<const FileCreateError*>(&error) ||
      dynamic_cast<const FileWriteError*>(&error)) {
    if (const std::size_t join = text.find(kUndoFailed); join != std::string_view::npos) {
      return FileTextOf(text.substr(0, join), error) +
             QStringLiteral(
                 " Файл параметров рядом с ним уже новый, а прежний вернуть не удалось. ") +
             FileTextOf(text.substr(join + kUndoFailed.size()), error);
    }
    return FileTextOf(text, error);
  }
  if (const auto* settings = dynamic_cast<const planning::SettingsError*>(&error)) {
    return Sentence(
        QStringLiteral("Ошибка в параметрах плана: %1").arg(SettingsErrorText(*settings)));
  }
  if (dynamic_cast<const SaveRefusedError*>(&error)) return RefusalText(text);
  if (dynamic_cast<const planning::PlaceError*>(&error)) {
    return QStringLiteral("Город не найден: название не указывает на один город из списка.");
  }
  if (dynamic_cast<const FlashFileError*>(&error)) {
    return QStringLiteral("Flash-файл повреждён, или это не flash-файл.");
  }
  if (dynamic_cast<const PlanFileError*>(&error)) {
    return QStringLiteral("Файл плана повреждён, или это не файл плана.");
  }
  if (dynamic_cast<const std::bad_alloc*>(&error)) return QStringLiteral("Не хватило памяти.");
  // A fault of the program itself: its English details would tell the user
  // nothing they could act on.
  return QStringLiteral("Внутренняя ошибка программы: действие не выполнено.");
}

QString CurrentErrorText() {
  const std::exception_ptr current = std::current_exception();
  if (!current) return QStringLiteral("Неизвестная ошибка.");
  try {
    std::rethrow_exception(current);
  } catch (const std::exception& error) {
    return ErrorText(error);
  } catch (...) {
    return QStringLiteral("Неизвестная ошибка.");
  }
}

}  // namespace l5::editor
