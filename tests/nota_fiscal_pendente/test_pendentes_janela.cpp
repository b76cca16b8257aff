// The pending-notes page in a window on the desktop, driven by the pointer:
// notes ticked one after another as a shop coming out of contingency does,
// every one archived and restored in bulk, and the tri-state "Selecionar
// todas" after a row is unticked.
#include "tests/nota_fiscal_pendente/telas_pendentes.h"

#include "app/modules/nota_fiscal_pendente/pages/nota_fiscal_pendente_by_serie_page.h"
#include "app/shared/components/filtros/filtros_widget.h"
#include "app/shared/components/widgets/button_widget.h"
#include "tests/support/espera.h"
#include "tests/support/guardado.h"
#include "tests/support/janela.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>

using namespace telas_pendentes;

namespace {

bool esperar(const std::function<bool()> &condicao, int ms = 20000) { return testing_ui::waitFor(condicao, espera(ms)); }

class TelasJanela : public Telas, public ::testing::WithParamInterface<int> {
protected:
    // The list read anew through the filter panel with that archive choice:
    // the drawer opened from the app bar, the choice and "Filtrar" clicked.
    bool filtrar(NotaFiscalPendentePage *p, FiltroExibicaoNotas opcao, int linhas) {
        if (!p->drawerAberto()) pela_janela::clicar(p->filtroButton());
        if (!esperar([&] { return p->drawerAberto(); })) return false;
        if (!p->opcao(opcao)->isChecked()) pela_janela::clicarNaCaixa(p->opcao(opcao));
        pela_janela::clicar(p->filtros()->filtrarButton());
        // Shown and laid out, one under the other, as the user sees them.
        return esperar([&] {
            const auto itens = p->itens();
            if (p->controller().isLoading.value() || itens.size() != linhas) return false;
            for (int i = 0; i < itens.size(); ++i)
                if (!itens[i]->isVisible() || (i > 0 && itens[i]->y() <= itens[i - 1]->y())) return false;
            return true;
        });
    }
    // `n` offline notes numbered from `primeiro`, listed on the page opened as the settings hub opens it.
    NotaFiscalPendentePage *abrirComNotas(int n, int primeiro) {
        for (int i = 0; i < n; ++i) offline(primeiro + i);
        nav->push(NotaFiscalPendenteModule::rotaNotasPendentes());
        NotaFiscalPendentePage *p = pagina();
        return p && filtrar(p, FiltroExibicaoNotas::SomenteNaoArquivadas, n) ? p : nullptr;
    }
    // The check box of a row, brought into view as the user scrolls to it.
    static QCheckBox *caixa(NotaFiscalPendenteItem *linha) {
        for (QWidget *w = linha->parentWidget(); w; w = w->parentWidget())
            if (auto *s = qobject_cast<QScrollArea *>(w)) {
                s->ensureWidgetVisible(linha);
                break;
            }
        return linha->checkBox();
    }
    static bool ocupadas(const QList<NotaFiscalPendenteItem *> &itens) {
        return std::any_of(itens.begin(), itens.end(), [](auto *i) { return i->store()->executandoAcao.value(); });
    }
    int arquivadasNoBanco() {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM nota_fiscal WHERE is_arquivada = 1 AND data_hora_deletado IS NULL")).toInt();
    }
    // What the dashboard's alert counts: this device's unarchived pending offline notes.
    int pendentesNoAlerta() { return notas->getQuantidadeNotasOfflines(QStringLiteral("dispositivo-teste")); }
};

// Each note ticked in turn (the fourth killed the program while the page's
// selection values stopped at the first note that answered them), then the
// selection archived, and the archived notes listed, all ticked and restored:
// every one is back in the dashboard's count and on the series page.
TEST_P(TelasJanela, NotesTickedOneByOneAreArchivedAndAllRestored) {
    const int n = GetParam();
    const Guardado p = abrirComNotas(n, 101);
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->barraSelecao()->isVisible());
    EXPECT_EQ(p->selecionarTodas()->checkState(), Qt::Unchecked);

    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(::testing::Message() << "row " << i + 1 << " of " << n);
        NotaFiscalPendenteItem *linha = p->itens().value(i);
        ASSERT_TRUE(linha);
        pela_janela::clicarNaCaixa(caixa(linha));
        ASSERT_TRUE(esperar([&] { return linha->store()->selecionado.value(); }));
        EXPECT_TRUE(linha->checkBox()->isChecked());
        EXPECT_TRUE(p->barraSelecao()->isVisible());
        EXPECT_EQ(p->selecionarTodas()->checkState(), i + 1 < n ? Qt::PartiallyChecked : Qt::Checked);
        EXPECT_EQ(p->controller().todosItensSelecionados.value(), i + 1 == n);
    }
    foto(host.get(), QStringLiteral("nota_pendente_%1_marcadas").arg(n));

    // Archived in bulk: each row gets its mark and the dashboard counts none.
    ASSERT_EQ(p->barraSelecao()->arquivarButton()->text(), QStringLiteral("Arquivar"));
    pela_janela::clicar(p->barraSelecao()->arquivarButton());
    ASSERT_TRUE(esperar([&] {
        const auto itens = p->itens();
        return !ocupadas(itens) && std::all_of(itens.begin(), itens.end(), [](auto *i) { return i->store()->isArquivada.value(); });
    }));
    EXPECT_EQ(arquivadasNoBanco(), n);
    EXPECT_EQ(pendentesNoAlerta(), 0);
    EXPECT_EQ(p->barraSelecao()->arquivarButton()->text(), QStringLiteral("Restaurar"));

    // "Somente arquivadas", all ticked at once and restored.
    ASSERT_TRUE(filtrar(p, FiltroExibicaoNotas::SomenteArquivadas, n));
    EXPECT_EQ(p->selecionarTodas()->checkState(), Qt::Unchecked) << "a reload starts unticked";
    pela_janela::clicarNaCaixa(p->selecionarTodas());
    ASSERT_TRUE(esperar([&] { return p->controller().todosItensSelecionados.value(); }));
    EXPECT_EQ(p->selecionarTodas()->checkState(), Qt::Checked);
    ASSERT_TRUE(p->barraSelecao()->arquivarButton()->isEnabled());
    ASSERT_EQ(p->barraSelecao()->arquivarButton()->text(), QStringLiteral("Restaurar"));
    pela_janela::clicar(p->barraSelecao()->arquivarButton());
    ASSERT_TRUE(esperar([&] {
        const auto itens = p->itens();
        return !ocupadas(itens) && std::none_of(itens.begin(), itens.end(), [](auto *i) { return i->store()->isArquivada.value(); });
    }));
    for (auto *i : p->itens()) EXPECT_NE(i->store()->status.value(), NotaFiscalStore::Status::Erro) << i->store()->exceptionText().toStdString();
    EXPECT_EQ(arquivadasNoBanco(), 0);
    EXPECT_EQ(pendentesNoAlerta(), n);
    foto(host.get(), QStringLiteral("nota_pendente_%1_restauradas").arg(n));

    // The series page, where the dashboard's alert leads, counts them all again.
    nav->push(QStringLiteral("/configuracoes/nota_fiscal_pendente/by_serie"));
    const Guardado series = qobject_cast<NotaFiscalPendenteBySeriePage *>(nav->currentPage());
    ASSERT_TRUE(series);
    ASSERT_TRUE(esperar([&] { return series->linhas().size() == 1; }));
    const auto *quantidade = series->findChild<QLabel *>(QStringLiteral("Quantidade"));
    ASSERT_TRUE(quantidade);
    EXPECT_EQ(quantidade->text(), QStringLiteral("%1 notas fiscais pendentes").arg(n));
}

