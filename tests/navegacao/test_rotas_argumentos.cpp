// Every route that takes data, opened as the program opens it: from the page
// or menu of its caller, by clicks through the program's window, over a
// seeded database file with Ana logged in. The data reaches the route in the
// form the caller hands it over (the record itself, a map, an id, a store),
// which the test notes, and the page must show what it was given: a route
// that read another form than its callers pass would open empty.
//
// A first start is walked too: the presentation, the company's and the tables'
// first steps, the first user.
//
// Some callers no click reaches in this shop (a print that failed, the fiscal
// settings' first steps, the password reset after the e-mailed code, a till
// shared by several terminals, the delivery board, a start that failed, the
// manual entry's new product, whose group picker opens beneath its dialog);
// their routes are opened with the data built as the caller builds it. The
// shared reader of the routes' records is also held to both forms a record
// may come in.
//
// Two routes that could take data get none from any caller, so none is
// faked here: the sales notes report ("Notas fiscais de vendas" lists at once
// only given a period, and the reports' menu opens it without one) and the
// card terminal's transaction page under the counter (no screen opens it).
#include "app/modules/administrativo/catalogo_online/repositories/configuracao_catalogo_repository_local.h"
#include "app/modules/administrativo/config_conta_digital/repositories/conta_digital_config_repository_local.h"
#include "app/modules/estoque/submodules/nota_fiscal_compra/nota_fiscal_compra_module.h"
#include "app/modules/administrativo/config_taxa_servico/repositories/taxa_servico_repository_local.h"
#include "app/modules/administrativo/operadores/repositories/operador_repository_local.h"
#include "app/modules/administrativo/dados_empresa/pages/dados_empresa_controller.h"
#include "app/modules/administrativo/ponto_impressao_config/repositories/ponto_impressao_config_repository_local.h"
#include "app/modules/pdv/submodules/venda/stores/venda_cliente_store.h"
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"
#include "app/modules/pdv/submodules/venda/enums/enum_tipo_venda.h"
#include "app/modules/primeiros_passos/primeiros_passos_controller.h"
#include "app/shared/components/list/default_list_item.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/modules/cliente/repositories/cliente_repository_local.h"
#include "app/modules/conta_pagar_receber/repositories/conta_pagar_receber_repository_local.h"
#include "app/modules/fornecedor/repositories/fornecedor_repository_local.h"
#include "app/modules/integracoes/delivery/submodules/taxa/repositories/taxa_delivery_repository_local.h"
#include "app/modules/pdv/components/catalogo/catalogo_widgets.h"
#include "app/modules/pdv/components/menu_lateral/menu_lateral_widget.h"
#include "app/modules/pdv/pages/pdv_produtos_page.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"
#include "app/modules/produto/repositories/prod_grupo_repository_local.h"
#include "app/modules/produto/repositories/produto_repository_local.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/extensions/number_extensions.h"
#include "tests/navegacao/loja_na_janela.h"
#include "tests/nota_compra/nota_fornecedor.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/guardado.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QMenu>
#include <QPointer>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QToolButton>

#include <functional>
#include <map>

namespace {

// Every text the page shows: labels, buttons, fields, boxes and list rows;
// on the counter also the sale's customer, which its side menu shows.
QStringList textos(QWidget *pagina) {
    QStringList t;
    if (!pagina) return t;
    if (auto *pdv = qobject_cast<PdvPage *>(pagina))
        if (const auto cliente = pdv->controller().venda.value()->cliente.value()) t << cliente->nome.value();
    for (QWidget *w : pagina->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(pagina)) continue;
        // Long names are drawn with zero-width breaks between their letters.
        if (auto *l = qobject_cast<QLabel *>(w)) t << QString(l->text()).remove(QChar(0x200B));
        else if (auto *b = qobject_cast<QAbstractButton *>(w)) t << b->text();
        else if (auto *e = qobject_cast<QLineEdit *>(w)) t << e->text();
        else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) t << p->toPlainText();
        else if (auto *c = qobject_cast<QComboBox *>(w)) t << c->currentText();
        else if (auto *v = qobject_cast<QAbstractItemView *>(w); v && v->model())
            for (int r = 0; r < qMin(v->model()->rowCount(), 50); ++r) t << v->model()->index(r, 0).data(Qt::DisplayRole).toString();
    }
    t.removeAll(QString());
    return t;
}

// The first shown and enabled W inside `raiz` that reads `texto`.
template <class W>
QWidget *queLe(QWidget *raiz, const QString &texto) {
    if (raiz)
        for (auto *w : raiz->findChildren<W *>())
            if (w->isVisible() && w->isEnabled() && w->text() == texto) return w;
    return nullptr;
}

QString semBarraFinal(QString rota) {
    while (rota.size() > 1 && rota.endsWith(QLatin1Char('/'))) rota.chop(1);
    return rota;
}

// The data each route was opened with, as its caller handed it over.
class DadosDasRotas : public modular::RouteObserver {
public:
    void didPush(const modular::Route &r, const modular::Route *) override { anotar(r); }
    void didReplace(const modular::Route *novo, const modular::Route *) override {
        if (novo) anotar(*novo);
    }
    std::optional<QVariant> de(const QString &rota) const {
        const auto i = dados_.find(semBarraFinal(rota));
        return i == dados_.end() ? std::nullopt : std::optional(i->second);
    }
    void esquecer() { dados_.clear(); }

private:
    void anotar(const modular::Route &r) {
        if (r.isPage) dados_[semBarraFinal(r.name)] = r.data;
    }
    std::map<QString, QVariant> dados_;
};

// One click of the way to a route, on what is on top.
struct Clique {
    enum Tipo {
        entrada,       // an entry of the menu page, by its title
        nome,          // a widget of the page (or of the dialog over it), by name
        campo,         // the text of a form's field, by the field's name
        botao,         // a button of the page, by what it reads
        rotulo,        // a text of the page (a row that has no name of its own)
        linha,         // the row of a list that reads `alvo`
        primeiraLinha, // the first row of a list; what it reads is what the route shows
        menuLateral,   // an entry of the counter's side menu
        menuSuspenso,  // an entry of the popup menu open
        produto,       // the counter's tile of that product
    } tipo;
    QString alvo;
};

struct Caso {
    const char *rota;     // the route its caller opens
    const char *chamador; // who opens it, and how
    const char *inicio;   // where the way starts: a menu ("/dashboard/", "/configuracoes/", "/estoque/"...) or the counter ("/pdv/")
    std::vector<Clique> caminho;
    const char *tipo;     // the type of the data the caller hands over
    QString mostra;       // a text the page shows only when it got the data ("" for what the first row read)
    const char *cobre = nullptr;  // the page the route's page opens over itself at once, where its data shows
    const char *habilita = nullptr;  // a button (by what it reads) enabled only by the data
    const char *foco = nullptr;      // the widget (by name) the data gives the keyboard to
    const char *marca = nullptr;     // a box (by name) the data ticks
};

// Whether the page holds an enabled button whose first line reads `texto`.
bool habilitado(QWidget *pagina, const QString &texto) {
    for (auto *b : pagina->findChildren<QAbstractButton *>())
        if (b->isVisible() && b->text().section(QLatin1Char('\n'), 0, 0) == texto && b->isEnabled()) return true;
    return false;
}

