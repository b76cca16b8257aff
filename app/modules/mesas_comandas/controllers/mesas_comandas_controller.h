#pragma once

#include "app/modules/administrativo/config_mesas_comandas/stores/config_mesas_comandas_store.h"
#include "app/modules/administrativo/operadores/dtos/operador_dto.h"
#include "app/modules/mesas_comandas/services/mesa_comanda_service.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/services/i_integracoes_pedido_error_service.h"
#include "platform/modular/injector.h"

#include <QProperty>
#include <QVariantMap>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QWidget;
class IComandaConfigService;
class IComprovanteService;
class IConfigComprovantesService;
class AppController;

// What the board asks of the screen around it: the cloud's progress, the
// counter page, the finalising page, confirmations and choices. The module
// fills them with the real dialogs and routes; tests with their own answers.
struct MesasComandasGanchos {
    // The cloud's part of a card's check (no store or widget touched there):
    // off the screen's thread behind the progress, within the tables' time
    // limit (mesas_nuvem::comProgresso).
    std::function<void(QWidget *ctx, const QString &texto, const std::function<void()> &work)> naNuvem;
    // Pushes the counter with its arguments; aoFechar runs when its page closes.
    std::function<void(const QVariantMap &argumentos, std::function<void()> aoFechar)> abrirPdv;
    std::function<void(std::function<void()> aoFechar)> abrirFinalizarComandas;
    std::function<void()> fecharMenu;
    std::function<bool(QWidget *ctx, const QString &titulo, const QString &mensagem, const QString &botao)> confirmar;
    // None when dismissed; an entry whose id is "IGNORAR" sends no payment order.
    std::function<std::optional<OrdemPagamentoConfigPosDto>(QWidget *ctx, const std::vector<OrdemPagamentoConfigPosDto> &)>
        escolherPos;
    // "" or "#" followed by the typed identifier.
    std::function<QString(QWidget *ctx, const std::vector<MesaComandaPtr> &cards)> pedirIdentificadorAvulso;
    // After a printing failure: true when the operator asks to try again.
    std::function<bool(QWidget *ctx, std::exception_ptr erro)> tentarImprimirNovamente;
    // The tables register, starting with a new table; aoFechar when it closes.
    std::function<void(std::function<void()> aoFechar)> abrirCadastroMesas;
    // The failed digital-menu orders; answers the new count, when it has one.
    std::function<std::optional<int>(QWidget *ctx)> abrirPedidosComErro;

    static MesasComandasGanchos padrao();
};

// The application state the board reads.
struct MesasComandasContexto {
    std::function<std::optional<ConfigMesasComandasDto>()> configMesasComandas;
    std::function<std::optional<OperadorDto>()> operador;
    std::function<bool()> cloudAtivada;

    static MesasComandasContexto de(const std::shared_ptr<AppController> &app);
};

// The tables board: its cards, the opening of a card at the counter, the
// closing and reopening of bills, table blocking and the check receipt, and
// its reactions to the records the cloud sync saves while it is open.
class _MesasComandasController : public modular::Disposable {
public:
    struct Dependencias {
        std::shared_ptr<IMesaComandaService> mesaComandaService;
        std::shared_ptr<IVendaAtendimentoService> vendaAtendimentoService;
        std::shared_ptr<IComandaConfigService> comandaConfigService;
        std::shared_ptr<IIntegracoesPedidoErrorService> integracoesPedidoErrorService;
        std::shared_ptr<IComprovanteService> comprovanteService;
        MesasComandasContexto contexto;
        std::shared_ptr<IConfigComprovantesService> configComprovantesService;
        MesasComandasGanchos ganchos = MesasComandasGanchos::padrao();
    };
    explicit _MesasComandasController(Dependencias d);
    ~_MesasComandasController() override;

    QProperty<bool> loading{false};
    QProperty<std::vector<MesaComandaPtr>> mesasComandas;
    QProperty<std::shared_ptr<ConfigMesasComandasStore>> _configMesasComandasStore;
    QProperty<int> qtdPedidosComErro{0};

    bool isMesa() const;
    bool isComanda() const;
    std::optional<OperadorDto> operador() const;
    bool cloudAtivada() const;
    std::string toString() const;

    void load();
    bool setLoading(bool v) {
        loading = v;
        return v;
    }
    // Steps before the counter opens throw (after reloading the board); the
    // counter's closing reloads the board again.
    void buscarMesaComandaOuAtendimentoAvulso(QWidget *context, const QString &texto);
    void fazerPedidoAvulso(QWidget *context);
    void finalizarComandas();
    AtendimentoPtr fecharConta(MesaComandaStore &card, QWidget *context);
    AtendimentoPtr reabrirConta(MesaComandaStore &card, QWidget *context);
    MesaConfigPtr bloquearMesa(MesaComandaStore &card, QWidget *context = nullptr);
    MesaConfigPtr desbloquearMesa(MesaComandaStore &card, QWidget *context = nullptr);
    void imprimirConferencia(const AtendimentoPtr &atendimento, QWidget *context);
    void getQtdPedidosComErro();
    QString mesasOuComandasText() const;
    void dispose() override;

    // The three reactions to records saved from the cloud (public for the
    // sync's tests); failures go to the daily log only.
    void onMesaSalva(const MesaConfigDto &mesa);
    void onAtendimentoSalvo(const VendaAtendimentoDto &atendimento);
    void _atualizarTela(const VendaDto &venda);
    void _insereNaPosicaoCorreta(const MesaComandaPtr &card);

    const MesasComandasGanchos &ganchos() const { return d_.ganchos; }
    MesasComandasGanchos &ganchos() { return d_.ganchos; }

private:
    VendaPtr _criarAtendimentoMesa(const MesaConfigStore &mesa);
    VendaPtr _criarAtendimentoComanda(const ComandaConfigDto &comanda);
    VendaPtr _criarAtendimentoAvulso(const QString &identificador);
    MesaComandaPtr cardDoAtendimento(const std::optional<QString> &idAtendimento) const;
    void naNuvem(QWidget *ctx, const QString &texto, const std::function<void()> &work);
    // The card's check with the cloud (validarComCloud), its calls through naNuvem.
    void conferir(QWidget *ctx, MesaComandaStore &card, const AtendimentoPtr &atendimento);
    // This terminal's unsettled moves settled behind the board once it is
    // drawn; the board is read again when one came back from the cloud.
    void conferirTransferenciasPendentes();
    void trocarCards(std::vector<MesaComandaPtr> novos);
    MesaConfigPtr salvarBloqueio(MesaComandaStore &card, bool bloquear, QWidget *context);
    void recarregarSemFalha();

    Dependencias d_;
    // What the work behind the board answers to: gone with the board.
    std::unique_ptr<QObject> contexto_;
    bool conferindoPendentes_ = false;
    int assinaturaMesas_ = 0;
    int assinaturaAtendimentos_ = 0;
    int assinaturaVendas_ = 0;
    bool disposed_ = false;
};

class MesasComandasController : public _MesasComandasController {
public:
    using _MesasComandasController::_MesasComandasController;
};
