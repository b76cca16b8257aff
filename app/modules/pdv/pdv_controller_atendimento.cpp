// The counter's table, tab and delivery actions.

#include "app/modules/pdv/pdv_controller_atendimento.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/modules/mesas_comandas/components/atendimento_avulso_dialog.h"
#include "app/modules/pdv/components/menu_lateral/numero_atendimento_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/modules/mesas_comandas/services/mesa_comanda_service.h"
#include "app/modules/mesas_comandas/services/nuvem_com_progresso.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/pdv/pdv_controller_pagamento.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/modules/pdv/submodules/venda/submodules/atendimento/services/venda_atendimento_service.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/controllers/transferir_produtos_controller.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/dialogs/transferir_produtos_dialog.h"
#include "app/modules/mesas_comandas/controllers/mesas_comandas_controller.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/controller/verifica_permissoes.h"
#include "platform/modular/modular.h"

#include <QMenu>

namespace pdv_navegacao {

namespace {
// The counter's page (or the payment's above it) that asks to go back: the
// newest page of the counter's module in the stack.
QWidget *paginaDoCaixa(const modular::Navigator &nav) {
    // Matches "/pdv" itself or anything under "/pdv/", so a route that merely starts with the same
    // letters does not count. With the counter at "/pdv/" and a page "/pdv/..." above it, the
    // reverse walk finds the upper one. Null when the stack holds neither; both callers hand the
    // result straight to the navigator.
    const QList<modular::Route> rotas = nav.routes();
    for (auto r = rotas.crbegin(); r != rotas.crend(); ++r)
        if (r->name == QLatin1String("/pdv") || r->name.startsWith(QLatin1String("/pdv/"))) return nav.pageOf(*r);
    return nullptr;
}
}  // namespace

void voltarMesasComandas(const QString &rota) { voltarPara(rota); }

// A prefix match, not an exact one: "/mesas_comandas" stops at the board "/mesas_comandas/" but
// also at "/mesas_comandas/finalizar_comandas" when that lies higher in the stack. Does nothing
// without a navigator.
void voltarPara(const QString &rota) {
    auto *nav = modular::Modular::navigator();
    if (!nav) return;
    bool naPilha = false;
    // The stack is searched first so that popUntil only runs with a predicate that some route is
    // known to satisfy; both tests must stay the same for that to hold.
    for (const auto &r : nav->routes())
        if (r.name.startsWith(rota)) naPilha = true;
    if (naPilha) nav->popUntil([rota](const modular::Route &r) { return r.name.startsWith(rota); });
    else nav->popPage(paginaDoCaixa(*nav));
}

// Unlike voltarPara, this compares the whole route name, so the joint-finalisation screen under
// the same prefix is popped as well instead of ending the walk.
void voltarAoQuadroAposFinalizar() {
    auto *nav = modular::Modular::navigator();
    if (!nav) return;
    // The trailing slash is part of the name being compared; written without it, the equality
    // tests below would no longer find the board and the counter would be replaced instead.
    const QString quadro = QStringLiteral("/mesas_comandas/");
    bool quadroNaPilha = false;
    for (const auto &r : nav->routes()) quadroNaPilha = quadroNaPilha || r.name == quadro;
    if (quadroNaPilha) nav->popUntil([quadro](const modular::Route &r) { return r.name == quadro; });
    else nav->replacePage(paginaDoCaixa(*nav), QStringLiteral("/pdv/"));
}

}  // namespace pdv_navegacao

