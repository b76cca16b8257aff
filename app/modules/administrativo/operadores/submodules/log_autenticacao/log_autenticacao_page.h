#pragma once

#include "app/modules/administrativo/operadores/submodules/log_autenticacao/log_autenticacao_repository_local.h"
#include "app/shared/components/buscas_widgets/dispositivo_busca_widget.h"
#include "app/shared/components/buscas_widgets/operador_busca_widget.h"
#include "platform/modular/module.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QDateTimeEdit;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// The listing of one filter: newest first.
class LogAutenticacaoController {
public:
    explicit LogAutenticacaoController(std::shared_ptr<ILogAutenticacaoService> service) : service_(std::move(service)) {}
    std::vector<RegistroAutenticacaoDto> logs;
    bool mostrarTentativasNegadas = false;
    // A failed query raises (the page shows it); the list keeps its rows then.
    void load(FiltroLogAutenticacao filtro);

private:
    std::shared_ptr<ILogAutenticacaoService> service_;
};

// "Registro de autorizações": the authorisations (and, when asked, the refused
// attempts) of a period.
class LogAutenticacaoPage : public QWidget {
    Q_OBJECT
public:
    explicit LogAutenticacaoPage(std::shared_ptr<LogAutenticacaoController> controller, QWidget *parent = nullptr);
    LogAutenticacaoController &controller() const { return *controller_; }
    QDateTimeEdit *inicio() const { return inicio_; }
    QDateTimeEdit *fim() const { return fim_; }
    QCheckBox *mostrarNegadas() const { return negadas_; }
    OperadorBuscaWidgetController &operador() { return operador_; }
    OperadorBuscaWidgetController &autorizador() { return autorizador_; }
    // Portrait: the filter is a drawer opened from the app bar; landscape: it stands at the right.
    bool retrato() const { return height() > width(); }
    QWidget *filtro() const { return filtro_; }
    QToolButton *botaoFiltro() const { return botaoFiltro_; }
    void abrirFiltro();
    void filtrar();
    // The texts of the listed items, top first (title, details, operator line, authoriser line).
    QList<QStringList> itens() const;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void mostrar();
    void ajustarLayout();
    std::shared_ptr<LogAutenticacaoController> controller_;
    QDateTimeEdit *inicio_;
    QDateTimeEdit *fim_;
    QCheckBox *negadas_;
    OperadorBuscaWidgetController operador_;
    OperadorBuscaWidgetController autorizador_;
    std::unique_ptr<DispositivoBuscaWidgetController> dispositivo_;
    QWidget *filtro_ = nullptr;
    QToolButton *botaoFiltro_ = nullptr;
    bool gavetaAberta_ = false;
    QStackedWidget *corpo_;
    QWidget *lista_;
    QVBoxLayout *listaLayout_;
};

class LogAutenticacaoModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};
