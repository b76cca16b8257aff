#pragma once

#include "app/modules/pdv/components/menu_lateral_resumo_venda/menu_lateral_resumo_venda_selecionada_widget.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_venda_resumo/controllers/pdv_venda_resumo_controller.h"
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"

#include <QPropertyNotifier>
#include <QWidget>

#include <set>

class AppBarWidget;
class LoadWidget;
class QToolButton;
class QVBoxLayout;

namespace modular {
struct RouteArgs;
}

// "/pdv/pdv_venda_resumo": the read-only summary of one saved sale (cancelled
// badge, customer, NFC-e, NF-e, totals and payment forms, items and received
// instalments, observation) with its side menu as a fixed panel beside it or
// as an end drawer over it.
class PdvVendaResumoPage : public QWidget {
    Q_OBJECT
public:
    struct Dependencias {
        std::shared_ptr<PdvVendaResumoController> controller;
        MenuLateraResumoVendaSelecionadaWidget::Acoes acoesMenu{};
        // Closes the page (empty: one step back on the navigator).
        std::function<void()> fechar{};
        std::function<void(QWidget *, const QString &mensagem)> erro{};
    };
    PdvVendaResumoPage(QString idVenda, std::optional<bool> podeExibirMenu, Dependencias dependencias, QWidget *parent = nullptr);

    // The route's page from its argument map ("idVenda", optional "podeExibirMenu").
    static QWidget *daRota(const modular::RouteArgs &args);
    static constexpr int kLarguraMenu = 304;

    PdvVendaResumoController &controller() const { return *d_.controller; }
    // Loads the sale and its registered customer; a failure closes the page.
    void init();
    MenuLateraResumoVendaSelecionadaWidget *painel() const { return painel_; }
    MenuLateraResumoVendaSelecionadaWidget *drawer() const { return drawer_; }
    void abrirDrawer();
    void fecharDrawer();
    bool drawerAberto() const;
    bool retrato() const { return retrato_; }
    QWidget *overlay() const;

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void ajustarMenu();
    void agendar();
    void redesenhar();
    void atualizarCarregando();
    QWidget *cartaoExpansivel(const QString &nome, QWidget *titulo, QList<QWidget *> corpo);
    QWidget *_vendaCanceladaWidget();
    QWidget *_clienteWidget();
    QWidget *_nfceWidget();
    QWidget *_nfeWidget();
    QWidget *_resumoWidget();
    QWidget *_itensWidget();
    QWidget *_observacaoWidget();
    QWidget *_portrait();
    QWidget *_landscape();

    QString idVenda_;
    std::optional<bool> podeExibirMenu_;
    Dependencias d_;
    QWidget *scaffold_;
    QVBoxLayout *scaffoldLayout_;
    AppBarWidget *appBar_ = nullptr;
    QToolButton *botaoMenu_ = nullptr;
    QWidget *corpo_;
    QVBoxLayout *corpoLayout_;
    MenuLateraResumoVendaSelecionadaWidget *painel_ = nullptr;
    MenuLateraResumoVendaSelecionadaWidget *drawer_ = nullptr;
    QWidget *veu_ = nullptr;
    LoadWidget *carregando_ = nullptr;
    VendaPtr vendaViva_;
    std::set<QString> abertos_;
    bool retrato_ = false;
    bool iniciado_ = false;
    bool agendado_ = false;
    std::vector<QPropertyNotifier> notifiers_;
};
