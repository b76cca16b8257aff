#pragma once

// The program started up to its dashboard with the stock menu and the
// purchase-invoice list a few clicks away, and a supplier's note imported
// through that list into the invoice items page.
#include "app/modules/estoque/pages/estoque_page.h"
#include "app/modules/estoque/submodules/entrada_nota_fiscal_compra/components/produto_nota_fiscal_widget.h"
#include "app/modules/estoque/submodules/entrada_nota_fiscal_compra/pages/produtos_nota_fiscal_page.h"
#include "app/modules/estoque/submodules/gerencia_custo/pages/gerencia_custo_pages.h"
#include "app/modules/estoque/submodules/nota_fiscal_compra/nota_fiscal_compra_module.h"
#include "app/modules/estoque/submodules/nota_fiscal_compra/pages/nota_fiscal_compra_page.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/list/default_list.h"
#include "app/shared/components/widgets/button_widget.h"
#include "tests/nota_compra/nota_fornecedor.h"
#include "tests/relatorios/programa_fixture.h"
#include "tests/reports/pdf_tools.h"
#include "tests/support/janela.h"
#include "tests/support/screenshot_checks.h"
#include "tests/support/guardado.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace nota_compra_telas {

using namespace relatorios_teste;

// Every text shown by the labels and buttons of a window.
inline QString textos(QWidget *w) {
    QStringList out;
    for (QLabel *l : w->findChildren<QLabel *>())
        if (l->isVisibleTo(w)) out << l->text();
    for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
        if (b->isVisibleTo(w)) out << b->text();
    return out.join(QLatin1Char('|'));
}

// The cost review's questions confirmed as they come; the state is shared so
// that a watcher still armed when the test ends touches nothing.
struct Perguntas {
    QStringList textos;
    bool ativo = true;
    std::function<void()> responder;
};
inline std::shared_ptr<Perguntas> confirmarPerguntas() {
    auto perguntas = std::make_shared<Perguntas>();
    std::weak_ptr<Perguntas> fraco = perguntas;
    perguntas->responder = [fraco] {
        pela_janela::quando([] { return QApplication::activeModalWidget(); }, [fraco](Guardado<QWidget> d) {
            auto p = fraco.lock();
            if (!p || !p->ativo) return;
            p->textos << textos(d);
            if (auto *b = d->findChild<QWidget *>(QStringLiteral("btn confirmar"))) {
                pela_janela::clicar(b);
                QTimer::singleShot(100, [fraco] {
                    if (auto q = fraco.lock(); q && q->ativo) q->responder();
                });
            }
        }, 3000);
    };
    perguntas->responder();
    return perguntas;
}

