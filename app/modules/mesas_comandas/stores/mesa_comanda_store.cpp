/*
 * Keeps one card of the tables board in step with its table, sale and closing records. Status and
 * identifier are derived from those records and change with them, while the display text is
 * rewritten by a one-second timer, because elapsed time moves on without any record changing. The
 * text reads the status, so the derivations have to exist before the first text is made. A second,
 * single-shot timer delays the busy state, and dispose() stops both timers.
 */
#include "app/modules/mesas_comandas/stores/mesa_comanda_store.h"

#include <QTimer>

namespace {
// Held in a function so that it is built on first use, whatever the order in which other statics
// are initialised. It stays empty until setRelogio() fills it, and agora() then reads the system
// clock.
std::function<QDateTime()> &relogio() {
    static std::function<QDateTime()> r;
    return r;
}
std::string texto(bool b) { return b ? "true" : "false"; }
}  // namespace

void _MesaComandaStore::setRelogio(std::function<QDateTime()> r) { relogio() = std::move(r); }

QDateTime _MesaComandaStore::agora() { return relogio() ? relogio()() : QDateTime::currentDateTime(); }

_MesaComandaStore::_MesaComandaStore(MesaConfigPtr m, OrdemPagamentoPtr o, VendaAtendimentoSimplePtr v)
    : venda(std::move(v)), mesa(std::move(m)), ordemPagamento(std::move(o)) {
    // Kept by reactions: each reads on only as far as the card's records go
    // (the table, its block, the sale, its service, the closing), so what it
    // reads changes with them, which a binding cannot be trusted with.
    derivados_ << observable::derive(status, [this] { return calcularStatus(); })
               << observable::derive(identificador, [this] {
                      if (auto a = atendimento()) return a->identificador.value();
                      if (auto t = mesa.value()) return QString::number(t->numero.value());
                      return QString();
                  });
    // Needs the status derived above. The first text shows the time whenever there is a service,
    // even on a blocked table; from the first tick on, a blocked table shows its label.
    _display = textoDisplay(true);
    timer_ = std::make_unique<QTimer>();
    timer_->setInterval(1000);
    // The timer is also the context of the connection and belongs to the card, so the captured
    // pointer cannot be called after the card is gone.
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { atualizarDisplay(); });
    timer_->start();
}

// Defined here because the header only forward-declares QTimer, and unique_ptr needs the complete
// type to delete it.
_MesaComandaStore::~_MesaComandaStore() = default;

// Null both without a sale and with a sale that has no service; the other methods rely on this one
// check.
AtendimentoPtr _MesaComandaStore::atendimento() const {
    const auto v = venda.value();
    return v ? v->atendimento.value() : nullptr;
}

std::optional<QString> _MesaComandaStore::observacao() const {
    const auto v = venda.value();
    return v ? v->observacao : std::nullopt;
}

bool _MesaComandaStore::temPagamentoParcial() const {
    const auto v = venda.value();
    return v && v->temPagamento;
}

// The order of the tests is the priority. A blocked table with an open service is bloqueada, and a
// loose service being closed is emFechamento. An ordinary service is ocupada with a table and
// aberta without one.
EnumStatusMesaComanda _MesaComandaStore::calcularStatus() const {
    const auto t = mesa.value();
    if (t && t->bloqueada.value()) return EnumStatusMesaComanda::bloqueada;
    const auto a = atendimento();
    if (!a) return EnumStatusMesaComanda::livre;
    if (a->emFechamento.value()) return EnumStatusMesaComanda::emFechamento;
    if (a->avulso()) return EnumStatusMesaComanda::atendimentoAvulso;
    return t ? EnumStatusMesaComanda::ocupada : EnumStatusMesaComanda::aberta;
}

// 3725 seconds give m = 62 and h = 1, so the text is "01:02". An opening later than the clock
// counts as zero and gives "00:00".
QString _MesaComandaStore::tempoDecorrido(const QDateTime &abertura, const QDateTime &agora) {
    const qint64 m = std::max<qint64>(0, abertura.secsTo(agora) / 60);
    const qint64 h = m / 60;
    return QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(m - 60 * h, 2, 10, QLatin1Char('0'));
}

QString _MesaComandaStore::textoDisplay(bool primeiraVez) const {
    const auto a = atendimento();
    const auto s = status.value();
    const bool mostraTempo =
        a && (primeiraVez || (s != EnumStatusMesaComanda::livre && s != EnumStatusMesaComanda::bloqueada));
    if (!mostraTempo) return statusMesaComandaLabel(s).toUpper();
    // A service without an opening time counts from now, which gives "00:00".
    const auto abertura = a->dataHoraAbertura();
    const QDateTime now = agora();
    return tempoDecorrido(abertura.value_or(now), now);
}

