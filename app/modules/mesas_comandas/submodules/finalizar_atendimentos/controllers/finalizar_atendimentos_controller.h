#pragma once

#include "app/modules/mesas_comandas/submodules/finalizar_atendimentos/services/finalizar_atendimentos_service.h"
#include "app/modules/mesas_comandas/submodules/finalizar_atendimentos/stores/finalizacao_atendimento_store.h"

#include <QProperty>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

// What the finalising screen asks of its surroundings; the module fills them
// with the progress dialog and routes, tests with their own.
struct FinalizarAtendimentosGanchos {
    // The cloud's part (no store or widget touched there): off the screen's
    // thread behind the progress, within the tables' time limit.
    std::function<void(QWidget *ctx, const QString &texto, const std::function<void()> &work)> naNuvem;
    std::function<void(const QVariantMap &argumentos, std::function<void()> aoFechar)> abrirPdv;
    // Closes the screen (default: its page, once built).
    std::function<void()> fecharTela;

    static FinalizarAtendimentosGanchos padrao();
};

// The chosen tabs and loose services and their finalisation.
class _FinalizarAtendimentosController {
public:
    _FinalizarAtendimentosController(std::shared_ptr<IFinalizarAtendimentosService> service,
                                     FinalizarAtendimentosGanchos ganchos = FinalizarAtendimentosGanchos::padrao())
        : service_(std::move(service)), ganchos_(std::move(ganchos)) {}
    virtual ~_FinalizarAtendimentosController() = default;

    QProperty<std::vector<FinalizacaoAtendimentoPtr>> atendimentos;
    bool temAtendimentos() const { return !atendimentos.value().empty(); }
    bool temAtendimentosComVenda() const;
    bool temAtendimentosComValor() const;
    std::string toString() const;

    // Candidates for the text as given, without the entries already chosen.
    std::vector<FinalizacaoAtendimentoPtr> buscarAtendimentos(const QString &texto);
    // Chooses the entry with exactly that identifier (after normalising).
    void adicionarAtendimento(const QString &texto);
    void adicionar(const FinalizacaoAtendimentoPtr &atendimento);
    void finalizarAtendimentos(QWidget *context);
    void removerAtendimento(const FinalizacaoAtendimentoPtr &atendimento);
    // A scanned label to its number, then leading zeros off ("007" → "7").
    static QString _trataNumeroFiltrado(const QString &texto);

    FinalizarAtendimentosGanchos &ganchos() { return ganchos_; }

private:
    std::shared_ptr<IFinalizarAtendimentosService> service_;
    FinalizarAtendimentosGanchos ganchos_;
};

class FinalizarAtendimentosController : public _FinalizarAtendimentosController {
public:
    using _FinalizarAtendimentosController::_FinalizarAtendimentosController;
};
