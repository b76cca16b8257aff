// The product form of a shop, opened in a program window that holds the
// keyboard, with the guided tour over the barcode lookup already seen.
#pragma once

#include "app/modules/produto/pages/cadastro/produto_cadastro_page.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/database/sqflite_helper.h"
#include "tests/components/dialog_driver.h"
#include "tests/support/loja_linhas.h"
#include "tests/support/root_app.h"

#include <QRect>
#include <QString>

// Null when the window or the form did not come up in time.
inline ProdutoCadastroPage *abrirFormularioDeProduto(root_app::Root &root) {
    if (!root_app::mostrarAtiva(root, QRect(60, 40, 1200, 700))) return nullptr;
    auto db = SQFLiteHelper::getDb();
    if (!inserirEmpresaLoja(*db, QStringLiteral("Mercado Teste"))) return nullptr;
    db->execute(QStringLiteral("UPDATE app_config SET tutorial_cadastro_automatico_produto = 1"));
    if (!root.nav().push(QStringLiteral("/produto/adicionar"))) return nullptr;
    ProdutoCadastroPage *form = nullptr;
    const bool pronto = testing_ui::waitFor([&] {
        form = qobject_cast<ProdutoCadastroPage *>(root.nav().currentPage());
        return form && form->scaffold()->form()->isVisible() && !form->controller().loading.value();
    }, 10000);
    if (!pronto) return nullptr;
    root_app::settle();
    return form;
}
