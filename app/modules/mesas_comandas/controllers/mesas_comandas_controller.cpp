/*
 * Holds the board's list of card stores and runs the operations on it: loading, opening a sale,
 * closing and reopening an account, blocking a table and printing. Work that may wait for the
 * cloud goes through naNuvem with copied records, and the stores are changed before or after it,
 * or through naTela. Between loads, three streams of saved records update single cards; load
 * replaces the whole list. Closing, reopening and blocking set the flag on the store first, save a
 * record taken from it, and turn the flag back if the save fails.
 */
#include "app/modules/mesas_comandas/controllers/mesas_comandas_controller.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/modules/administrativo/config_mesas_comandas/services/mesa_comanda_config_service.h"
#include "app/modules/mesas_comandas/factories/mesa_comanda_store_factory.h"
#include "app/modules/mesas_comandas/services/nuvem_na_tela.h"
#include "app/modules/mesas_comandas/services/registros_salvos_nuvem.h"
#include "app/modules/pdv/submodules/venda/enums/enum_tipo_venda.h"
#include "app/modules/pdv/submodules/venda/submodules/atendimento/services/venda_atendimento_service.h"
#include "app/modules/pdv/pdv_module.h"
#include "app/shared/comprovante/i_comprovante_service.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/logger.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/api/base_centralizada_api.h"
#include "platform/async/async.h"

#include <algorithm>

// The callbacks hold the application weakly, so a board does not keep it alive. Once it is gone
// the configuration and the operator come back empty and the cloud counts as off. They read the
// current value on each call, so a change of operator needs no new context.
MesasComandasContexto MesasComandasContexto::de(const std::shared_ptr<AppController> &app) {
    MesasComandasContexto c;
    std::weak_ptr<AppController> fraco = app;
    c.configMesasComandas = [fraco]() -> std::optional<ConfigMesasComandasDto> {
        if (auto a = fraco.lock()) return a->configMesasComandas();
        return std::nullopt;
    };
    c.operador = [fraco]() -> std::optional<OperadorDto> {
        if (auto a = fraco.lock()) return a->operador.value();
        return std::nullopt;
    };
    c.cloudAtivada = [fraco] {
        auto a = fraco.lock();
        return a && a->baseCentralizada.ativada.value();
    };
    return c;
}

_MesasComandasController::_MesasComandasController(Dependencias d) : d_(std::move(d)), contexto_(std::make_unique<QObject>()) {
    // Each stream has one listener: subscribing here takes it over from
    // whoever listened before.
    assinaturaMesas_ = RegistrosSalvosNuvem::mesas().listen([this](const MesaConfigDto &m) { onMesaSalva(m); });
    // The listeners capture this bare, so they must end before the controller does. The
    // subscriptions are kept so that dispose can tell whether this board is still the one
    // listening.
    assinaturaAtendimentos_ =
        RegistrosSalvosNuvem::atendimentos().listen([this](const VendaAtendimentoDto &a) { onAtendimentoSalvo(a); });
    assinaturaVendas_ = RegistrosSalvosNuvem::vendas().listen([this](const VendaDto &v) { _atualizarTela(v); });
}

// Does nothing more when the owner has already called dispose.
_MesasComandasController::~_MesasComandasController() { dispose(); }

// Without a configuration both isMesa and isComanda are false, so neither may be taken as the
// negation of the other.
bool _MesasComandasController::isMesa() const {
    const auto c = _configMesasComandasStore.value();
    return c && c->isMesa();
}

bool _MesasComandasController::isComanda() const {
    const auto c = _configMesasComandasStore.value();
    return c && c->isComanda();
}

std::optional<OperadorDto> _MesasComandasController::operador() const {
    return d_.contexto.operador ? d_.contexto.operador() : std::nullopt;
}

bool _MesasComandasController::cloudAtivada() const { return d_.contexto.cloudAtivada && d_.contexto.cloudAtivada(); }

