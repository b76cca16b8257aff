#include "libs/drovik/src/bluetooth/printer_bluetooth.h"

#include "libs/drovik/src/exceptions/printer_exception.h"

namespace {

// The platform's failures in the user's words; anything else passes unchanged.
template <class F> auto traduzido(F &&f) -> decltype(f()) {
    try {
        return f();
    } catch (const BluetoothMissingException &) {
        throw PrinterException(QStringLiteral("Este dispositivo não possui hardware para bluetooth."));
    } catch (const BluetoothPlatformException &e) {
        if (e.code() == QLatin1String("connect_timeout"))
            throw PrinterException(QStringLiteral("O tempo limite de conexão foi alcançado. Verifique a sua impressora."));
        if (e.code() == QLatin1String("connect_error"))
            throw PrinterException(QStringLiteral("Não foi possível conectar à impressora."));
        if (e.code() == QLatin1String("bluetooth_unavailable"))
            throw PrinterException(QStringLiteral("A impressão bluetooth está indisponível."));
        if (e.code() == QLatin1String("no_permissions"))
            throw PrinterException(QStringLiteral("Permissão não concedida ao aplicativo."));
        throw;
    }
}

}  // namespace

BluetoothInstance &BluetoothInstance::instance() {
    static BluetoothInstance instance;
    return instance;
}

void BluetoothInstance::setService(std::shared_ptr<IBluetoothSerialService> service) {
    std::lock_guard lock(mutex);
    if (connection) connection->close();
    connection.reset();
    device.reset();
    address.reset();
    state = BluetoothState::indeterminado;
    service_ = std::move(service);
}

IBluetoothSerialService &BluetoothInstance::service() {
    if (!service_) service_ = newRfcommSerialService();
    return *service_;
}

void PrinterBluetooth::print(const PrintParams &params) {
    auto &bt = BluetoothInstance::instance();
    std::lock_guard lock(bt.mutex);
    if (bt.address != params.conexao && bt.connection) disconnect();
    if (!bt.connection) connect(params);
    if (!bt.connection || !bt.device) throw PrinterNoConnectionException();
    try {
        bt.connection->writeAll(params.bytes);
    } catch (const BluetoothPlatformException &e) {
        // A dead link is dropped so that the next print opens a new one.
        disconnect();
        throw PrinterException(e.message());
    }
}

void PrinterBluetooth::connect(const PrintParams &params) {
    auto &bt = BluetoothInstance::instance();
    std::lock_guard lock(bt.mutex);
    if (!params.conexao || params.conexao->isEmpty())
        throw PrinterException(QStringLiteral("Conexão bluetooth não informado."));
    if (bt.connection && bt.device && *bt.device != *params.conexao)
        throw PrinterException(QStringLiteral("Já existe um dispositivo bluetooth conectado."));
    if (bt.state == BluetoothState::indeterminado && bt.connection) disconnect();
    if (bt.state != BluetoothState::ligado) enable();
    bt.connection = traduzido([&] { return bt.service().connect(*params.conexao); });
    bt.address = params.conexao;
    bt.device = params.conexao;
}

void PrinterBluetooth::enable() {
    auto &bt = BluetoothInstance::instance();
    std::lock_guard lock(bt.mutex);
    traduzido([&] {
        bt.state = bt.service().state();
        if (bt.state == BluetoothState::indeterminado && bt.connection) disconnect();
        if (bt.state == BluetoothState::desligado) bt.service().requestEnable();
    });
}

void PrinterBluetooth::disconnect() {
    auto &bt = BluetoothInstance::instance();
    std::lock_guard lock(bt.mutex);
    if (!bt.connection) return;
    bt.connection->close();
    bt.connection.reset();
    bt.device.reset();
}

std::vector<PrinterDevice> PrinterBluetooth::getPrintersDevices() {
    enable();
    auto &bt = BluetoothInstance::instance();
    std::vector<PrinterDevice> out;
    for (const auto &d : traduzido([&] { return bt.service().bondedDevices(); }))
        out.push_back({d.nome.isEmpty() ? QStringLiteral("Nome não encontrado") : d.nome, d.endereco,
                       EnumPrinterType::bluetooth});
    return out;
}
