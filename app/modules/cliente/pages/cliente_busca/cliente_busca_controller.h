#pragma once

#include "app/modules/cliente/controlador_lista_cadastro.h"
#include "app/modules/cliente/services/cliente_service.h"

// The customer list: every live customer by name (accents and case ignored),
// searched word by word in name, CPF and CNPJ digits and telephone.
class ClienteBuscaController : public ControladorListaCadastro<ClienteDto, IClienteService> {
public:
    explicit ClienteBuscaController(std::shared_ptr<IClienteService> service)
        : ControladorListaCadastro(std::move(service), [](const ClienteDto &c) { return c.nome.value_or(QString()); }) {}

    Records where(const Records &all, const QString &search) override { return porPalavras(all, search, &atende); }
    static bool atende(const ClienteDto &cliente, const QString &palavra);
};