std::string _MesasComandasController::toString() const {
    auto b = [](bool v) { return std::string(v ? "true" : "false"); };
    const auto op = operador();
    return "loading: " + b(loading.value()) + "\nmesasComandas: " + std::to_string(mesasComandas.value().size()) +
           " cards\nqtdPedidosComErro: " + std::to_string(qtdPedidosComErro.value()) + "\nisMesa: " + b(isMesa()) +
           "\nisComanda: " + b(isComanda()) + "\noperador: " + (op ? op->nome.toStdString() : std::string("null"));
}

// Falls to "Comandas" when no configuration is loaded.
QString _MesasComandasController::mesasOuComandasText() const {
    return isMesa() ? QStringLiteral("Mesas") : QStringLiteral("Comandas");
}

// Callers hand over lambdas that capture their locals by reference and read the results on the
// next line. The hook therefore must not return before work has ended, and has to let its
// exceptions through. Without a hook the work runs in place.
void _MesasComandasController::naNuvem(QWidget *ctx, const QString &texto, const std::function<void()> &work) {
    if (d_.ganchos.naNuvem) d_.ganchos.naNuvem(ctx, texto, work);
    else work();
}

// The store is read before the wait and written after it; in between the service sees only the
// copied records. The service may be null, as when a table is blocked.
void _MesasComandasController::conferir(QWidget *ctx, MesaComandaStore &card, const AtendimentoPtr &atendimento) {
    const auto registros = IMesaComandaService::registrosDe(&card, atendimento, nullptr);
    ConferenciaNuvem conferencia;
    auto servico = d_.mesaComandaService;
    naNuvem(ctx, QStringLiteral("Conferindo com a nuvem..."), [&] { conferencia = servico->conferirNaNuvem(registros); });
    IMesaComandaService::aplicarConferencia(&card, atendimento, nullptr, conferencia);
}

void _MesasComandasController::conferirTransferenciasPendentes() {
    // load calls this on every pass, so the running flag keeps reloads from stacking up several
    // checks.
    if (disposed_ || conferindoPendentes_ || !cloudAtivada() || !d_.mesaComandaService ||
        !d_.mesaComandaService->temTransferenciasPendentes())
        return;
    conferindoPendentes_ = true;
    auto servico = d_.mesaComandaService;
    // The work captures the service alone and leaves the controller's fields to the two callbacks.
    async::run(
        contexto_.get(),
        [servico] {
            // Named so that it lasts until the check returns; a temporary would end with its own
            // statement.
            const LimiteDeTempoNuvem limite;
            return !servico->conferirTransferenciasPendentes().empty();
        },
        [this](bool gravada) {
            // Cleared before the reload, because load comes back to this method and would skip the
            // moves still pending. The cycle ends once a check settles nothing or none are left.
            conferindoPendentes_ = false;
            // The tables of a move the cloud held show it.
            if (gravada && !disposed_) recarregarSemFalha();
        },
        async::Options().onError([this](std::exception_ptr e) {
            // Cleared on failure too, or no later load could ask again.
            conferindoPendentes_ = false;
            Logger::saveLogFile(e, std::nullopt);
        }));
}

// Assigning the property is what tells the grid to rebuild, so the old stores are disposed of
// before it drops their widgets.
void _MesasComandasController::trocarCards(std::vector<MesaComandaPtr> novos) {
    for (const auto &c : mesasComandas.value()) c->dispose();
    mesasComandas = std::move(novos);
}

