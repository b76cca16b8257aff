#pragma once

#include "app/modules/administrativo/operadores/dtos/operador_dto.h"
#include "app/modules/pdv/components/menu_lateral/status_sincronizacao_caixa.h"

#include <QColor>
#include <QFrame>
#include <QPoint>
#include <QPropertyNotifier>

#include <functional>
#include <vector>

class AppController;
class PdvController;
class QVBoxLayout;

// The counter's side menu: every secondary operation on the sale and the
// till, each entry shown and enabled by the kind of sale, unsaved changes,
// the operator's role and the settings. The work is the controller's.
class MenuLateralWidget : public QFrame {
    Q_OBJECT
public:
    struct Entrada {
        QString grupo{};
        QString texto{};
        // Roles that see the entry; empty: everyone.
        std::vector<EnumFuncaoOperador> acesso{};
        bool visivel = true;
        bool habilitado = true;
        bool negrito = false;
        bool vermelho = false;
        QString subtitulo{};
        QString chip{};
        // Ends the first block of "Negociação".
        bool divisorDepois = false;
        std::function<void(QWidget *ctx)> acao{};
    };

    MenuLateralWidget(PdvController &controller, AppController &app, QWidget *parent = nullptr);

    // The sync snapshot taken when the menu is built (default: the app's state, no error known).
    static void setFonteStatusSincronizacao(std::function<StatusSincronizacaoDados(AppController &)> fonte);

    // Every entry as the rules give it now, hidden ones included, in menu order.
    std::vector<Entrada> entradas() const;
    // The groups shown now, in menu order.
    QStringList grupos() const;
    // Entry rows on screen (object name = the entry text).
    QWidget *linha(const QString &texto) const;
    StatusSincronizacaoCaixa *statusSincronizacao() const { return status_; }
    QPoint tapPosition() const { return tapPosition_; }

    // Redraws every entry from the current state.
    void reconstruir();
    // The contingency switch of "Contingência offline".
    void alternarContingencia(QWidget *ctx);
    // A tap on an entry: the drawer closes, then the entry's work runs.
    void executar(std::function<void(QWidget *ctx)> acao);

signals:
    void fecharSolicitado();

private:
    friend class MenuLateralItem;
    bool visivelPorAcesso(const std::vector<EnumFuncaoOperador> &acesso) const;
    void agendar();
    void religarVenda();

    PdvController &c_;
    AppController &app_;
    QPoint tapPosition_;
    QVBoxLayout *coluna_ = nullptr;
    QWidget *conteudo_ = nullptr;
    StatusSincronizacaoCaixa *status_ = nullptr;
    bool agendado_ = false;
    // Read once per build of the menu.
    bool outrasOperacoes_ = true;
    bool recebimentos_ = true;
    std::vector<QPropertyNotifier> notificadores_;
    std::vector<QPropertyNotifier> notificadoresVenda_;
};
