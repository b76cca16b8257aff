/*
 * Lists the printer devices of one folder and sends raw bytes to one of them. Listing pairs each
 * device node with a readable name taken from sysfs, and the path it gives is what a caller later
 * passes to write. Each write checks that path again, opens the device, sends everything and
 * closes it, so no descriptor outlives a call.
 */
#include "plugins/usb_printer/usb_printer_plugin.h"

#include "platform/engine/plugin_registrar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

using engine::EncodableBytes;
using engine::EncodableList;
using engine::EncodableMap;
using engine::EncodableValue;

namespace usb_printer {
namespace {

// Read from the environment at each call; listing and the check in write both use it, so they
// agree on the folder.
QString deviceDir() {
    const QString env = qEnvironmentVariable("ZANTREL_USB_PRINTER_DIR");
    return env.isEmpty() ? QStringLiteral("/dev/usb") : env;
}

// "MFG:EPSON;CMD:ESC/POS;MDL:TM-T20;" -> "EPSON TM-T20"; empty when unknown.
QString printerName(const QString &device) {
    QFile id(QStringLiteral("/sys/class/usbmisc/%1/device/ieee1284_id").arg(device));
    // No readable id is normal for some devices; the empty result makes the listing show the
    // device name, such as "lp0".
    if (!id.open(QIODevice::ReadOnly)) return {};
    QString maker, model;
    for (const QString &field : QString::fromLatin1(id.readAll()).trimmed().split(';')) {
        const QString key = field.section(':', 0, 0).trimmed().toUpper();
        // Takes everything after the first colon, so a value that itself contains colons stays
        // whole.
        const QString value = field.section(':', 1).trimmed();
        if (key == "MFG" || key == "MANUFACTURER") maker = value;
        if (key == "MDL" || key == "MODEL") model = value;
    }
    // Trimming drops the joining space when only maker or only model was found, and leaves an
    // empty string when neither was.
    return (maker + ' ' + model).trimmed();
}

class UsbPrinterPlugin : public engine::Plugin {
public:
    void handleMethodCall(const engine::MethodCall &call, std::unique_ptr<engine::MethodResult> result) {
        if (call.method == "listPrinters") {
            EncodableList list;
            const QDir dir(deviceDir());
            // Device nodes are not regular files, so QDir::System is needed for them to be listed.
            // Sorting is by name: lp10 comes before lp2.
            for (const QString &device : dir.entryList({"lp*"}, QDir::System | QDir::Files, QDir::Name)) {
                const QString name = printerName(device);
                list.push_back(EncodableValue(EncodableMap{
                    {EncodableValue("path"), EncodableValue(dir.filePath(device))},
                    {EncodableValue("name"), EncodableValue(name.isEmpty() ? device : name)},
                }));
            }
            result->success(EncodableValue(std::move(list)));
        } else if (call.method == "write") {
            write(call.arguments, *result);
        } else {
            result->notImplemented();
        }
    }

private:
    static void write(const EncodableValue &a, engine::MethodResult &result) {
        const QString path = a["path"].toQString();
        // Null when the argument is missing or is not bytes. An empty byte list passes: the device
        // is opened, nothing is sent and the answer is 0.
        const auto *data = a["data"].getIf<EncodableBytes>();
        if (!data) {
            result.error("PRINTER_ERROR", "Nada a enviar para a impressora.");
            return;
        }
        // Only a printer device of the device folder: the path comes from settings.
        static const QRegularExpression device(QStringLiteral("^lp[0-9]+$"));
        const QFileInfo info(path);
        // The name must look like "lp0", and the folders are compared in canonical form, so a
        // symbolic link to the device folder is accepted while the same name in another folder is
        // not.
        if (!device.match(info.fileName()).hasMatch() ||
            QDir(info.absolutePath()).canonicalPath() != QDir(deviceDir()).canonicalPath()) {
            result.error("PRINTER_ERROR", ("Impressora USB inválida: " + path).toStdString());
            return;
        }
        const int fd = ::open(QFile::encodeName(info.absoluteFilePath()).constData(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) {
            result.error("PRINTER_ERROR",
                         ("Não foi possível abrir a impressora " + path + ": ").toStdString() + std::strerror(errno));
            return;
        }
        // The device may take fewer bytes than offered. With 10000 bytes and a first write of
        // 8192, the next one starts at offset 8192 and offers the remaining 1808.
        size_t done = 0;
        while (done < data->size()) {
            const ssize_t n = ::write(fd, data->data() + done, data->size() - done);
            // A signal interrupted the call before any byte was taken, so the same range is
            // offered again.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // Read the message before closing, because close may change errno.
                const std::string why = std::strerror(errno);
                ::close(fd);
                result.error("PRINTER_ERROR", "Falha ao enviar para a impressora: " + why);
                return;
            }
            done += static_cast<size_t>(n);
        }
        ::close(fd);
        result.success(EncodableValue(static_cast<int64_t>(done)));
    }
};

}  // namespace
}  // namespace usb_printer

extern "C" void UsbSerialPrinterPluginRegisterWithRegistrar(ZantrelPluginRegistrarRef registrar) {
    engine::registerChannelPlugin(registrar, usb_printer::kChannelName,
                                  std::make_unique<usb_printer::UsbPrinterPlugin>());
}