// The new cards are gathered in a local list and swapped in only when every row has been
// converted, so a failure on the way leaves the old cards on the board. Both exits clear loading;
// the failed one passes the error to the caller.
void _MesasComandasController::load() {
    try {
        const auto config = d_.contexto.configMesasComandas ? d_.contexto.configMesasComandas() : std::nullopt;
        if (!config) throw AppException(QStringLiteral("Configuração de mesas e comandas não encontrada."));
        qtdPedidosComErro = 0;
        getQtdPedidosComErro();
        _configMesasComandasStore = ConfigMesasComandasStoreFactory::fromDto(*config);
        std::vector<MesaComandaPtr> cards;
        for (const auto &row : d_.mesaComandaService->load()) cards.push_back(MesaComandaStoreFactory::fromDto(row));
        trocarCards(std::move(cards));
    } catch (...) {
        loading = false;
        throw;
    }
    loading = false;
    // A table of an unsettled move may be taken in the cloud though it is
    // free here: the cloud is asked as the board is drawn.
    conferirTransferenciasPendentes();
}

// For callbacks that have nobody to report to: the error goes to the log and the board keeps the
// cards it had.
void _MesasComandasController::recarregarSemFalha() {
    try {
        load();
    } catch (const std::exception &e) {
        Logger::saveLogFile(e, captureStackTrace());
    }
}

// A failure here is logged and goes no further, so the board still loads, with the count at the 0
// that load set just before.
void _MesasComandasController::getQtdPedidosComErro() {
    // Without the failed-imports service (a board built alone) there is none.
    if (!d_.integracoesPedidoErrorService) return;
    try {
        qtdPedidosComErro = d_.integracoesPedidoErrorService->getQtdPedidosComErro({QStringLiteral("menuDigital")});
    } catch (const std::exception &e) {
        Logger::saveLogFile(e, captureStackTrace());
    }
}

// The three builders differ in which id they pass: a table's first, a tab's second, and neither
// for a loose service, which is known by its identifier alone.
VendaPtr _MesasComandasController::_criarAtendimentoMesa(const MesaConfigStore &mesa) {
    return d_.vendaAtendimentoService->montarVendaComAtendimento(mesa.base.id, std::nullopt,
                                                                 QString::number(mesa.numero.value()));
}

VendaPtr _MesasComandasController::_criarAtendimentoComanda(const ComandaConfigDto &comanda) {
    return d_.vendaAtendimentoService->montarVendaComAtendimento(std::nullopt, comanda.fields.id,
                                                                 QString::number(comanda.numero));
}

VendaPtr _MesasComandasController::_criarAtendimentoAvulso(const QString &identificador) {
    return d_.vendaAtendimentoService->montarVendaComAtendimento(std::nullopt, std::nullopt, identificador);
}

