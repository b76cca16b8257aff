#pragma once

#include "app/modules/produto/dtos/produto_dto.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AppController;
class IProdComplementoItemService;
class QWidget;
class VendaItemComposicaoStore;

// The line under a group's name for its minimum and maximum choices.
QString textoSubtituloComplementos(double limiteMinimo, double limiteMaximo);

// What the complements dialogs need of the counter: the counter controller
// fills it (its subtitle and its multi-flavour recalculation) with the
// services it was built with. Checks and authorisation default to the
// application's own.
struct ComplementosContexto {
    std::shared_ptr<AppController> app = {};  // cloud-sync flag and iFood marks
    std::function<std::optional<ProdutoDto>(const QString &idProduto)> buscarProduto = {};  // runs on a worker
    std::shared_ptr<IProdComplementoItemService> complementoItemService = {};
    std::function<QString(double, double)> subtitulo = {};
    std::function<void(VendaItemComposicaoStore &)> recalcularItensMultissabor = {};
    // Throws OperadorNaoPodeCadastrarItemComplementoException when the operator may not add options.
    std::function<void()> verificaPodeCadastrar = {};
    // An administrator's authorisation: (ctx, details logged when granted, message shown).
    std::function<bool(QWidget *, const QString &, const QString &)> solicitarPermissao = {};
};
