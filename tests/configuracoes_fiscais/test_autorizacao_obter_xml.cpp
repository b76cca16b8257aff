// The authorised-XML list: its two triggers over a real database file, the
// removal written before the additions, and the dialog's refusals
// (duplicates and an eleventh live entry, which the note's schema forbids).
#include "app/app_controller.h"
#include "app/modules/administrativo/autorizacao_obter_xml/services/autorizacao_obter_xml_service.h"
#include "app/modules/administrativo/autorizacao_obter_xml/widgets/autorizacao_obter_xml_dialog.h"
#include "app/modules/administrativo/nfe_config/nfe_config_controller.h"
#include "app/modules/administrativo/nfe_config/services/nfe_config_service.h"
#include "app/modules/administrativo/nfe_config/widgets/autorizacao_obter_xml_expanded.h"
#include "app/modules/produto/components/button_add_item_widget.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/widgets/expansion_tile_default.h"
#include "tests/configuracoes_fiscais/fiscais_fixture.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

class AutorizacaoObterXmlTest : public FiscaisFixture {
protected:
    void inserir(const QString &id, const QString &cpfCnpj, bool deletado = false) {
        db_->execute(QStringLiteral("INSERT INTO autorizacao_obter_xml (id_autorizacao_obter_xml, cpf_cnpj, "
                                    "data_hora_criado, data_hora_deletado) VALUES (?, ?, '2024-01-01T00:00:00.000', ?)"),
                     {id, cpfCnpj, deletado ? QVariant(QStringLiteral("2024-01-02T00:00:00.000")) : QVariant()});
    }
    static std::shared_ptr<AutorizacaoObterXmlStore> entrada(const QString &texto) {
        auto s = AutorizacaoObterXmlStoreFactory::novo();
        s->setCpfCnpj(texto);
        return s;
    }
};

TEST_F(AutorizacaoObterXmlTest, TriggersRefuseALiveDuplicateOfTheTrimmedText) {
    inserir("a", "11.222.333/0001-81");
    inserir("velho", "529.982.247-25", true);
    const QString ins = "INSERT INTO autorizacao_obter_xml (id_autorizacao_obter_xml, cpf_cnpj, data_hora_deletado) VALUES (?, ?, ?)";
    const QString upd = "UPDATE autorizacao_obter_xml SET cpf_cnpj = ?, data_hora_deletado = ? WHERE id_autorizacao_obter_xml = ?";
    const QString msg = "Já existe um CPF/CNPJ autorizado para obter os XML.";
    struct Caso {
        QString sql;
        QVariantList args;
        bool recusa;
    };
    const std::vector<Caso> casos{
        {ins, {"b", "11.222.333/0001-81", QVariant()}, true},
        {ins, {"b", " 11.222.333/0001-81 ", QVariant()}, true},     // blanks around
        {ins, {"b", "11222333000181", QVariant()}, false},           // the same number unpunctuated counts apart
        {ins, {"c", "11.222.333/0001-81", "2024-01-01"}, false},     // a deleted new row never trips
        {ins, {"d", "529.982.247-25", QVariant()}, false},           // a deleted row does not count
        {upd, {"11.222.333/0001-81", QVariant(), "a"}, false},       // its own value
        {upd, {"11.222.333/0001-81 ", QVariant(), "d"}, true},       // another key
        {upd, {"11.222.333/0001-81", "2024-01-03", "d"}, false},     // marked deleted on the way
    };
    for (const Caso &c : casos) {
        const QString m = errorOf([&] { db_->execute(c.sql, c.args); });
        EXPECT_EQ(m.contains(msg), c.recusa) << c.args[0].toString().toStdString() << " " << m.toStdString();
    }
}

TEST_F(AutorizacaoObterXmlTest, RemovingAndAddingTheSameNumberInOneVisitSaves) {
    inserir("a", "11.222.333/0001-81");
    auto app = std::make_unique<AppController>();
    auto servico = std::make_shared<AutorizacaoObterXmlService>(std::make_shared<AutorizacaoObterXmlRepositoryLocal>());
    auto c = novoController(*app, servico);
    c->load();
    preencher(*c);
    ASSERT_EQ(c->instituicoesAutorizadas.value().size(), 1);
    c->removerCpfCnpjAutorizadoObterXml(c->instituicoesAutorizadas.value().front());
    c->adicionarCpfCnpjAutorizadoObterXml(entrada("11.222.333/0001-81"));
    EXPECT_EQ(errorOf([&] { c->salvar(); }), QStringLiteral("(sem erro)"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM autorizacao_obter_xml WHERE data_hora_deletado IS NULL").toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM autorizacao_obter_xml").toInt(), 2);
    EXPECT_FALSE(scalar("SELECT data_hora_deletado FROM autorizacao_obter_xml WHERE id_autorizacao_obter_xml = 'a'").isNull());
}

