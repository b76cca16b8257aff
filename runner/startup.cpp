/*
 * Prepares the language of the program and connects the native plug-ins to the engine. The
 * plug-ins are held in one table of names and registration functions, which registerNativePlugins
 * walks in order. Adding a plug-in means including its header and adding a row there.
 */
#include "runner/startup.h"

#include "libs/ostrel/plugin/certstore_plugin.h"
#include "platform/engine/plugin_api.h"
#include "plugins/audio/audio_plugin.h"
#include "plugins/full_screen/full_screen_plugin.h"
#include "plugins/permissions/permissions_plugin.h"
#include "plugins/serial_port/serial_port_plugin.h"
#include "plugins/share/share_plugin.h"
#include "plugins/url_launcher/url_launcher_plugin.h"
#include "plugins/usb_printer/usb_printer_plugin.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace runner {

void installTranslations(QApplication &app) {
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    // Affects QLocale objects default-constructed from here on, so numbers and dates formatted
    // through them follow Brazilian rules.
    QLocale::setDefault(brazil);
    // The application owns the translator, which must stay alive while it is installed; if loading
    // fails it simply remains an unused child.
    auto *translator = new QTranslator(&app);
    // The pieces join to "qtbase_pt_BR", looked up in Qt's own translations folder.
    if (translator->load(brazil, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
    else
        qWarning("zantrel: qtbase_pt_BR.qm not found; Qt's own texts stay in English");
}

const std::vector<NativePlugin> &nativePlugins() {
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid.
    static const std::vector<NativePlugin> plugins = {
        {"SerialPortPlugin", SerialPortPluginRegisterWithRegistrar},
        {"UsbSerialPrinterPlugin", UsbSerialPrinterPluginRegisterWithRegistrar},
        {"FullScreenPlugin", FullScreenPluginRegisterWithRegistrar},
        {"AudioPlugin", AudioPluginRegisterWithRegistrar},
        {"PermissionsPlugin", PermissionsPluginRegisterWithRegistrar},
        {"CertstorePlugin", CertstorePluginRegisterWithRegistrar},
        {"SharePlugin", SharePluginRegisterWithRegistrar},
        {"UrlLauncherPlugin", UrlLauncherPluginRegisterWithRegistrar},
    };
    return plugins;
}

void registerNativePlugins() {
    for (const NativePlugin &plugin : nativePlugins())
        plugin.registerWithRegistrar(ZantrelEngineGetPluginRegistrar(plugin.registrarName));
}

}  // namespace runner
