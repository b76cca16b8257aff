#pragma once

#include "app/modules/pdv/pages/pdv_listagem/pdv_venda_resumo/controllers/pdv_venda_resumo_controller.h"

#include <QColor>
#include <QPropertyNotifier>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QPushButton;
class QVBoxLayout;

// What lies outside the menu; empty ones are the application's.
struct MenuResumoVendaAcoes {
    // One step back: closes the drawer.
    std::function<void()> fechar{};
    // Back to the sales list after a deletion that cancelled the sale.
    std::function<void()> voltarParaLista{};
    std::function<void(QWidget *, const QString &caminho)> abrirArquivo{};
    std::function<bool(QWidget *, const QString &mensagem, const QString &confirmar, const std::optional<QString> &cancelar)>
        confirmar{};
    std::function<void(QWidget *, const QString &mensagem)> erro{};
    std::function<void(QWidget *, std::exception_ptr, std::function<void()> repetir)> erroImpressora{};
};

// The side menu of a saved sale's summary: share, delete and print it, issue
// its NFC-e, and issue, query, cancel or export the DANFE of its NF-e. Drawn
// as the page's end drawer (with a close button) or as its fixed side panel.
class MenuLateraResumoVendaSelecionadaWidget : public QWidget {
    Q_OBJECT
public:
    using Acoes = MenuResumoVendaAcoes;
    struct Entrada {
        QString titulo{};
        std::function<void()> acao{};
        bool habilitada = false;
        std::optional<QColor> cor{};
        bool visivel = true;
        bool divisor = false;
    };

    MenuLateraResumoVendaSelecionadaWidget(std::shared_ptr<PdvVendaResumoController> controller, bool isDrawer, Acoes acoes = {},
                                           QWidget *parent = nullptr);

    bool isDrawer() const { return isDrawer_; }
    QList<Entrada> entradas();
    // The entry's button by its title (none for a divider).
    QPushButton *botao(const QString &titulo) const;

    void compartilhar();
    void excluirVenda();
    void imprimirVenda();
    void emitirNFCe();
    void emitirNFe();
    void consultarLoteNFe();
    void cancelarNFe();
    void exportarDanfe();

private:
    void redesenhar();
    template <class F>
    bool guarda(F &&f);

    std::shared_ptr<PdvVendaResumoController> c_;
    bool isDrawer_;
    Acoes acoes_;
    QVBoxLayout *lista_;
    bool agendado_ = false;
    std::vector<QPropertyNotifier> notifiers_;
};