// Works in three stages: find the card or tab on the screen's thread, read and check the sale
// through naNuvem, then open the sale screen. venda stays null after the first stage exactly when
// the card already has a sale, which tells the second stage to read the stored one.
void _MesasComandasController::buscarMesaComandaOuAtendimentoAvulso(QWidget *context, const QString &texto) {
    VendaPtr venda;
    std::optional<EnumStatusMesaComanda> status;
    try {
        // Here, at once: the card or the tab, and a new sale for a free one.
        MesaComandaPtr card;
        // A lambda called on the spot, so that return can leave the lookup early for a tab without
        // a card, past the checks that need one.
        [&] {
            QString t = texto.trimmed().toUpper();
            auto procurar = [this](const QString &s) -> MesaComandaPtr {
                for (const auto &c : mesasComandas.value())
                    if (c->identificador.value().trimmed().toUpper() == s) return c;
                return nullptr;
            };
            // The text as typed wins over its number: "007" first looks for a card named 007 and
            // only then for 7, so a reader's leading zeros still find the card.
            card = procurar(t);
            bool numero = false;
            const qlonglong n = t.toLongLong(&numero);
            if (numero) t = QString::number(n);
            if (!card) card = procurar(t);

            if (!card) {
                // In table mode a miss ends here; only a tab can be opened without having a card
                // yet.
                if (isMesa()) throw AppException(QStringLiteral("Mesa não encontrada."));
                // Text that is not a number is looked up as 0.
                const auto comanda = d_.comandaConfigService->getByNumero(numero ? int(n) : 0);
                if (!comanda && d_.comandaConfigService->getAllAtivos().empty())
                    // A shop that never numbered its tabs is told where that is done.
                    throw AppException(QStringLiteral("Comanda não encontrada.\n\nNenhuma comanda cadastrada: cadastre as "
                                                      "comandas em Configurações > Mesas e comandas > CONFIGURAR COMANDAS."));
                if (!comanda) throw AppException(QStringLiteral("Comanda não encontrada."));
                venda = _criarAtendimentoComanda(*comanda);
                return;
            }
            const auto mesa = card->mesa.value();
            if (mesa && mesa->bloqueada.value()) throw AppException(QStringLiteral("Não é possível acessar uma mesa bloqueada."));
            // A card without a sale must have a table, and gets a new sale for it. With a sale,
            // venda is left null on purpose.
            if (!card->venda.value()) {
                if (!mesa) throw AppException(QStringLiteral("Mesa não encontrada."));
                venda = _criarAtendimentoMesa(*mesa);
            }
        }();
        // Off the screen's thread: the card's stored sale read and checked
        // with the cloud (a move of it whose answer was lost settled first).
        std::optional<MesaConfigDto> mesa;
        std::optional<QString> idVendaDoCard;
        // Copies for the work below, which must not touch the stores from another thread.
        if (card && card->mesa.value()) mesa = card->mesa.value()->toDto();
        if (card && card->venda.value()) idVendaDoCard = card->venda.value()->idVenda;
        std::optional<VendaDto> lida;
        if (venda) lida = venda->toDto();
        const bool guardada = !venda;
        ConferenciaNuvem conferencia;
        auto servico = d_.mesaComandaService;
        naNuvem(context, QStringLiteral("Carregando atendimento..."), [&] {
            if (guardada) {
                // The stored row is read again instead of using the card's sale, which may be
                // older. Its type is checked before anything is asked of the cloud.
                lida = servico->getVendaById(idVendaDoCard);
                if (!lida) throw AppException(QStringLiteral("Venda não encontrada."));
                if (lida->tipoVenda != EnumTipoVenda::atendimento) throw AppException(QStringLiteral("Tipo de venda inválida."));
            }
            conferencia = servico->conferirNaNuvem(IMesaComandaService::registrosDe(mesa, idVendaDoCard, lida->atendimento, lida));
        });
        // A new sale keeps the store built above; a stored one gets a store from the row just
        // read.
        if (!venda) venda = VendaStoreFactory::fromDto(*lida);
        // card is null for a tab that has none, so the status below is read only with a card, and
        // after the result was applied to it.
        IMesaComandaService::aplicarConferencia(card.get(), venda->atendimento.value(), venda, conferencia);
        if (card) status = card->status.value();
    } catch (...) {
        // The board may be what was out of date, so it is reloaded before the error reaches the
        // caller.
        recarregarSemFalha();
        throw;
    }
    QVariantMap args;
    args.insert(QStringLiteral("tipoVenda"), QVariant::fromValue(EnumTipoVenda::atendimento));
    args.insert(QStringLiteral("venda"), QVariant::fromValue(venda));
    // Left out for a tab without a card, so the key's absence is a normal case for the receiver.
    if (status) args.insert(QStringLiteral("statusMesaComanda"), QVariant::fromValue(*status));
    d_.ganchos.abrirPdv(args, [this] { recarregarSemFalha(); });
}

