#pragma once

// A shop that serves by tabs, 12 and 13, typed at through the program's
// window: the tab's number typed on the board opens its counter.
#include "tests/navegacao/teclado_na_janela.h"

#include "app/modules/administrativo/config_mesas_comandas/enums/enum_tipo_atendimento_config.h"
#include "app/modules/administrativo/config_mesas_comandas/repositories/mesa_comanda_config_repository_local.h"
#include "app/modules/mesas_comandas/controllers/mesas_comandas_controller.h"
#include "app/modules/mesas_comandas/pages/mesas_comandas_page.h"

class TecladoComComandas : public TecladoNaJanela {
protected:
    void semearMais() override {
        for (const int n : {12, 13}) {
            ComandaConfigDto c;
            c.numero = n;
            ComandaConfigRepositoryLocal().save(c);
        }
        db_->execute(QStringLiteral("UPDATE config_mesas_comandas SET tipo_atendimento = ?"), {enumValor(EnumTipoAtendimentoConfig::comandas)});
    }
    // The till of this device open, so that no counter asks for its opening.
    static void caixaAberto() {
        auto caixa = modular::Modular::get<IFechamentoCaixaService>();
        if (!caixa->temCaixaAberto(kDispositivo)) caixa->abrirCaixa(kDispositivo, 100, QDateTime::currentDateTime().addSecs(-60));
    }
    MesasComandasPage *noQuadro() {
        auto *q = qobject_cast<MesasComandasPage *>(pagina());
        return q && q->isVisible() && !QApplication::activeModalWidget() && !q->controller()->loading.value() ? q : nullptr;
    }

    // Keys typed on the board as one stream at each speed in turn: each time
    // the sales of `esperadas` stored, as typed slowly, the board back and no
    // key refused.
    void comandasEmCadaRitmo(const QString &teclas, const QStringList &esperadas, std::initializer_list<int> ritmos) {
        for (const int ms : ritmos) {
            SCOPED_TRACE(std::to_string(ms) + " ms a key");
            ASSERT_TRUE(abrirMenu(QStringLiteral("/mesas_comandas/")));
            ASSERT_TRUE(QTest::qWaitFor([&] { return noQuadro() != nullptr; }, espera(20000)));
            janela_->activateWindow();
            ASSERT_EQ(x11::focusedWindowOnceItIs(janela()->winId()), janela()->winId());
            const Marca m = marca();
            const int bipes = bipes_;
            digitar(teclas, ms);
            EXPECT_TRUE(QTest::qWaitFor([&] { return vendasDepois(m).size() >= esperadas.size() && noQuadro(); }, espera(90000)))
                << nav().currentPath().toStdString();
            EXPECT_TRUE(pela_janela::emRepouso()) << nav().currentPath().toStdString();
            EXPECT_EQ(vendasDepois(m).join(u'\n').toStdString(), esperadas.join(u'\n').toStdString());
            EXPECT_TRUE(noQuadro()) << nav().currentPath().toStdString();
            EXPECT_EQ(bipes_, bipes) << "a key was refused";
            EXPECT_EQ(fechaErros_->tomar().join(QStringLiteral(" / ")).toStdString(), "");
        }
    }
};

// The shop as it serves by its tables, 1 and 2, typed at on the same board.
class TecladoComMesas : public TecladoComComandas {
protected:
    void semearMais() override {}
};
