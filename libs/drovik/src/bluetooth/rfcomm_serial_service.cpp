#include "libs/drovik/src/bluetooth/bluetooth_serial.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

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
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.constData() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0)
                throw BluetoothPlatformException(QStringLiteral("write_error"),
                                                 QStringLiteral("Falha ao enviar para a impressora bluetooth: %1")
                                                     .arg(QString::fromLocal8Bit(std::strerror(errno))));
            done += n;
        }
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
        const int fd = ::socket(kAfBluetooth, SOCK_STREAM | SOCK_CLOEXEC, kBtProtoRfcomm);
        if (fd < 0) throw BluetoothMissingException();
        if (::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
            const int error = errno;
            ::close(fd);
            throw BluetoothPlatformException(error == EACCES || error == EPERM ? QStringLiteral("no_permissions")
                                                                               : QStringLiteral("connect_error"),
                                             QString::fromLocal8Bit(std::strerror(error)));
        }
        return std::make_unique<RfcommConnection>(fd);
    }
};

}  // namespace

std::shared_ptr<IBluetoothSerialService> newRfcommSerialService() { return std::make_shared<RfcommSerialService>(); }