Clique entrada(const char *t) { return {Clique::entrada, QString::fromUtf8(t)}; }
Clique nome(const char *t) { return {Clique::nome, QString::fromUtf8(t)}; }
Clique campo(const char *t) { return {Clique::campo, QString::fromUtf8(t)}; }
Clique botao(const char *t) { return {Clique::botao, QString::fromUtf8(t)}; }
Clique rotulo(const char *t) { return {Clique::rotulo, QString::fromUtf8(t)}; }
Clique linha(const char *t) { return {Clique::linha, QString::fromUtf8(t)}; }
Clique primeiraLinha() { return {Clique::primeiraLinha, {}}; }
Clique menuLateral(const char *t) { return {Clique::menuLateral, QString::fromUtf8(t)}; }
Clique menuSuspenso(const char *t) { return {Clique::menuSuspenso, QString::fromUtf8(t)}; }
Clique produto(const char *t) { return {Clique::produto, QString::fromUtf8(t)}; }

// The board's order of Maria, one cola, as the board holds it.
VendaPtr pedidoDelivery() {
    BaseDtoFields b;
    b.id = QStringLiteral("pedido-delivery");
    // One cola of the shop's.
    VendaItemDto refri;
    refri.base.id = QStringLiteral("pedido-delivery-1");
    refri.idVenda = b.id;
    refri.idProduto = QStringLiteral("refri");
    refri.descricao = QStringLiteral("Refrigerante cola 2L");
    refri.unidade = QStringLiteral("UN");
    refri.casasDecimaisUnidade = 0;
    refri.valorUnitario = 12.5;
    refri.qtd = 1;
    refri.valorTotalBruto = refri.valorTotalLiquido = refri.valorTotalOperacao = 12.5;
    VendaDto v(b, {refri}, 1);
    v.tipoVenda = EnumTipoVenda::delivery;
    VendaClienteDto cli;
    cli.idCliente = QStringLiteral("cli");
    cli.nomeCliente = QStringLiteral("Maria Souza");
    v.cliente = cli;
    return VendaStoreFactory::fromDto(v);
}

class RotasComArgumentos : public LojaNaJanela {
protected:
    void SetUp() override {
        LojaNaJanela::SetUp();
        if (HasFatalFailure()) return;
        // The shop has seen the product form's guided tour already.
        db_->execute(QStringLiteral("UPDATE app_config SET tutorial_cadastro_automatico_produto = 1"));
        nav().addObserver(&dados_);
    }
    void TearDown() override {
        if (widget_) nav().removeObserver(&dados_);
        NotaFiscalCompraModule::setEscolherArquivoXmlForTesting({});
        LojaNaJanela::TearDown();
    }

    // Maria's finished store-credit sale of the counter's till, with an item,
    // and its instalment still open.
    void semearMais() override {
        db_->execute(QStringLiteral("UPDATE venda SET id_cliente = 'cli', nome_cliente = 'Maria Souza' WHERE id_venda = 'v1'"));
        db_->execute(QStringLiteral(
            "INSERT INTO venda_item (id_venda_item, data_hora_criado, id_venda, id_produto, descricao, unidade, casas_decimais_unidade, "
            "valor_unitario, qtd, valor_total_bruto, desconto_percentual, desconto_reais, informado_desconto_percentual_ou_reais, "
            "valor_total_liquido, desconto_reais_operacao, taxa_entrega_reais_operacao, valor_total_operacao, cancelado) "
            "VALUES ('v1-1', ?, 'v1', 'refri', 'Refrigerante cola 2L', 'UN', 0, 12.5, 1, 12.5, 0, 0, 0, 12.5, 0, 0, 12.5, 0)"),
            {QDateTime::currentDateTime().toString(Qt::ISODateWithMs)});
        ContaPagarReceberDto conta;
        conta.tipoConta = EnumTipoConta::crediario;
        conta.positivaNegativa = true;
        conta.idCliente = QStringLiteral("cli");
        conta.idVenda = QStringLiteral("v1");
        conta.valor = 12.5;
        conta.vencimento = QDateTime(QDate::currentDate().addDays(30), QTime(0, 0));
        conta.documento = QStringLiteral("1-7-1/1");
        ContaPagarReceberRepositoryLocal().save(conta);
        // A deposit of 50,00 into this till today, so that its cash adds up above zero.
        db_->execute(QStringLiteral("INSERT INTO suprimento (id_suprimento, data_hora_criado, valor, id_dispositivo) VALUES ('sup', ?, 50, ?)"),
                     {QDateTime::currentDateTime().toString(Qt::ISODateWithMs), kDispositivo});
        // The online catalogue set up, open on Mondays.
        ConfiguracaoCatalogoDto catalogo;
        catalogo.subdominio = QStringLiteral("lojadaana");
        catalogo.corPrimaria = QStringLiteral("ffff5252");
        catalogo.corSecundaria = QStringLiteral("ff000000");
        catalogo.formasPagamentoEntregaRetirada = {EnumCatalogoFormaPagamento::dinheiro};
        CatalogoHorarioAtendimentoDto segunda;
        segunda.diaDaSemana = EnumDiaAtendimento::segundaFeira;
        segunda.inicio = TimeOfDayWithTimeZone::fromTimeString(QStringLiteral("08:15"));
        segunda.fim = TimeOfDayWithTimeZone::fromTimeString(QStringLiteral("18:45"));
        catalogo.horarios = std::vector<CatalogoHorarioAtendimentoDto>{segunda};
        catalogo.mostrarTaxasDelivery = true;
        catalogo.bloquearPedidosForaDoHorario = true;
        catalogo.pedidosMenuDigitalHabilitado = true;
        ConfiguracaoCatalogoRepositoryLocal().save(catalogo);
        // The basket below its minimum stock.
        db_->execute(QStringLiteral("UPDATE produto SET qtd_estoque_minimo = 20 WHERE id_produto = 'cesta'"));
        // The digital account on, taking cards and PIX through the catalogue.
        ContaDigitalConfigDto contaDigital;
        contaDigital.habilitado = true;
        contaDigital.token = QStringLiteral("token-da-conta");
        contaDigital.catalogoFormasPagamento = {EnumCatalogoFormaPagamento::cartao, EnumCatalogoFormaPagamento::pix};
        ContaDigitalConfigRepositoryLocal().save(contaDigital);
        // An NFC-e of series 3 issued offline by this device, still to be sent.
        db_->execute(QStringLiteral(
            "INSERT INTO nota_fiscal (id_nota_fiscal, data_hora_criado, modelo, is_ambiente_producao, chave_acesso, serie, numero, "
            "data_hora_emissao, cnf, valor_total, situacao, is_offline, is_pendente, is_arquivada, id_dispositivo) "
            "VALUES ('nf-off', ?, '65', 0, '41261211222333000181650030000000471000000470', 3, 47, ?, '00000047', 12.5, 9, 1, 1, 0, ?)"),
            {QDateTime::currentDateTime().toString(Qt::ISODateWithMs), QDateTime::currentDateTime().toString(Qt::ISODateWithMs),
             kDispositivo});
        // A supplier's note of one line, signed, in a file the import's chooser hands over.
        nota_compra::Nota nota;
        nota.itens = {nota_compra::det(1, QStringLiteral("REF2L"), QStringLiteral("SEM GTIN"), QStringLiteral("UN"), QStringLiteral("6.0000"),
                                       QStringLiteral("UN"), QStringLiteral("6.0000"), QStringLiteral("6.00"),
                                       QStringLiteral("REFRIGERANTE COLA PET 2L"))};
        // Issued this morning, so that the notes list's period shows it.
        const QString hoje = QDate::currentDate().toString(Qt::ISODate);
        nota.trocas = {{QStringLiteral("<dhEmi>2024-04-15T09:30:00-03:00</dhEmi>"), QStringLiteral("<dhEmi>%1T07:30:00-03:00</dhEmi>").arg(hoje)},
                       {QStringLiteral("<dhSaiEnt>2024-04-15T10:00:00-03:00</dhSaiEnt>"),
                        QStringLiteral("<dhSaiEnt>%1T08:00:00-03:00</dhSaiEnt>").arg(hoje)}};
        const QString xml = ambiente_->path() + QStringLiteral("/nota_fornecedor.xml");
        nota_compra::gravar(xml, nota_compra::documentoAssinado(ambiente_->path(), nota));
        ASSERT_FALSE(nota_compra::ler(xml).isEmpty()) << "the supplier's note could not be signed";
        NotaFiscalCompraModule::setEscolherArquivoXmlForTesting([xml]() -> std::optional<QString> { return xml; });
    }

