/*
 * Keeps the live state of a delivery order and the text of the time elapsed since its status
 * changed. The factories build the payment, fee and iFood parts first, then hand them to the
 * order's constructor, which fills the properties and connects the reactions. From then on a
 * status change starts or stops a one-second timer that rewrites timeDisplay, and a cancellation
 * by iFood stops it. toDto gathers the parts again and leaves out those that are null.
 */
#include "app/modules/pdv/submodules/venda/stores/venda_delivery_store.h"
#include "app/modules/pdv/submodules/venda/stores/venda_delivery_relogio.h"

std::shared_ptr<VendaDeliveryPagamentoStore>
VendaDeliveryPagamentoStoreFactory::fromDto(const std::optional<VendaDeliveryPagamento> &d) {
    // An absent part becomes a null pointer, as in the other factories here, and toDto of the
    // order relies on that to leave it absent.
    if (!d) return nullptr;
    auto s = std::make_shared<VendaDeliveryPagamentoStore>();
    s->momentoCobranca = d->momentoCobranca;
    s->formaPagamentoEntrega = d->formaPagamentoEntrega;
    s->troco = d->troco;
    s->bandeiraCartao = d->bandeiraCartao;
    return s;
}

VendaDeliveryPagamento VendaDeliveryPagamentoStore::toDto() const {
    return {momentoCobranca.value(), formaPagamentoEntrega.value(), troco.value(), bandeiraCartao.value()};
}

void VendaDeliveryPagamentoStore::appendTexto(std::string &s) const {
    texto_store::Texto t(s);
    t.add("momentoCobranca", momentoCobranca)
        .add("formaPagamentoEntrega", formaPagamentoEntrega)
        .add("troco", troco)
        .add("bandeiraCartao", bandeiraCartao);
    t.fim();
}

std::shared_ptr<VendaDeliveryTaxaEntregaStore>
VendaDeliveryTaxaEntregaStoreFactory::fromDto(const std::optional<VendaDeliveryTaxaEntrega> &d) {
    if (!d) return nullptr;
    return std::make_shared<VendaDeliveryTaxaEntregaStore>(d->nome, d->valor);
}

void VendaDeliveryTaxaEntregaStore::appendTexto(std::string &s) const {
    texto_store::Texto t(s);
    t.add("nome", nome).add("valor", valor);
    t.fim();
}

std::shared_ptr<VendaDeliveryIFoodStore> VendaDeliveryIFoodStoreFactory::fromDto(const std::optional<VendaDeliveryIFood> &d) {
    if (!d) return nullptr;
    auto s = std::make_shared<VendaDeliveryIFoodStore>();
    s->id = d->id;
    s->codigo = d->codigo;
    s->motivoCancelamento = d->motivoCancelamento;
    s->consumidorSolicitouCancelamento = d->consumidorSolicitouCancelamento;
    s->canceladoPeloIFood = d->canceladoPeloIFood;
    s->agendado = d->agendado;
    s->dataHoraInicioAgendamento = d->dataHoraInicioAgendamento;
    s->dataHoraFinalAgendamento = d->dataHoraFinalAgendamento;
    return s;
}

VendaDeliveryIFood VendaDeliveryIFoodStore::toDto() const {
    // Matched to the DTO by position: the flags and the two schedule times must keep this order,
    // since a swap between neighbours of one type would compile.
    return {id.value(),
            codigo.value(),
            motivoCancelamento.value(),
            consumidorSolicitouCancelamento.value(),
            canceladoPeloIFood.value(),
            agendado.value(),
            dataHoraInicioAgendamento.value(),
            dataHoraFinalAgendamento.value()};
}

QString VendaDeliveryIFoodStore::agendamentoDisplay() const {
    // Short and complete texts come from the same function and differ only in the last argument,
    // so both follow the same schedule fields.
    return agendamentoTexto(agendado.value(), dataHoraInicioAgendamento.value(), dataHoraFinalAgendamento.value(), false);
}

QString VendaDeliveryIFoodStore::agendamentoDisplayCompleto() const {
    return agendamentoTexto(agendado.value(), dataHoraInicioAgendamento.value(), dataHoraFinalAgendamento.value(), true);
}

void VendaDeliveryIFoodStore::appendTexto(std::string &s) const {
    texto_store::Texto t(s);
    t.add("id", id)
        .add("codigo", codigo)
        .add("motivoCancelamento", motivoCancelamento)
        .add("consumidorSolicitouCancelamento", consumidorSolicitouCancelamento)
        .add("canceladoPeloIFood", canceladoPeloIFood)
        .add("agendado", agendado)
        .add("dataHoraInicioAgendamento", dataHoraInicioAgendamento)
        .add("dataHoraFinalAgendamento", dataHoraFinalAgendamento)
        .add("agendamentoDisplay", agendamentoDisplay())
        .add("agendamentoDisplayCompleto", agendamentoDisplayCompleto());
    t.fim();
}

