#pragma once

#include "app/modules/produto/dtos/produto_dto.h"
#include "app/shared/utils/json_patch_document.h"

#include <nlohmann/json.hpp>

// The product's cloud service: writes of the resource "produtos" of the
// central cloud base, answering the product as the cloud stored it.
class IProdutoSincService {
public:
    virtual ~IProdutoSincService() = default;
    virtual ProdutoDto post(const ProdutoDto &produto) = 0;
    virtual ProdutoDto put(const ProdutoDto &produto) = 0;
    virtual std::vector<ProdutoDto> updatePatch(const JsonPatchDocument &document) = 0;
};

// Wire form of a product (keys in lower camel case), with its barcodes,
// platform prices and stock adjustments. Holds the fields the product writes
// need; the full register contract of the sync layer replaces it.
namespace ProdutoContract {
nlohmann::ordered_json toJson(const ProdutoDto &produto);
ProdutoDto fromJson(const nlohmann::ordered_json &json);
}  // namespace ProdutoContract

class ProdutoSincService : public IProdutoSincService {
public:
    static QString resource() { return QStringLiteral("produtos"); }
    ProdutoDto post(const ProdutoDto &produto) override;
    ProdutoDto put(const ProdutoDto &produto) override;
    std::vector<ProdutoDto> updatePatch(const JsonPatchDocument &document) override;
};
