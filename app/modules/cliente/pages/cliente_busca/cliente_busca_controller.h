#pragma once

#include "app/modules/cliente/services/cliente_service.h"
#include "app/shared/components/list/i_default_list_controller.h"

#include <functional>

// The customer list: every live customer by name (accents and case ignored),
// searched word by word in name, CPF and CNPJ digits and telephone.
class ClienteBuscaController : public IDefaultListController {
public:
    explicit ClienteBuscaController(std::shared_ptr<IClienteService> service) : service_(std::move(service)) {}

    Records fetch() override;
    Records where(const Records &all, const QString &search) override;
    void sort(Records &all) override;
    void onTap(const RecordPtr &record) override;
    void addItem() override;

    static bool atende(const ClienteDto &cliente, const QString &palavra);

private:
    std::shared_ptr<IClienteService> service_;
};
