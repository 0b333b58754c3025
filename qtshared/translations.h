// Qt's own texts (the buttons of standard boxes, the file dialogs, the
// context menus of text boxes) in Russian, as the rest of the interface.
#pragma once

class QTranslator;

namespace l5 {

/// Installs Qt's Russian translations into the running application, once:
/// qtbase_ru.qm (or the catalogue qt_ru.qm) from Qt's translations folder,
/// else from "translations" beside the program, where a Windows deployment
/// puts it. The interface is Russian whatever the system's language, so the
/// Russian file is taken whatever the locale. Returns the translator, owned
/// by the application; the one already installed on a second call; nullptr
/// when no file is found or there is no application.
QTranslator* LoadQtTranslations();

/// The translator LoadQtTranslations installed in this application, by this
/// program or by the host that loaded the plan editor library; or nullptr.
QTranslator* InstalledQtTranslations();

}  // namespace l5
