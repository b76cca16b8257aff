#pragma once

#include "app/modules/administrativo/config_mesas_comandas/services/mesa_comanda_config_service.h"
#include "app/modules/administrativo/config_mesas_comandas/stores/mesa_comanda_config_store.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/gravacao_em_etapas.h"

#include <QList>
#include <QProperty>
#include <QSet>

#include <algorithm>
#include <memory>

// The chosen range of numbers of the range dialog.
struct RangeMesasComandasResult {
    int inicial = 1;
    int final_ = 1;
};

// State of a numbering page (tables or tabs): the stored records plus those
// added in this visit, removed ones included.
template <class Store, class Dto, class Factory>
class NumeracaoController {
public:
    using StorePtr = std::shared_ptr<Store>;

    NumeracaoController(std::shared_ptr<INumeracaoService<Dto>> service, std::shared_ptr<IMenuDigitalConfigSource> menuDigital)
        : service_(std::move(service)), menuDigital_(std::move(menuDigital)) {}
    virtual ~NumeracaoController() = default;

    QProperty<bool> isLoading{false};
    QProperty<bool> formChanged{false};
    QProperty<QList<StorePtr>> registros;
    std::optional<MenuDigitalConfig> configuracaoCatalogoDto;

    QList<StorePtr> ativos() const {
        QList<StorePtr> out;
        for (const auto &s : registros.value())
            if (!s->excluida.value()) out << s;
        return out;
    }

    void setLoading(bool v) { isLoading = v; }

    void load() {
        setLoading(true);
        try {
            QList<StorePtr> list;
            for (const auto &d : service_->getAllAtivos()) list << Factory::fromDto(d);
            registros = list;
            configuracaoCatalogoDto = menuDigital_ ? menuDigital_->getFirstMenuDigital() : std::nullopt;
        } catch (...) {
            setLoading(false);
            throw;
        }
        setLoading(false);
    }

    // The number the add dialog proposes as start and end.
    int proximoNumero() const {
        const auto a = ativos();
        return a.isEmpty() ? 1 : a.last()->numero.value() + 1;
    }

    void adicionar(int inicial, int final_) {
        validarFaixa(inicial, final_);
        auto list = registros.value();
        for (int n = inicial; n <= final_; ++n) {
            auto it = std::find_if(list.begin(), list.end(), [n](const StorePtr &s) { return s->numero.value() == n; });
            if (it == list.end()) {
                list << Factory::novo(n);
            } else if ((*it)->base.dataHoraDeletado) {
                // The removal is undone; the record keeps its key.
                (*it)->base.dataHoraDeletado.reset();
                (*it)->setExcluida(false);
            }
        }
        ordenar(list);
    }

    void remover(int inicial, int final_) {
        validarFaixa(inicial, final_);
        auto list = registros.value();
        const QDateTime agora = QDateTime::currentDateTime();
        for (const auto &s : list) {
            const int n = s->numero.value();
            if (n >= inicial && n <= final_) {
                s->base.dataHoraDeletado = agora;
                s->setExcluida(true);
            }
        }
        ordenar(list);
    }