TEST_F(AutorizacaoObterXmlTest, DialogRefusesDuplicatesByDigitCountAndAnEleventhEntry) {
    auto app = std::make_unique<AppController>();
    auto c = novoController(*app, std::make_shared<AutorizacaoObterXmlService>(std::make_shared<AutorizacaoObterXmlRepositoryLocal>()));
    c->load();
    preencher(*c);
    c->adicionarCpfCnpjAutorizadoObterXml(entrada("529.982.247-25"));
    c->adicionarCpfCnpjAutorizadoObterXml(entrada("11.222.333/0001-81"));

    struct Caso {
        QString digitado;
        QString mensagem;  // empty: added
    };
    const std::vector<Caso> casos{
        {"52998224725", "Já foi adicionado esse CPF."},
        {"11222333000181", "Já foi adicionado esse CNPJ."},
        {"12345678000195", ""},
    };
    for (const Caso &caso : casos) {
        AutorizacaoObterXmlDialog d(*c, nullptr);
        QString erro;
        d.mostrarErro = [&erro](QWidget *, const QString &m) { erro = m; };
        d.show();
        QTest::keyClicks(d.campo()->edit(), caso.digitado);
        QTest::keyClick(d.campo()->edit(), Qt::Key_Return);
        EXPECT_EQ(erro, caso.mensagem) << caso.digitado.toStdString();
        EXPECT_EQ(d.isVisible(), !caso.mensagem.isEmpty());
    }
    EXPECT_EQ(c->instituicoesAutorizadas.value().size(), 3);

    // Editing an entry unchanged is accepted (same id); cancelling leaves it as it was.
    {
        auto primeira = c->instituicoesAutorizadas.value().front();
        AutorizacaoObterXmlDialog d(*c, primeira->clone());
        QString erro;
        d.mostrarErro = [&erro](QWidget *, const QString &m) { erro = m; };
        EXPECT_TRUE(d.confirmar()) << erro.toStdString();
        AutorizacaoObterXmlDialog e(*c, primeira->clone());
        e.show();
        e.campo()->setText(QString());
        QTest::keyClicks(e.campo()->edit(), "12345678000195");
        e.reject();
        EXPECT_EQ(primeira->cpfCnpj.value(), std::optional<QString>("529.982.247-25"));
    }

    // Up to ten live entries; the eleventh is refused in the dialog and the list stays.
    for (int i = 3; i < NfeConfigController::kMaximoAutorizadas; ++i)
        c->adicionarCpfCnpjAutorizadoObterXml(entrada(QStringLiteral("texto %1").arg(i)));
    ASSERT_EQ(c->instituicoesAutorizadas.value().size(), 10);
    AutorizacaoObterXmlDialog d(*c, nullptr);
    QString erro;
    d.mostrarErro = [&erro](QWidget *, const QString &m) { erro = m; };
    d.show();
    QTest::keyClicks(d.campo()->edit(), "04252011000110");
    QTest::keyClick(d.campo()->edit(), Qt::Key_Return);
    EXPECT_EQ(erro, QStringLiteral("É permitido autorizar no máximo 10 CPF/CNPJ a obter o XML."));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(c->instituicoesAutorizadas.value().size(), 10);
    // After a removal there is room again.
    c->removerCpfCnpjAutorizadoObterXml(c->instituicoesAutorizadas.value().back());
    EXPECT_TRUE(d.confirmar()) << erro.toStdString();
    EXPECT_EQ(c->instituicoesAutorizadas.value().size(), 10);
}

TEST_F(AutorizacaoObterXmlTest, PanelListsEntriesAndFollowsTheNfceSwitch) {
    auto app = std::make_unique<AppController>();
    auto c = novoController(*app, std::make_shared<AutorizacaoObterXmlService>(std::make_shared<AutorizacaoObterXmlRepositoryLocal>()));
    c->load();
    c->nfeConfigStore->isNfcHabilitada = std::optional<bool>(false);
    AutorizacaoObterXmlExpanded painel(c);
    painel.resize(600, 300);
    painel.show();
    QCoreApplication::processEvents();
    auto textos = [&painel] {
        QStringList t;
        for (auto *l : painel.findChildren<QLabel *>())
            if (l->isVisibleTo(&painel) && !l->text().isEmpty()) t << l->text();
        return t;
    };
    EXPECT_TRUE(textos().contains(QStringLiteral("Nenhum CPF/CNPJ autorizado.")));
    EXPECT_FALSE(painel.adicionar()->isEnabled());
    EXPECT_FALSE(painel.tile()->findChild<QWidget *>(QStringLiteral("expansion tile header"))->isEnabled());

    c->nfeConfigStore->isNfcHabilitada = std::optional<bool>(true);
    c->adicionarCpfCnpjAutorizadoObterXml(entrada("529.982.247-25"));
    c->adicionarCpfCnpjAutorizadoObterXml(entrada("11.222.333/0001-81"));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(painel.adicionar()->isEnabled());
    EXPECT_TRUE(textos().contains(QStringLiteral("CPF: 529.982.247-25")));
    EXPECT_TRUE(textos().contains(QStringLiteral("CNPJ: 11.222.333/0001-81")));
    salvarTela(&painel, QStringLiteral("autorizacao_obter_xml_painel"));

    // The remove button asks first; refusing keeps the row.
    int perguntas = 0;
    bool resposta = false;
    painel.confirmarExclusao = [&](QWidget *, const QString &m) {
        EXPECT_EQ(m, QStringLiteral("Excluir CPF/CNPJ autorizado?"));
        ++perguntas;
        return resposta;
    };
    auto excluir = [&painel] { QTest::mouseClick(painel.findChildren<QToolButton *>(QStringLiteral("excluir")).front(), Qt::LeftButton); };
    excluir();
    EXPECT_EQ(c->instituicoesAutorizadas.value().size(), 2);
    resposta = true;
    excluir();
    QCoreApplication::processEvents();
    EXPECT_EQ(perguntas, 2);
    EXPECT_EQ(c->instituicoesAutorizadas.value().size(), 1);
}

}  // namespace