    // What is on top: the dialog or popup, else the page once no dialog covers it.
    QWidget *topo() {
        if (QWidget *m = QApplication::activeModalWidget()) return m->isVisible() ? m : nullptr;
        QWidget *p = pagina();
        return p && p->isVisible() ? p : nullptr;
    }

    // The steps of one click; `lido` gets what a first row read.
    void clicar(Roteiro &r, const Clique &c, QString *lido) {
        const QString alvo = c.alvo;
        auto clique = [](Guardado<QWidget> w) {
            // A box or a radio takes a click on its mark or its text, not anywhere across its row.
            if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) pela_janela::clicar(w, QPoint(8, w->height() / 2));
            else pela_janela::clicar(w);
        };
        switch (c.tipo) {
        case Clique::entrada:
            r.passo(QStringLiteral("the entry ") + alvo, [this, alvo]() -> QWidget * {
                return QApplication::activeModalWidget() ? nullptr : aVista(entradaDoMenu(pagina(), alvo));
            }, clique);
            break;
        case Clique::nome:
            // Once it stayed a moment: a list drawn again as its answer comes replaces its rows.
            r.passo(alvo, [this, alvo, ultimo = std::make_shared<QPointer<QWidget>>(), desde = std::make_shared<QElapsedTimer>()]() -> QWidget * {
                QWidget *w = aVista(visivel(topo(), alvo));
                if (w != ultimo->data()) {
                    *ultimo = w;
                    desde->start();
                    return nullptr;
                }
                return w && desde->elapsed() >= 300 ? w : nullptr;
            }, clique);
            break;
        case Clique::botao:
            r.passo(QStringLiteral("the button ") + alvo, [this, alvo] { return aVista(queLe<QAbstractButton>(topo(), alvo)); }, clique);
            break;
        case Clique::rotulo:
            r.passo(QStringLiteral("the text ") + alvo, [this, alvo] { return aVista(queLe<QLabel>(topo(), alvo)); }, clique);
            break;
        case Clique::campo:
            r.passo(QStringLiteral("the field ") + alvo, [this, alvo]() -> QWidget * {
                QWidget *w = visivel(topo(), alvo);
                if (auto *f = qobject_cast<FormTextField *>(w)) w = f->edit();
                return qobject_cast<QLineEdit *>(w) ? aVista(w) : nullptr;
            }, clique);
            break;
        case Clique::linha:
        case Clique::primeiraLinha:
            r.passo(alvo.isEmpty() ? QStringLiteral("the first row") : QStringLiteral("the row ") + alvo, [this, alvo]() -> QWidget * {
                if (QApplication::activeModalWidget()) return nullptr;
                if (!alvo.isEmpty()) return listaCom(pagina(), alvo, nullptr);
                for (auto *v : pagina()->findChildren<QListView *>())
                    if (v->isVisible() && v->model() && v->model()->rowCount() > 0 &&
                        pela_janela::alcancavel(v->viewport(), v->visualRect(v->model()->index(0, 0)).center()))
                        return v;
                return nullptr;
            }, [this, alvo, lido](QWidget *w) {
                const Guardado v = static_cast<QListView *>(w);
                QModelIndex i = v->model()->index(0, 0);
                if (!alvo.isEmpty()) listaCom(pagina(), alvo, &i);
                if (lido) *lido = i.data(Qt::DisplayRole).toString();
                pela_janela::clicar(v->viewport(), v->visualRect(i).center());
            });
            break;
        case Clique::menuLateral:
            // Opened by its button, unless it stayed open.
            r.passo(QStringLiteral("the side menu"), [this]() -> QWidget * {
                const Guardado pdv = qobject_cast<PdvPage *>(topo());
                if (!pdv) return nullptr;
                if (pdv->menuLateral() && pdv->menuLateral()->isVisible()) return pdv->menuLateral();
                return pdv->botaoMenu();
            }, [](QWidget *w) {
                if (qobject_cast<QAbstractButton *>(w)) pela_janela::clicar(w);
            });
            r.passo(QStringLiteral("the side menu's ") + alvo, [this, alvo]() -> QWidget * {
                auto *pdv = qobject_cast<PdvPage *>(topo());
                auto *m = pdv ? pdv->menuLateral() : nullptr;
                QWidget *l = m && m->isVisible() ? m->linha(alvo) : nullptr;
                return l && l->isEnabled() && pela_janela::alcancavel(l, l->rect().center()) ? l : nullptr;
            }, clique);
            break;
        case Clique::menuSuspenso:
            r.passo(QStringLiteral("the popup's ") + alvo, [alvo]() -> QWidget * {
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                if (!menu || !menu->isVisible()) return nullptr;
                for (QAction *a : menu->actions())
                    if (a->text() == alvo) return menu;
                return nullptr;
            }, [alvo](QWidget *w) {
                auto *menu = static_cast<QMenu *>(w);
                for (QAction *a : menu->actions())
                    if (a->text() == alvo) return pela_janela::clicar(menu, menu->actionGeometry(a).center());
            });
            break;
        case Clique::produto:
            r.passo(QStringLiteral("the tile of ") + alvo, [this, alvo]() -> QWidget * {
                const Guardado pdv = qobject_cast<PdvPage *>(topo());
                if (!pdv || (pdv->menuLateral() && pdv->menuLateral()->isVisible())) return nullptr;
                ProdutosGridView *v = pdv->produtos() ? pdv->produtos()->produtosNormais() : nullptr;
                if (!v || !v->isVisible()) return nullptr;
                for (int i = 0; i < v->model()->rowCount(); ++i)
                    if (const ProdutoDto *p = v->modelo()->produto(i); p && p->descricao == alvo) {
                        const QRect area = v->visualRect(v->model()->index(i, 0));
                        if (area.isValid() && pela_janela::alcancavel(v->viewport(), area.center())) return v;
                    }
                return nullptr;
            }, [alvo](QWidget *w) {
                auto *v = static_cast<ProdutosGridView *>(w);
                for (int i = 0; i < v->model()->rowCount(); ++i)
                    if (v->modelo()->produto(i)->descricao == alvo)
                        return pela_janela::clicar(v->viewport(), v->visualRect(v->model()->index(i, 0)).center());
            });
            break;
        }
    }

    // Back on the dashboard: dialogs closed, pages popped (which also ends
    // what waits inside for them).
    bool arrumar() { return arrumarAte(comLoja() ? QStringLiteral("/dashboard/") : QString::fromLatin1(kApresentacao)); }

    struct Visto {
        QString falha;      // the step that waited in vain
        QStringList texto;  // what the route's page showed
        std::optional<QVariant> dados;
        QString esperado;   // what the page had to show
        QString caminho;    // the route on top when it was looked at last
    };

    Visto abrir(const Caso &c) {
        Visto visto;
        dados_.esquecer();
        if (!abrirMenu(QString::fromLatin1(c.inicio))) {
            visto.falha = QStringLiteral("the start did not open");
            return visto;
        }
        auto lido = std::make_shared<QString>();
        // Where a way stopped, in a picture, before it is tidied up.
        auto parou = std::make_shared<bool>(false);
        Roteiro r([this, parou, c] {
            if (!*parou) {
                *parou = true;
                janela()->grab().save(pastaDeSaida() + QStringLiteral("/rota_parou_") +
                                      QString::fromUtf8(c.rota).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_")) +
                                      QStringLiteral(".png"));
            }
            return arrumar();
        });
        for (const Clique &clique : c.caminho) clicar(r, clique, lido.get());
        const QString rota = semBarraFinal(QString::fromUtf8(c.rota));
        const QString noTopo = c.cobre ? semBarraFinal(QString::fromUtf8(c.cobre)) : rota;
        auto relogio = std::make_shared<QElapsedTimer>();
        r.passo(QStringLiteral("the route's page showing its data"), [this, rota, noTopo, &visto, c, lido, relogio]() -> QWidget * {
            visto.caminho = nav().currentPath();
            if (QApplication::activeModalWidget() || semBarraFinal(nav().currentPath()) != noTopo) return nullptr;
            const Guardado<QWidget> p = pagina();
            if (!p || !p->isVisible()) return nullptr;
            if (!relogio->isValid()) relogio->start();
            visto.esperado = c.mostra.isEmpty() ? *lido : c.mostra;
            visto.texto = textos(p);
            visto.dados = dados_.de(rota);
            // A page shows what it read once its load ran; then it stays a moment, for its picture.
            QWidget *comFoco = QApplication::focusWidget();
            const bool mostrou = !visto.esperado.isEmpty() && visto.texto.join(QLatin1Char('\n')).contains(visto.esperado) &&
                                 (!c.habilita || habilitado(p, QString::fromUtf8(c.habilita))) &&
                                 (!c.foco || (comFoco && p->findChild<QWidget *>(QString::fromUtf8(c.foco)) &&
                                              p->findChild<QWidget *>(QString::fromUtf8(c.foco))->isAncestorOf(comFoco))) &&
                                 (!c.marca || (p->findChild<QAbstractButton *>(QString::fromUtf8(c.marca)) &&
                                               p->findChild<QAbstractButton *>(QString::fromUtf8(c.marca))->isChecked()));
            return mostrou && relogio->elapsed() > 300 ? p : nullptr;
        }, [this, c](QWidget *) {
            QString foto = QString::fromUtf8(c.rota) + QLatin1Char('_') + QString::fromUtf8(c.chamador);
            foto.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
            janela()->grab().save(pastaDeSaida() + QStringLiteral("/rota") + foto + QStringLiteral(".png"));
        });
        r.passo(QStringLiteral("back to the dashboard"), [this] { return janela(); }, [this](QWidget *) {
            while (!arrumar()) QApplication::processEvents();
        });
        r.iniciar();
        if (!QTest::qWaitFor([&] { return r.terminou(); }, espera(120000))) visto.falha = QStringLiteral("the way did not end");
        else visto.falha = r.falha();
        (void)QTest::qWaitFor([&] { return arrumar(); }, espera(20000));
        return visto;
    }

    // The way walked to its end, the page showing what the caller handed over, in the form it was handed, and no error.
    void conferir(const Caso &c) {
        const qsizetype erros = fechaErros_->erros().size();
        const Visto visto = abrir(c);
        EXPECT_EQ(visto.falha.toStdString(), "") << "on " << visto.caminho.toStdString() << " the page shows: "
                                                 << visto.texto.join(QStringLiteral(" | ")).left(900).toStdString();
        EXPECT_FALSE(visto.esperado.isEmpty());
        ASSERT_TRUE(visto.dados.has_value()) << "the route was not opened";
        EXPECT_STREQ(visto.dados->metaType().name(), c.tipo) << "what the caller hands over";
        EXPECT_EQ(fechaErros_->erros().mid(erros).join(QStringLiteral(" / ")).toStdString(), "");
    }

    DadosDasRotas dados_;
};

