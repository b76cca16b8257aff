// Financial institutions: the table's two triggers, the by-name order, the
// add/edit dialog's checks and the single default.
#include "app/modules/administrativo/instituicao_financeira/components/adicionar_instituicao_financeira_dialog.h"
#include "app/modules/administrativo/instituicao_financeira/services/instituicao_financeira_service.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/database/sqflite_helper.h"
#include "tests/configuracoes/shots.h"

#include <QCheckBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class InstituicaoTest : public ::testing::Test {
protected:
    void SetUp() override { SQFLiteHelper::getDb()->execute("DELETE FROM instituicao_financeira"); }
    void inserir(const QString &id, const QString &nome, const QString &cnpj, bool deletado = false) {
        SQFLiteHelper::getDb()->execute(
            "INSERT INTO instituicao_financeira (id_instituicao_financeira, nome, cnpj, data_hora_deletado, data_hora_criado) "
            "VALUES (?, ?, ?, ?, '2024-01-01T00:00:00.000')",
            {id, nome, cnpj, deletado ? QVariant(QStringLiteral("2024-01-01T00:00:00.000")) : QVariant()});
    }
    QString erro(const std::function<void()> &f) {
        try {
            f();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
};

TEST_F(InstituicaoTest, TriggersRefuseLiveDuplicates) {
    inserir("a", "Rede", "11.222.333/0001-81");
    inserir("velha", "Antiga", "22.333.444/0001-00", true);
    auto db = SQFLiteHelper::getDb();
    struct Caso {
        QString sql;
        QVariantList args;
        QString mensagem;  // empty: accepted
    };
    const QString ins = "INSERT INTO instituicao_financeira (id_instituicao_financeira, nome, cnpj, data_hora_deletado) VALUES (?, ?, ?, ?)";
    const QString upd = "UPDATE instituicao_financeira SET nome = ?, cnpj = ? WHERE id_instituicao_financeira = ?";
    const std::vector<Caso> casos{
        {ins, {"b", " Rede ", "99.999.999/0001-99", QVariant()}, "Já existe uma instituição financeira cadastrada com este nome."},
        {ins, {"b", "Cielo", "11.222.333/0001-81 ", QVariant()}, "Já existe uma instituição financeira cadastrada com este CNPJ."},
        {ins, {"b", "rede", "99.999.999/0001-99", QVariant()}, ""},  // case counts
        {ins, {"c", "Rede", "11.222.333/0001-81", "2024-01-01"}, ""},  // a deleted row never trips
        {ins, {"d", "Antiga", "22.333.444/0001-00", QVariant()}, ""},  // the deleted name is free again
        {upd, {"Rede", "11.222.333/0001-81", "a"}, ""},                // its own values
        {upd, {"Rede", "55.555.555/0001-55", "b"}, "Já existe uma instituição financeira cadastrada com o nome."},
        {upd, {"Outra", "11.222.333/0001-81", "b"}, "Já existe uma instituição financeira cadastrada com este CNPJ."},
    };
    for (const Caso &c : casos) {
        const QString m = erro([&] { db->execute(c.sql, c.args); });
        EXPECT_TRUE(c.mensagem.isEmpty() ? m.isEmpty() : m.contains(c.mensagem)) << c.args[0].toString().toStdString() << " "
                                                                                 << m.toStdString();
    }
}

TEST_F(InstituicaoTest, ListIsByNameWhateverOrderIsAsked) {
    inserir("1", "Stone", "1");
    inserir("2", "Cielo", "2");
    inserir("3", "Rede", "3");
    InstituicaoFinanceiraRepositoryLocal repo;
    QueryOptions<InstituicaoFinanceiraDto> o;
    o.orderBy = QStringLiteral("cnpj DESC");
    QStringList nomes;
    for (const auto &i : repo.getAll(o)) nomes << i.nome;
    EXPECT_EQ(nomes, (QStringList{"Cielo", "Rede", "Stone"}));
    InstituicaoFinanceiraService s(std::make_shared<InstituicaoFinanceiraRepositoryLocal>());
    auto d = s.getAllInstituicoes().front();
    d.padrao = true;
    s.saveOrUpdate(d);
    EXPECT_EQ(SQFLiteHelper::getDb()->query("SELECT padrao FROM instituicao_financeira WHERE id_instituicao_financeira = '2'")
                  .first().value("padrao").toInt(),
              1);
}

// Fills and confirms the dialog; answers the refusal shown, if any.
QString confirmar(InstituicoesFinanceirasLista &lista, InstituicaoFinanceiraStorePtr store, const QString &nome,
                  const QString &cnpj, bool padrao, bool *fechou = nullptr, const QString &png = {}) {
    AdicionarInstituicaoFinanceiraDialog d(lista, std::move(store));
    QString mostrado;
    d.mostrarErro = [&](QWidget *, const QString &m) { mostrado = m; };
    d.nome()->setText(nome);
    d.cnpj()->setText(cnpj);
    d.padrao()->setChecked(padrao);
    if (!png.isEmpty()) {
        d.show();
        QTest::qWait(10);
        d.grab().save(shot(png));
    }
    const bool ok = d.confirmar();
    if (fechou) *fechou = ok;
    return mostrado;
}

TEST(AdicionarInstituicaoFinanceiraDialog, DuplicatesAndFieldRulesAndOneDefault) {
    InstituicoesFinanceirasLista lista;
    bool fechou = false;
    EXPECT_EQ(confirmar(lista, nullptr, "  Rede ", "11.222.333/0001-81", true, &fechou, "instituicao.png"), QString());
    ASSERT_TRUE(fechou);
    ASSERT_EQ(lista.lista.size(), 1);
    EXPECT_EQ(lista.lista[0]->nome.value(), QStringLiteral("Rede"));
    EXPECT_TRUE(lista.lista[0]->padrao.value());

    EXPECT_EQ(confirmar(lista, nullptr, "REDE", "11.444.777/0001-61", false),
              QStringLiteral("Já foi adicionado uma instituição financeira com esse nome."));
    EXPECT_EQ(confirmar(lista, nullptr, "Cielo", "11.222.333/0001-81", false),
              QStringLiteral("Já foi adicionado uma instituição financeira com esse CNPJ."));
    // Field rules: nothing reaches the list.
    for (const QString &cnpj : {QStringLiteral("11.222.333/0001-82"), QStringLiteral("11.222.333/0001"), QString()}) {
        confirmar(lista, nullptr, "Cielo", cnpj, false, &fechou);
        EXPECT_FALSE(fechou) << cnpj.toStdString();
    }
    confirmar(lista, nullptr, "", "11.444.777/0001-61", false, &fechou);
    EXPECT_FALSE(fechou);
    EXPECT_EQ(lista.lista.size(), 1);

    // A second default clears the first.
    EXPECT_EQ(confirmar(lista, nullptr, "Cielo", "11.444.777/0001-61", true, &fechou), QString());
    ASSERT_EQ(lista.lista.size(), 2);
    EXPECT_FALSE(lista.lista[0]->padrao.value());
    EXPECT_TRUE(lista.lista[1]->padrao.value());
    // Editing keeps its own name and CNPJ (same id); unmarking leaves no default.
    EXPECT_EQ(confirmar(lista, lista.lista[1]->clone(), "Cielo", "11.444.777/0001-61", false, &fechou), QString());
    EXPECT_TRUE(fechou);
    EXPECT_EQ(lista.lista.size(), 2);
    EXPECT_FALSE(lista.lista[0]->padrao.value());
    EXPECT_FALSE(lista.lista[1]->padrao.value());
}

}  // namespace
