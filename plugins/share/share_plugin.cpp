/*
 * Opens an existing path on the desktop, either as the folder that holds it or as the file itself.
 * handleMethodCall settles the method name first, then the path, and only then calls the desktop
 * helpers, answering each outcome through the MethodResult. No state is kept between calls.
 */
#include "plugins/share/share_plugin.h"

#include "platform/engine/plugin_registrar.h"
#include "platform/os/desktop.h"

#include <QFileInfo>

namespace share {
namespace {

class SharePlugin : public engine::Plugin {
public:
    void handleMethodCall(const engine::MethodCall &call, std::unique_ptr<engine::MethodResult> result) {
        // Past the next check, false can only mean openFile, so this one flag picks the helper.
        const bool folder = call.method == "shareFile";
        if (!folder && call.method != "openFile") {
            result->notImplemented();
            return;
        }
        const QString path = call.arguments["path"].toQString();
        if (path.isEmpty() || !QFileInfo::exists(path)) {
            result->error("FILE_NOT_FOUND", ("Arquivo não encontrado: " + path).toStdString());
            return;
        }
        const bool opened = folder ? os::openContainingFolder(path) : os::openFile(path);
        if (opened)
            result->success();
        else
            result->error("SHARE_ERROR", ("Não foi possível abrir " + path).toStdString());
    }
};

}  // namespace
}  // namespace share

extern "C" void SharePluginRegisterWithRegistrar(ZantrelPluginRegistrarRef registrar) {
    engine::registerChannelPlugin(registrar, share::kChannelName, std::make_unique<share::SharePlugin>());
}