TEST_F(RotasComArgumentos, EachRouteOpensFromItsCallersShowingWhatTheyPass) {
    const Caso casos[] = {
        // The registers' lists: a row opens its record.
        {"/cliente/atualizar", "the customer list", "/dashboard/", {nome("BtnClientesCard"), linha("Maria Souza")}, "ClienteDto",
         QStringLiteral("Maria Souza")},
        {"/configuracoes/fornecedor/atualizar", "the supplier list", "/configuracoes/", {entrada("Fornecedores"), primeiraLinha()},
         "FornecedorDto", {}},
        {"/configuracoes/cidade/atualizar", "the city list", "/configuracoes/", {entrada("Cidades"), primeiraLinha()}, "CidadeDto", {}},
        {"/prod_unidade/atualizar", "the unit list", "/configuracoes/", {entrada("Unidades"), primeiraLinha()}, "ProdUnidadeDto", {}},
        {"/prod_grupo/atualizar", "the group list", "/configuracoes/", {entrada("Grupos e subgrupos"), linha("Mercearia")}, "ProdGrupoDto",
         QStringLiteral("Mercearia")},
        {"/configuracoes/mesas_comandas_config/taxa_servico/atualizar", "the service fee list", "/configuracoes/",
         {entrada("Mesas e comandas"), nome("btn configurar taxas"), linha("Serviço do salão")}, "TaxaServicoDto",
         QStringLiteral("Serviço do salão")},
        {"/configuracoes/taxa_delivery/atualizar", "the delivery fee list", "/configuracoes/",
         {entrada("Taxas de entrega"), linha("Bairro Centro")}, "TaxaDeliveryDto", QStringLiteral("Bairro Centro")},
        {"/produto/atualizar", "the product list", "/dashboard/", {nome("BtnProdutosCard"), linha("Refrigerante cola 2L")}, "QVariantMap",
         QStringLiteral("Refrigerante cola 2L")},
        {"/configuracoes/ponto_impressao_config/atualizar", "the printing point list", "/configuracoes/",
         {entrada("Pontos de impressão"), linha("Cozinha quente")}, "QVariantMap", QStringLiteral("Cozinha quente")},
        {"/operador/atualizar", "the user list", "/configuracoes/", {entrada("Usuários"), linha("Ana Lima")}, "QVariantMap",
         QStringLiteral("Ana Lima")},
        {"/estoque/entrada/entrada_manual/atualizar", "the manual entry list (its id)", "/estoque/", {entrada("Entrada manual"), nome("entrada")},
         "QString", QStringLiteral("Distribuidora Sul")},
        {"/estoque/balanco_estoque/atualizar", "the stock count list (its store)", "/estoque/", {entrada("Balanço de estoque"), nome("balanco")},
         "std::shared_ptr<BalancoEstoqueStore>", QStringLiteral("Refrigerante cola 2L"),
         "/estoque/balanco_estoque/balanco_estoque_quebra_estoque"},  // a finished count opens on its summary
        // The product form's pickers.
        {"/produto/buscar_subgrupo", "the product form's subgroup field (the group and its service)", "/dashboard/",
         {nome("BtnProdutosCard"), linha("Refrigerante cola 2L"), campo("Subgrupo")}, "QVariantList", QStringLiteral("Subgrupos - Mercearia")},
        // The counter's side menu.
        {"/pdv/pdv_venda_resumo", "the sales list (a map with the sale's id)", "/pdv/", {menuLateral("Buscar negociações"), nome("Cartao Venda")},
         "QVariantMap", ext::money(12.5)},
        {"/pdv/buscar/pedidos_cliente", "the counter's earlier orders of its customer (the customer's id)", "/pdv/",
         {menuLateral("Últimas negociações"), linha("Maria Souza")}, "QString", QStringLiteral("Refrigerante cola 2L")},
        {"/pdv/pdv_venda_resumo", "a customer's earlier orders (the id, no side menu)", "/pdv/",
         {menuLateral("Últimas negociações"), linha("Maria Souza"), nome("VER DETALHES")}, "QVariantMap", ext::money(12.5)},
        {"/recebimento_pagamento", "the counter's side menu (the live sale's record)", "/pdv/",
         {menuLateral("Recebimentos"), linha("Maria Souza")}, "VendaDto", QStringLiteral("1-7-1/1")},
        {"/cliente/atualizar", "the counter's customer (its record)", "/pdv/",
         {menuLateral("Cliente"), linha("Maria Souza"), menuLateral("Cliente"), menuSuspenso("Abrir cadastro")}, "ClienteDto",
         QStringLiteral("Maria Souza")},
        // This device's till, to be closed from there (not read only).
        {"/pdv/fechamento_caixa/totais_caixa_dispositivos", "the counter's till totals (a map with this device)", "/pdv/",
         {menuLateral("Totais em caixa")}, "QVariantMap", QStringLiteral("Fechar caixa")},
        {"/pdv/fechamento_caixa/conferencia_fechamento_caixa", "the till totals' cash (a map with the till's store)", "/pdv/",
         {menuLateral("Totais em caixa"), rotulo("Dinheiro")}, "QVariantMap", QStringLiteral("Suprimento")},
        // The reports' till totals: the device list goes on to this device's till.
        {"/pdv/fechamento_caixa/totais_caixa", "the till list, with one device (a map with this device)", "/relatorios/",
         {entrada("Totais em caixa")}, "QVariantMap", ext::money(50)},
        // The tables board: a table's sale on the counter.
        {"/pdv/", "the tables board (a map with the table's sale)", "/dashboard/", {nome("BtnMesasComandasCard"), nome("MesaComanda1")},
         "QVariantMap", QStringLiteral("Mesa 1")},
        {"/pdv/pdv_taxa_servico", "a table's counter (a map with the sale's fees)", "/dashboard/",
         {nome("BtnMesasComandasCard"), nome("MesaComanda1"), menuLateral("Taxas de serviço")}, "QVariantMap",
         QStringLiteral("Serviço do salão")},
        // The online catalogue's pages, each with the settings' store.
        {"/configuracoes/catalogo_online_menu_digital/identificacao", "the catalogue's settings (a copy of the store and its kind)",
         "/configuracoes/", {entrada("Catálogo Online"), nome("Identificação")}, "IdentificacaoArgsPage", QStringLiteral("lojadaana")},
        {"/configuracoes/catalogo_online_menu_digital/horario_atendimento", "the catalogue's settings (a copy of the store)",
         "/configuracoes/", {entrada("Catálogo Online"), nome("Horário de atendimento")}, "std::shared_ptr<ConfiguracaoCatalogoStore>",
         QStringLiteral("08:15")},
        {"/configuracoes/catalogo_online_menu_digital/formas_pagamento", "the catalogue's settings (the store itself)", "/configuracoes/",
         {entrada("Catálogo Online"), nome("Formas de pagamento")}, "std::shared_ptr<ConfiguracaoCatalogoStore>", QStringLiteral("Dinheiro"),
         nullptr, nullptr, nullptr, "Dinheiro"},
        {"/configuracoes/catalogo_online_menu_digital/opcoes_entrega", "the catalogue's settings (the store itself)", "/configuracoes/",
         {entrada("Catálogo Online"), nome("Opções de entrega")}, "std::shared_ptr<ConfiguracaoCatalogoStore>",
         QStringLiteral("Taxas de entrega"), nullptr, nullptr, nullptr, "Taxas de entrega"},
        {"/configuracoes/catalogo_online_menu_digital/opcoes_pedido_catalogo", "the catalogue's settings (the store itself)",
         "/configuracoes/", {entrada("Catálogo Online"), nome("Opções de pedido")}, "std::shared_ptr<ConfiguracaoCatalogoStore>",
         QStringLiteral("Bloquear pedidos fora do horário"), nullptr, nullptr, nullptr, "Bloquear pedidos fora do horário"},
        {"/configuracoes/catalogo_online_menu_digital/opcoes_pedido_menu_digital", "the digital menu's settings (the store itself)",
         "/configuracoes/", {entrada("Menu Digital"), nome("Opções de pedido")}, "std::shared_ptr<ConfiguracaoCatalogoStore>",
         QStringLiteral("Aceitar pedidos"), nullptr, nullptr, nullptr, "Aceitar pedidos"},
        {"/dados_empresa", "the catalogue's order options (the company page to edit its number)", "/configuracoes/",
         {entrada("Catálogo Online"), nome("Opções de pedido"), nome("Editar número")}, "DadosEmpresaArgsPage", QStringLiteral("Mercado Teste"),
         nullptr, nullptr, "telefone"},
        // Other forms and reports.
        {"/operador/adicionar", "the user list's add button (whether a cashier may be saved)", "/configuracoes/",
         {entrada("Usuários"), nome("FAB")}, "QVariantMap", QStringLiteral("Caixa"), nullptr, "Caixa"},
        {"/produto/selecionar", "a printing point's products (the list's title and the check of a save)", "/configuracoes/",
         {entrada("Pontos de impressão"), linha("Cozinha quente"), nome("Produtos")}, "QVariantMap",
         QStringLiteral("Selecione os produtos para imprimir nesse ponto.")},
        {"/estoque/entrada/entrada_manual/gerencia_custo", "a manual entry's cost review (a map with the entry's store)", "/estoque/",
         {entrada("Entrada manual"), nome("entrada"), nome("btn gerencia custos")}, "QVariantMap", QStringLiteral("Refrigerante cola 2L")},
        {"/estoque/balanco_estoque/selecionar", "a new stock count's groups (a map with the list and its checks)", "/estoque/",
         {entrada("Balanço de estoque"), nome("btn adicionar"), nome("btn alterar grupos")}, "QVariantMap",
         QStringLiteral("O sistema notificará caso informe um produto que não esteja em um dos grupos selecionados.")},
        {"/produto/atualizar", "the minimum stock report (a map with the product)", "/relatorios/",
         {entrada("Estoque mínimo"), nome("linha estoque minimo")}, "QVariantMap", QStringLiteral("Cesta básica")},
        {"/relatorios/vendas", "the dashboard's sales of today (a map with the period)", "/dashboard/", {nome("TotalVendasHojeCard")},
         "QVariantMap", ext::money(12.5)},  // the period given, already queried
        // The digital account, from the catalogue's payment methods (its store and the PIX one).
        {"/configuracoes/catalogo_online_menu_digital/conta_digital_config", "the catalogue's payment methods (the account's and PIX stores)",
         "/configuracoes/", {entrada("Catálogo Online"), nome("Formas de pagamento"), nome("Conta Digital")}, "ContaDigitalConfigArgs",
         QStringLiteral("Cartão"), nullptr, nullptr, nullptr, "check cartao"},
        {"/configuracoes/catalogo_online_menu_digital/conta_digital_config",
         "the PIX page, its catalogue switch while the account takes PIX (the account's and PIX stores)", "/configuracoes/",
         {entrada("Catálogo Online"), nome("Formas de pagamento"), nome("Pix"), nome("switch catalogo"), botao("CONFIGURAR CONTA DIGITAL")},
         "ContaDigitalConfigArgs", QStringLiteral("Cartão"), nullptr, nullptr, nullptr, "check pix"},
        // The dashboard's pending notes, by series: the list of that series, loaded and filtered.
        {"/configuracoes/nota_fiscal_pendente", "the pending notes by series (a map with the series)", "/dashboard/",
         {nome("alertaNotasPendentes"), nome("Serie 3")}, "QVariantMap", QStringLiteral("Núm/Série: 47/3")},
        // A supplier's note imported from its XML file, then its entry: its line, the product
        // search that links it, a new product's subgroups (the group's only one is taken at
        // once, so the field is clicked again), and the cost review.
        {"/estoque/nota_fiscal_compra/entrada/entrada_nota_fiscal_compra", "the XML import's FAZER ENTRADA (the note's id)", "/estoque/",
         {entrada("Notas fiscais"), nome("Importar XML"), nome("fazer entrada")}, "QString", QStringLiteral("REFRIGERANTE COLA PET 2L")},
        {"/estoque/nota_fiscal_compra/entrada/entrada_nota_fiscal_compra", "the purchase notes list (the note's id)", "/estoque/",
         {entrada("Notas fiscais"), nome("nota")}, "QString", QStringLiteral("REFRIGERANTE COLA PET 2L")},
        {"/estoque/nota_fiscal_compra/entrada/entrada_nota_fiscal_compra/buscar_subgrupo",
         "a note's line registered as a new product (the group and its service)", "/estoque/",
         {entrada("Notas fiscais"), nome("nota"), nome("btn cadastrar produto"), nome("Grupo"), linha("Mercearia"),
          nome("Subgrupo")}, "QVariantList",
         QStringLiteral("Subgrupos - Mercearia")},
        {"/produto/buscar", "a note's line linked to a product (a map with the line)", "/estoque/",
         {entrada("Notas fiscais"), nome("nota"), nome("btn selecionar produto")}, "QVariantMap", QStringLiteral("REFRIGERANTE COLA PET 2L")},
        {"/estoque/nota_fiscal_compra/entrada/entrada_nota_fiscal_compra/gerencia_custo", "a note's cost review (a map with the entry's store)",
         "/estoque/",
         {entrada("Notas fiscais"), nome("nota"), nome("btn selecionar produto"), linha("Refrigerante cola 2L"), nome("btn gerencia custos")},
         "QVariantMap", QStringLiteral("Refrigerante cola 2L")},
        {"/relatorios/totais_por_forma_pagamento/totais_por_forma_pagamento_operacoes",
         "the totals by payment method (a map with the method's totals)", "/relatorios/",
         {entrada("Totais por forma de pagamento"), botao("Filtrar"), nome("total forma Dinheiro")}, "QVariantMap", ext::money(50)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.rota) + " from " + c.chamador);
        conferir(c);
    }
}

