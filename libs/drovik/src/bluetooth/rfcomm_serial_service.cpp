#include "libs/drovik/src/bluetooth/bluetooth_serial.h"
#include "libs/drovik/src/bluetooth/conexao_com_limite.h"
#include "platform/async/fora_da_ui.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr std::chrono::milliseconds kLimiteConexao{8000};
constexpr std::chrono::milliseconds kLimiteEscrita{30000};

// The kernel's RFCOMM socket address (from the Bluetooth socket ABI).
constexpr int kAfBluetooth = 31;
constexpr int kBtProtoRfcomm = 3;
struct SockaddrRc {
    sa_family_t family;
    unsigned char bdaddr[6];
    uint8_t channel;
};

bool parseAddress(const QString &text, unsigned char out[6]) {
    static const QRegularExpression re(QStringLiteral("^([0-9A-Fa-f]{2}:){5}[0-9A-Fa-f]{2}$"));
    if (!re.match(text).hasMatch()) return false;
    const QStringList parts = text.split(':');
    // Stored little-endian: the last pair first.
    for (int i = 0; i < 6; ++i) out[i] = static_cast<unsigned char>(parts[5 - i].toUInt(nullptr, 16));
    return true;
}

class RfcommConnection : public IBluetoothConnection {
public:
    explicit RfcommConnection(int fd) : fd_(fd) {}
    ~RfcommConnection() override { close(); }
    void writeAll(const QByteArray &bytes) override {
        const int erro = drovik::escreverComLimite(fd_, bytes.constData(), size_t(bytes.size()), kLimiteEscrita);
        if (erro == 0) return;
        qWarning("RFCOMM write: %s", std::strerror(erro));
        throw BluetoothPlatformException(QStringLiteral("write_error"),
                                         erro == ETIMEDOUT
                                             ? QStringLiteral("A impressora bluetooth não recebeu os dados a tempo. Verifique a sua impressora.")
                                             : QStringLiteral("A conexão com a impressora bluetooth foi perdida. Verifique a sua impressora."));
    }
    void close() override {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

class RfcommSerialService : public IBluetoothSerialService {
public:
    BluetoothState state() override {
        const QStringList adapters = QDir(QStringLiteral("/sys/class/bluetooth")).entryList({"hci*"}, QDir::AllEntries);
        if (adapters.isEmpty()) throw BluetoothMissingException();
        return BluetoothState::ligado;
    }
    void requestEnable() override {
        throw BluetoothPlatformException(QStringLiteral("bluetooth_unavailable"), QStringLiteral("Bluetooth desligado."));
    }
    std::vector<BluetoothDevice> bondedDevices() override {
        std::vector<BluetoothDevice> out;
        const QDir store(QStringLiteral("/var/lib/bluetooth"));
        for (const QString &adapter : store.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QDir dir(store.filePath(adapter));
            for (const QString &device : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                const QString info = dir.filePath(device + QStringLiteral("/info"));
                if (!QFile::exists(info)) continue;
                QSettings settings(info, QSettings::IniFormat);
                if (!settings.childGroups().contains(QStringLiteral("LinkKey"))) continue;
                out.push_back({settings.value(QStringLiteral("General/Name")).toString(), device});
            }
        }
        return out;
    }
    std::unique_ptr<IBluetoothConnection> connect(const QString &address) override {
        SockaddrRc addr{};
        addr.family = kAfBluetooth;
        addr.channel = 1;
        if (!parseAddress(address, addr.bdaddr))
            throw BluetoothPlatformException(QStringLiteral("connect_error"), QStringLiteral("Endereço inválido."));
        async::exigirForaDaTela(QStringLiteral("RFCOMM ") + address);
        const int fd = ::socket(kAfBluetooth, SOCK_STREAM | SOCK_CLOEXEC, kBtProtoRfcomm);
        if (fd < 0) throw BluetoothMissingException();
        // A printer switched off leaves the kernel paging it for as long as it likes.
        if (const int error = drovik::conectarComLimite(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr, kLimiteConexao)) {
            ::close(fd);
            qWarning("RFCOMM connect %s: %s", qPrintable(address), std::strerror(error));
            throw BluetoothPlatformException(error == EACCES || error == EPERM ? QStringLiteral("no_permissions")
                                             : error == ETIMEDOUT              ? QStringLiteral("connect_timeout")
                                                                               : QStringLiteral("connect_error"),
                                             QString::fromLocal8Bit(std::strerror(error)));
        }
        return std::make_unique<RfcommConnection>(fd);
    }
};

}  // namespace

std::shared_ptr<IBluetoothSerialService> newRfcommSerialService() { return std::make_shared<RfcommSerialService>(); }
