/*
 * Feeds the list of voided ranges and opens the form for a new one through a callback, so it knows
 * nothing of routes. Stored ranges are only shown.
 */
#pragma once

#include "app/modules/nota_fiscal_inutilizacao/services/nota_fiscal_inutilizacao_service.h"
#include "app/shared/components/list/i_default_list_controller.h"

#include <functional>
#include <memory>

// The stored voided ranges, newest first.
class NotaFiscalInutilizacaoBuscaController : public IDefaultListController {
public:
    explicit NotaFiscalInutilizacaoBuscaController(std::shared_ptr<INotaFiscalInutilizacaoService> service,
                                                   std::function<void()> abrirCadastro = {})
        : service_(std::move(service)), abrirCadastro_(std::move(abrirCadastro)) {}

    Records fetch() override;
    // The search text is ignored; the page turns the search field off to match.
    Records where(const Records &all, const QString &) override { return all; }
    void sort(Records &all) override;
    void onTap(const RecordPtr &) override {}
    // With no callback set, adding does nothing.
    void addItem() override {
        if (abrirCadastro_) abrirCadastro_();
    }
    void setAbrirCadastro(std::function<void()> abrir) { abrirCadastro_ = std::move(abrir); }

private:
    std::shared_ptr<INotaFiscalInutilizacaoService> service_;
    std::function<void()> abrirCadastro_;
};