// An empty identifier means the dialog was closed without confirming, and ends the request without
// an error.
void _MesasComandasController::fazerPedidoAvulso(QWidget *context) {
    const QString identificador =
        d_.ganchos.pedirIdentificadorAvulso ? d_.ganchos.pedirIdentificadorAvulso(context, mesasComandas.value()) : QString();
    if (identificador.trimmed().isEmpty()) return;
    VendaPtr venda;
    // The identifier is asked of the cloud too, off the screen's thread.
    bool disponivel = true;
    auto atendimentos = d_.vendaAtendimentoService;
    naNuvem(context, QStringLiteral("Criando atendimento..."),
            [&] { disponivel = atendimentos->verificaIdentificadorDisponivelAtendimentoAvulso(identificador); });
    // The answer is carried out in a local and turned into an error here, after the wait.
    if (!disponivel) throw AppException(QStringLiteral("Identificador \"%1\" já está sendo utilizado.").arg(identificador));
    venda = _criarAtendimentoAvulso(identificador);
    // Closed only once the identifier proved free, so a refusal leaves the menu as it was.
    if (d_.ganchos.fecharMenu) d_.ganchos.fecharMenu();
    QVariantMap args;
    args.insert(QStringLiteral("tipoVenda"), QVariant::fromValue(EnumTipoVenda::atendimento));
    args.insert(QStringLiteral("venda"), QVariant::fromValue(venda));
    d_.ganchos.abrirPdv(args, [this] { recarregarSemFalha(); });
}

void _MesasComandasController::finalizarComandas() {
    if (d_.ganchos.abrirFinalizarComandas) d_.ganchos.abrirFinalizarComandas([this] { recarregarSemFalha(); });
}

// The empty id is turned away first: two empty optionals compare equal, so it would otherwise
// match a service that has no id yet.
MesaComandaPtr _MesasComandasController::cardDoAtendimento(const std::optional<QString> &idAtendimento) const {
    if (!idAtendimento) return nullptr;
    for (const auto &c : mesasComandas.value())
        if (auto a = c->atendimento(); a && a->base.value().id == idAtendimento) return c;
    return nullptr;
}

// Returns a store built from the saved record, or the card's own service with the flag put back
// when nothing was saved. The card does not receive the new store here; that is left to the
// caller.
AtendimentoPtr _MesasComandasController::fecharConta(MesaComandaStore &card, QWidget *context) {
    auto atendimento = card.atendimento();
    if (!atendimento) throw AppException(QStringLiteral("Atendimento não encontrado."));
    conferir(context, card, atendimento);
    // Fetched again because the check was handed the card and may have given it other data.
    atendimento = card.atendimento();
    try {
        // Set before toDto, so that the record to be saved carries the closed state.
        atendimento->setEmFechamento(true);
        const auto idAtendimento = atendimento->base.value().id;
        // The cloud and the payment orders off the screen's thread; the questions
        // and the card back on it.
        const auto registro = atendimento->toDto();
        const auto servico = d_.mesaComandaService;
        std::optional<VendaAtendimentoDto> salvo;
        naNuvem(context, QStringLiteral("Salvando..."), [&] {
            // The first callback is the question for reopening, which cannot apply while closing
            // and so answers false; the next ones confirm the closing, choose a terminal and
            // receive the payment order.
            salvo = servico->updateEmFechamento(
                registro, [](const VendaDto &) { return false; },
                [this, context] {
                    // The service calls this from its own thread; naTela asks the question on the
                    // screen's thread and hands the answer back.
                    return mesas_nuvem::naTela([&] {
                        return d_.ganchos.confirmar(context, QStringLiteral("Fechar conta"),
                                                    QStringLiteral("Enquanto o atendimento estiver fechado, nenhum item poderá "
                                                                   "ser inserido."),
                                                    QStringLiteral("Fechar conta"));
                    });
                },
                [this, context](const std::vector<OrdemPagamentoConfigPosDto> &lista) {
                    return mesas_nuvem::naTela(
                        [&] { return d_.ganchos.escolherPos ? d_.ganchos.escolherPos(context, lista) : std::nullopt; });
                },
                [this, idAtendimento](const VendaOrdemPagamentoDto &ordem) {
                    mesas_nuvem::naTela([&] {
                        // Looked up by id instead of through the card argument, since the board
                        // may have been reloaded while a question was open.
                        if (auto c = cardDoAtendimento(idAtendimento))
                            c->ordemPagamento = VendaOrdemPagamentoStoreFactory::fromDto(ordem);
                    });
                });
        });
        // An empty result is a refusal, not an error: the flag goes back and the same service is
        // returned.
        if (!salvo) {
            atendimento->setEmFechamento(false);
            return atendimento;
        }
        return VendaAtendimentoStoreFactory::fromDto(*salvo);
    } catch (...) {
        // Turned back before the error leaves, so the card does not show a closing that was not
        // saved.
        atendimento->setEmFechamento(false);
        throw;
    }
}

