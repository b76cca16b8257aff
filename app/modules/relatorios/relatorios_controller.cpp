/*
 * Builds the reports menu and narrows it by the search text through a chain of bindings.
 * construirMenu feeds menuGrupos_, and menuGruposDisplay derives from that and from `search`, so
 * setSearch only has to store the text. Each entry carries its own tap action, which opens a route
 * and turns a failure into a dialog. The company source and the opening function can be passed in;
 * without them the constructor installs defaults that look up AppController and the navigator when
 * called.
 */
#include "app/modules/relatorios/relatorios_controller.h"

#include "app/app_controller.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/routing/routing.h"
#include "app/shared/utils/stack_trace.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"
#include "platform/observable/observable.h"

#include <algorithm>

// Both functions are settled before the bindings are set up, because construirMenu calls empresa_
// and item copies abrir_ into the entries. A binding evaluated earlier would meet empty functions.
RelatoriosController::RelatoriosController(Empresa empresa, Abrir abrir) : empresa_(std::move(empresa)), abrir_(std::move(abrir)) {
    if (!empresa_) {
        // Without an AppController the result is nullopt, which construirMenu treats as a company
        // that is not a legal entity.
        empresa_ = []() -> std::optional<DadosEmpresaDto> {
            auto app = modular::Modular::tryGet<AppController>();
            return app ? app->dadosEmpresa.value() : std::nullopt;
        };
    }
    if (!abrir_) abrir_ = [](const QString &path, const QVariant &argumento) { modular::Modular::to().push(path, argumento); };
    observable::bind(matches, [this] {
        // Two blanks in a row leave an empty piece between them: "custo  total" gives "custo", an
        // empty string and "total".
        const auto s = search.value();
        return s ? s->split(QLatin1Char(' ')) : QStringList{};
    });
    observable::bind(menuGrupos_, [this] { return construirMenu(); });
    observable::bind(menuGruposDisplay, [this] {
        const QList<MenuGrupo> grupos = menuGrupos_.value();
        const auto s = search.value();
        // Text made only of blanks counts as no search here and returns the groups as built,
        // including those the loop below would drop.
        if (!s || s->trimmed().isEmpty()) return grupos;
        // A group without a visible entry takes no part, not even by its heading.
        QList<MenuGrupo> visiveis;
        for (const MenuGrupo &g : grupos)
            if (!g.isEmpty()) visiveis << g;
        // An entry is tested by its title and by its subtitles, so "sangria" can find "Totais em
        // caixa" through a subtitle. The second function tests the group's heading, with both
        // sides normalised before the comparison.
        return menu_search::filterGroups(
            visiveis, *s, [](const MenuItem &i, const QString &w) { return i.searchTitle(w) || i.searchSubTitle(w); },
            [](const MenuGrupo &g, const QString &w) {
                return menu_search::normalize(g.title.value_or(QString())).contains(menu_search::normalize(w));
            });
    });
}

// Hands the value back unchanged; nullopt clears the search.
std::optional<QString> RelatoriosController::setSearch(const std::optional<QString> &value) {
    search = value;
    return value;
}

MenuItem RelatoriosController::item(const QString &title, const QStringList &subTitles, const QString &path, bool visible,
                                    const QVariant &argumento) const {
    MenuItem i;
    // The title doubles as the key, so two entries with the same title would also share a key.
    i.key = title;
    i.title = title;
    i.subTitles = subTitles;
    i.visible = visible;
    i.habilitado = false;
    // A copy is captured instead of `this`, so an entry that outlives the controller can still be
    // tapped.
    const Abrir abrir = abrir_;
    i.onTap = [abrir, path, argumento](QWidget *contexto) {
        try {
            // The missing-route handler comes before the general one, so a report without a screen
            // gets a plain sentence, while other standard exceptions show their text with a stack
            // trace.
            abrir(path, argumento);
        } catch (const modular::RouteNotFoundException &) {
            // A report whose screen this installation does not have yet.
            ErrorDialog::show(contexto, QStringLiteral("Este relatório ainda não está disponível."));
        } catch (const std::exception &e) {
            ErrorDialog::show(contexto, exceptionText(e), captureStackTrace());
        }
    };
    return i;
}

