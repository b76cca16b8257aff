#pragma once

#include "app/modules/produto/services/produto_service.h"
#include "app/shared/components/list/i_default_list_controller.h"

#include <memory>

// The product register list: every product by description (accents and case
// ignored), searched by barcode or by words of the description. The module
// keeps one; the product form and the quick dialog report their saves to it.
class ProdutoBuscaController : public IDefaultListController {
public:
    explicit ProdutoBuscaController(std::shared_ptr<IProdutoService> service) : service_(std::move(service)) {}

    Records fetch() override;
    Records where(const Records &all, const QString &search) override;
    void sort(Records &all) override;
    // Opens "atualizar" of this module with the product and waits for it.
    void onTap(const RecordPtr &record) override;
    // Opens "adicionar" of this module.
    void addItem() override;
    // A list over the same service whose data-changed slot is empty, for a
    // second list opened on top of the first.
    std::shared_ptr<ProdutoBuscaController> clone() const { return std::make_shared<ProdutoBuscaController>(service_); }

    const std::shared_ptr<IProdutoService> &service() const { return service_; }

private:
    std::shared_ptr<IProdutoService> service_;
};