// "Selecionar todas" ticks every row; unticking one leaves it mixed with the
// bar still shown, and ticking it again full.
TEST_P(TelasJanela, AllTickedThenOneUntickedShowsAMixedSelection) {
    const int n = GetParam();
    const Guardado p = abrirComNotas(n, 201);
    ASSERT_TRUE(p);
    pela_janela::clicarNaCaixa(p->selecionarTodas());
    ASSERT_TRUE(esperar([&] { return p->controller().todosItensSelecionados.value(); }));
    for (auto *i : p->itens()) EXPECT_TRUE(i->checkBox()->isChecked());

    const int meio = n / 2;
    NotaFiscalPendenteItem *linha = p->itens().value(meio);
    ASSERT_TRUE(linha);
    pela_janela::clicarNaCaixa(caixa(linha));
    ASSERT_TRUE(esperar([&] { return !linha->store()->selecionado.value(); }));
    EXPECT_EQ(p->selecionarTodas()->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(p->controller().todosItensSelecionados.value());
    EXPECT_TRUE(p->controller().temItensSelecionados.value());
    EXPECT_TRUE(p->barraSelecao()->isVisible());
    foto(host.get(), QStringLiteral("nota_pendente_%1_uma_desmarcada").arg(n));

    pela_janela::clicarNaCaixa(caixa(linha));
    ASSERT_TRUE(esperar([&] { return p->controller().todosItensSelecionados.value(); }));
    EXPECT_EQ(p->selecionarTodas()->checkState(), Qt::Checked);

    // Pressed again with all ticked: none is.
    pela_janela::clicarNaCaixa(p->selecionarTodas());
    ASSERT_TRUE(esperar([&] { return !p->controller().temItensSelecionados.value(); }));
    EXPECT_EQ(p->selecionarTodas()->checkState(), Qt::Unchecked);
    EXPECT_FALSE(p->barraSelecao()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Notas, TelasJanela, ::testing::Values(3, 6, 20), [](const auto &info) {
    return std::to_string(info.param) + "Notas";
});

// The online notes whose tries got no answer, with the authority down when
// the page first lists the notes: nothing is decided then. Once it is back,
// the next "Filtrar" (or the page opened again) treats them: the one the
// authority authorised is cancelled, the one it never received is voided and
// deleted; the offline note stays listed.
enum class Depois { filtrar, reabrir };

class TratamentoDepois : public Telas, public ::testing::WithParamInterface<Depois> {
protected:
    bool filtrar(NotaFiscalPendentePage *p) {
        if (!p->drawerAberto()) pela_janela::clicar(p->filtroButton());
        if (!esperar([&] { return p->drawerAberto(); })) return false;
        pela_janela::clicar(p->filtros()->filtrarButton());
        return esperar([&] { return !p->controller().isLoading.value() && p->itens().size() == 1; }, 60000);
    }
    int pedidos(const std::string &servico) const {
        int n = 0;
        for (const auto &r : fake.requests()) n += r.path == "/" + servico;
        return n;
    }
    QString linha(const QString &id) {
        return scalar(QStringLiteral("SELECT situacao || ' ' || (data_hora_deletado IS NOT NULL) FROM nota_fiscal WHERE id_nota_fiscal = ?"),
                      {id})
            .toString();
    }
};

TEST_P(TratamentoDepois, TriesLeftWithoutAnAnswerAreTreatedOnceTheAuthorityIsBack) {
    const NotaFiscalDto recebida = indefinida(301);
    const NotaFiscalDto perdida = indefinida(302);
    fake.setSituacao(recebida.chaveAcesso, QStringLiteral("100"));
    offline(303);
    const QString aberta = QString::number(enumValor(EnumSituacaoNotaFiscal::indefinida)) + QStringLiteral(" 0");

    // The authority down: the page lists the notes and its treatment gets no answer.
    apontarPara(portaFechada());
    nav->push(NotaFiscalPendenteModule::rotaNotasPendentes());
    Guardado<NotaFiscalPendentePage> p = pagina();
    ASSERT_TRUE(p);
    ASSERT_TRUE(filtrar(p));
    EXPECT_EQ(linha(*recebida.fields.id), aberta);
    EXPECT_EQ(linha(*perdida.fields.id), aberta);

    // Back up; the page filtered again, or left and opened again.
    apontarPara(fake.url(QString()));
    const int consultas = pedidos("NFeConsultaProtocolo4");
    if (GetParam() == Depois::reabrir) {
        nav->popPage(p.data());
        ASSERT_TRUE(esperar([&] { return !p; }));
        nav->push(NotaFiscalPendenteModule::rotaNotasPendentes());
        p = pagina();
        ASSERT_TRUE(p);
    }
    bool progresso = false;
    auto observar = observable::react(p->controller().loadingMessage, [&](const QString &m) {
        if (m.startsWith(QStringLiteral("Tratando notas pendentes\n 1 de 2"))) progresso = true;
    });
    ASSERT_TRUE(filtrar(p));
    EXPECT_TRUE(progresso) << "the treatment's progress covered the page";
    EXPECT_EQ(pedidos("NFeConsultaProtocolo4") - consultas, 2) << "each asked once by its key";
    EXPECT_EQ(linha(*recebida.fields.id), QString::number(enumValor(EnumSituacaoNotaFiscal::cancelada)) + QStringLiteral(" 0"));
    EXPECT_EQ(linha(*perdida.fields.id).right(1), QStringLiteral("1")) << "the note never received is deleted";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM nota_fiscal_inutilizacao WHERE numeracao_inicial = 302")).toInt(), 1);
    EXPECT_EQ(pedidos("NFeRecepcaoEvento4"), 1);
    EXPECT_EQ(pedidos("NFeInutilizacao4"), 1);
    foto(host.get(), QStringLiteral("nota_pendente_tratadas_depois_de_%1").arg(GetParam() == Depois::filtrar ? "filtrar" : "reabrir"));

    // Treated, they are not treated again.
    const int antes = int(fake.requests().size());
    ASSERT_TRUE(filtrar(p));
    EXPECT_EQ(int(fake.requests().size()), antes);
}

INSTANTIATE_TEST_SUITE_P(Autoridade, TratamentoDepois, ::testing::Values(Depois::filtrar, Depois::reabrir), [](const auto &info) {
    return info.param == Depois::filtrar ? std::string("Filtrar") : std::string("Reabrir");
});

}  // namespace
