#include "libs/drovik/src/network/printer_network.h"

#include "libs/drovik/src/exceptions/printer_exception.h"

#include "platform/async/fora_da_ui.h"

#include <QTcpSocket>

namespace {

int codigoDoErro(QAbstractSocket::SocketError error) {
    switch (error) {
    case QAbstractSocket::HostNotFoundError:
        return 11001;
    case QAbstractSocket::ConnectionRefusedError:
        return 1225;
    case QAbstractSocket::SocketTimeoutError:
        return 121;
    default:
        return static_cast<int>(error);
    }
}

class TcpPrinterSocket : public IPrinterSocket {
public:
    void connect(const QString &host, quint16 port, int timeoutMs) override {
        async::exigirForaDaTela(QStringLiteral("TCP %1:%2").arg(host).arg(port));
        socket_.connectToHost(host, port);
        if (!socket_.waitForConnected(timeoutMs)) fail();
    }
    void write(const QByteArray &bytes) override {
        qsizetype done = 0;
        while (done < bytes.size()) {
            const qint64 n = socket_.write(bytes.constData() + done, bytes.size() - done);
            if (n < 0) fail();
            done += n;
        }
        while (socket_.bytesToWrite() > 0)
            if (!socket_.waitForBytesWritten(30000)) fail();
    }
    void close() override {
        socket_.disconnectFromHost();
        if (socket_.state() != QAbstractSocket::UnconnectedState) socket_.waitForDisconnected(3000);
    }

private:
    [[noreturn]] void fail() {
        const auto error = socket_.error();
        const QString text = socket_.errorString();
        socket_.abort();
        throw SocketException(codigoDoErro(error), QStringLiteral("Falha na comunicação com a impressora: %1").arg(text));
    }
    QTcpSocket socket_;
};

}  // namespace

std::unique_ptr<IPrinterSocket> newTcpPrinterSocket() { return std::make_unique<TcpPrinterSocket>(); }

PrinterNetwork::PrinterNetwork(int connectTimeoutMs, SocketFactory factory)
    : connectTimeoutMs_(connectTimeoutMs), factory_(factory ? std::move(factory) : SocketFactory(newTcpPrinterSocket)) {}

void PrinterNetwork::print(const PrintParams &params) {
    try {
        send(params);
    } catch (const PrinterException &e) {
        throw PrinterException(e.message() + QStringLiteral("\nIP configurado: \"%1\"")
                                                 .arg(params.conexao ? *params.conexao : QStringLiteral("null")));
    }
}

void PrinterNetwork::send(const PrintParams &params) {
    if (!params.conexao) throw PrinterException(QStringLiteral("O IP da impressora não foi informado."));
    const QStringList parts = params.conexao->split(':');
    if (parts.size() < 2) throw PrinterCommunicationErrorException();
    const QString host = parts[0].trimmed();
    bool ok = false;
    const int port = parts[1].trimmed().toInt(&ok);
    if (host.isEmpty() || !ok || port < 0 || port > 65535)
        throw PrinterException(QStringLiteral("O IP da impressora não está no formato correto."));

    std::unique_ptr<IPrinterSocket> socket = factory_();
    bool open = false;
    try {
        socket->connect(host, static_cast<quint16>(port), connectTimeoutMs_);
        open = true;
        socket->write(params.bytes);
        socket->close();
    } catch (const SocketException &e) {
        if (open) socket->close();
        switch (e.codigo()) {
        case 11001:
        case 61:
            throw PrinterCommunicationErrorException();
        case 1225:
            throw PrinterException(QStringLiteral("A impressora recusou a comunicação. Verifique o IP configurado."));
        case 121:
            break;
        default:
            if (!e.message().contains(QStringLiteral("timed out"), Qt::CaseInsensitive)) throw;
        }
        throw PrinterException(QStringLiteral("O tempo limite de conexão foi alcançado. Verifique a sua impressora."));
    }
}
