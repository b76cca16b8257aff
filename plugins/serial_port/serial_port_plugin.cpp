/*
 * Lists serial ports and does timed reads and writes on the ones opened. "open" turns the
 * arguments into a termios setup and hands back an integer handle; the other port calls look up
 * the descriptor behind that handle. Descriptors are non-blocking, so read and write try first and
 * let waitFor() poll until a fixed deadline. Failures travel as SerialError up to
 * handleMethodCall(), which turns them into error answers.
 */
#include "plugins/serial_port/serial_port_plugin.h"

#include "platform/engine/plugin_registrar.h"

#include <libserialport.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>

using engine::EncodableBytes;
using engine::EncodableList;
using engine::EncodableMap;
using engine::EncodableValue;

namespace serial_port {
namespace {

// The one exception type handleMethodCall() catches; anything else thrown passes through it.
class SerialError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads errno, so call it before any other system call can change it.
std::string systemError(const std::string &what) { return what + ": " + std::strerror(errno); }

// termios takes speed constants rather than plain numbers, so a rate outside this table is refused
// instead of rounded.
speed_t speedFor(int64_t baud) {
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
        default: throw SerialError("Velocidade não suportada pela porta serial: " + std::to_string(baud));
    }
}

// Ports are listed through libserialport; the I/O itself goes through termios,
// which libserialport also uses on Linux but which, unlike it, accepts any tty
// (pseudo-terminals and adapters without a sysfs entry included).
class SerialPortPlugin : public engine::Plugin {
public:
    // Closes whatever the application left open.
    ~SerialPortPlugin() override {
        for (auto &[handle, fd] : ports_) ::close(fd);
    }

    void handleMethodCall(const engine::MethodCall &call, std::unique_ptr<engine::MethodResult> result) {
        const EncodableValue &a = call.arguments;
        try {
            if (call.method == "listPorts") {
                result->success(listPorts());
            } else if (call.method == "open") {
                result->success(EncodableValue(open(a)));
            } else if (call.method == "write") {
                const auto *data = a["data"].getIf<EncodableBytes>();
                // The pointer is null when "data" is absent or not a byte array; an empty array
                // passes and writes 0 bytes.
                if (!data) throw SerialError("Nada a enviar para a porta serial.");
                result->success(EncodableValue(write(fdOf(a), *data, a["timeoutMs"].toInt(1000))));
            } else if (call.method == "read") {
                result->success(EncodableValue(read(fdOf(a), a["maxBytes"].toInt(1024), a["timeoutMs"].toInt(1000))));
            } else if (call.method == "close") {
                // Handles start at 1, so the default of -1 matches no port and the call succeeds
                // without effect.
                close(a["handle"].toInt(-1));
                result->success();
            } else {
                result->notImplemented();
            }
        } catch (const SerialError &e) {
            result->error("SERIAL_ERROR", e.what());
        }
    }

private:
    static EncodableValue listPorts() {
        EncodableList list;
        struct sp_port **ports = nullptr;
        // A failed enumeration gives an empty list, not an error.
        if (sp_list_ports(&ports) == SP_OK) {
            for (int i = 0; ports[i]; ++i) {
                const char *name = sp_get_port_name(ports[i]);
                const char *description = sp_get_port_description(ports[i]);
                list.push_back(EncodableValue(EncodableMap{
                    {EncodableValue("name"), EncodableValue(name ? name : "")},
                    {EncodableValue("description"), EncodableValue(description ? description : "")},
                }));
            }
            sp_free_port_list(ports);
        }
        return EncodableValue(std::move(list));
    }

