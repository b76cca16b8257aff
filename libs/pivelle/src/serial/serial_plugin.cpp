#include "libs/pivelle/src/serial/serial_plugin.h"

#include "libs/pivelle/src/exceptions/balanca_exceptions.h"
#include "libs/pivelle/src/serial/dispositivo/dispositivo_serial.h"

#include <libserialport.h>

namespace pivelle {

SerialPlugin &SerialPlugin::instance() {
    static SerialPluginImpl plugin;
    return plugin;
}

QStringList SerialPluginImpl::listarPortasDoSistema() {
    struct sp_port **ports = nullptr;
    if (sp_list_ports(&ports) != SP_OK) {
        const int codigo = sp_last_error_code();
        if (codigo == 0) return {};
        char *texto = sp_last_error_message();
        const QString mensagem = QString::fromLocal8Bit(texto ? texto : "");
        sp_free_error_message(texto);
        throw SerialLibraryException(mensagem, codigo);
    }
    QStringList nomes;
    for (int i = 0; ports[i]; ++i)
        if (const char *nome = sp_get_port_name(ports[i])) nomes << QString::fromLocal8Bit(nome);
    sp_free_port_list(ports);
    return nomes;
}

QStringList SerialPluginImpl::listarPortasDisponiveis() {
    Listador listador;
    {
        std::lock_guard lock(mutex_);
        listador = listador_;
    }
    return listador ? listador() : listarPortasDoSistema();
}

std::unique_ptr<IDispositivoSerial> SerialPluginImpl::obterDispositivoPelaPlataforma(const QString &nome) {
    return std::make_unique<DispositivoSerial>(nome);
}

void SerialPluginImpl::setListador(Listador listador) {
    std::lock_guard lock(mutex_);
    listador_ = std::move(listador);
}

}  // namespace pivelle
