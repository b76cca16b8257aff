#pragma once

#include "app/modules/pdv/submodules/venda/stores/venda_item_store.h"
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"

#include <QPointer>
#include <QPropertyNotifier>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class LinhasSobDemanda;
class PdvController;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// One line of the sale summary: an item, or a multi-flavour composition with
// one indented sub-line per flavour.
class ResumoItemWidget : public QWidget {
    Q_OBJECT
public:
    // How a flavour's share of the unit is written: as a plain decimal with a
    // point (the counter's "0.5"), or in the number format of a quantity ("0,5").
    enum class QuantidadeSabor { simples, comoQuantidade };
    ResumoItemWidget(VendaItemPtr item, bool cancelado, bool salvo, bool exibirOperador, QList<VendaItemPtr> sabores = {},
                     QWidget *parent = nullptr, QuantidadeSabor quantidadeSabor = QuantidadeSabor::simples);
    const VendaItemPtr &item() const { return item_; }
    // The texts of the line, top to bottom (for the tests and for reading aloud).
    QStringList textos() const;
    bool linhaCancelada() const;
    std::optional<QPoint> ultimoToque() const { return ultimoToque_; }

    // Row 2 of a line: quantity, unit and unit price, with no parentheses.
    static QString textoQuantidade(double qtd, int casasDecimais, const QString &unidade, double valorUnitario);

signals:
    void tocado(ResumoItemWidget *linha);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    VendaItemPtr item_;
    bool cancelado_;
    std::optional<QPoint> ultimoToque_;
    QList<QLabel *> labels_;
};

// One row of a sale's item list: an item (a composition at its first item,
// with all its flavours) or an instalment received within the sale.
struct LinhaResumoVenda {
    VendaItemPtr item;
    QList<VendaItemPtr> sabores;
    RecebimentoPtr recebimento;
};
// The rows of a sale, receipts first, each composition at its first line
// with every flavour of it: the sale's own lines (the counter, the sale's
// summary) or, `agrupadas`, with equal lines summed into one (the payment page).
QList<LinhaResumoVenda> linhasResumoVenda(const VendaStore &venda, bool agrupadas = false);

// Subtotal, sale discount, fees and total.
class PdvValoresWidget : public QWidget {
    Q_OBJECT
public:
    explicit PdvValoresWidget(PdvController &controller, QWidget *parent = nullptr);
    // The block of whatever sale `venda` answers (the payment page's).
    explicit PdvValoresWidget(std::function<VendaPtr()> venda, QWidget *parent = nullptr);
    void atualizar();
    // "label: value" of each row shown, top to bottom.
    QStringList linhas() const;

private:
    QWidget *keyValue(const QString &label, const QString &valor, int peso = -1, const QString &sinal = {}, bool visivel = true);
    std::function<VendaPtr()> venda_;
    QVBoxLayout *layout_;
};

// Save (Ctrl+S), payment (F9) and the closed-till notice.
class PdvBottomWidget : public QWidget {
    Q_OBJECT
public:
    PdvBottomWidget(PdvController &controller, bool flutuante, QWidget *parent = nullptr);
    void atualizar();
    QPushButton *botaoSalvar() const { return salvar_; }
    QPushButton *botaoPagamento() const { return pagamento_; }
    QPushButton *botaoCaixaFechado() const { return caixaFechado_; }

private:
    PdvController &c_;
    QPushButton *salvar_;
    QPushButton *pagamento_;
    QPushButton *caixaFechado_;
};

// The sale side of the counter: item lines with their menu, totals and the bottom bar.
class PdvResumoWidget : public QWidget {
    Q_OBJECT
public:
    explicit PdvResumoWidget(PdvController &controller, QWidget *parent = nullptr);
    // Redraws at once; with `acrescentar`, only lines for newly appended items
    // are added when nothing else changed. Changes of the sale redraw on the
    // next pass of the event loop, once however many came together.
    void atualizar(bool acrescentar = false);
    // The lines made now (those in sight and near it; every line of a short sale).
    QList<ResumoItemWidget *> linhas() const;
    PdvValoresWidget *valores() const { return valores_; }
    PdvBottomWidget *bottom() const { return bottom_; }
    QScrollArea *lista() const { return scroll_; }
    // The last-sale card while it is shown (created anew each time it shows).
    QWidget *ultimaVenda() const { return ultimaVenda_; }

    // The item menu of a line; `escolha` picks an entry without showing the
    // menu (tests), else the menu opens at the last touch.
    void abrirMenu(ResumoItemWidget *linha, const std::optional<QString> &escolha = std::nullopt);
    // Entries of the item menu for a line.
    static QStringList entradasMenu(const VendaItemPtr &item);

    void acaoDesconto(const VendaItemPtr &item);
    void acaoQuantidade(const VendaItemPtr &item);
    void acaoComplementos(const VendaItemPtr &item);
    void acaoObservacao(const VendaItemPtr &item);
    void acaoDeletar(const VendaItemPtr &item, bool confirmado = false);

protected:
    void showEvent(QShowEvent *e) override;

private:
    using Entrada = LinhaResumoVenda;
    void reconstruirLista();
    void agendar(bool tudo);
    bool soAcrescimos() const;
    QWidget *linha(int indice);
    PdvController &c_;
    bool agendado_ = false;
    bool tudoPendente_ = false;
    QScrollArea *scroll_;
    QWidget *conteudo_;
    LinhasSobDemanda *lista_;
    QList<Entrada> entradas_;
    QLabel *vazio_;
    QWidget *divisor_;
    PdvValoresWidget *valores_;
    PdvBottomWidget *bottom_;
    QVBoxLayout *cardLayout_ = nullptr;
    QWidget *ultimaVenda_ = nullptr;
    std::vector<QPropertyNotifier> notificadores_;
    QPropertyNotifier notificadorItens_;
    QPropertyNotifier notificadorUltimaVenda_;
};
