#pragma once

// Helpers of the printer, printing-point and receipt settings screen tests:
// texts of a dialog, pictures for a look, clicks by object name and a company
// record service that answers what the test sets.
#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "tests/reports/pdf_tools.h"
#include "tests/support/guardado.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace telas_impressao {

// The visible texts of the labels (and, when asked, of the buttons), joined.
inline QString textos(QWidget *w, bool botoes = false) {
    QStringList out;
    for (auto *l : w->findChildren<QLabel *>())
        if (!l->text().isEmpty() && l->isVisibleTo(w)) out << l->text();
    if (botoes)
        for (auto *b : w->findChildren<QAbstractButton *>())
            if (!b->text().isEmpty()) out << b->text();
    return out.join(QStringLiteral(" | "));
}

inline void screenshot(Guardado<QWidget> w, const QString &nome) {
    QTest::qWait(50);
    w->grab().save(testOutputDir() + QStringLiteral("/") + nome + QStringLiteral(".png"));
}

inline void clicar(QWidget *root, const QString &nome) {
    auto *b = root->findChild<QAbstractButton *>(nome);
    ASSERT_TRUE(b) << nome.toStdString();
    b->click();
}

struct EmpresaFake : IDadosEmpresaService {
    std::optional<DadosEmpresaDto> dados;
    std::optional<DadosEmpresaDto> getFirst() const override { return dados; }
    std::optional<DadosEmpresaDto> getById(const std::optional<QString> &, bool) const override { return dados; }
    DadosEmpresaDto saveOrUpdate(DadosEmpresaDto r) override { return r; }
};

}  // namespace telas_impressao
