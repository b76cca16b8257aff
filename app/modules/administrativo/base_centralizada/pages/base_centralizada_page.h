#pragma once

#include "app/modules/administrativo/base_centralizada/controllers/base_centralizada_controller.h"

#include <QPropertyNotifier>
#include <QWidget>

#include <vector>

class DadosPendentesEnvioCloudCard;
class FormTextField;
class LoadWidget;
class PopScopeWidget;
class QCheckBox;
class QLabel;
class QStackedLayout;
class QToolButton;
class StatusSincronizacaoCloudCard;

// "Sincronização": the switch that joins or leaves the company's cloud base,
// this terminal's name and serial, the status and, after an error, the data
// waiting to be sent. Leaving saves a changed name; after an interrupted
// initial load it asks to retry or abort first.
class BaseCentralizadaPage : public QWidget {
    Q_OBJECT
public:
    explicit BaseCentralizadaPage(std::shared_ptr<BaseCentralizadaController> controller, QWidget *parent = nullptr);

    QCheckBox *switchSincronizacao() const { return switch_; }
    FormTextField *nome() const { return nome_; }
    QLabel *serial() const { return serial_; }
    QToolButton *ajudaButton() const { return ajuda_; }
    StatusSincronizacaoCloudCard *statusCard() const { return status_; }
    DadosPendentesEnvioCloudCard *pendentesCard() const { return pendentes_; }
    LoadWidget *loadWidget() const { return loading_; }
    // The first load, started when the page is first shown, has ended.
    bool carregada() const { return carregada_; }

    // The switch's handling, with the value the user asked for.
    void baseCentralizadaSwitchStatusChange(bool value);
    // A back request: answers whether the page was closed.
    bool onPopInvoked();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void ativar();
    void desativar();
    void cancelarSincronizacao();
    void mostrar();
    void carregar();

    std::shared_ptr<BaseCentralizadaController> controller_;
    bool carregado_ = false;
    bool carregada_ = false;
    bool saindo_ = false;
    PopScopeWidget *scope_;
    QStackedLayout *corpo_;
    LoadWidget *loading_;
    QCheckBox *switch_;
    FormTextField *nome_;
    QLabel *serial_;
    QToolButton *ajuda_;
    StatusSincronizacaoCloudCard *status_;
    DadosPendentesEnvioCloudCard *pendentes_;
    std::vector<QPropertyNotifier> notifiers_;
};