void _MesaComandaStore::atualizarDisplay() { _display = textoDisplay(false); }

MesaConfigPtr _MesaComandaStore::setMesa(MesaConfigPtr m) {
    mesa = m;
    return m;
}

AtendimentoPtr _MesaComandaStore::setAtendimento(AtendimentoPtr a) {
    const auto v = venda.value();
    if (!v) return nullptr;
    v->atendimento = a;
    return a;
}

// No value marks a pending busy state, which isLoading() reads as false. With true at 0 ms and
// false at 300 ms, the timer stops and true is never set; without the false, it is set at 500 ms.
// A repeated true goes back to pending and restarts the wait.
void _MesaComandaStore::setLoading(std::optional<bool> value) {
    if (value != true) {
        if (atrasoLoading_) atrasoLoading_->stop();
        loading = value;
        return;
    }
    loading = std::nullopt;
    if (!atrasoLoading_) {
        atrasoLoading_ = std::make_unique<QTimer>();
        atrasoLoading_->setSingleShot(true);
        atrasoLoading_->setInterval(500);
        QObject::connect(atrasoLoading_.get(), &QTimer::timeout, atrasoLoading_.get(), [this] {
            if (!loading.value().has_value()) loading = true;
        });
    }
    atrasoLoading_->start();
}

// The group holds back bindings and notifiers until all three records are in place, so none sees
// the new sale beside the old table. The pointers are copied, so both cards share the records;
// loading and the text stay the card's own.
void _MesaComandaStore::atualizarTodosDados(const _MesaComandaStore &outro) {
    Qt::beginPropertyUpdateGroup();
    venda = outro.venda.value();
    mesa = outro.mesa.value();
    ordemPagamento = outro.ordemPagamento.value();
    Qt::endPropertyUpdateGroup();
}

int _MesaComandaStore::compararMesaComanda(const _MesaComandaStore &outro) const {
    const auto a = atendimento();
    const auto b = outro.atendimento();
    const bool ambasMesas = mesa.value() && outro.mesa.value();
    const bool ambasComandas = a && b && a->idComanda.value() && b->idComanda.value();
    if (ambasMesas || ambasComandas) {
        // Compared as numbers, so 9 comes before 10; as text "10" would come first.
        const qlonglong x = identificador.value().toLongLong();
        const qlonglong y = outro.identificador.value().toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (!a || !a->avulso()) return -1;
    if (!b || !b->avulso()) return 1;
    return identificador.value().compare(outro.identificador.value());
}

MesaComandaDto _MesaComandaStore::toDto() const {
    MesaComandaDto d;
    if (auto v = venda.value()) d.venda = v->toDto();
    if (auto m = mesa.value()) d.mesa = m->toDto();
    if (auto o = ordemPagamento.value()) d.ordemPagamento = o->toDto();
    return d;
}

std::string _MesaComandaStore::toString() const {
    const auto v = venda.value();
    const auto m = mesa.value();
    const auto o = ordemPagamento.value();
    const auto a = atendimento();
    const auto l = loading.value();
    std::string s;
    s += "venda: " + (v ? v->toString() : std::string("null")) + "\n";
    s += "mesa: " + (m ? m->toString() : std::string("null")) + "\n";
    // appendTexto adds to the string it is given, so the "null" has to be cleared first.
    std::string ordem = "null";
    if (o) {
        ordem.clear();
        o->appendTexto(ordem);
    }
    s += "ordemPagamento: " + ordem + "\n";
    s += "loading: " + (l ? texto(*l) : std::string("null")) + "\n";
    std::string atend = "null";
    if (a) {
        atend.clear();
        a->appendTexto(atend);
    }
    s += "atendimento: " + atend + "\n";
    s += "status: " + statusMesaComandaLabel(status.value()).toStdString() + "\n";
    s += "identificador: " + identificador.value().toStdString() + "\n";
    s += "display: " + display().toStdString() + "\n";
    const auto obs = observacao();
    s += "observacao: " + (obs ? obs->toStdString() : std::string("null")) + "\n";
    s += "temPagamentoParcial: " + texto(temPagamentoParcial());
    return s;
}

// Only the timers stop: status and identifier go on following the records, while the text stays as
// last written.
void _MesaComandaStore::dispose() {
    if (timer_) timer_->stop();
    if (atrasoLoading_) atrasoLoading_->stop();
}

bool _MesaComandaStore::ativo() const { return timer_ && timer_->isActive(); }
