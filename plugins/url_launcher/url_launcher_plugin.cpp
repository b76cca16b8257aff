/*
 * Answers whether an address may be opened and, on request, hands it to the desktop. Both methods
 * parse the text the same way and share the test in allowed, so launch refuses exactly what
 * canLaunch reports as false.
 */
#include "plugins/url_launcher/url_launcher_plugin.h"

#include "platform/engine/plugin_registrar.h"
#include "platform/os/desktop.h"

#include <QUrl>

namespace url_launcher {
namespace {

bool allowed(const QUrl &url) {
    static const QStringList schemes = {"http", "https", "mailto", "tel", "file"};
    // Text without a scheme, such as "example.com", parses with an empty scheme and is refused.
    return url.isValid() && schemes.contains(url.scheme().toLower());
}

class UrlLauncherPlugin : public engine::Plugin {
public:
    void handleMethodCall(const engine::MethodCall &call, std::unique_ptr<engine::MethodResult> result) {
        const QString text = call.arguments["url"].toQString();
        // Strict parsing leaves malformed text invalid; Qt's default mode would try to correct it.
        const QUrl url(text, QUrl::StrictMode);
        if (call.method == "canLaunch") {
            result->success(engine::EncodableValue(allowed(url)));
        } else if (call.method == "launch") {
            if (!allowed(url)) {
                result->error("URL_REFUSED", ("Endereço não permitido: " + text).toStdString());
                return;
            }
            result->success(engine::EncodableValue(os::openUrl(url)));
        } else {
            result->notImplemented();
        }
    }
};

}  // namespace
}  // namespace url_launcher

extern "C" void UrlLauncherPluginRegisterWithRegistrar(ZantrelPluginRegistrarRef registrar) {
    engine::registerChannelPlugin(registrar, url_launcher::kChannelName,
                                  std::make_unique<url_launcher::UrlLauncherPlugin>());
}