class TelasNotaCompra : public NoPrograma {
protected:
    void SetUp() override {
        agora_ = QDateTime::currentDateTime();
        DfeConfigDto::setRelogio([this] { return agora_; });
        NoPrograma::SetUp();
    }
    void TearDown() override {
        NotaFiscalCompraModule::setEscolherArquivoXmlForTesting({});
        NoPrograma::TearDown();
        DfeConfigDto::setRelogio({});
    }
    QImage foto(const QString &nome) {
        return screenshot::save(janela(), testOutputDir() + QStringLiteral("/nota_compra_") + nome + QStringLiteral(".png"));
    }
    EstoquePage *abrirMenu() {
        QWidget *tile = doDashboard(QStringLiteral("BtnEstoque"));
        if (!tile) return nullptr;
        pela_janela::clicar(tile);
        return pagina<EstoquePage>();
    }
    NotaFiscalCompraPage *abrirNotas() {
        EstoquePage *menu = abrirMenu();
        if (!menu) return nullptr;
        pela_janela::clicar(menu->findChild<QWidget *>(QStringLiteral("Notas fiscais")));
        return pagina<NotaFiscalCompraPage>();
    }
    // The cursor's next allowed query `segundos` after now.
    void proximaConsultaEm(int segundos) {
        DfeConfigDto d = DfeConfigDto::novo();
        d.dataHoraProximaConsulta = agora_.addSecs(segundos);
        DfeConfigRepositoryLocal().save(d);
    }
    // Imports a note of two items through the list and takes "FAZER ENTRADA":
    // one item the shop sells under its barcode, one it never had (and the
    // `outros` items after them, numbered from 3).
    ProdutosNotaFiscalPage *importarEFazerEntrada(Guardado<NotaFiscalCompraPage> notas, const std::vector<QString> &outros = {}) {
        // The shop's one product group, so that a product registered from an item takes it.
        SQFLiteHelper::getDb()->execute(QStringLiteral("DELETE FROM prod_subgrupo WHERE id_prod_grupo <> 'grupo'"));
        SQFLiteHelper::getDb()->execute(QStringLiteral("DELETE FROM prod_grupo WHERE id_prod_grupo <> 'grupo'"));
        SQFLiteHelper::getDb()->execute(
            QStringLiteral("INSERT INTO prod_cod_barras (id_prod_cod_barras, data_hora_criado, codigo_barra, id_produto) "
                           "VALUES ('cb-refri', '2026-01-01T08:00:00.000', '7891000100103', 'refri')"));
        std::vector<QString> dets = {
            nota_compra::det(1, "P001", "7891000100103", "CX", "2.0000", "CX", "2.0000", "40.00", "REFRIGERANTE COLA CX"),
            nota_compra::det(2, "P002", "SEM GTIN", "UN", "3.0000", "UN", "3.0000", "9.00", "BISCOITO NOVO")};
        dets.insert(dets.end(), outros.begin(), outros.end());
        return importarNota(notas, 4321, dets);
    }
    // Imports the supplier's note numbered `numero` with these items through
    // the list and takes "FAZER ENTRADA": its items page, once assembled.
    ProdutosNotaFiscalPage *importarNota(Guardado<NotaFiscalCompraPage> notas, int numero, const std::vector<QString> &dets) {
        nota_compra::Nota n{nota_compra::chave(numero)};
        n.itens = dets;
        const QString arquivo = pasta_.filePath(QStringLiteral("nota_%1.xml").arg(numero));
        nota_compra::gravar(arquivo, nota_compra::documentoAssinado(pasta_.path(), n));
        NotaFiscalCompraModule::setEscolherArquivoXmlForTesting([arquivo]() -> std::optional<QString> { return arquivo; });
        pela_janela::quando([] { return pela_janela::aberta("XmlImportadoDialog"); },
                            [](QWidget *d) { pela_janela::clicar(d->findChild<QWidget *>(QStringLiteral("fazer entrada"))); });
        pela_janela::clicar(notas->botaoImportarXml());
        const Guardado<ProdutosNotaFiscalPage> itens = pagina<ProdutosNotaFiscalPage>();
        if (itens) esperar([&] { return !itens->controller().loading.value() && itens->listagem(); });
        return itens;
    }
    // On the search page now shown, clicks the row titled `titulo` through
    // the window; false when no such row shows.
    bool escolherNaBusca(const QString &titulo, const QString &nomeFoto) {
        Guardado<DefaultList> lista = nullptr;
        int linha = -1;
        esperar([&] {
            QWidget *p = nav().currentPage();
            lista = p ? p->findChild<DefaultList *>() : nullptr;
            if (!lista || !lista->isVisible() || lista->bodyState() != DefaultList::BodyState::rows) return false;
            const QAbstractItemModel *m = lista->rowList()->model();
            for (int i = 0; i < m->rowCount(); ++i)
                if (m->index(i, 0).data().toString() == titulo) linha = i;
            return linha >= 0;
        });
        if (linha < 0) return false;
        QTest::qWait(100);
        foto(nomeFoto);
        QListView *v = lista->rowList();
        const QModelIndex i = v->model()->index(linha, 0);
        v->scrollTo(i);
        pela_janela::clicar(v->viewport(), v->visualRect(i).center());
        return true;
    }
    // Row `n` of the items page linked by clicks to the product titled
    // `titulo`, picked in the product search; false when it does not show.
    bool vincularPelaBusca(ProdutosNotaFiscalPage *itens, int n, const QString &titulo, const QString &nomeFoto) {
        const Guardado<ProdutosNotaFiscalPage> p = itens;
        Guardado<ListagemProdutosNotaFiscalWidget> lista = p->listagem();
        if (!lista) return false;
        pela_janela::clicar(lista->linhas().value(n));
        if (!esperar([&] {
                return p->formulario() && p->formulario()->mostraEscolha() &&
                       p->controller().entradaItemSelected.value() == p->controller().entrada.value()->itens.value().value(n);
            }))
            return false;
        pela_janela::clicar(p->formulario()->botaoSelecionar());
        if (!escolherNaBusca(titulo, nomeFoto) || !pagina<ProdutosNotaFiscalPage>()) return false;
        return esperar([&] { return p->listagem() && p->listagem()->textos().value(n).join('|').contains(titulo); });
    }
    // Row `n` chosen, its received quantity typed in the form and saved.
    bool salvarQuantidade(ProdutosNotaFiscalPage *itens, int n, const QString &quantidade) {
        const Guardado<ProdutosNotaFiscalPage> p = itens;
        const EntradaItemPtr item = p->controller().entrada.value()->itens.value().value(n);
        if (p->controller().entradaItemSelected.value() != item) pela_janela::clicar(p->listagem()->linhas().value(n));
        if (!esperar([&] { return p->formulario() && p->controller().entradaItemSelected.value() == item && !p->formulario()->mostraEscolha(); }))
            return false;
        const Guardado<ProdutoNotaFiscalWidget> form = p->formulario();
        pela_janela::clicar(form->quantidade()->edit());
        QTest::keyClick(form->quantidade()->edit(), Qt::Key_A, Qt::ControlModifier);
        pela_janela::digitar(form->quantidade()->edit(), quantidade);
        if (!esperar([&] { return form->botaoSalvar()->isVisible(); })) return false;
        pela_janela::clicar(form->botaoSalvar());
        return esperar([&] { return !form->botaoSalvar()->isVisible(); });
    }
    // The "Qtd. produto" of each row of the items list.
    static QStringList quantidadesNaLista(ListagemProdutosNotaFiscalWidget *lista) {
        QStringList r;
        for (const QStringList &linha : lista->textos())
            for (const QString &t : linha)
                if (t.startsWith(QStringLiteral("Qtd. produto: "))) r << t;
        return r;
    }
    // `botao` ("Gerência de custos"), then "Finalizar" on the cost review,
    // its questions confirmed as they come (none once `ativo` is cleared);
    // `antes` sees the review first.
    std::shared_ptr<Perguntas> finalizarNaGerencia(QWidget *botao, const QString &nomeFoto,
                                                   const std::function<void(GerenciaCustoPage *)> &antes = {}) {
        pela_janela::clicar(botao);
        const Guardado<GerenciaCustoPage> revisao = pagina<GerenciaCustoPage>();
        if (!revisao) return nullptr;
        foto(nomeFoto);
        if (antes) antes(revisao);
        auto perguntas = confirmarPerguntas();
        pela_janela::clicar(revisao->botaoFinalizar());
        return perguntas;
    }
    // The invoice's entry finished from its items page: the invoice list it
    // goes back to, once it shows the entry done; null when it does not.
    NotaFiscalCompraPage *finalizarEntradaDaNota(ListagemProdutosNotaFiscalWidget *lista, const QString &nomeFoto,
                                                 const std::function<void(GerenciaCustoPage *)> &antes = {}) {
        const auto perguntas = finalizarNaGerencia(lista->botaoGerenciaCustos(), nomeFoto, antes);
        if (!perguntas) return nullptr;
        const Guardado<NotaFiscalCompraPage> devolta = pagina<NotaFiscalCompraPage>();
        perguntas->ativo = false;
        const bool feita = devolta && esperar([&] {
            return !devolta->linhas().isEmpty() && devolta->linhas()[0].join('|').contains(QStringLiteral("Entrada realizada"));
        });
        return feita ? devolta : nullptr;
    }
    double scalar(const QString &sql) {
        const auto r = SQFLiteHelper::getDb()->query(sql);
        return r.isEmpty() ? -1 : r.first().first().toDouble();
    }
    QTemporaryDir pasta_;
    QDateTime agora_;
};

}  // namespace nota_compra_telas