template <class Repo>
auto registro(const QString &id) {
    auto r = Repo().getById(id);
    EXPECT_TRUE(r.has_value()) << id.toStdString();
    return r.value_or(typename decltype(r)::value_type{});
}

// A record handed over as itself or as an optional one opens the same page:
// every route reads its record with the shared reader.
TEST_F(RotasComArgumentos, ARecordGivenAsAnOptionalOpensTheSamePage) {
    const struct {
        const char *rota;
        std::function<QVariant()> dados;
        QString mostra;
    } casos[] = {
        {"/configuracoes/taxa_delivery/atualizar",
         [] { return QVariant::fromValue(std::optional(registro<TaxaDeliveryRepositoryLocal>(QStringLiteral("entrega")))); },
         QStringLiteral("Bairro Centro")},
        {"/operador/atualizar",
         [] {
             return QVariant(QVariantMap{{QStringLiteral("operador"),
                                          QVariant::fromValue(std::optional(registro<OperadorRepositoryLocal>(QStringLiteral("op"))))}});
         },
         QStringLiteral("Ana Lima")},
        {"/operador/recuperar_senha",
         [] { return QVariant::fromValue(std::optional(registro<OperadorRepositoryLocal>(QStringLiteral("op")))); },
         QStringLiteral("Ana Lima")},
        {"/cliente/atualizar", [] { return QVariant::fromValue(std::optional(registro<ClienteRepositoryLocal>(QStringLiteral("cli")))); },
         QStringLiteral("Maria Souza")},
        {"/recebimento_pagamento/",
         [] {
             BaseDtoFields b;
             b.id = QStringLiteral("v-aberta");
             VendaDto v(b, {}, 1);
             VendaClienteDto cli;
             cli.idCliente = QStringLiteral("cli");
             cli.nomeCliente = QStringLiteral("Maria Souza");
             v.cliente = cli;
             return QVariant::fromValue(std::optional<VendaDto>(v));
         },
         QStringLiteral("1-7-1/1")},
        // The same for the other data the routes read: a group, a page's arguments, an error, a list's heading.
        {"/estoque/entrada/entrada_manual/buscar_subgrupo",
         [] { return QVariant(QVariantList{QVariant::fromValue(std::optional(registro<ProdGrupoRepositoryLocal>(QStringLiteral("grupo"))))}); },
         QStringLiteral("Subgrupos - Mercearia")},
        {"/produto/buscar_subgrupo",
         [] { return QVariant(QVariantList{QVariant::fromValue(std::optional(registro<ProdGrupoRepositoryLocal>(QStringLiteral("grupo"))))}); },
         QStringLiteral("Subgrupos - Mercearia")},
        {"/dados_empresa",
         [] {
             DadosEmpresaArgsPage args;
             args.primeirosPassos = true;
             return QVariant::fromValue(std::optional(args));
         },
         QStringLiteral("Sua empresa trabalha em quais ramos de atividades?")},
        {"/produto/buscar",
         [] {
             return QVariant(QVariantMap{{QStringLiteral("info"), QVariant::fromValue(std::optional(DefaultListInfo{
                                                                      QStringLiteral("Item da nota fiscal:"), QStringLiteral("REFRIG COLA PET 2L")}))}});
         },
         QStringLiteral("REFRIG COLA PET 2L")},
        {"/erro_inicializacao_app/",
         [] {
             const ErroInicializacao erro = PrimeirosPassosController::tratarErro(
                 std::make_exception_ptr(AppException(QStringLiteral("O arquivo de configuração não pôde ser lido."))));
             return QVariant(QVariantMap{{QStringLiteral("erro"), QVariant::fromValue(std::optional(erro))}});
         },
         QStringLiteral("O arquivo de configuração não pôde ser lido.")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.rota);
        ASSERT_TRUE(abrirMenu(QStringLiteral("/dashboard/")));
        ASSERT_TRUE(nav().push(QString::fromUtf8(c.rota), c.dados()));
        // Read while it lasts: a page that leaves meanwhile shows nothing.
        const QPointer<QWidget> p = pagina();
        EXPECT_TRUE(QTest::qWaitFor([&] { return textos(p).join(QLatin1Char('\n')).contains(c.mostra); }, espera(10000)))
            << "\"" << c.mostra.toStdString() << "\" is not on the page; it shows: " << textos(p).join(QStringLiteral(" | ")).left(800).toStdString();
    }
    ASSERT_TRUE(abrirMenu(QStringLiteral("/dashboard/")));
    // Nobody to reset a password for: the route refuses to open.
    EXPECT_THROW(nav().push(QStringLiteral("/operador/recuperar_senha")), std::invalid_argument);
    EXPECT_EQ(nav().currentPath(), QStringLiteral("/dashboard/"));
}