// The reaction is attached in the initializer list, so status must be constructed, and therefore
// declared, before reacaoStatus_.
VendaDeliveryStore::VendaDeliveryStore(Dados d)
    : reacaoStatus_(status.onValueChanged(std::function<void()>([this] {
          // Any status but finalizado keeps the timer going. Moving between two such statuses does
          // not restart it, because playTimer() returns when a timer exists.
          if (status.value() == EnumDeliveryPedidoStatus::finalizado) stopTimer();
          else playTimer();
      }))) {
    {
        // The inner block ends this Action before stopTimer() below. With a wider scope, a
        // reaction held back until the Action ends could start the timer after it was stopped.
        observable::Action acao;
        emitirNFCeDelivery = false;
        tipoEntrega = d.tipoEntrega;
        pagamento = d.pagamento;
        status = d.status;
        statusDataHora = d.statusDataHora;
        taxaEntrega = d.taxaEntrega;
        iFood = d.iFood;
        idCatalogoOnline = d.idCatalogoOnline;
        codigoCatalogoOnline = d.codigoCatalogoOnline;
        // Fills the text at once, so a store whose timer is idle still shows the elapsed time as
        // of its creation.
        timeDisplay = d.statusDataHora ? std::optional<QString>(elapsedTimeDisplay(*d.statusDataHora, venda_delivery_relogio::agora())) : std::nullopt;
    }
    // Setting the status above ran the reaction once; the store starts idle.
    stopTimer();
    if (d.iFood) {
        // Follow whichever iFood data the store holds at each moment.
        observarIFood();
        // When the iFood store is replaced, the watch on the cancellation flag must move to the
        // new one.
        reacaoIFood_.emplace(iFood.onValueChanged(std::function<void()>([this] { observarIFood(); })));
    }
}

VendaDeliveryStore::~VendaDeliveryStore() = default;

void VendaDeliveryStore::observarIFood() {
    // Drops the watch on the previous iFood store first, so a late change there cannot stop the
    // timer; if the new value is null, no watch remains.
    reacaoCancelado_.reset();
    if (auto f = iFood.value()) {
        reacaoCancelado_.emplace(f->canceladoPeloIFood.onValueChanged(std::function<void()>([this] {
            // Reads the store held now instead of capturing f, so the handler does not keep an
            // iFood store alive.
            auto atual = iFood.value();
            if (atual && atual->canceladoPeloIFood.value() == true) stopTimer();
        })));
    }
}

std::shared_ptr<VendaDeliveryStore> VendaDeliveryStoreFactory::fromDto(const std::optional<VendaDelivery> &d) {
    if (!d) return nullptr;
    // Filled by position, with the status time second and the delivery type third, unlike the
    // order of assignments in toDto.
    return std::make_shared<VendaDeliveryStore>(VendaDeliveryStore::Dados{d->status, d->statusDataHora, d->tipoEntrega,
                                                      VendaDeliveryPagamentoStoreFactory::fromDto(d->pagamento),
                                                      VendaDeliveryTaxaEntregaStoreFactory::fromDto(d->taxaEntrega),
                                                      VendaDeliveryIFoodStoreFactory::fromDto(d->iFood), d->idCatalogoOnline,
                                                      d->codigoCatalogoOnline});
}

// emitirNFCeDelivery and timeDisplay are not written: the constructor sets the first to false and
// works out the second again.
VendaDelivery VendaDeliveryStore::toDto() const {
    VendaDelivery d;
    d.tipoEntrega = tipoEntrega.value();
    if (auto p = pagamento.value()) d.pagamento = p->toDto();
    d.status = status.value();
    d.statusDataHora = statusDataHora.value();
    if (auto t = taxaEntrega.value()) d.taxaEntrega = t->toDto();
    if (auto f = iFood.value()) d.iFood = f->toDto();
    d.idCatalogoOnline = idCatalogoOnline;
    d.codigoCatalogoOnline = codigoCatalogoOnline;
    return d;
}

// Recomputes from the status time at each call instead of adding a second, so late or missed ticks
// leave no error. Without a status time the text is cleared.
void VendaDeliveryStore::atualizarTempo() {
    const auto quando = statusDataHora.value();
    timeDisplay = quando ? std::optional<QString>(elapsedTimeDisplay(*quando, venda_delivery_relogio::agora())) : std::nullopt;
}

void VendaDeliveryStore::playTimer() {
    // An existing timer means it is running, so repeated calls neither add a second one nor delay
    // the next tick.
    if (timer_) return;
    timer_ = std::make_unique<QTimer>();
    timer_->setInterval(1000);
    // The timer is its own context object and belongs to this store, so the connection ends with
    // it and the lambda does not outlive this. The first refresh comes one second after the start.
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { atualizarTempo(); });
    timer_->start();
}

// Destroying the timer is what marks it as stopped for playTimer(). It is harmless when none
// exists, and timeDisplay keeps its last text.
void VendaDeliveryStore::stopTimer() { timer_.reset(); }

void VendaDeliveryStore::appendTexto(std::string &s) const {
    texto_store::Texto t(s);
    t.add("tipoEntrega", tipoEntrega)
        .add("pagamento", pagamento)
        .add("status", status)
        .add("statusDataHora", statusDataHora)
        .add("taxaEntrega", taxaEntrega)
        .add("iFood", iFood)
        .add("emitirNFCeDelivery", emitirNFCeDelivery);
    // The elapsed time changes every second by itself: it is shown, but it
    // is not a change of the sale.
    if (texto_store::paraComparacao) t.add("timeDisplay", "-");
    else t.add("timeDisplay", timeDisplay);
    t.add("statusAguardandoConfirmacao", statusAguardandoConfirmacao())
        .add("statusEmAberto", statusEmAberto())
        .add("statusEmPreparo", statusEmPreparo())
        .add("statusEmProntoParaRetirar", statusEmProntoParaRetirar())
        .add("statusEmProntoParaEntregar", statusEmProntoParaEntregar())
        .add("statusEmSaiuParaEntrega", statusEmSaiuParaEntrega())
        .add("statusEmFinalizado", statusEmFinalizado());
    t.fim();
}
