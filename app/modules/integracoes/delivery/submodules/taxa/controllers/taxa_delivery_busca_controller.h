#pragma once

#include "app/modules/cliente/controlador_lista_cadastro.h"
#include "app/modules/integracoes/delivery/submodules/taxa/services/taxa_delivery_service.h"

// The fee list: every live fee by name (accents and case ignored), searched
// word by word in the name.
class TaxaDeliveryBuscaController : public ControladorListaCadastro<TaxaDeliveryDto, ITaxaDeliveryService> {
public:
    explicit TaxaDeliveryBuscaController(std::shared_ptr<ITaxaDeliveryService> service)
        : ControladorListaCadastro(std::move(service), [](const TaxaDeliveryDto &t) { return t.nome; }) {}
    // The form by its full path: the hub opens this list without a final "/",
    // from where a relative "./atualizar" would leave the module.
    void onTap(const RecordPtr &record) override {
        if (const auto *t = dynamic_cast<const TaxaDeliveryDto *>(record.get()))
            modular::Modular::to().push(rota(QStringLiteral("atualizar")), QVariant::fromValue(*t));
    }
    void addItem() override { modular::Modular::to().push(rota(QStringLiteral("adicionar"))); }
    static QString rota(const QString &pagina) {
        return route().module(QStringLiteral("configuracoes")).page(QStringLiteral("taxa_delivery")).page(pagina).to();
    }
    Records where(const Records &all, const QString &search) override {
        return porPalavras(all, search, [](const TaxaDeliveryDto &t, const QString &palavra) {
            return ext::removerAcentos(t.nome).toLower().contains(palavra.toLower());
        });
    }
};