    // All arguments are checked before the device is opened, so a bad one throws with no
    // descriptor to release. With only a name given, the port runs at 9600 baud, 8 data bits, no
    // parity, 1 stop bit and no flow control.
    int32_t open(const EncodableValue &a) {
        const std::string name = a["name"].getIf<std::string>() ? *a["name"].getIf<std::string>() : "";
        if (name.empty()) throw SerialError("Porta serial não informada.");
        const speed_t speed = speedFor(a["baudRate"].toInt(9600));

        termios tio{};
        cfmakeraw(&tio);
        // CLOCAL ignores the modem control lines, so a device that raises no carrier still works;
        // CREAD enables receiving.
        tio.c_cflag |= CLOCAL | CREAD;
        // cfmakeraw() has set CS8, which fills both size bits on Linux. Without this clearing,
        // OR-ing in CS7 would leave 8 data bits.
        tio.c_cflag &= ~CSIZE;
        switch (a["dataBits"].toInt(8)) {
            case 5: tio.c_cflag |= CS5; break;
            case 6: tio.c_cflag |= CS6; break;
            case 7: tio.c_cflag |= CS7; break;
            case 8: tio.c_cflag |= CS8; break;
            default: throw SerialError("Número de bits de dados inválido.");
        }
        const std::string parity = a["parity"].getIf<std::string>() ? *a["parity"].getIf<std::string>() : "none";
        if (parity == "odd")
            tio.c_cflag |= PARENB | PARODD;
        else if (parity == "even")
            tio.c_cflag |= PARENB;
        else if (parity != "none")
            throw SerialError("Paridade inválida: " + parity);
        const int64_t stopBits = a["stopBits"].toInt(1);
        if (stopBits == 2)
            tio.c_cflag |= CSTOPB;
        else if (stopBits != 1)
            throw SerialError("Bits de parada inválidos.");
        const std::string flow =
            a["flowControl"].getIf<std::string>() ? *a["flowControl"].getIf<std::string>() : "none";
        if (flow == "rtscts")
            tio.c_cflag |= CRTSCTS;
        else if (flow == "xonxoff")
            tio.c_iflag |= IXON | IXOFF;
        else if (flow != "none")
            throw SerialError("Controle de fluxo inválido: " + flow);
        cfsetispeed(&tio, speed);
        cfsetospeed(&tio, speed);
        // With both at zero a read returns at once, giving 0 when nothing has arrived; the waiting
        // is left to waitFor().
        tio.c_cc[VMIN] = 0;
        tio.c_cc[VTIME] = 0;

        // O_NOCTTY keeps the port from becoming the controlling terminal, O_NONBLOCK keeps open
        // and later I/O from stalling, and O_CLOEXEC keeps the descriptor out of programs started
        // later.
        const int fd = ::open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) throw SerialError(systemError("Não foi possível abrir a porta serial " + name));
        if (!isatty(fd)) {
            ::close(fd);
            throw SerialError("Não é uma porta serial: " + name);
        }
        ioctl(fd, TIOCEXCL);  // keep other programs off the port while it is ours
        if (tcsetattr(fd, TCSANOW, &tio) != 0) {
            // Built before the descriptor is closed, since closing may change errno.
            const std::string message = systemError("Não foi possível configurar a porta serial " + name);
            ::close(fd);
            throw SerialError(message);
        }
        // Drops bytes queued before the new settings applied, which could have been received at
        // another speed.
        tcflush(fd, TCIOFLUSH);
        std::lock_guard lock(mutex_);
        // Numbers count up and are not reused after a close, so an old handle is reported as not
        // open instead of reaching another port.
        const int32_t handle = nextHandle_++;
        ports_[handle] = fd;
        return handle;
    }

    int fdOf(const EncodableValue &a) {
        // Held for the lookup only, so a transfer waiting for its timeout does not hold up calls
        // on other ports.
        std::lock_guard lock(mutex_);
        auto it = ports_.find(static_cast<int32_t>(a["handle"].toInt(-1)));
        if (it == ports_.end()) throw SerialError("A porta serial não está aberta.");
        return it->second;
    }

    // Returns how many bytes the port accepted, and running out of time is not an error: if 600 of
    // 1000 bytes fit and no room appears before the deadline, the answer is 600. The first attempt
    // comes before any deadline check, so a timeout of 0 still sends what fits.
    static int64_t write(int fd, const EncodableBytes &data, int64_t timeoutMs) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        size_t done = 0;
        while (done < data.size()) {
            const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
            if (n > 0) {
                done += static_cast<size_t>(n);
                continue;
            }
            // EAGAIN means the output queue is full and EINTR that a signal came in; both lead to
            // a wait and another try.
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                throw SerialError(systemError("Falha ao escrever na porta serial"));
            if (!waitFor(fd, POLLOUT, deadline)) break;
        }
        return static_cast<int64_t>(done);
    }

    // Returns the first bytes that arrive without waiting to fill maxBytes, so a long message may
    // take several calls. Empty means the time ran out or maxBytes was not positive.
    static EncodableBytes read(int fd, int64_t maxBytes, int64_t timeoutMs) {
        if (maxBytes <= 0) return {};
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        // Caps the allocation at 1,048,576 bytes, whatever the caller asks for.
        EncodableBytes buffer(static_cast<size_t>(std::min<int64_t>(maxBytes, 1 << 20)));
        for (;;) {
            const ssize_t n = ::read(fd, buffer.data(), buffer.size());
            if (n > 0) {
                buffer.resize(static_cast<size_t>(n));
                return buffer;
            }
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                throw SerialError(systemError("Falha ao ler da porta serial"));
            if (!waitFor(fd, POLLIN, deadline)) return {};
        }
    }

    // False once the deadline passed without the port becoming ready.
    static bool waitFor(int fd, short events, std::chrono::steady_clock::time_point deadline) {
        // The cast drops fractions, so 0.9 ms left counts as 0 and ends the wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, events, 0};
        const int r = ::poll(&p, 1, static_cast<int>(left.count()));
        // An interrupted or timed-out poll also ends in true: the caller tries the port once more,
        // and since the deadline is fixed, retries do not extend the total time.
        if (r < 0 && errno != EINTR) throw SerialError(systemError("Falha ao aguardar a porta serial"));
        // poll() reports these two conditions even though they were not asked for in events.
        if (p.revents & (POLLERR | POLLNVAL)) throw SerialError("A porta serial foi desconectada.");
        return true;
    }

    void close(int64_t handle) {
        std::lock_guard lock(mutex_);
        auto it = ports_.find(static_cast<int32_t>(handle));
        if (it == ports_.end()) return;
        ::close(it->second);
        ports_.erase(it);
    }

    // Taken by open, fdOf and close around the handle map and the counter.
    std::mutex mutex_;
    std::map<int32_t, int> ports_;
    int32_t nextHandle_ = 1;
};

}  // namespace
}  // namespace serial_port

extern "C" void SerialPortPluginRegisterWithRegistrar(ZantrelPluginRegistrarRef registrar) {
    engine::registerChannelPlugin(registrar, serial_port::kChannelName,
                                  std::make_unique<serial_port::SerialPortPlugin>());
}
