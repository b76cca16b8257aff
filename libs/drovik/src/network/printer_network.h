#pragma once

#include "app/shared/exceptions/app_exception.h"
#include "libs/drovik/src/i_printer_plugin.h"

#include <functional>

// A socket failure with the operating system's code as the printer messages
// know it (Windows numbering: 11001 host not found, 1225 refused, 121 timed out).
class SocketException : public AppException {
public:
    SocketException(int codigo, QString mensagem) : AppException(std::move(mensagem)), codigo_(codigo) {}
    int codigo() const { return codigo_; }

private:
    int codigo_;
};

// Raw TCP client socket; failures raise SocketException.
class IPrinterSocket {
public:
    virtual ~IPrinterSocket() = default;
    virtual void connect(const QString &host, quint16 port, int timeoutMs) = 0;
    virtual void write(const QByteArray &bytes) = 0;
    virtual void close() = 0;
};

// QTcpSocket in blocking use (no event loop needed).
std::unique_ptr<IPrinterSocket> newTcpPrinterSocket();

// Raw TCP to host:port.
class PrinterNetwork : public IPrinterPlugin {
public:
    using SocketFactory = std::function<std::unique_ptr<IPrinterSocket>()>;
    static constexpr int kConnectTimeoutMs = 8000;

    explicit PrinterNetwork(int connectTimeoutMs = kConnectTimeoutMs, SocketFactory factory = {});

    void print(const PrintParams &params) override;
    // Network printers are not discovered.
    std::vector<PrinterDevice> getPrintersDevices() override { return {}; }

private:
    void send(const PrintParams &params);

    int connectTimeoutMs_;
    SocketFactory factory_;
};
