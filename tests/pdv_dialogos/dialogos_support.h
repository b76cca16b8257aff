#pragma once

// Small builders and drivers shared by the counter dialog tests.
#include "app/modules/pdv/submodules/venda/stores/venda_item_store.h"
#include "app/modules/produto/dtos/produto_dto.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "tests/components/dialog_driver.h"
#include "tests/support/screenshot_checks.h"
#include "tests/reports/pdf_tools.h"
#include "tests/support/guardado.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace dialogos {

inline ProdutoDto produto(const QString &id, const QString &descricao, double preco, int casas = 0,
                          const QString &unidade = QStringLiteral("UN")) {
    ProdutoDto p;
    p.fields.id = id;
    p.descricao = descricao;
    p.precoVenda = preco;
    p.prodUnidade.descricao = unidade;
    p.prodUnidade.numeroCasasDecimais = casas;
    return p;
}

inline VendaItemPtr item(const QString &id, const QString &descricao, double preco, double qtd = 1, int casas = 0) {
    return VendaItemStoreFactory::novo(produto(id, descricao, preco, casas), qtd, QStringLiteral("venda-1"));
}

inline ComplementoItemPtr opcao(const QString &grupo, const QString &descricao, std::optional<double> preco,
                                double minimo, double maximo, bool selecionado = false) {
    auto o = std::make_shared<VendaItemComplementoItemStore>();
    o->descricaoComplemento = grupo;
    o->descricao = descricao;
    o->preco = preco;
    o->limiteMinimo = minimo;
    o->limiteMaximo = maximo;
    o->selecionado = selecionado;
    o->idComplemento = QStringLiteral("grupo-") + grupo;
    return o;
}

// Closes the error dialog that opens next and gives its text.
inline void capturarErro(QString &texto, QWidget *abaixo) {
    testing_ui::whenModal(
        [&texto](QWidget *e) {
            if (auto *l = e->findChild<QLabel *>(QStringLiteral("error message"))) texto = l->text();
            if (auto *b = e->findChild<QPushButton *>(QStringLiteral("BtnOkErrorDialog"))) QTest::mouseClick(b, Qt::LeftButton);
        },
        abaixo);
}

inline QPushButton *botao(QWidget *w, const QString &nome) { return w->findChild<QPushButton *>(nome); }

inline QString salvarPng(QWidget *w, const QString &nome) {
    w->adjustSize();
    const QString path = testOutputDir() + QStringLiteral("/") + nome;
    w->grab().save(path);
    return path;
}

// The picture of a dialog as exec shows it; the dialog closes without an answer.
// Opens d, writes its picture and answers the texts among `textos` that the
// picture does not show (empty when every one is drawn where its widget stands).
inline QStringList conferirPngModal(Guardado<DefaultDialog> d, const QString &nome, const QStringList &textos) {
    const QString path = testOutputDir() + QStringLiteral("/") + nome;
    QStringList faltando = textos;
    testing_ui::whenModal(
        [path, &faltando](Guardado<QWidget> m) {
            QCoreApplication::processEvents();
            const QImage tela = m->grab().toImage();
            tela.save(path);
            for (const QString &t : QStringList(faltando))
                if (screenshot::textDrawn(m, tela, t)) faltando.removeAll(t);
            if (auto *dd = qobject_cast<DefaultDialog *>(m)) dd->closeWith(QVariant());
        },
        nullptr);
    d->execAnswer();
    return faltando;
}

// Silences the error beep for the test's life.
struct SemBeep {
    SemBeep() { ErrorDialog::setBeeper([] {}); }
    ~SemBeep() { ErrorDialog::setBeeper({}); }
};

}  // namespace dialogos