// The mirror of fecharConta: the flag is cleared before the record is taken and set again on
// refusal or error. Here the question for closing is the one that answers false.
AtendimentoPtr _MesasComandasController::reabrirConta(MesaComandaStore &card, QWidget *context) {
    auto atendimento = card.atendimento();
    if (!atendimento) throw AppException(QStringLiteral("Atendimento não encontrado."));
    conferir(context, card, atendimento);
    atendimento = card.atendimento();
    try {
        atendimento->setEmFechamento(false);
        const auto idAtendimento = atendimento->base.value().id;
        const auto registro = atendimento->toDto();
        const auto servico = d_.mesaComandaService;
        std::optional<VendaAtendimentoDto> salvo;
        naNuvem(context, QStringLiteral("Salvando..."), [&] {
            salvo = servico->updateEmFechamento(
                registro,
                [this, context](const VendaDto &venda) {
                    return mesas_nuvem::naTela([&] {
                        if (!d_.ganchos.confirmar(context, QStringLiteral("Reabrir conta"),
                                                  QStringLiteral("A conta está em fechamento. Deseja reabrir a conta?"),
                                                  QStringLiteral("Reabrir conta")))
                            return false;
                        bool pendente = false;
                        // One pending order among the sale's orders is enough to ask the second
                        // question. Without any, the first yes settles it; with one, both answers
                        // must be yes.
                        for (const auto &o : venda.ordensPagamento) pendente |= o.status == EnumStatusOrdemPagamento::pendente;
                        if (!pendente) return true;
                        return d_.ganchos.confirmar(context, QStringLiteral("Excluir ordem de pagamento"),
                                                    QStringLiteral("O atendimento possui uma ordem de pagamento pendente. "
                                                                   "Deseja excluir a ordem de pagamento?"),
                                                    QStringLiteral("Excluir"));
                    });
                },
                [] { return false; }, {});
        });
        if (!salvo) {
            atendimento->setEmFechamento(true);
            return atendimento;
        }
        // The order's mark leaves the card that shows this service now, which after a reload may
        // be another store than the argument.
        if (auto c = cardDoAtendimento(idAtendimento)) c->ordemPagamento = nullptr;
        return VendaAtendimentoStoreFactory::fromDto(*salvo);
    } catch (...) {
        atendimento->setEmFechamento(true);
        throw;
    }
}

// The check comes before the table is read, so the rules below see what the cloud reported. The
// rules apply to blocking only; unblocking goes straight to the save.
MesaConfigPtr _MesasComandasController::salvarBloqueio(MesaComandaStore &card, bool bloquear, QWidget *context) {
    conferir(context, card, nullptr);
    const auto mesa = card.mesa.value();
    if (!mesa) throw AppException(QStringLiteral("Mesa não encontrada."));
    try {
        if (bloquear) {
            if (isComanda()) throw AppException(QStringLiteral("Não é possível bloquear uma comanda."));
            for (const auto &c : mesasComandas.value()) {
                const auto a = c->atendimento();
                // The test for an id comes first because two empty ids would compare equal and
                // make an unrelated service count as this table's.
                if (a && a->idMesa.value() && a->idMesa.value() == mesa->base.id)
                    throw AppException(QStringLiteral("Não é possível bloquear uma mesa aberta."));
            }
        }
        // Set before toDto so the record carries it. The catch sets the opposite of the requested
        // value, also when one of the rules above refused.
        mesa->setBloqueada(bloquear);
        // Written to the cloud first, off the screen's thread.
        const MesaConfigDto registro = mesa->toDto();
        MesaConfigDto salva;
        auto servico = d_.mesaComandaService;
        naNuvem(context, QStringLiteral("Salvando..."), [&] { salva = servico->atualizarMesa(registro); });
        return MesaConfigStoreFactory::fromDto(salva);
    } catch (...) {
        mesa->setBloqueada(!bloquear);
        throw;
    }
}