// Builds a new set on each call, and none of the functions captures state, so a set can outlive
// whoever asked for it. Tests can take this set and replace single entries.
std::shared_ptr<PdvAtendimentoGanchos> PdvAtendimentoGanchos::padrao() {
    auto g = std::make_shared<PdvAtendimentoGanchos>();
    g->identificadorAvulso = [](QWidget *ctx, const std::optional<QString> &atual) {
        return AtendimentoAvulsoDialog::show(ctx, {}, atual);
    };
    // A missing controller is thrown as an AppException rather than returned as none, because none
    // already means that the dialog was closed.
    g->transferirProdutos = [](QWidget *ctx, const VendaDto &venda) -> std::optional<bool> {
        auto controller = modular::Modular::tryGet<TransferirProdutosController>();
        if (!controller) throw AppException(QStringLiteral("Transferência de produtos indisponível neste caixa."));
        return TransferirProdutosDialog::show(ctx, controller, venda);
    };
    // The position is local to the widget and is mapped to the screen; without a widget it is
    // taken as a screen position already. The answer is the entry's text, so callers that map it
    // back need entries with distinct texts.
    g->menu = [](QWidget *ctx, const QPoint &posicao, const QStringList &entradas) -> std::optional<QString> {
        QMenu menu(ctx);
        for (const QString &e : entradas) menu.addAction(e);
        // The action belongs to the menu, which is destroyed on return; that is why its text is
        // handed out and not the action.
        QAction *a = modular::Modular::execMenu(menu, ctx ? ctx->mapToGlobal(posicao) : posicao);
        if (!a) return std::nullopt;
        return a->text();
    };
    // The same terminal choice as the tables board's (with the skip entry).
    g->escolherPos = [](QWidget *ctx, const std::vector<OrdemPagamentoConfigPosDto> &lista) {
        return MesasComandasGanchos::padrao().escolherPos(ctx, lista);
    };
    // The dialog takes the settings before the parent widget, the reverse of this hook's order.
    // The error display is passed in too, so the dialog reports its failures through ErrorDialog.
    g->numeroAtendimento = [](QWidget *ctx, const ConfigComprovantesDto &config,
                              std::function<void(const ConfigComprovantesDto &)> salvar) {
        NumeroAtendimentoDialog::show(config, ctx, std::move(salvar),
                                      [](QWidget *w, const QString &m) { ErrorDialog::show(w, m); });
    };
    g->buscarTaxaDelivery = [](QWidget *) -> std::optional<TaxaDeliveryDto> {
        // There is no controller at hand here, so the navigation goes through a default payment
        // set and not through the controller's own ganchos(). The local pointer keeps that set
        // alive while the route is awaited.
        auto padrao = PdvPagamentoGanchos::padrao();
        const QVariant r = pdv_pagamento::esperarRota(*padrao, QStringLiteral("/configuracoes/taxa_delivery/buscar"),
                                                      QVariantMap{{QStringLiteral("selecionar"), true}});
        // A page closed without a choice answers with something other than a TaxaDeliveryDto, such
        // as an invalid QVariant; the exact type test turns that into none before the value is
        // read.
        if (r.metaType() != QMetaType::fromType<TaxaDeliveryDto>()) return std::nullopt;
        return r.value<TaxaDeliveryDto>();
    };
    return g;
}

// Created on first use, so a set assigned to ganchosAtendimento beforehand is the one used. The
// reference is valid only as long as that pointer is not replaced.
PdvAtendimentoGanchos &PdvController::atendimentoGanchos() {
    if (!ganchosAtendimento) ganchosAtendimento = PdvAtendimentoGanchos::padrao();
    return *ganchosAtendimento;
}

namespace {

// Reads the live store and also counts imported orders, so it is stricter than temOrdemPendente
// below, which looks at a DTO snapshot and only at the pending status. Null entries are skipped.
bool temOrdemBloqueante(const VendaStore &v) {
    for (const auto &o : v.ordensPagamento.value())
        if (o && (o->pendente.value() || o->importada.value())) return true;
    return false;
}

bool temOrdemPendente(const VendaDto &v) {
    for (const auto &o : v.ordensPagamento)
        if (o.status == EnumStatusOrdemPagamento::pendente) return true;
    return false;
}

}  // namespace