// The routes whose caller a click cannot reach in this shop: a print that
// failed at a printing point, the fiscal settings' first steps, the password
// reset after the e-mailed code, the device list of a till shared by several
// terminals, the delivery board's orders and their payment, a start that
// failed, and the manual entry's new product (its group picker opens beneath
// the dialog, out of the pointer's reach, so no group and then no subgroup can
// be picked there).
// Each is opened with its data built as its caller builds it.
TEST_F(RotasComArgumentos, TheOthersOpenWithTheDataTheirCallersBuild) {
    const struct {
        const char *rota;
        const char *chamador;
        std::function<QVariant()> dados;
        QString mostra;
        int largura = 0;  // the window's width for the case (0: as it is)
    } casos[] = {
        {"/configuracoes/ponto_impressao_config/atualizar", "a print that failed at its point (CONFIG. PONTO DE IMPRESSÃO)",
         [] {
             for (const auto &p : PontoImpressaoConfigRepositoryLocal().getAll())
                 return QVariant(QVariantMap{{QStringLiteral("dto"), QVariant::fromValue(p)}, {QStringLiteral("podeDeletar"), false}});
             return QVariant();
         },
         QStringLiteral("Cozinha quente")},
        {"/dados_empresa", "the fiscal settings' first steps",
         [] {
             DadosEmpresaArgsPage args;
             args.primeirosPassos = true;
             args.focarTelefone = false;
             return QVariant::fromValue(args);
         },
         QStringLiteral("Sua empresa trabalha em quais ramos de atividades?")},
        {"/operador/recuperar_senha", "the login, after the e-mailed code (the user's record)",
         [] { return QVariant::fromValue(registro<OperadorRepositoryLocal>(QStringLiteral("op"))); }, QStringLiteral("Ana Lima")},
        {"/pdv/fechamento_caixa/totais_caixa_dispositivos", "the device list of a shared till (the chosen device)",
         [] {
             return QVariant(QVariantMap{{QStringLiteral("id_dispositivo"), kDispositivo},
                                         {QStringLiteral("nome_dispositivo"), QStringLiteral("Caixa da frente")}});
         },
         QStringLiteral("Caixa da frente")},
        {"/pdv/", "the delivery board, a customer chosen (a map)",
         [] {
             auto cliente = std::make_shared<VendaClienteStore>();
             cliente->id = QStringLiteral("cli");
             cliente->nome = QStringLiteral("Maria Souza");
             return QVariant(QVariantMap{{QStringLiteral("tipoVenda"), QVariant::fromValue(EnumTipoVenda::delivery)},
                                         {QStringLiteral("vendaCliente"), QVariant::fromValue(cliente)}});
         },
         QStringLiteral("Maria Souza")},
        {"/pdv/atualizar", "the delivery board's EDITAR (the order's store)", [&] { return QVariant::fromValue(pedidoDelivery()); },
         QStringLiteral("Maria Souza")},
        // Under the board's two panes (680): a wide window shows the order on the board, and the page leaves.
        {"/delivery/visualizar", "the delivery board on a narrow window (the order's store)",
         [&] { return QVariant::fromValue(pedidoDelivery()); }, QStringLiteral("Maria Souza"), 600},
        {"/pdv/pdv_pagamento", "the delivery board's payment of an order (the order's store)",
         [&] { return QVariant::fromValue(pedidoDelivery()); }, QStringLiteral("Refrigerante cola 2L")},
        {"/estoque/entrada/entrada_manual/buscar_subgrupo", "a manual entry's new product (the group and its service)",
         [] {
             return QVariant(QVariantList{QVariant::fromValue(registro<ProdGrupoRepositoryLocal>(QStringLiteral("grupo"))),
                                          QVariant::fromValue(modular::Modular::get<ProdGrupoService>())});
         },
         QStringLiteral("Subgrupos - Mercearia")},
        {"/erro_inicializacao_app/", "the start, when it failed (the error and its trace)",
         [] {
             const ErroInicializacao erro = PrimeirosPassosController::tratarErro(
                 std::make_exception_ptr(AppException(QStringLiteral("O arquivo de configuração não pôde ser lido."))));
             return QVariant(QVariantMap{{QStringLiteral("erro"), QVariant::fromValue(erro)}, {QStringLiteral("stackTrace"), QString()}});
         },
         QStringLiteral("O arquivo de configuração não pôde ser lido.")},
    };
    const QSize tamanho = janela_->size();
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.rota) + " from " + c.chamador);
        const qsizetype erros = fechaErros_->erros().size();
        ASSERT_TRUE(abrirMenu(QStringLiteral("/dashboard/")));
        janela_->resize(c.largura ? c.largura : tamanho.width(), tamanho.height());
        ASSERT_TRUE(QTest::qWaitFor([&] { return pagina()->width() <= janela_->width(); }, espera(5000)));
        ASSERT_TRUE(nav().push(QString::fromUtf8(c.rota), c.dados()));
        // Read while it lasts: a page that leaves meanwhile shows nothing.
        const QPointer<QWidget> p = pagina();
        EXPECT_TRUE(QTest::qWaitFor([&] { return textos(p).join(QLatin1Char('\n')).contains(c.mostra); }, espera(10000)))
            << "\"" << c.mostra.toStdString() << "\" is not on the page; it shows: " << textos(p).join(QStringLiteral(" | ")).left(800).toStdString();
        QString foto = QString::fromUtf8(c.rota) + QLatin1Char('_') + QString::fromUtf8(c.chamador);
        foto.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        janela()->grab().save(pastaDeSaida() + QStringLiteral("/rota") + foto + QStringLiteral(".png"));
        EXPECT_EQ(fechaErros_->erros().mid(erros).join(QStringLiteral(" / ")).toStdString(), "");
        EXPECT_EQ(pagina(), p.data()) << "the page left while it was read";
    }
    janela_->resize(tamanho);
    ASSERT_TRUE(abrirMenu(QStringLiteral("/dashboard/")));
}

