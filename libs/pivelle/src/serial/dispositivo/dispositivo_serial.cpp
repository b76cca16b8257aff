#include "libs/pivelle/src/serial/dispositivo/dispositivo_serial.h"

#include "libs/pivelle/src/exceptions/balanca_exceptions.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

namespace pivelle {
namespace {

std::mutex esperaMutex;
std::function<void(int)> &esperaHook() {
    static std::function<void(int)> hook;
    return hook;
}

[[noreturn]] void falhaSistema(const QString &oque) {
    const int codigo = errno;
    throw SerialLibraryException(oque + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(codigo)), codigo);
}

speed_t velocidade(int baud) {
    switch (baud) {
        case 1200: return B1200;
        case 2400: return B2400;
        case 4800: return B4800;
        case 9600: return B9600;
        case 19200: return B19200;
        case 38400: return B38400;
        case 57600: return B57600;
        case 115200: return B115200;
        case 230400: return B230400;
        default:
            throw SerialLibraryException(
                QStringLiteral("Velocidade não suportada pela porta serial: %1").arg(baud), EINVAL);
    }
}

}  // namespace

DispositivoSerial::DispositivoSerial(QString nome) : nome_(std::move(nome)) {}

DispositivoSerial::~DispositivoSerial() { close(); }

void DispositivoSerial::setEsperaParaTeste(std::function<void(int)> espera) {
    std::lock_guard lock(esperaMutex);
    esperaHook() = std::move(espera);
}

void DispositivoSerial::esperar(int ms) {
    std::function<void(int)> hook;
    {
        std::lock_guard lock(esperaMutex);
        hook = esperaHook();
    }
    if (hook) hook(ms);
    else std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool DispositivoSerial::openReadWrite() {
    if (fd_ >= 0) return true;
    const QByteArray path = nome_.toLocal8Bit();
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    if (!::isatty(fd) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    ::ioctl(fd, TIOCEXCL);
    fd_ = fd;
    return true;
}

bool DispositivoSerial::isOpen() const { return fd_ >= 0; }

void aplicarLinha(termios &tio, int baudRate, int bits, int parity, int stopBits) {
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag &= ~(CRTSCTS | CSIZE | CSTOPB | PARENB | PARODD | CMSPAR);
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    const speed_t speed = velocidade(baudRate);
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    switch (bits) {
        case 5: tio.c_cflag |= CS5; break;
        case 6: tio.c_cflag |= CS6; break;
        case 7: tio.c_cflag |= CS7; break;
        case 8: tio.c_cflag |= CS8; break;
        default: throw SerialLibraryException(QStringLiteral("Bits de dados inválidos: %1").arg(bits), EINVAL);
    }
    switch (stopBits) {
        case 1: break;
        case 2: tio.c_cflag |= CSTOPB; break;
        default:
            throw SerialLibraryException(QStringLiteral("Bits de parada não suportados: %1").arg(stopBits), EINVAL);
    }
    switch (parity) {
        case 0: break;
        case 1: tio.c_cflag |= PARENB | PARODD; break;
        case 2: tio.c_cflag |= PARENB; break;
        case 3: tio.c_cflag |= PARENB | CMSPAR | PARODD; break;
        case 4: tio.c_cflag |= PARENB | CMSPAR; break;
        default: throw SerialLibraryException(QStringLiteral("Paridade inválida: %1").arg(parity), EINVAL);
    }
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
}

void DispositivoSerial::configPort(int baudRate, int bits, int parity, int stopBits) {
    if (fd_ < 0) throw SerialLibraryException(QStringLiteral("A porta serial não está aberta."), EBADF);
    termios tio{};
    if (::tcgetattr(fd_, &tio) != 0) falhaSistema(QStringLiteral("Não foi possível ler a configuração da porta"));
    aplicarLinha(tio, baudRate, bits, parity, stopBits);
    if (::tcsetattr(fd_, TCSANOW, &tio) != 0) falhaSistema(QStringLiteral("Não foi possível configurar a porta"));
    esperar(400);
}

void DispositivoSerial::write(const QByteArray &bytes) {
    if (fd_ < 0) throw SerialLibraryException(QStringLiteral("A porta serial não está aberta."), EBADF);
    if (::write(fd_, bytes.constData(), static_cast<size_t>(bytes.size())) < 0 && errno != EAGAIN)
        falhaSistema(QStringLiteral("Falha ao escrever na porta serial"));
}

int DispositivoSerial::bytesAvailable() {
    if (fd_ < 0) return -EBADF;
    int n = 0;
    if (::ioctl(fd_, FIONREAD, &n) != 0) return -errno;
    return n;
}

QByteArray DispositivoSerial::read() {
    const int n = bytesAvailable();
    if (n <= 0) return {};
    QByteArray buffer(n, '\0');
    const ssize_t lidos = ::read(fd_, buffer.data(), static_cast<size_t>(n));
    if (lidos < 0) {
        if (errno == EAGAIN) return {};
        falhaSistema(QStringLiteral("Falha ao ler da porta serial"));
    }
    buffer.resize(static_cast<qsizetype>(lidos));
    return buffer;
}

void DispositivoSerial::flush() {
    if (fd_ >= 0) ::tcflush(fd_, TCIOFLUSH);
}

bool DispositivoSerial::close() {
    if (fd_ < 0) return true;
    ::ioctl(fd_, TIOCNXCL);
    ::flock(fd_, LOCK_UN);
    const int r = ::close(fd_);
    fd_ = -1;
    return r == 0;
}

void DispositivoSerial::dispose() { close(); }

}  // namespace pivelle