// True lets the caller go on. False means that the sale on screen was refreshed and the operator
// told, so the caller must stop without another message. `antesDe` ends the sentence shown:
// "fechar a conta" gives "Confira os itens antes de fechar a conta."
bool PdvController::atendimentoAtual(QWidget *ctx, const QString &antesDe) {
    auto v = venda.value();
    // With sync off this file is the only copy: nothing to check it against.
    if (!v->isAtendimento() || !v->atendimento.value() || !d_.mesaComandaService || !BaseDtoFields::cloudSyncActive())
        return true;
    // The cloud asked off the screen's thread; the sale refreshed here.
    const auto registros = IMesaComandaService::registrosAntesDeGravar(v);
    // The worker's lambda captures this local and the records by value, so it touches neither the
    // controller nor the live sale while the cloud is being asked.
    const auto servico = d_.mesaComandaService;
    const ConferenciaNuvem conferencia = mesas_nuvem::comProgresso<ConferenciaNuvem>(
        ctx, QStringLiteral("Aguarde..."), [servico, registros] { return servico->conferirNaNuvem(registros); });
    // The comparison result is applied back on this thread, since it may rewrite the store that
    // the widgets show. Listeners are notified only when it did not pass.
    if (IMesaComandaService::aplicarAntesDeGravar(v, nullptr, conferencia)) return true;
    emit vendaAlterada();
    // What made the copy stale: this terminal's own move confirmed late, or
    // another terminal's change.
    if (!conferencia.transferencias.empty()) {
        // Only the first confirmed move is named, even when the check brought back several.
        const auto &t = conferencia.transferencias.front();
        dialogos().erro(ctx, QStringLiteral("A transferência de itens entre %1 e %2 foi confirmada pela nuvem e este atendimento foi "
                                            "atualizado com os dados da nuvem. Confira os itens antes de %3.")
                                 .arg(t.descricaoOrigem, t.descricaoDestino, antesDe));
    } else {
        dialogos().erro(ctx, QStringLiteral("Este atendimento foi alterado em outro dispositivo e foi atualizado com os dados da "
                                            "nuvem. Confira os itens antes de %1.")
                                 .arg(antesDe));
    }
    return false;
}