// Runs inside the binding of menuGrupos_, so what empresa_ reads decides when the menu is rebuilt.
// The names given to `filho` must match the paths registered in RelatoriosModule::routes; a name
// without a route shows up only when the entry is tapped, as the "ainda não está disponível"
// dialog.
QList<MenuGrupo> RelatoriosController::construirMenu() const {
    const auto empresa = empresa_();
    // No company record gives false, so the two entries of the Fiscal group are built but marked
    // as not visible.
    const bool fiscal = empresa && empresa->isPessoaJuridica();
    auto filho = [](const QString &nome) { return route().page(nome).to(); };
    // "Totais em caixa" is the exception among the entries: it opens a page of the pdv module
    // instead of a child of the reports and passes `false` as its argument. The `true` before it
    // is the visible flag, which has to be written out to reach the argument.
    QList<MenuGrupo> g{
        {QStringLiteral("Comercial"),
         {item(QStringLiteral("Comissões sobre vendas"), {QStringLiteral("Por usuário"), QStringLiteral("Ticket médio")},
               filho(QStringLiteral("comissoes"))),
          item(QStringLiteral("Evolução de vendas"),
               {QStringLiteral("Por hora"), QStringLiteral("Por dia do mês"), QStringLiteral("Por dia da semana"),
                QStringLiteral("Por mês")},
               filho(QStringLiteral("evolucao_vendas"))),
          item(QStringLiteral("Extrato de vendas"), {}, filho(QStringLiteral("vendas"))),
          item(QStringLiteral("Margem bruta de vendas"), {QStringLiteral("Diferença entre valor de venda e custo de produtos")},
               filho(QStringLiteral("margem_bruta_sobre_vendas"))),
          item(QStringLiteral("Taxas de serviço"), {QStringLiteral("Para mesas e comandas")}, filho(QStringLiteral("taxas_servico"))),
          item(QStringLiteral("Vendas por produto"), {}, filho(QStringLiteral("vendas_por_produto")))}},
        {QStringLiteral("Controle de Crediário"),
         {item(QStringLiteral("Contas a receber"), {QStringLiteral("Ativas e liquidadas")}, filho(QStringLiteral("contas_receber")))}},
        {QStringLiteral("Operações de Caixa"),
         {item(QStringLiteral("Totais em caixa"),
               {QStringLiteral("Fechamentos de caixa"), QStringLiteral("Negociação"), QStringLiteral("Sangria"),
                QStringLiteral("Suprimento")},
               route().module(QStringLiteral("pdv")).page(QStringLiteral("fechamento_caixa")).to(), true, false),
          item(QStringLiteral("Totais por forma de pagamento"),
               {QStringLiteral("Negociação"), QStringLiteral("Sangria"), QStringLiteral("Suprimento")},
               filho(QStringLiteral("totais_por_forma_pagamento")))}},
        {QStringLiteral("Estoque"),
         {item(QStringLiteral("Balanço de estoque"), {QStringLiteral("Extrato das contagens de estoque por produto")},
               filho(QStringLiteral("estoque_balanco"))),
          item(QStringLiteral("Estoque de produtos"),
               {QStringLiteral("Estoque atual"), QStringLiteral("Inventário de estoque"), QStringLiteral("Custo total")},
               filho(QStringLiteral("rel_estoque"))),
          item(QStringLiteral("Estoque mínimo"), {QStringLiteral("Relação de produtos com estoque abaixo do mínimo")},
               filho(QStringLiteral("estoque_minimo")))}},
        {QStringLiteral("Fiscal"),
         {item(QStringLiteral("Exportar XML das notas fiscais"), {QStringLiteral("NFC-e"), QStringLiteral("NF-e")},
               filho(QStringLiteral("exportar_xml")), fiscal),
          item(QStringLiteral("Notas fiscais de vendas"), {QStringLiteral("Notas fiscais de emissão própria")},
               filho(QStringLiteral("notas_fiscais")), fiscal)}},
    };
    // Sorts the entries inside each group, while the groups keep the order written above. The
    // place of an entry in the list therefore has no effect on the screen.
    for (MenuGrupo &grupo : g)
        std::sort(grupo.items.begin(), grupo.items.end(), [](const MenuItem &a, const MenuItem &b) {
            // Accents are removed because a plain QString comparison goes by character code, which
            // puts "é" after "z". "Estoque de produtos" comes before "Estoque mínimo" because "d"
            // precedes "m".
            return ext::removerAcentos(a.title) < ext::removerAcentos(b.title);
        });
    return g;
}

// Lists only the headings of the displayed groups, with an empty text for a group that has no
// title.
QString RelatoriosController::toString() const {
    QStringList grupos;
    for (const MenuGrupo &g : menuGruposDisplay.value()) grupos << g.title.value_or(QString());
    return observable::Describe("RelatoriosController")
        .field("search", search.value())
        .field("matches", matches.value())
        .field("menuGruposDisplay", grupos)
        .text();
}
