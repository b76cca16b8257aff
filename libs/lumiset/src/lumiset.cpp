/*
 * Sends bytes to a USB printer by calling a plug-in over a method channel. An instance keeps only
 * the chosen path and the sending mode, so the device is looked up again whenever its state
 * matters. connect stores both and checks them; write checks again and passes the bytes to
 * writeChunk, which turns a bad reply into an exception.
 */
#include "libs/lumiset/src/lumiset.h"

#include "platform/engine/engine.h"
#include "platform/engine/method_channel.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {
const QString kSemPorta = QStringLiteral("A porta serial não foi informada.");
const QString kSemConexao = QStringLiteral("A conexão serial não foi iniciada.");

engine::MethodChannel channel() {
    return engine::MethodChannel(engine::Engine::instance().messenger(), Lumiset::kChannelName);
}
}  // namespace

// A failed call or an unexpected reply gives an empty list, not an exception, and checkConnection
// then answers false.
QStringList Lumiset::getUsbPrinters() const {
    const engine::MethodReply reply = channel().invokeMethodSync("listPrinters");
    QStringList paths;
    QSet<QString> seen;
    if (!reply.isSuccess()) return paths;
    const auto *list = reply.value.getIf<engine::EncodableList>();
    if (!list) return paths;
    for (const auto &entry : *list) {
        const QString path = entry.getIf<engine::EncodableMap>() ? entry["path"].toQString() : entry.toQString();
        if (path.isEmpty()) continue;
        // Entries "A{1}" and "A{2}" share the device "A": the first is returned whole and the
        // second dropped.
        const QString device = path.section('{', 0, 0);
        if (seen.contains(device)) continue;
        seen.insert(device);
        paths << path;
    }
    return paths;
}

bool Lumiset::checkConnection() const {
    if (portPath_.isEmpty()) return false;
    // Reachable: offered by the plug-in (the same file, however the path is
    // spelled) and writable by us.
    const QFileInfo port(portPath_);
    if (!port.exists() || !port.isWritable()) return false;
    const QStringList listed = getUsbPrinters();
    return std::any_of(listed.begin(), listed.end(), [&](const QString &path) {
        return path == portPath_ || QFileInfo(path).canonicalFilePath() == port.canonicalFilePath();
    });
}

bool Lumiset::connect(bool fasterSend, const QString &path) {
    fasterSend_ = fasterSend;
    // An empty path keeps the one from an earlier connect. A new path stays stored even when the
    // check below throws.
    if (!path.isEmpty()) portPath_ = path;
    if (portPath_.isEmpty()) throw UsbSerialException(kSemPorta);
    if (!checkConnection()) throw UsbSerialException(kSemConexao);
    return true;
}

void Lumiset::writeChunk(const QByteArray &chunk) const {
    engine::EncodableMap args{{engine::EncodableValue("path"), engine::EncodableValue(portPath_.toStdString())},
                              {engine::EncodableValue("data"), engine::EncodableValue(chunk)}};
    const engine::MethodReply reply = channel().invokeMethodSync("write", engine::EncodableValue(std::move(args)));
    if (reply.isNotImplemented())
        throw UsbSerialException(QStringLiteral("A impressão USB não está disponível neste computador."));
    if (reply.isError())
        throw UsbSerialException(reply.errorMessage.empty() ? kSemConexao : QString::fromStdString(reply.errorMessage));
    // A count below the chunk size is an error; a negative one is shown as 0 in the message.
    const int64_t written = reply.value.toInt(-1);
    if (written != chunk.size())
        throw UsbSerialException(QStringLiteral("A impressora recebeu só %1 de %2 bytes.")
                                     .arg(std::max<int64_t>(written, 0))
                                     .arg(chunk.size()));
}

void Lumiset::write(const QByteArray &bytes) {
    if (portPath_.isEmpty()) throw UsbSerialException(kSemPorta);
    if (!checkConnection()) throw UsbSerialException(kSemConexao);
    if (fasterSend_) {
        writeChunk(bytes);
        return;
    }
    // The connection was checked once, not per byte. If a byte fails, the ones before it have
    // already been sent, so repeating the whole write would send them twice.
    for (qsizetype i = 0; i < bytes.size(); ++i) writeChunk(bytes.mid(i, 1));
}

bool Lumiset::disconnect() { return !checkConnection(); }
