// The withdrawal typed in its dialog reaches a network printer as the same
// ESC/POS bytes as the receipt layout's golden file.
#include "app/modules/pdv/components/caixa/pdv_caixa_operacoes.h"
#include "app/modules/pdv/components/caixa/sangria_suprimento_dialog.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "tests/comprovante/comprovante_fixtures.h"
#include "tests/pdv_pagamento/pagamento_support.h"
#include "tests/support/tcp_printer.h"
#include "tests/support/temp_dir.h"
#include "tests/support/guardado.h"

#include <QPlainTextEdit>

using namespace comprovante_fixtures;

namespace {
// Types a withdrawal of 50 into the real dialog, confirms it, and compares the bytes a TCP printer
// received with a golden file. The in-memory service keeps the saved rows, so the stored value is
// checked beside the paper. The modal handlers are queued before the call that opens the dialog,
// and each queues what the next window needs before clicking on.
struct SangriasEmMemoria : ISangriaService {
    std::vector<SangriaDto> gravadas;
    SangriaDto saveOrUpdate(SangriaDto r) override {
        gravadas.push_back(r);
        return r;
    }
    void deleteRecord(SangriaDto) override {}
    std::vector<SangriaDto> getSangriasByDate(const std::optional<QDateTime> &, const std::optional<QDateTime> &,
                                              const std::optional<QString> &, const std::optional<QString> &,
                                              EnumStatusOperacoesFiltradas) const override {
        return gravadas;
    }
};
}  // namespace

class CaixaRecibo : public ComprovanteTest {
protected:
    ScopedBaseDir dir_;
    Servico s;
};

TEST_F(CaixaRecibo, SangriaDoDialogoIgualAoArquivoDeReferencia) {
    TcpPrinter printer;
    s.empresa->empresa = empresa();
    s.impressora->impressora = impressoraRede(printer.port(), 48);
    auto sangrias = std::make_shared<SangriasEmMemoria>();
    auto ops = std::make_shared<PdvCaixaOperacoes>(PdvCaixaOperacoes::Dependencias{
        nullptr, sangrias, nullptr, s.impressora, s.config,
        std::shared_ptr<IComprovanteService>(&s.service, [](IComprovanteService *) {}),
        [] { return QStringLiteral("disp-1"); }, [] { return std::optional<QString>(); }});
    pagamento_teste::PassosVistos vistos;
    testing_ui::whenModal([&](Guardado<QWidget> m) {
        auto *teclado = m->findChild<NumericKeyboardWidget *>();
        // The keys fill the value from the cents up: 5000 is 50.00, which the check on the stored
        // row expects as -50.
        for (char c : std::string("5000")) QTest::keyClick(teclado, c);
        // Queued before the confirm click below, because that click is what brings up the
        // observation dialog.
        testing_ui::whenModal(
            [&](QWidget *obs) {
                obs->findChild<QPlainTextEdit *>()->setPlainText(QStringLiteral("Troco para o caixa 2"));
                pagamento_teste::fecharPassosQuandoAbrir(vistos, obs);
                pagamento_teste::botaoComTexto(obs, QStringLiteral("CONFIRMAR"))->click();
            },
            m);
        m->findChild<QPushButton *>(QStringLiteral("Btn Confirmar"))->click();
    });
    SangriaSuprimentoDialog::show(nullptr, ops, SangriaSuprimentoType::Sangria, 80);
    ASSERT_EQ(vistos.passos, 2);
    EXPECT_EQ(vistos.status.value(1), EnumStepStatus::success);
    ASSERT_EQ(sangrias->gravadas.size(), 1u);
    EXPECT_DOUBLE_EQ(sangrias->gravadas[0].valor, -50);
    QByteArray recibo;
    // Other jobs may share the connection, so the receipt is picked by its title; with no match
    // recibo stays empty and goes to the comparison that way.
    for (const auto &job : printer.jobs(1))
        if (job.contains("SANGRIA")) recibo = job;
    golden(QStringLiteral("sangria_48"), recibo);
}