// The order's page on a narrow window gathers its actions in MAIS OPÇÕES.
// With that menu open the window is made wide: the board shows the order
// again, so the page leaves the stack (150 ms later, inside the menu's loop,
// under the button's handler) and its footer is drawn for the new width. The
// menu goes with its page, and the handler ends on what it held.
TEST_F(RotasComArgumentos, AnOrdersPageLeavingUnderItsOpenMenuTakesTheMenuAlong) {
    ASSERT_TRUE(abrirMenu(QStringLiteral("/dashboard/")));
    const QSize tamanho = janela_->size();
    // Narrow enough for the footer to gather its actions (under 500).
    janela_->resize(460, tamanho.height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return pagina()->width() <= 460; }, espera(5000)));
    ASSERT_TRUE(nav().push(QStringLiteral("/delivery/visualizar"), QVariant::fromValue(pedidoDelivery())));
    const QPointer<QWidget> p = pagina();
    Guardado<QWidget> mais = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        mais = p ? visivel(p, QStringLiteral("MAIS OPÇÕES")) : nullptr;
        return mais && pela_janela::alcancavel(mais, mais->rect().center());
    }, espera(10000)));
    auto alargou = std::make_shared<bool>(false);
    auto menuFoiJunto = std::make_shared<bool>(false);
    pela_janela::quando([] { return QApplication::activePopupWidget(); }, [this, tamanho, p, alargou, menuFoiJunto](QWidget *) {
        janela_->resize(tamanho);
        *alargou = true;
        // Still inside the menu's loop: the page leaves, and its menu with it.
        pela_janela::quando([this, p]() -> QWidget * { return !p || nav().pageOf(p) != p ? janela() : nullptr; },
                            [menuFoiJunto](QWidget *) {
                                *menuFoiJunto = !QApplication::activePopupWidget();
                                if (QWidget *m = QApplication::activePopupWidget()) m->close();
                            });
    });
    pela_janela::clicar(mais);  // returns once the menu closed and the button's handler ended
    ASSERT_TRUE(QTest::qWaitFor([&] { return *alargou && (!p || nav().pageOf(p) != p); }, espera(10000)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return *menuFoiJunto; }, espera(5000))) << "the menu stayed over the board";
    EXPECT_FALSE(QApplication::activePopupWidget());
    janela_->resize(tamanho);
    ASSERT_TRUE(abrirMenu(QStringLiteral("/dashboard/")));
    EXPECT_EQ(fechaErros_->erros().join(QStringLiteral(" / ")).toStdString(), "");
}