MesaConfigPtr _MesasComandasController::bloquearMesa(MesaComandaStore &card, QWidget *context) {
    return salvarBloqueio(card, true, context);
}

MesaConfigPtr _MesasComandasController::desbloquearMesa(MesaComandaStore &card, QWidget *context) {
    return salvarBloqueio(card, false, context);
}

// The sale is read once, before the loop, so a repeated attempt prints the same content.
void _MesasComandasController::imprimirConferencia(const AtendimentoPtr &atendimento, QWidget *context) {
    const auto venda =
        d_.mesaComandaService->getVendaById(atendimento ? atendimento->idVenda.value().value_or(QString()) : QString());
    if (!venda) throw AppException(QStringLiteral("Venda não encontrada."));
    const auto config = d_.configComprovantesService->getConfig();
    if (venda->tipoVenda != EnumTipoVenda::atendimento) throw AppException(QStringLiteral("Tipo de venda inválida."));
    bool temTaxa = false;
    // A fee counts when it is selected and not deleted. One such fee is enough to print a sale
    // without items.
    for (const auto &t : venda->taxasServico) temTaxa |= t.selecionada && !(t.base && t.base->dataHoraDeletado);
    if (venda->itensNaoCancelados().empty() && !temTaxa)
        throw AppException(QStringLiteral("Não é possível imprimir um atendimento sem itens ou taxas."));
    // Repeats for as long as the hook answers yes. A no, or having no hook, returns without an
    // error, so a caller cannot tell a printed receipt from one given up.
    for (;;) {
        try {
            d_.comprovanteService->imprimirConferencia(*venda, std::nullopt, config.habilitadoLogoEmpresa);
            return;
        } catch (...) {
            const auto erro = std::current_exception();
            if (!d_.ganchos.tentarImprimirNovamente || !d_.ganchos.tentarImprimirNovamente(context, erro)) return;
        }
    }
}

// Replaces the table of the first card with the same id and stops; a table not on the board is
// ignored. Errors are logged, as in the other two listeners, instead of going back to the stream.
void _MesasComandasController::onMesaSalva(const MesaConfigDto &mesa) {
    try {
        for (const auto &c : mesasComandas.value())
            if (auto m = c->mesa.value(); m && m->base.id == mesa.fields.id) {
                c->setMesa(MesaConfigStoreFactory::fromDto(mesa));
                c->atualizarDisplay();
                return;
            }
    } catch (const std::exception &e) {
        Logger::saveLogFile(e, captureStackTrace());
    }
}

void _MesasComandasController::onAtendimentoSalvo(const VendaAtendimentoDto &atendimento) {
    try {
        if (auto c = cardDoAtendimento(atendimento.base ? atendimento.base->id : std::nullopt)) {
            // Only the closing flag is taken from the record; the rest of a card follows its sale
            // in _atualizarTela.
            c->atendimento()->setEmFechamento(atendimento.emFechamento);
            c->atualizarDisplay();
        }
    } catch (const std::exception &e) {
        Logger::saveLogFile(e, captureStackTrace());
    }
}

