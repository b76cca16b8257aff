#pragma once

#include "app/shared/components/filtros/filtros_widget.h"
#include "app/shared/components/widgets/app_icons.h"
#include "platform/observable/observable.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class CardTotalizadores;
class ExportarButtonWidget;
class LoadWidget;
class NenhumRegistroWidget;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;
class RelatorioController;

// The texts of the busy overlay while a query and while an export runs.
struct TextosCarregando {
    QString carregando = QStringLiteral("Carregando");
    QString gerando = QStringLiteral("Gerando relatório");
};

// The frame every report screen stands in: the app bar with the report's
// title; the filter panel, fixed at the right on a large window and an end
// drawer (opened by the app bar's filter button) on a small one; the empty
// states, "Aplique o filtro para exibir os resultados desejados." before the
// first query and "Nenhum registro encontrado." after an empty one; and the
// busy overlay while a query ("Carregando") or an export ("Gerando
// relatório") runs. Right after its first showing the drawer opens, unless
// the screen does something else then (aoAbrir).
//
// A screen derives from it, builds its content and calls montar() from its
// constructor; it calls atualizar() whenever what it shows changes.
class RelatorioPage : public QWidget {
    Q_OBJECT
public:
    using Textos = TextosCarregando;
    RelatorioPage(const QString &titulo, RelatorioController &controller, QWidget *parent = nullptr);
    ~RelatorioPage() override;

    void abrirFiltros();
    void fecharFiltros();
    // The fixed panel of a large window and the drawer of a small one (made at its first opening).
    QWidget *painelFiltros() const { return painel_; }
    QWidget *gavetaFiltros() const { return gaveta_; }
    QPushButton *botaoFiltros() const { return botaoFiltros_; }
    LoadWidget *carregando() const { return carregando_; }
    NenhumRegistroWidget *vazio() const { return vazio_; }
    // The fixed panel's layout: a large window (the evolution's: landscape).
    virtual bool telaGrande() const;

protected:
    // Puts the content in place; `comFiltros` false: no panel, no filter button.
    void montar(QWidget *conteudo, bool comFiltros = true, Textos textos = {});
    // The screen's filter panel; `aposAplicar` closes the drawer it is in.
    virtual QWidget *criarFiltros(FiltrosOrientation orientation, std::function<void()> aposAplicar);
    virtual bool temLinhas() const = 0;
    // Refreshes the content (rows, totals) from the controller.
    virtual void atualizarConteudo() = 0;
    // Runs once, right after the first showing; by default the drawer opens.
    virtual void aoAbrir();
    // The empty state before the first query; false: "Nenhum registro encontrado." always.
    virtual bool mostraSemFiltragem() const { return true; }

    void atualizar();
    // Shows a failure in the error dialog over this screen.
    void mostrarErro(std::exception_ptr erro);

    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

    RelatorioController &relatorio_;
    observable::Reactions reacoes_;

private:
    void ajustarLayout();
    QPushButton *botaoFiltros_ = nullptr;
    QWidget *corpo_ = nullptr;
    QStackedLayout *pilha_ = nullptr;
    QWidget *conteudo_ = nullptr;
    NenhumRegistroWidget *vazio_ = nullptr;
    NenhumRegistroWidget *semFiltragem_ = nullptr;
    QWidget *painel_ = nullptr;
    QPointer<QWidget> gaveta_;
    LoadWidget *carregando_ = nullptr;
    Textos textos_;
    bool comFiltros_ = true;
    bool aberto_ = false;
};

// The list of a report: optional notes, the bold header (row column at the
// left, two parts of the width; total column at the right, one part), the rows
// separated by dividers with room under the last, and over its bottom the bar
// with the totals card and the export button, shown while there are rows.
// Rows are made as they scroll into reach, so a long list opens at once.
struct ColunaCabecalho {
    QString texto;
    int partes = 1;  // share of the width
    Qt::Alignment alinhamento = Qt::AlignLeft;
};

class ListaRelatorio : public QWidget {
    Q_OBJECT
public:
    ListaRelatorio(const QString &cabecalhoEsquerda, const QString &cabecalhoDireita, const QStringList &notas = {},
                   QWidget *parent = nullptr);
    ListaRelatorio(const QList<ColunaCabecalho> &cabecalho, const QStringList &notas = {}, QWidget *parent = nullptr);

    // Replaces the rows: `criar(i)` builds row i.
    void setLinhas(int quantidade, std::function<QWidget *(int)> criar);
    // The bar's parts; the list takes ownership. Either may be null.
    void setBarra(QWidget *card, QWidget *exportar);
    int quantidadeCriada() const;
    QWidget *linha(int i) const;
    QScrollArea *scroll() const { return scroll_; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void criarMais();
    void posicionarBarra();
    QScrollArea *scroll_;
    QVBoxLayout *linhas_;
    QWidget *barra_;
    std::vector<QWidget *> criadas_;
    int quantidade_ = 0;
    std::function<QWidget *(int)> criar_;
};

// Pieces of a report row.
namespace relatorio_linha {
// A row that runs `onTap` when clicked.
QWidget *clicavel(QWidget *conteudo, std::function<void()> onTap);
// A text of the row; `pequeno` in the small body style.
QLabel *texto(const QString &texto, bool pequeno = false, Qt::Alignment alinhamento = Qt::AlignLeft);
// A row of lines, each a left and a right part.
QWidget *linha(const std::vector<std::pair<QWidget *, QWidget *>> &partes);
// A small icon before a text, in grey.
QWidget *comIcone(AppIcon icone, const QString &texto);
}  // namespace relatorio_linha