// Toggles the closing flag of the table or tab. The flag is flipped on the store first, the record
// built from it is saved by a worker, and the flip is taken back on a refusal or an exception.
// Only a successful save leaves the counter.
void PdvController::fecharContaOptionMenu(QWidget *ctx) {
    onShowError(ctx, [&] {
        auto v = venda.value();
        // Taken before the flip below, which itself makes the sale differ.
        const bool alterada = v->alterada();
        // A stale copy is refreshed on screen, not closed.
        if (!alterada && !atendimentoAtual(ctx, QStringLiteral("fechar a conta"))) return;
        auto at = v->atendimento.value();
        // Holds a value exactly when there is an attendance, which is what makes the dereference
        // on the next line valid. Example: a flag of false is remembered, the store goes to true,
        // and a cancelled save puts false back.
        const std::optional<bool> anterior = at ? std::optional<bool>(at->emFechamento.value()) : std::nullopt;
        if (at) at->setEmFechamento(!*anterior);
        // Captures copies, so it restores the value read before the flip however often the
        // callbacks below have set the flag since.
        auto desfazer = [at, anterior] {
            if (at && anterior) at->setEmFechamento(*anterior);
        };
        try {
            // These checks sit inside the try because the flag is already flipped: each throw
            // passes through the catch, which restores it.
            if (!v->isAtendimento()) throw AppException(QStringLiteral("Apenas atendimentos podem ser fechados."));
            // A changed sale skipped the cloud check above and ends here, so its local edits are
            // never overwritten by a refresh.
            if (alterada) throw AppException(QStringLiteral("Não é possível fechar a conta de um atendimento alterado."));
            if (!at) throw AppException(QStringLiteral("Apenas atendimentos podem ser fechados."));
            if (!d_.mesaComandaService) throw AppException(QStringLiteral("Mesas e comandas indisponíveis neste caixa."));
            auto &g = ganchos();
            auto &ga = atendimentoGanchos();
            // The cloud's part off the screen's thread; the questions on the way
            // and the flag of the page back on it.
            const auto servico = d_.mesaComandaService;
            // Taken after the flip, so the record carries the new flag value. It is also a
            // snapshot, which lets the worker read it while the store stays with the screen's
            // thread.
            const VendaAtendimentoDto registro = at->toDto();
            const auto salvo = mesas_nuvem::comProgresso<std::optional<VendaAtendimentoDto>>(
                ctx, QStringLiteral("Salvando..."), [&, servico, registro] {
                    // Capturing by reference is sound only because comProgresso returns after the
                    // work is done. The three callbacks are called from the worker, so each must
                    // go through naTela before it touches a dialog or the store.
                    return servico->updateEmFechamento(
                        registro,
                        [&](const VendaDto &) {
                            return mesas_nuvem::naTela([&] {
                                if (!g.confirmar(ctx, QStringLiteral("Reabrir conta"),
                                                 QStringLiteral("A conta está em fechamento. Deseja reabrir a conta?"),
                                                 QStringLiteral("Reabrir conta"), std::nullopt))
                                    return false;
                                // Asked only after the reopening itself was confirmed. Refusing
                                // either question answers false and leaves the flag as it is; the
                                // restore then happens after the save returns without a record.
                                if (temOrdemPendente(v->toDto()) &&
                                    !g.confirmar(ctx, QStringLiteral("Excluir ordem de pagamento"),
                                                 QStringLiteral("O atendimento possui uma ordem de pagamento pendente. "
                                                                "Deseja excluir a ordem de pagamento?"),
                                                 QStringLiteral("Excluir"), std::nullopt))
                                    return false;
                                // Set outright instead of relying on the earlier flip, so the
                                // store matches the question the operator really answered. The
                                // closing callback does the same with true.
                                at->setEmFechamento(false);
                                return true;
                            });
                        },
                        [&] {
                            return mesas_nuvem::naTela([&] {
                                const bool ok = g.confirmar(ctx, QStringLiteral("Fechar conta"),
                                                            QStringLiteral("Enquanto o atendimento estiver fechado, nenhum "
                                                                           "item poderá ser inserido."),
                                                            QStringLiteral("Fechar conta"), std::nullopt);
                                if (ok) at->setEmFechamento(true);
                                return ok;
                            });
                        },
                        [&](const std::vector<OrdemPagamentoConfigPosDto> &lista) {
                            // An unset hook counts as no terminal chosen.
                            return mesas_nuvem::naTela(
                                [&] { return ga.escolherPos ? ga.escolherPos(ctx, lista) : std::nullopt; });
                        });
                });
            if (!salvo) {
                desfazer();
                return;
            }
            pdv_navegacao::voltarMesasComandas(QStringLiteral("/mesas_comandas"));
        } catch (...) {
            // Restores the flag for every exception type, then rethrows the same exception so that
            // onShowError still receives it.
            desfazer();
            throw;
        }
    });
}

void PdvController::taxasServicoOptionMenu(QWidget *ctx) {
    onShowError(ctx, [&] {
        auto v = venda.value();
        // Checked before the page opens, because the page works on the sale's own list and there
        // would be nothing to undo afterwards.
        if (temOrdemBloqueante(*v))
            throw AppException(QStringLiteral("Não é permitido alterar as taxas com ordem de pagamento pendente."));
        // The page receives a pointer to the live list and edits it in place. `v` keeps the sale
        // alive until esperarRota returns, so the pointer must not be kept beyond that. The answer
        // is ignored, and the signal below goes out even when nothing was changed.
        pdv_pagamento::esperarRota(ganchos(), QStringLiteral("./pdv_taxa_servico"),
                                   QVariantMap{{QStringLiteral("taxas"), QVariant::fromValue(&v->taxasServico)}});
        emit vendaAlterada();
    });
}

void PdvController::finalizarAtendimentosOptionMenu(QWidget *ctx) {
    onShowError(ctx, [&] {
        const auto &cfg = configMesasComandas.value();
        // Settings that were not loaded are refused just like disabled ones; the order of the two
        // tests keeps the dereference valid.
        if (!cfg || !cfg->habilitado)
            throw AppException(
                QStringLiteral("Para acessar esse módulo, é necessário habilitar a configuração de mesas e comandas."));
        ganchos().navegar(QStringLiteral("/mesas_comandas/finalizar_comandas"), {}, {});
    });
}

