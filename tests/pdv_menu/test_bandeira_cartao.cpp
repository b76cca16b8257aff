// The card brand page: the 28 brands in order, the search, and the answer.

#include "app/modules/pdv/pages/bandeira_cartao/bandeira_cartao_page.h"
#include "app/shared/components/list/default_list.h"
#include "tests/support/pasta_saida.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Exercises the card brand picker at two levels: the bare controller first, then the page driven
// through its list. The first test fetches the records and filters them with where, comparing
// descriptions in list order; the second shows the page, waits for the fetch, narrows the list by
// a search and taps the row left. The answer is then read both from the signal and from escolhida.
// The cast here is to a reference, so a record of another type throws instead of being skipped.
QStringList descricoes(const Records &r) {
    QStringList d;
    for (const auto &x : r) d << dynamic_cast<const BandeiraCartaoDto &>(*x).descricao;
    return d;
}

TEST(BandeiraCartao, TheBrandsInOrderAndTheSearch) {
    BandeiraCartaoController c;
    const Records todas = c.fetch();
    EXPECT_EQ(descricoes(todas),
              (QStringList{"Alelo", "American Express", "Aura", "Banes Card", "Cabal", "CalCard", "Credz", "Diners Club",
                           "Discover", "Elo", "GoodCard", "GreenCard", "Hiper", "Hipercard", "JcB", "Mais", "Mastercard",
                           "MaxVan", "Outros", "Policard", "RedeCompras", "Sodexo", "Sorocred", "Ticket", "ValeCard",
                           "Verocheque", "Visa", "VR"}));
    struct Caso {
        QString busca;
        QStringList esperado;
    };
    // Matching ignores case and accents and looks anywhere in the name, so "élo" finds Alelo as
    // well as Elo. Blanks are not trimmed: one space finds the three names that contain a space,
    // two in a row find none.
    const std::vector<Caso> casos = {
        {QString(), descricoes(todas)},
        {QStringLiteral("CARD"), {"Banes Card", "CalCard", "GoodCard", "GreenCard", "Hipercard", "Mastercard", "Policard", "ValeCard"}},
        {QStringLiteral("hípér"), {"Hiper", "Hipercard"}},
        {QStringLiteral("élo"), {"Alelo", "Elo"}},
        {QStringLiteral(" "), {"American Express", "Banes Card", "Diners Club"}},
        {QStringLiteral("  "), {}},
        {QStringLiteral("zzz"), {}},
    };
    for (const auto &caso : casos) EXPECT_EQ(descricoes(c.where(todas, caso.busca)), caso.esperado) << caso.busca.toStdString();
    // Index 26 counts from zero in the order above: 24 is ValeCard, 25 Verocheque, 26 Visa.
    EXPECT_EQ(dynamic_cast<const BandeiraCartaoDto &>(*todas[26]).bandeira(), EnumBandeiraCartao::visa);
    // This controller was not given to a page, and a tap on it must throw rather than pass in
    // silence.
    EXPECT_THROW(c.onTap(todas[0]), std::exception);
}

TEST(BandeiraCartao, ATapAnswersTheBrand) {
    BandeiraCartaoPage page(std::make_shared<BandeiraCartaoController>());
    page.resize(480, 800);
    QSignalSpy buscou(page.lista(), &DefaultList::fetched);
    QSignalSpy escolheu(&page, &BandeiraCartaoPage::bandeiraEscolhida);
    page.show();
    // The fetch may end before the wait begins, and wait would then time out on a signal already
    // emitted, so the count is looked at first.
    ASSERT_TRUE(buscou.count() || buscou.wait(3000));
    EXPECT_EQ(page.lista()->shownRecords().size(), 28);
    page.grab().save(pastaDeSaida() + QStringLiteral("/pdv_bandeira_cartao.png"));
    EXPECT_FALSE(page.escolhida().has_value());
    page.lista()->search(QStringLiteral("master"));
    // The search may reach the rows later, so poll up to 100 times 10 ms, about a second, for the
    // single match.
    for (int i = 0; i < 100 && page.lista()->shownRecords().size() != 1; ++i) QTest::qWait(10);
    ASSERT_EQ(page.lista()->shownRecords().size(), 1);
    page.lista()->tapRow(0);
    ASSERT_EQ(escolheu.count(), 1);
    EXPECT_EQ(page.escolhida(), EnumBandeiraCartao::mastercard);
}

}  // namespace
