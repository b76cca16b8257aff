#pragma once

#include "app/modules/administrativo/operadores/dtos/operador_dto.h"
#include "app/modules/dashboard/components/aviso_config_nfce_pendente/aviso_config_nfce_pendente_controller.h"
#include "app/modules/dashboard/components/dashboard_alertas/dashboard_alertas_controller.h"
#include "app/modules/dashboard/components/dashboard_cards/dashboard_cards_controllers.h"
#include "app/modules/dashboard/dashboard_controller.h"
#include "app/modules/nota_fiscal/dtos/nota_fiscal_numero_usado_dto.h"
#include "platform/modular/navigator.h"

#include <QVariant>
#include <QWidget>

#include <functional>
#include <utility>
#include <memory>
#include <vector>

class AppController;

// The scope above the dashboard page: its controllers, the operator's role
// check and the opening of screens that reloads the whole dashboard when
// they close.
class DashboardManager : public QWidget {
    Q_OBJECT
public:
    struct Controllers {
        std::shared_ptr<DashboardController> controller;
        std::shared_ptr<ContaDigitalCardController> contaDigitalCard;
        std::shared_ptr<TotaisCaixaAtualCardController> totaisCaixaAtualCard;
        std::shared_ptr<TotalAReceberCardController> totalAReceberCard;
        std::shared_ptr<TotalVendasHojeCardController> totalVendasHojeCard;
        std::shared_ptr<DashboardAlertasController> alertas;
        std::shared_ptr<AvisoConfigNFCePendenteController> aviso;
    };
    // Pushes a path with its arguments; the callback runs when that screen
    // closes. Default: the application's navigator.
    using Push = std::function<void(const QString &path, const QVariant &args, std::function<void()> fechou)>;

    DashboardManager(Controllers controllers, std::shared_ptr<AppController> app, QWidget *parent = nullptr);

    static DashboardManager *maybeOf(const QWidget *w);
    // Fails with "Dashboard não encontrado." without a manager above w.
    static DashboardManager &of(const QWidget *w);

    // Starts every controller load at once; `concluido` gets the first failure.
    void load(DashboardConcluido concluido = {});
    // Opens the screen (an unknown route fails here) and reloads when it closes.
    void toRoute(const QString &path, const QVariant &args = {}, DashboardConcluido concluido = {});
    bool verificarAcessoOperador(const std::vector<EnumFuncaoOperador> &funcoes) const;

    void setPage(QWidget *page);
    QWidget *page() const { return page_; }
    void setPush(Push push) { push_ = std::move(push); }

    DashboardController &controller() const { return *c_.controller; }
    ContaDigitalCardController &contaDigitalCardController() const { return *c_.contaDigitalCard; }
    TotaisCaixaAtualCardController &totaisCaixaAtualCardController() const { return *c_.totaisCaixaAtualCard; }
    TotalAReceberCardController &totalAReceberCardController() const { return *c_.totalAReceberCard; }
    TotalVendasHojeCardController &totalVendasHojeCardController() const { return *c_.totalVendasHojeCard; }
    DashboardAlertasController &dashboardAlertasController() const { return *c_.alertas; }
    AvisoConfigNFCePendenteController &avisoConfigNFCePendenteController() const { return *c_.aviso; }
    AppController &app() const { return *app_; }
    const std::shared_ptr<AppController> &appShared() const { return app_; }

    // The numbers an issue just passed over, told once no dialog is up
    // (the screen that issued the note has ended its steps).
    void avisarNumerosUsados();

private:
    Controllers c_;
    std::shared_ptr<AppController> app_;
    QWidget *page_ = nullptr;
    Push push_;
    // Each with whether its note was dropped (see NumerosUsadosAviso).
    std::vector<std::pair<NotaFiscalNumeroUsadoDto, bool>> numerosAvisar_;
    bool avisoAgendado_ = false;
    bool avisando_ = false;
};
