// Hands of the counter and of the back office made through the X server as
// one burst, against the same inputs made one by one on what each finds on
// screen: right and middle clicks where a left click acts, drags between
// tiles, clicks on a dialog's keypad and on the page beneath it, and the
// wheel turned over the settings as they open. The burst must leave what the
// slow hands left: the same pages, dialog, lines, sales and sounds.
#include "app/modules/configuracoes/configuracoes_page.h"
#include "tests/navegacao/maos_na_janela.h"
#include "tests/support/barra_de_rolagem.h"

#include <QAbstractScrollArea>
#include <QListView>
#include <QScrollBar>

namespace {

class MaosDeBalcaoEEscritorio : public MaosNaJanela {};

// The right and the middle button where the left one acts (a tile of the
// counter, a tile of the board, a button of the payment page) act as slowly:
// only the left presses add, open or pay.
TEST_F(MaosDeBalcaoEEscritorio, RightAndMiddleClicksWhereALeftClickActsDoAsSlowly) {
    comoLentas({
        {"on the counter's tiles", [this] { return noBalcao(); },
         {{telha("Cesta básica"), QStringLiteral("click 3")},
          {telha("Cesta básica"), QStringLiteral("click 2")},
          {telha("Refrigerante cola 2L"), QStringLiteral("click 1")},
          {telha("Cesta básica"), QStringLiteral("click 3")},
          {telha("Cesta básica"), QStringLiteral("click 2")}},
         "/dashboard/ > /pdv/ | dialog none | lines refri | sales  |"},
        {"on the board's tiles", [this] { return noQuadro(); },
         {{em("BtnProdutosCard"), QStringLiteral("click 3")},
          {em("BtnClientesCard"), QStringLiteral("click 2")},
          {em("BtnEstoqueCard"), QStringLiteral("click 1")}},
         "/dashboard/ > /estoque/ | dialog none"},
        {"behind a left click that opens a page", [this] { return noQuadro(); },
         {{em("BtnProdutosCard"), QStringLiteral("click 1")},
          {em("FAB"), QStringLiteral("click 3")},
          {em("FAB"), QStringLiteral("click 2")}},
         "/dashboard/ > /produto/ | dialog none"},
        {"on the payment page's Dinheiro", [this] { return noPagamento(); },
         {{em("Btn Dinheiro Pagamento"), QStringLiteral("click 3")},
          {em("Btn Dinheiro Pagamento"), QStringLiteral("click 2")},
          {em("btnFinalizarVenda"), QStringLiteral("click 3")}},
         "/dashboard/ > /pdv/ > /pdv/pdv_pagamento | dialog none | lines cesta | sales  |"},
    });
}

// A press on one tile dragged to another and let go there opens neither,
// made slowly or right behind the inputs before it; the left click after it
// acts. The window manager's grab holds each press of a burst until it lets
// it through, and the X server then gives the pointer's events held meanwhile
// where the pointer is by then: the burst ends away from the tile its drag
// began on, or the drag would be read as a click there.
TEST_F(MaosDeBalcaoEEscritorio, APressDraggedFromOneTileToAnotherActsAsSlowly) {
    const auto junto = [](std::vector<std::vector<Passo>> partes) {
        std::vector<Passo> r;
        for (auto &p : partes) r.insert(r.end(), p.begin(), p.end());
        return r;
    };
    comoLentas({
        {"between the board's tiles", [this] { return noQuadro(); },
         junto({arrastar(em("BtnProdutosCard"), em("BtnClientesCard")), {{em("BtnRelatoriosCard"), QStringLiteral("click 1")}}}),
         "/dashboard/ > /relatorios/ | dialog none"},
        {"between the counter's tiles", [this] { return noBalcao(); },
         junto({{{telha("Refrigerante cola 2L"), QStringLiteral("click 1")}},
                arrastar(telha("Cesta básica"), telha("Refrigerante cola 2L")),
                {{telha("Refrigerante cola 2L"), QStringLiteral("click 1")}}}),
         "/dashboard/ > /pdv/ | dialog none | lines refri,refri | sales  |"},
    });
}

// The discount given by clicks on its dialog's keypad, then Finalizar
// pressed on the page beneath: the burst stores the sale the slow clicks
// store. And a press on the page beside the dialog, made before it is up,
// does nothing, as made slowly (the sound of its refusal aside), the
// dialog's own presses after it acting.
TEST_F(MaosDeBalcaoEEscritorio, ClicksOnTheDiscountsKeypadAndOnThePageBeneathActAsSlowly) {
    comoLentas({
        {"keypad, confirm, finish", [this] { return noPagamento(); },
         {{{}, QStringLiteral("key F6")},
          {em("opcao R", true), QStringLiteral("click 1")},
          {em("btn teclado 5", true), QStringLiteral("click 1")},
          {em("btn teclado 0", true), QStringLiteral("click 1")},
          {em("btn teclado 0", true), QStringLiteral("click 1")},
          {em("Btn Confirmar", true), QStringLiteral("click 1")},
          {em("btnFinalizarVenda"), QStringLiteral("click 1")}},
         "/dashboard/ > /pdv/ | dialog none | lines  | sales kind 1 | cesta x1 | discount 5.00 |"},
        {"the page beside the dialog, then the dialog", [this] { return noPagamento(); },
         {{{}, QStringLiteral("key F6")},
          {aoLadoDoDialogo("btnFinalizarVenda"), QStringLiteral("click 1")},
          {em("btn teclado 1", true), QStringLiteral("click 1")},
          {em("Btn Confirmar", true), QStringLiteral("click 1")}},
         "/dashboard/ > /pdv/ > /pdv/pdv_pagamento | dialog none | lines cesta | sales  |", {}, true},
    });
}

// The settings opened by their tile, the wheel turned over them and a click
// where the pointer rests, as they open: the burst scrolls them and opens
// the entry the slow hand opened.
TEST_F(MaosDeBalcaoEEscritorio, TheSettingsScrolledAndClickedAsTheyOpenActAsSlowly) {
    // How far the settings were scrolled (they stay beneath the entry opened).
    const auto rolagem = [this] {
        auto *p = widget_->findChild<ConfiguracoesPage *>();
        auto *area = p ? p->findChild<QAbstractScrollArea *>() : nullptr;
        return QStringLiteral("scrolled ") + (area ? QString::number(area->verticalScrollBar()->value()) : QStringLiteral("-"));
    };
    // Where the middle of the settings stood at the hand's start.
    std::optional<QPoint> meio;
    const auto lembrado = [&meio] { return meio; };
    comoLentas({
        {"wheel then click", [this] { return noQuadro(); },
         {{em("BtnConfigCard"), QStringLiteral("click 1")},
          {meioDaPagina("/configuracoes/"), QStringLiteral("click --repeat 4 --delay 0 5")},
          {meioDaPagina("/configuracoes/"), QStringLiteral("click 1")}},
         "/dashboard/ > /configuracoes/ > ", rolagem, false, "scrolled 0 "},
        // The wheel alone: its steps are not lost.
        {"wheel only", [this] { return noQuadro(); },
         {{em("BtnConfigCard"), QStringLiteral("click 1")},
          {meioDaPagina("/configuracoes/"), QStringLiteral("click --repeat 4 --delay 0 5")}},
         "/dashboard/ > /configuracoes/ | dialog none | lines  | scrolled ", rolagem, false, "scrolled 0 "},
        // Turned right behind the Esc that closes an entry, over one of
        // the settings' labels: the steps held for the Esc scroll the
        // settings it leaves, as turned once they are back.
        {"wheel behind the Esc that closes an entry", [this, &meio] {
             if (!naPagina("/configuracoes/")()) return false;
             meio = meioDaPagina("/configuracoes/")();
             return meio.has_value();
         },
         {{lembrado, QStringLiteral("click 1")}, {{}, QStringLiteral("key Escape")}, {lembrado, QStringLiteral("click --repeat 4 --delay 0 5")}},
         "/dashboard/ > /configuracoes/ | dialog none | lines  | scrolled ", rolagem, false, "scrolled 0 "},
    });
}

// A barcode scanned right behind the click that opens a stock page (the
// manual entry, with its cost and quantity typed after it; the count, a
// quantity typed before the code with "*"): the rows stored, the fields
// left and the focus are the slow hand's.
TEST_F(MaosDeBalcaoEEscritorio, ABarcodeScannedAsAStockPageOpensActsAsSlowly) {
    comoLentas({
        {"the manual entry", naPagina("/estoque/entrada/entrada_manual/"),
         juntos({{{em("btn adicionar"), QStringLiteral("click 1")}}, teclas("7 8 9 1 0 0 0 1 0 0 1 0 3 Return 5 0 0 Return 2 Return")}),
         "/dashboard/ > /estoque/entrada/entrada_manual/ > /estoque/entrada/entrada_manual/adicionar | dialog none | lines  | "
         "rows Refrigerante cola 2L/Mercearia - Geral/2 UN x R$\u00a05,00/R$\u00a010,00 | fields campo custo=0,00,=0 | focus campo produto |",
         linhasEFields("item")},
        {"the stock count", naPagina("/estoque/balanco_estoque/"),
         juntos({{{em("btn adicionar"), QStringLiteral("click 1")}},
                 teclas("3 asterisk 7 8 9 1 0 0 0 1 0 0 1 0 3 Return 7 8 9 1 0 0 0 2 0 0 2 0 9 Return")}),
         "/dashboard/ > /estoque/balanco_estoque/ > /estoque/balanco_estoque/adicionar | dialog none | lines  | "
         "rows Refrigerante cola 2L/Mercearia - Geral/3 UN ; Cesta básica/Mercearia - Geral/1 UN | fields =1 | focus campo produto |",
         linhasEFields("item")},
    });
}

// Keys and clicks as one stream across pages: letters on one list, Esc, a
// tile, letters on the next; a customer searched and opened by Enter; a
// product's tile pressed three times (a triple click adds it thrice).
TEST_F(MaosDeBalcaoEEscritorio, KeysAndClicksAcrossListsAndTilesActAsSlowly) {
    comoLentas({
        {"two lists", [this] { return noQuadro(); },
         juntos({{{em("BtnProdutosCard"), QStringLiteral("click 1")}}, teclas("c e s Escape"), {{em("BtnClientesCard"), QStringLiteral("click 1")}},
                 teclas("a n a")}),
         "/dashboard/ > /cliente/ | dialog none | lines  | fields  | focus list rows |", linhasEFields("")},
        {"a customer searched and opened", naPagina("/cliente/"), teclas("a n a Down Return"),
         "/dashboard/ > /cliente/ > /cliente/atualizar | dialog none | lines  | fields Nome=Maria Souza,Telefone=41999990000 |",
         linhasEFields("")},
        {"a tile three times", [this] { return noBalcao(); },
         {{telha("Cesta básica"), QStringLiteral("click 1")}, {telha("Cesta básica"), QStringLiteral("click 1")}, {telha("Cesta básica"), QStringLiteral("click 1")}},
         "/dashboard/ > /pdv/ | dialog none | lines cesta,cesta,cesta | sales  | sounds 0 |"},
    });
}

// A key held down (the server repeating it) right behind what it acts on:
// F9 behind a tile's click opens the payment page once, finishing nothing;
// Enter held behind a code adds it once, at the counter and in a stock entry.
TEST_F(MaosDeBalcaoEEscritorio, AKeyHeldRightBehindWhatItActsOnActsOnce) {
    const QString segurado = QStringLiteral("sleep 1.5 keyup ");
    comoLentas({
        {"F9 behind a tile", [this] { return noBalcao(); },
         {{telha("Cesta básica"), QStringLiteral("click 1")}, {{}, QStringLiteral("keydown F9 ") + segurado + QStringLiteral("F9")}},
         "/dashboard/ > /pdv/ > /pdv/pdv_pagamento | dialog none | lines cesta | sales  | sounds 0 |"},
        {"Enter behind a code at the counter", [this] { return noBalcao(); },
         juntos({teclas("7 8 9 1 0 0 0 1 0 0 1 0 3"), {{{}, QStringLiteral("keydown Return ") + segurado + QStringLiteral("Return")}}}),
         "/dashboard/ > /pdv/ | dialog none | lines refri | sales  | sounds 0 |"},
        {"Enter behind a code in a stock entry", naPagina("/estoque/entrada/entrada_manual/adicionar"),
         juntos({teclas("7 8 9 1 0 0 0 1 0 0 1 0 3"), {{{}, QStringLiteral("keydown Return ") + segurado + QStringLiteral("Return")}}}),
         "/dashboard/ > /estoque/entrada/entrada_manual/adicionar | dialog none | lines  | rows  | fields campo produto=Refrigerante cola 2L,campo custo=0,00,=0 |",
         linhasEFields("item")},
    });
}

// Esc typed right behind the Enter that adds a scanned product to a new
// stock count (the field takes the focus back a moment later): as typed
// slowly, it asks whether to save the count; it is not refused for the
// moment the focus takes to come back.
TEST_F(MaosDeBalcaoEEscritorio, AnEscRightBehindTheCodeAStockCountAddsAsksAsSlowly) {
    comoLentas({{"a code and Esc", naPagina("/estoque/balanco_estoque/"),
                 juntos({{{em("btn adicionar"), QStringLiteral("click 1")}}, teclas("7 8 9 1 0 0 0 1 0 0 1 0 3 Return Escape")}),
                 "/dashboard/ > /estoque/balanco_estoque/ > /estoque/balanco_estoque/adicionar | dialog bottom sheet/BottomSheetDialog | lines  | "
                 "rows Refrigerante cola 2L/Mercearia - Geral/0 UN | fields  | focus bottom sheet | sales  | sounds 0 | errors ",
                 linhasEFields("item")}});
}

class MaosComPrateleira : public MaosDeBalcaoEEscritorio {
protected:
    void semearMais() override { inserirPrateleira(*db_); }
    QListView *lista() {
        QWidget *p = pagina();
        auto *v = p ? p->findChild<QListView *>(QStringLiteral("list rows")) : nullptr;
        return v && v->isVisible() && v->model()->rowCount() > 0 ? v : nullptr;
    }
    // Where the list's scroll bar's handle stands.
    std::function<std::optional<QPoint>()> alca() {
        return [this]() -> std::optional<QPoint> {
            QListView *v = lista();
            QScrollBar *b = v ? v->verticalScrollBar() : nullptr;
            if (!b || !b->isVisible()) return std::nullopt;
            return b->mapToGlobal(cursorDaBarra(b).center());
        };
    }
    // The list's current row and how far it is scrolled.
    std::function<QString()> naLista() {
        return [this] {
            QListView *v = lista();
            return QStringLiteral("row ") + (v ? QString::number(v->currentIndex().row()) : QStringLiteral("-")) + QStringLiteral(" scrolled ") +
                   (v ? QString::number(v->verticalScrollBar()->value()) : QStringLiteral("-"));
        };
    }
};

// The Produtos list's scroll bar dragged, and Down held, right behind the
// tile that opens it, and Down held on it at rest: the drag scrolls it and
// the held key walks its rows as slowly, with no sound.
TEST_F(MaosComPrateleira, TheProdutosListDraggedOrWalkedAsItOpensActsAsSlowly) {
    comoLentas({
        {"its scroll bar dragged", [this] { return noQuadro(); },
         {{em("BtnProdutosCard"), QStringLiteral("click 1")},
          {alca(), QStringLiteral("mousedown 1")},
          {{}, QStringLiteral("mousemove_relative 0 150")},
          {{}, QStringLiteral("mouseup 1")}},
         "/dashboard/ > /produto/ | dialog none | lines  | row 0 scrolled ", naLista(), false, "scrolled 0 "},
        {"Down held as it opens", [this] { return noQuadro(); },
         {{em("BtnProdutosCard"), QStringLiteral("click 1")}, {{}, QStringLiteral("keydown Down sleep 1.5 keyup Down")}},
         "/dashboard/ > /produto/ | dialog none | lines  | row ", naLista(), false, "row 0 "},
    });
}

}  // namespace
