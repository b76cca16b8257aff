#pragma once

// The walk of the program's menus through its window: every tile of the
// dashboard that opens a page, every entry of the stock menu, the reports
// menu, the settings hub and the counter's side menu, each with what its page
// offers (the add button, the first row), coming back with Esc.
#include "app/modules/pdv/components/menu_lateral/menu_lateral_widget.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "tests/navegacao/loja_na_janela.h"
#include "tests/navegacao/roteiro.h"
#include "tests/support/guardado.h"
#include "tests/support/janela.h"
#include "tests/support/pasta_saida.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPointer>
#include <QRegularExpression>
#include <QToolButton>
#include <QTest>

#include <iostream>
#include <memory>
#include <vector>

namespace percurso {

// A row of the walk: where the entry is, what is clicked after it, and what
// the page reached offers.
struct Entrada {
    const char *menu;                 // the menu's route ("/estoque/", ...); "/pdv/" is the counter's side menu
    const char *titulo;               // the entry as it reads (or its name)
    std::vector<const char *> depois;  // buttons (by name) clicked on the pages that follow
    const char *adicionar;            // the reached page's add button, by name
    const char *linha;                // its first row, by name; "lista" is the first row of a standard list
};

inline const Entrada kEntradas[] = {
    // The dashboard's tiles that open a page of their own.
    {"/dashboard/", "BtnProdutosCard", {}, "FAB", "lista"},
    {"/dashboard/", "BtnClientesCard", {}, "FAB", "lista"},
    {"/dashboard/", "BtnDeliveryCard", {}, nullptr, nullptr},
    {"/dashboard/", "BtnMesasComandasCard", {}, nullptr, nullptr},
    // The stock menu.
    {"/estoque/", "Balanço de estoque", {}, "btn adicionar", "balanco"},
    {"/estoque/", "Notas fiscais", {}, nullptr, nullptr},
    {"/estoque/", "Entrada manual", {}, "btn adicionar", "entrada"},
    // The reports menu.
    {"/relatorios/", "Comissões sobre vendas", {}, nullptr, nullptr},
    {"/relatorios/", "Evolução de vendas", {}, nullptr, nullptr},
    {"/relatorios/", "Extrato de vendas", {}, nullptr, nullptr},
    {"/relatorios/", "Margem bruta de vendas", {}, nullptr, nullptr},
    {"/relatorios/", "Taxas de serviço", {}, nullptr, nullptr},
    {"/relatorios/", "Vendas por produto", {}, nullptr, nullptr},
    {"/relatorios/", "Contas a receber", {}, nullptr, nullptr},
    {"/relatorios/", "Totais em caixa", {}, nullptr, nullptr},
    {"/relatorios/", "Totais por forma de pagamento", {}, nullptr, nullptr},
    {"/relatorios/", "Balanço de estoque", {}, nullptr, nullptr},
    {"/relatorios/", "Estoque de produtos", {}, nullptr, nullptr},
    {"/relatorios/", "Estoque mínimo", {}, nullptr, nullptr},
    {"/relatorios/", "Exportar XML das notas fiscais", {}, nullptr, nullptr},
    {"/relatorios/", "Notas fiscais de vendas", {}, nullptr, nullptr},
    // The settings hub.
    {"/configuracoes/", "Dados da empresa", {}, nullptr, nullptr},
    {"/configuracoes/", "Sincronização", {}, nullptr, nullptr},
    {"/configuracoes/", "Usuários", {}, "FAB", "lista"},
    {"/configuracoes/", "Restrições de acesso", {}, nullptr, nullptr},
    {"/configuracoes/", "Registro de autorizações", {}, nullptr, nullptr},
    {"/configuracoes/", "Nota fiscal", {}, nullptr, nullptr},
    {"/configuracoes/", "Configuração fiscal padrão", {}, nullptr, nullptr},
    {"/configuracoes/", "Inutilização de nota fiscal", {}, "FAB", nullptr},  // its rows open nothing
    {"/configuracoes/", "Notas fiscais pendentes", {}, nullptr, nullptr},
    {"/configuracoes/", "Verificação de NCM", {}, nullptr, nullptr},
    {"/configuracoes/", "Pagamento Integrado", {}, nullptr, nullptr},
    {"/configuracoes/", "Ordem de Pagamento", {}, nullptr, nullptr},
    {"/configuracoes/", "Pix", {}, nullptr, nullptr},
    {"/configuracoes/", "Crediário", {}, nullptr, nullptr},
    {"/configuracoes/", "Catálogo Online", {}, nullptr, nullptr},
    {"/configuracoes/", "Menu Digital", {}, nullptr, nullptr},
    {"/configuracoes/", "iFood", {}, nullptr, nullptr},
    {"/configuracoes/", "Mesas e comandas", {}, nullptr, nullptr},
    {"/configuracoes/", "Mesas e comandas", {"btn configurar mesas"}, nullptr, nullptr},
    {"/configuracoes/", "Mesas e comandas", {"btn configurar taxas"}, "FAB", "lista"},
    {"/configuracoes/", "Taxas de entrega", {}, "FAB", "lista"},
    {"/configuracoes/", "Grupos e subgrupos", {}, "FAB", "lista"},
    {"/configuracoes/", "Unidades", {}, "FAB", "lista"},
    {"/configuracoes/", "Fornecedores", {}, "FAB", "lista"},
    {"/configuracoes/", "Cidades", {}, "FAB", "lista"},
    {"/configuracoes/", "Impressora", {}, nullptr, nullptr},
    {"/configuracoes/", "Pontos de impressão", {}, "FAB", "lista"},
    {"/configuracoes/", "Comprovantes", {}, nullptr, nullptr},
    {"/configuracoes/", "Balança de checkout", {}, nullptr, nullptr},
    {"/configuracoes/", "Balança etiquetadora", {}, nullptr, nullptr},
    {"/configuracoes/", "Backup", {}, nullptr, nullptr},
    // The default tax page, which the hub skips to open its form directly.
    {"/configuracoes/fiscal/", "saida", {}, nullptr, nullptr},
    // The counter's side menu.
    {"/pdv/", "Buscar negociações", {}, nullptr, "Cartao Venda"},
    {"/pdv/", "Buscar sangrias/suprimentos", {}, nullptr, "Linha Operacao"},  // its details are a dialog
    {"/pdv/", "Totais em caixa", {}, nullptr, nullptr},
    {"/pdv/", "Configurações NFC-e", {}, nullptr, nullptr},
    {"/pdv/", "Customização PDV", {}, nullptr, nullptr},
};

// What keeps a page that can go back from doing so as the user expects: no
// back arrow in its title bar, a second one, or the keyboard elsewhere.
inline QString voltaDaPagina(modular::Navigator &nav, QWidget *p) {
    if (!nav.canGoBackFrom(p)) return {};
    QStringList falhas;
    int daBarra = 0, proprias = 0;
    for (auto *b : p->findChildren<QAbstractButton *>()) {
        if (!b->isVisible()) continue;
        // A search bar that opens already open has its close where the arrow stands; closing it shows the arrow.
        if (b->objectName() == QLatin1String("app bar voltar") || b->objectName() == QLatin1String("Btn limpar")) ++daBarra;
        else if (b->toolTip() == QLatin1String("Voltar") || b->objectName() == QLatin1String("BtnVoltar")) ++proprias;
    }
    if (daBarra != 1 || proprias != 0)
        falhas << QStringLiteral("%1 back arrows in the title bar and %2 of its own").arg(daBarra).arg(proprias);
    QWidget *f = QApplication::focusWidget();
    if (nav.pageOf(f) != p)
        falhas << QStringLiteral("the keyboard is on ") +
                      (f ? QString::fromLatin1(f->metaObject()->className()) + QLatin1Char(' ') + f->objectName() +
                               (f->isVisible() ? QString() : QStringLiteral(" (hidden)"))
                         : QStringLiteral("nothing"));
    return falhas.join(QStringLiteral("; "));
}

class PercursoMenus : public LojaNaJanela {
protected:
    // Walks one row; answers what went wrong ("" when nothing).
    QString percorrer(const Entrada &e) {
        const QString menu = QString::fromLatin1(e.menu);
        const QString titulo = QString::fromUtf8(e.titulo);
        if (!abrirMenu(menu)) return QStringLiteral("the menu did not open");
        std::cout << "[percurso] " << menu.toStdString() << " " << titulo.toStdString() << std::endl;
        // What a stopped walk leaves open is closed, a dialog or a page at a time.
        auto roteiro = std::make_shared<Roteiro>([this, menu] {
            return arrumarAte(menu);
        });
        auto rota = std::make_shared<QString>(menu);  // the route of the page reached last
        auto novaPagina = [this, rota]() -> QWidget * {
            if (QApplication::activeModalWidget()) return nullptr;
            QWidget *p = pagina();
            if (nav().currentPath() == *rota || !p || !p->isVisible()) return nullptr;
            return p;
        };
        auto marcar = [this, rota](QWidget *) { *rota = nav().currentPath(); };
        // The page on top once it stayed there a moment (its queued work has
        // run), or a dialog, which is no page; then its arrow and keyboard.
        auto problemas = std::make_shared<QStringList>();
        auto conferir = [this, roteiro, problemas](const QString &oQue) {
            auto ultima = std::make_shared<QPointer<QWidget>>();
            auto desde = std::make_shared<QElapsedTimer>();
            roteiro->passo(oQue + QStringLiteral(" settled"), [this, ultima, desde]() -> QWidget * {
                if (QWidget *m = QApplication::activeModalWidget()) return m->isVisible() ? m : nullptr;
                // Once a dialog closed, the window manager gives the window the keyboard back.
                if (!QApplication::activeWindow()) janela_->activateWindow();
                QWidget *p = naRota(nav().currentPath())();
                if (p != ultima->data()) {
                    *ultima = p;
                    desde->start();
                    return nullptr;
                }
                return p && desde->elapsed() >= 300 ? p : nullptr;
            }, [this, problemas, oQue](QWidget *p) {
                if (nav().pageOf(p) != p) return;
                const QString falha = voltaDaPagina(nav(), p);
                if (!falha.isEmpty()) *problemas << oQue + QStringLiteral(" (") + nav().currentPath() + QStringLiteral("): ") + falha;
            });
        };
        if (menu != QLatin1String("/pdv/") && menu != QLatin1String("/dashboard/")) conferir(QStringLiteral("the menu"));

        if (menu == QLatin1String("/pdv/")) {
            roteiro->passo(QStringLiteral("the side menu's button"), [this]() -> QWidget * {
                auto *pdv = qobject_cast<PdvPage *>(pagina());
                return pdv ? static_cast<QWidget *>(pdv->botaoMenu()) : nullptr;
            }, [](QWidget *b) { pela_janela::clicar(b); });
            roteiro->passo(QStringLiteral("the side menu's entry"), [this, titulo]() -> QWidget * {
                auto *pdv = qobject_cast<PdvPage *>(pagina());
                auto *m = pdv ? pdv->menuLateral() : nullptr;
                return m && m->isVisible() ? m->linha(titulo) : nullptr;
            }, [](QWidget *l) { pela_janela::clicar(l); });
        } else {
            roteiro->passo(QStringLiteral("the entry"), [this, menu, titulo]() -> QWidget * {
                return naRota(menu)() ? entradaDoMenu(pagina(), titulo) : nullptr;
            }, [](QWidget *w) { pela_janela::clicar(w); });
        }
        // A picture of each page reached, to look at.
        roteiro->passo(QStringLiteral("the entry's page"), novaPagina, [this, marcar, e](QWidget *p) {
            marcar(p);
            QString nome = QString::fromLatin1(e.menu) + QString::fromUtf8(e.titulo);
            nome.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
            janela()->grab().save(pastaDeSaida() + QStringLiteral("/percurso") + nome + QStringLiteral(".png"));
        });
        conferir(QStringLiteral("the entry's page"));
        for (const char *botao : e.depois) {
            const QString nome = QString::fromLatin1(botao);
            roteiro->passo(nome, [this, nome] { return naRota(nav().currentPath())() ? visivel(pagina(), nome) : nullptr; },
                           [](QWidget *b) { pela_janela::clicar(b); });
            roteiro->passo(nome + QStringLiteral("'s page"), novaPagina, marcar);
            conferir(nome + QStringLiteral("'s page"));
        }
        // What a button or a row opened (a page over the list, or a dialog), left with Esc.
        auto voltarA = [this, roteiro, rota, novaPagina, conferir](const QString &oQue) {
            conferir(oQue);
            roteiro->passo(QStringLiteral("Esc on ") + oQue, [novaPagina]() -> QWidget * {
                if (QWidget *m = QApplication::activeModalWidget()) return m->isVisible() ? m : nullptr;
                return novaPagina();
            }, [this](QWidget *aberto) { tecla(aberto, Qt::Key_Escape); });
            roteiro->passo(QStringLiteral("back from ") + oQue, [this, rota] { return naRota(*rota)(); }, [](QWidget *) {});
        };
        if (e.adicionar) {
            const QString nome = QString::fromLatin1(e.adicionar);
            roteiro->passo(QStringLiteral("the add button"), [this, rota, nome] { return naRota(*rota)() ? visivel(pagina(), nome) : nullptr; },
                           [](QWidget *b) { pela_janela::clicar(b); });
            voltarA(QStringLiteral("the add button's page"));
        }
        if (e.linha) {
            const QString nome = QString::fromLatin1(e.linha);
            roteiro->passo(QStringLiteral("the first row"), [this, rota, nome]() -> QWidget * {
                if (!naRota(*rota)()) return nullptr;
                // Under the pointer once nothing covers it (a list still loading shows its progress over the rows).
                if (nome != QLatin1String("lista")) {
                    QWidget *w = visivel(pagina(), nome);
                    return w && pela_janela::alcancavel(w, w->rect().center()) ? w : nullptr;
                }
                for (auto *v : pagina()->findChildren<QListView *>())
                    if (v->isVisible() && v->model() && v->model()->rowCount() > 0 && v->visualRect(v->model()->index(0, 0)).isValid() &&
                        pela_janela::alcancavel(v->viewport(), v->visualRect(v->model()->index(0, 0)).center()))
                        return v;
                return nullptr;
            }, [nome](Guardado<QWidget> w) {
                if (auto *v = qobject_cast<QListView *>(w)) pela_janela::clicar(v->viewport(), v->visualRect(v->model()->index(0, 0)).center());
                else pela_janela::clicar(w);
            });
            voltarA(QStringLiteral("the first row's page"));
        }
        // Back to the menu, page by page, each with Esc once the page is on top.
        for (int i = 0; i < 4; ++i) {
            auto deixada = std::make_shared<QString>();
            roteiro->passo(QStringLiteral("Esc back to the menu"), [this]() -> QWidget * {
                if (QApplication::activeModalWidget()) return nullptr;
                QWidget *p = pagina();
                return p && p->isVisible() ? p : nullptr;
            }, [this, menu, deixada](QWidget *) {
                *deixada = nav().currentPath();
                if (*deixada != menu) tecla(janela(), Qt::Key_Escape);
            });
            roteiro->passo(QStringLiteral("back from ") + titulo, [this, menu, deixada]() -> QWidget * {
                if (QApplication::activeModalWidget()) return nullptr;
                return nav().currentPath() == menu || nav().currentPath() != *deixada ? janela() : nullptr;
            }, [](QWidget *) {});
        }
        roteiro->passo(QStringLiteral("on the menu again"), [this, menu] { return naRota(menu)(); }, [](QWidget *) {});
        roteiro->iniciar();
        if (!QTest::qWaitFor([&] { return roteiro->terminou(); }, 120000)) return QStringLiteral("the walk did not end");
        if (!roteiro->falha().isEmpty())
            *problemas << QStringLiteral("stopped at ") + roteiro->falha() + QStringLiteral(" (on ") + nav().currentPath() + QStringLiteral(")");
        return problemas->join(QStringLiteral(" / "));
    }

};

}  // namespace percurso
