#pragma once

#include "app/modules/produto/services/produto_service.h"
#include "app/shared/components/list/i_default_list_controller.h"

#include <memory>
#include <mutex>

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

    // One fetch's products with their search (defined in the source).
    struct Carga;

private:
    // The last fetched list, while any of its records lives. Searches run on
    // workers, hence the lock.
    std::shared_ptr<const Carga> ultimaCarga() const;
    std::shared_ptr<IProdutoService> service_;
    mutable std::mutex mutex_;
    std::weak_ptr<const Carga> carga_;
};