// COPIAR ITENS on one of the customer's earlier orders while a sale is being
// keyed: the orders page closes with the copy and the counter, still on top,
// holds the item keyed, then the copied one with a new id of this sale, the
// customer kept.
TEST_F(RotasComArgumentos, TheItemsCopiedFromAnEarlierOrderJoinTheSaleBeingKeyed) {
    ASSERT_TRUE(abrirMenu(QStringLiteral("/pdv/")));
    const qsizetype erros = fechaErros_->erros().size();
    // Where a step waited in vain, in a picture, before it is tidied up.
    auto parou = std::make_shared<QString>();
    Roteiro r([this, parou] {
        if (parou->isEmpty()) {
            *parou = nav().currentPath();
            janela()->grab().save(pastaDeSaida() + QStringLiteral("/copiar_itens_parou.png"));
        }
        return arrumar();
    });
    for (const Clique &c : {produto("Cesta básica"), menuLateral("Cliente"), linha("Maria Souza")}) clicar(r, c, nullptr);
    // The click returns before the customer page's answer has reached the
    // counter (the handler that waits for it is beneath the click): the
    // cashier's next tap comes once the sale has her.
    r.passo(QStringLiteral("Maria on the sale"), [this]() -> QWidget * {
        const Guardado<PdvPage> pdv = qobject_cast<PdvPage *>(topo());
        return pdv && pdv->controller().venda.value()->cliente.value() ? janela() : nullptr;
    }, [](QWidget *) {});
    for (const Clique &c : {menuLateral("Últimas negociações"), nome("COPIAR ITENS")}) clicar(r, c, nullptr);
    r.iniciar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.terminou(); }, espera(120000)));
    ASSERT_EQ(r.falha().toStdString(), "") << "on " << parou->toStdString();
    // The copy is in once the counter is on top again with both lines.
    auto naVenda = [this]() -> QStringList {
        const Guardado<PdvPage> pdv = qobject_cast<PdvPage *>(topo());
        QStringList itens;
        if (!pdv || nav().currentPath() != QLatin1String("/pdv/")) return itens;
        for (const auto &i : pdv->controller().venda.value()->itensNaoCancelados()) itens << i->descricao.value();
        return itens;
    };
    const QStringList esperados{QStringLiteral("Cesta básica"), QStringLiteral("Refrigerante cola 2L")};
    EXPECT_TRUE(QTest::qWaitFor([&] { return naVenda() == esperados; }, espera(10000)))
        << nav().currentPath().toStdString() << ": " << naVenda().join(QStringLiteral(", ")).toStdString();
    QStringList rotas;
    for (const modular::Route &rota : nav().routes()) rotas << rota.name;
    EXPECT_EQ(rotas.join(QLatin1Char(' ')).toStdString(), "/dashboard/ /pdv/");
    const Guardado<PdvPage> pdv = qobject_cast<PdvPage *>(pagina());
    ASSERT_TRUE(pdv);
    const auto venda = pdv->controller().venda.value();
    ASSERT_TRUE(venda->cliente.value());
    EXPECT_EQ(venda->cliente.value()->nome.value(), QStringLiteral("Maria Souza"));
    const auto itens = venda->itensNaoCancelados();
    ASSERT_EQ(itens.size(), 2);
    EXPECT_NE(itens[1]->base.value().id, std::optional<QString>(QStringLiteral("v1-1"))) << "the copy takes ids of its own";
    EXPECT_EQ(itens[1]->idVenda, venda->base.value().id);
    EXPECT_DOUBLE_EQ(itens[1]->valorUnitario.value(), 12.5);
    EXPECT_EQ(fechaErros_->erros().mid(erros).join(QStringLiteral(" / ")).toStdString(), "");
    ASSERT_TRUE(abrirMenu(QStringLiteral("/dashboard/")));
}

// A shop whose tables are all gone: the tables board offers CADASTRAR MESAS,
// which opens the tables' settings with their adding dialog up at once.
class QuadroSemMesas : public RotasComArgumentos {
protected:
    void semearMais() override {
        RotasComArgumentos::semearMais();
        db_->execute(QStringLiteral("DELETE FROM mesa_config"));
    }
};

TEST_F(QuadroSemMesas, TheBoardOpensTheTablesSettingsToAddTables) {
    // The adding dialog, and its ADICIONAR, is up only when the page was told to add: the
    // click on it is what shows the data arrived (it adds table 1, a card the page paints).
    const Caso c{"/configuracoes/mesas_comandas_config/mesa_config/", "the tables board without tables (a map asking to add)",
                 "/dashboard/", {nome("BtnMesasComandasCard"), nome("btn cadastrar mesas"), botao("ADICIONAR")}, "QVariantMap",
                 QStringLiteral("Mesas")};
    conferir(c);
}

// An installation started for the first time: the presentation opens the
// company's first steps, and they the tables' and the first user's, as the
// shop owner goes through them (skipping what they ask).
class PrimeirosPassosComArgumentos : public RotasComArgumentos {
protected:
    bool comLoja() const override { return false; }
};

TEST_F(PrimeirosPassosComArgumentos, EachStepOpensTheNextWithWhatItPasses) {
    const Caso casos[] = {
        {"/dados_empresa", "the presentation's \"Informar dados da empresa\" (the first steps' arguments)", kApresentacao,
         {nome("informarDadosEmpresa")}, "DadosEmpresaArgsPage", QStringLiteral("Sua empresa trabalha em quais ramos de atividades?")},
        // A shop that is no bar: the company's step goes on to the first user. The map says a
        // cashier may not be saved, which the first steps' form never offers: its user is the administrator.
        {"/operador/primeiros_passos", "the company's first step, skipped (whether a cashier may be saved)", kApresentacao,
         {nome("informarDadosEmpresa"), nome("btn pular config dados empresa")}, "QVariantMap",
         QStringLiteral("Você está cadastrando um usuário Administrador")},
        // A bar: the tables' step comes between.
        {"/operador/primeiros_passos", "the tables' first step, skipped (whether a cashier may be saved)", kApresentacao,
         {nome("informarDadosEmpresa"), nome("baresERestaurantes"), nome("btn pular config dados empresa"),
          nome("btn pular config mesas/comandas")},
         "QVariantMap", QStringLiteral("Você está cadastrando um usuário Administrador")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.rota) + " from " + c.chamador);
        conferir(c);
    }
}

}  // namespace