// Runs without onShowError, so the exception for a name already in use reaches the caller, who has
// to show it.
void PdvController::editarIdentificadorComanda(QWidget *ctx, const QString &identificadorAtual) {
    auto at = venda.value()->atendimento.value();
    if (!at) return;
    const QString resposta = atendimentoGanchos().identificadorAvulso(ctx, at->identificador.value());
    if (resposta.trimmed().isEmpty()) return;
    // The cloud holds the identifiers of every terminal: asked off the screen's thread.
    const auto servico = d_.vendaAtendimentoService;
    // The order of the tests matters: an unchanged identifier is accepted without a query, since
    // it would otherwise be found in use by this very attendance. The service is tested before the
    // worker dereferences it.
    const bool livre = resposta == identificadorAtual || !servico ||
                       mesas_nuvem::comProgresso<bool>(ctx, QStringLiteral("Editando atendimento..."), [servico, resposta] {
                           return servico->verificaIdentificadorDisponivelAtendimentoAvulso(resposta);
                       });
    if (!livre) throw AppException(QStringLiteral("Identificador \"") + resposta + QStringLiteral("\" já está sendo utilizado."));
    at->identificador = resposta;
    emit vendaAlterada();
}

void PdvController::transferirProdutosOptionMenu(QWidget *ctx) {
    onShowError(ctx, [&] {
        validarAlteracaoVenda();
        auto v = venda.value();
        // The creation time stands for "already stored": the move works on the stored sale, and
        // the code below reads it back by id.
        if (!v->dataHoraCriado.value())
            throw AppException(QStringLiteral("Para transferir produtos, o atendimento deve estar salvo."));
        bool permitido = true;
        // Only the missing permission leads to the administrator's prompt; any other
        // std::exception ends the action silently. The specific handler has to stay before the
        // general one, or the prompt would never be reached.
        try {
            if (d_.appController) {
                d_.appController->loadPermissoes();
                d_.appController->verificaOperadorPodeTransferirItensNoAtendimento();
            }
        } catch (const OperadorNaoPodeTransferirItensNoAtendimentoException &) {
            // Needs its own try: an exception thrown inside a handler is not caught by the
            // handlers next to it.
            try {
                permitido = dialogos().solicitarPermissaoAdmin(
                    ctx, QStringLiteral("Permissão concedida para transferir produtos da venda Nº ") + v->codigoVendaDisplay(),
                    QStringLiteral("Usuário sem permissão para realizar a transferência de produtos entre mesas."),
                    EnumTipoAutenticacao::transferenciaDeItensNoAtendimento);
            } catch (const std::exception &) {
                return;
            }
        } catch (const std::exception &) {
            return;
        }
        if (!permitido) return;
        // The dialog works on a DTO copy, so the store on screen knows nothing of a move. That is
        // why the sale is read again below. Example: dialog closed, version 7 on screen and 7
        // stored, nothing to do; 8 stored, the sale is reloaded.
        const auto r = atendimentoGanchos().transferirProdutos(ctx, v->toDto());
        if (!d_.vendaService) return;
        // Without deleted rows: the lines that left are stored deleted, and a
        // sale left without lines is deleted itself.
        const auto relida = d_.vendaService->getById(v->base.value().id);
        // Closed without a move: unless the dialog found the sale stale (or
        // a move confirmed late) and stored it anew, the screen stays.
        if ((!r || !*r) && relida && relida->versao == v->versao.value()) return;
        // Also reached when the dialog was merely closed, because the early return above requires
        // that the sale still exists.
        if (!relida) {
            // Every item moved: the sale is gone, nothing to keep on screen.
            sairCaixaOptionMenu(ctx, false);
            return;
        }
        // Swaps in a whole new store; `v` and anything else taken from the old one no longer
        // belongs to the sale on screen.
        venda = VendaStoreFactory::fromDto(relida);
        emit vendaAlterada();
    });
}