// Brings one card in line with a saved sale. A card whose sale goes on is refreshed from the
// service's row; a finished or deleted sale frees its table or removes the card; a row without a
// card gets a new one. Sales without a service do not concern the board.
void _MesasComandasController::_atualizarTela(const VendaDto &venda) {
    try {
        if (!venda.atendimento) return;
        const auto &a = *venda.atendimento;
        const QString idAtendimento = a.base && a.base->id ? *a.base->id : QString();
        const auto row = d_.mesaComandaService->getById(idAtendimento);
        MesaComandaPtr card;
        for (const auto &c : mesasComandas.value()) {
            const auto v = c->venda.value();
            const auto m = c->mesa.value();
            // A free table is matched by the table's id, an occupied card by its sale's id. A card
            // that already has a sale is thus not overwritten by another sale on the same table.
            if ((!v && m && a.idMesa && m->base.id == a.idMesa) || (v && venda.base.id && v->idVenda == *venda.base.id)) {
                card = c;
                break;
            }
        }
        const bool encerrada = venda.dataHoraFinalizada || venda.base.dataHoraDeletado;
        if (card && !encerrada && row) {
            const auto novo = MesaComandaStoreFactory::fromDto(*row);
            // novo never joins the board and serves only as the source of the values. Updating the
            // existing store keeps the widget and its notifiers attached to it, with no rebuild of
            // the grid.
            novo->dispose();
            card->atualizarTodosDados(*novo);
            card->atualizarDisplay();
            return;
        }
        if (card && encerrada) {
            // A table outlives its sale and stays as a free card; a card without a table exists
            // only for the sale and goes with it.
            if (card->mesa.value()) {
                card->venda = nullptr;
                card->ordemPagamento = nullptr;
                card->atualizarDisplay();
            } else {
                card->dispose();
                // The list is copied, changed and assigned back, because the assignment is what
                // notifies the grid.
                auto lista = mesasComandas.value();
                lista.erase(std::remove(lista.begin(), lista.end(), card), lista.end());
                mesasComandas = std::move(lista);
            }
            return;
        }
        if (!card && row) {
            _insereNaPosicaoCorreta(MesaComandaStoreFactory::fromDto(*row));
            return;
        }
        // Reached when neither card nor row exists, or when an open sale's card has no row. The
        // catch below takes it, so it ends up in the log.
        throw AppException(QStringLiteral("Atendimento não encontrado.\nAtendimento: ") + idAtendimento);
    } catch (const std::exception &e) {
        Logger::saveLogFile(e, captureStackTrace());
    }
}

// Relies on the list being in the order of compararMesaComanda and puts the card before the first
// greater one: among cards that sort as 1, 3 and 5, a 4 goes before the 5. An equal card means it
// is already there, so the new one is disposed of.
void _MesasComandasController::_insereNaPosicaoCorreta(const MesaComandaPtr &card) {
    auto lista = mesasComandas.value();
    for (auto it = lista.begin(); it != lista.end(); ++it) {
        const int c = (*it)->compararMesaComanda(*card);
        if (c == 0) {
            card->dispose();
            return;
        }
        if (c > 0) {
            // insert invalidates the iterator, so the loop must not go on after it.
            lista.insert(it, card);
            mesasComandas = std::move(lista);
            return;
        }
    }
    lista.push_back(card);
    mesasComandas = std::move(lista);
}

void _MesasComandasController::dispose() {
    if (disposed_) return;
    // Set before anything else, so that a check of pending moves that ends later does not reload
    // the board.
    disposed_ = true;
    // Disposes of the cards and empties the list, which also clears a grid still watching it.
    trocarCards({});
    // End only the streams this board still listens to: a screen that
    // subscribed later keeps its own.
    if (RegistrosSalvosNuvem::mesas().ouvindo(assinaturaMesas_)) RegistrosSalvosNuvem::mesas().disposeListenSaved();
    if (RegistrosSalvosNuvem::atendimentos().ouvindo(assinaturaAtendimentos_))
        RegistrosSalvosNuvem::atendimentos().disposeListenSaved();
    if (RegistrosSalvosNuvem::vendas().ouvindo(assinaturaVendas_)) RegistrosSalvosNuvem::vendas().disposeListenSaved();
}