    // Writes only what this visit changed: the records added and the stored
    // ones removed. Records left alone are not rewritten, so a table another
    // device blocked meanwhile stays as that device left it. A failure stops
    // here; what was written before it stays written.
    void save() { gravacao().executarAqui(); }
    // save() in steps: the records taken here, written from a worker, each
    // written one applied back here (also those before a failure).
    GravacaoEmEtapas gravacao() {
        struct Estado {
            QList<std::pair<StorePtr, Dto>> novos;
            QList<std::optional<Dto>> salvos;
            QList<std::pair<QString, Dto>> excluir;
            QSet<QString> excluidos;
        };
        auto e = std::make_shared<Estado>();
        for (const auto &s : ativos())
            if (!s->base.dataHoraCriado) e->novos.append({s, s->toDto()});
        for (const auto &s : registros.value()) {
            if (!s->base.dataHoraDeletado || !s->base.dataHoraCriado) continue;
            if (excluidos_.contains(*s->base.id)) continue;
            e->excluir.append({*s->base.id, s->toDto()});
        }
        GravacaoEmEtapas g;
        g.naRede = [e, service = service_] {
            for (const auto &n : e->novos) e->salvos.append(std::optional<Dto>(service->salvar(n.second)));
            for (const auto &[id, lido] : e->excluir) {
                // The current row goes to the deletion, not the copy read at load.
                Dto atual = service->getAtual(id).value_or(lido);
                atual.fields.dataHoraDeletado = lido.fields.dataHoraDeletado;
                service->excluir(atual);
                e->excluidos.insert(id);
            }
        };
        g.depois = [this, e] {
            for (qsizetype i = 0; i < e->salvos.size(); ++i) {
                const Dto &salvo = *e->salvos[i];
                Store &s = *e->novos[i].first;
                s.base = BaseStoreFields::fromBaseDtoFields(salvo.fields);
                aplicarSalvo(s, salvo);
            }
            excluidos_.unite(e->excluidos);  // a second save after a failure skips them
        };
        return g;
    }

    // Before the range of QR codes is asked: the digital menu on and some record.
    void validarGerarQRCode() const {
        if (!configuracaoCatalogoDto || !configuracaoCatalogoDto->menuDigitalHabilitado)
            throw AppException(QStringLiteral("Habilite o Menu Digital para gerar os QR Codes."));
        if (ativos().isEmpty())
            throw AppException(QStringLiteral("Cadastre pelo menos uma ") + nome() +
                               QStringLiteral(" para gerar o QR Code."));
    }
    // The active records of the range, in number order.
    QList<StorePtr> ativosNaFaixa(int inicial, int final_) const {
        QList<StorePtr> out;
        for (const auto &s : ativos())
            if (s->numero.value() >= inicial && s->numero.value() <= final_) out << s;
        if (out.isEmpty())
            throw AppException(QStringLiteral("Nenhuma ") + nome() + QStringLiteral(" encontrada nessa faixa de numeração."));
        return out;
    }
    QString subdominio() const { return configuracaoCatalogoDto ? configuracaoCatalogoDto->subdominio.value_or(QString()) : QString(); }

    // "mesa" or "comanda", as the messages name the record.
    virtual QString nome() const = 0;

protected:
    virtual void aplicarSalvo(Store &, const Dto &) {}

private:
    static void validarFaixa(int inicial, int final_) {
        if (inicial < 1) throw AppException(QStringLiteral("Numeração inicial deve ser maior que zero."));
        if (final_ < inicial)
            throw AppException(QStringLiteral("Numeração final deve ser maior ou igual a numeração inicial."));
    }
    void ordenar(QList<StorePtr> list) {
        std::stable_sort(list.begin(), list.end(),
                         [](const StorePtr &a, const StorePtr &b) { return a->numero.value() < b->numero.value(); });
        registros = list;
        formChanged = true;
    }

    std::shared_ptr<INumeracaoService<Dto>> service_;
    std::shared_ptr<IMenuDigitalConfigSource> menuDigital_;
    QSet<QString> excluidos_;
};

class MesaConfigController : public NumeracaoController<MesaConfigStore, MesaConfigDto, MesaConfigStoreFactory> {
public:
    using NumeracaoController::NumeracaoController;
    QList<StorePtr> mesasAtivas() const { return ativos(); }
    QString nome() const override { return QStringLiteral("mesa"); }

protected:
    void aplicarSalvo(MesaConfigStore &s, const MesaConfigDto &salvo) override { s.versao = salvo.versao; }
};

class ComandaConfigController : public NumeracaoController<ComandaConfigStore, ComandaConfigDto, ComandaConfigStoreFactory> {
public:
    using NumeracaoController::NumeracaoController;
    QList<StorePtr> comandasAtivas() const { return ativos(); }
    QString nome() const override { return QStringLiteral("comanda"); }
};