void PdvController::statusDeliveryOptionMenu(QWidget *ctx, const QPoint &posicao) {
    onShowError(ctx, [&] {
        auto d = venda.value()->delivery.value();
        const auto tipo = d ? d->tipoEntrega.value() : std::nullopt;
        // Comparing an empty optional with a value gives false, so a sale without a delivery type
        // is neither pickup nor address delivery.
        const bool retirada = tipo == EnumDeliveryTipoEntrega::retiradaNoLocal;
        const bool endereco = tipo == EnumDeliveryTipoEntrega::entregaNoEndereco;
        // The third entry depends on the type and the fourth exists only for address delivery.
        // Pickup offers three entries ending in "Pronto para retirar"; address delivery offers
        // four ending in "Saiu para entrega"; no type offers three ending in "Pronto para
        // entregar".
        std::vector<std::pair<QString, EnumDeliveryPedidoStatus>> entradas{
            {QStringLiteral("Aberto"), EnumDeliveryPedidoStatus::aberto},
            {QStringLiteral("Em preparo"), EnumDeliveryPedidoStatus::emPreparo},
            retirada ? std::pair{QStringLiteral("Pronto para retirar"), EnumDeliveryPedidoStatus::prontoParaRetirar}
                     : std::pair{QStringLiteral("Pronto para entregar"), EnumDeliveryPedidoStatus::prontoParaEntregar}};
        if (endereco) entradas.emplace_back(QStringLiteral("Saiu para entrega"), EnumDeliveryPedidoStatus::saiuParaEntrega);
        QStringList textos;
        for (const auto &e : entradas) textos << e.first;
        const auto escolha = atendimentoGanchos().menu(ctx, posicao, textos);
        if (!escolha || !d) return;
        // The menu answers with a text, so the status is found by comparing labels; two entries
        // with the same label would both be applied, the later one winning.
        for (const auto &e : entradas)
            if (e.first == *escolha) d->setStatus(e.second);
        emit vendaAlterada();
    });
}

// Throws to its caller when the sale is not a delivery, as it has no onShowError of its own.
void PdvController::selecionarTaxaDelivery(QWidget *ctx) {
    if (!isDelivery())
        throw AppException(QStringLiteral("\"Taxa de entrega\" está disponível apenas para delivery."));
    const auto taxa = atendimentoGanchos().buscarTaxaDelivery(ctx);
    // Read after the picker has closed, so the fee goes to the delivery record the sale holds at
    // that moment.
    auto d = venda.value()->delivery.value();
    if (!taxa || !d) return;
    d->setTaxaEntrega(VendaDeliveryTaxaEntregaStoreFactory::fromTaxaEntregaDto(*taxa));
    emit vendaAlterada();
}

void PdvController::numeroAtendimentoOptionMenu(QWidget *ctx) {
    onShowError(ctx, [&] {
        validarCaixaAberto();
        // The dialog calls this function when it saves. It captures the controller and the widget,
        // so it must not be called after either is gone. Throwing from it reports a failed save to
        // the dialog.
        atendimentoGanchos().numeroAtendimento(ctx, configComprovantes, [this, ctx](const ConfigComprovantesDto &copia) {
            if (!d_.configComprovantesService)
                throw AppException(QStringLiteral("Não é possível salvar a configuração de comprovantes."));
            // To the cloud from a worker; the controller keeps its settings until the store succeeded.
            auto salvo = std::make_shared<std::optional<ConfigComprovantesDto>>();
            // The worker fills a shared optional instead of the controller's member, so the member
            // is only ever written on this thread.
            LoadingDialog::emEtapas(ctx, QStringLiteral("Salvando configurações da negociação..."),
                                    {[servico = d_.configComprovantesService, copia, salvo] {
                                        // Keeps what the service returned, not the copy that was
                                        // sent, so anything the store filled in reaches the
                                        // controller.
                                        salvo->emplace(servico->saveOrUpdate(copia));
                                    }});
            // Relies on emEtapas returning normally only after the step has run: the optional is
            // dereferenced without a test.
            configComprovantes = **salvo;
        });
    });
}
