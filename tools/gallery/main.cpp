// zantrel_gallery <folder>: renders every dialog and widget of the UI kit
// offscreen into <folder>, one PNG each, so that they can be looked at.
#include "app/shared/components/app_bar/search_bar_widget.h"
#include "app/shared/components/bottom_sheet/bottom_sheet_dialog.h"
#include "app/shared/components/dialogs/app_updating_dialog.h"
#include "app/shared/components/dialogs/ativacao_dialog.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/informar_quantidade_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/dialogs/observation_dialog.h"
#include "app/shared/components/dialogs/printer_error_dialog.h"
#include "app/shared/components/dialogs/stepper_loading/step_impressora.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "app/shared/components/list/default_list.h"
#include "app/shared/components/list/list_error_view.h"
#include "app/shared/components/menu/menu_grupo_widget.h"
#include "app/shared/components/menu/menu_item_habilitado_widget.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/components/snackbar/snack_bar_open_file.h"
#include "app/shared/components/status/status_widget.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/button_widget.h"
#include "app/shared/components/widgets/drop_down_button_widget.h"
#include "app/shared/components/widgets/expansion_tile_default.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/components/widgets/list_devices_widget.h"
#include "app/shared/components/widgets/lista_emails_widget.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/values/styles/app_theme.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>
#include <stdexcept>

namespace {

// Set once by main() from the command line, before the four groups of pictures run. save() reads
// it for each file it writes, so nothing may be saved before it is set.
QString g_dir;
// Counts the images that were really written: save() adds one only after the PNG is on disk, and
// main() prints the total. A failed write is left out and goes to stderr instead.
int g_count = 0;

// Runs the event loop by hand, since the gallery never calls exec(). The body comes before the
// test, so without `ready` there is exactly one pass over the pending events. With it, passes of
// about 20 ms repeat until it returns true or 3 seconds have gone by. Running out of time is not
// reported: the caller goes on with the widget as it stands.
void settle(const std::function<bool()> &ready = {}) {
    QElapsedTimer t;
    t.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    } while (ready && !ready() && t.elapsed() < 3000);
}

// Shows `w`, lets it settle, grabs it and writes <g_dir>/<name>.png. The widget is only hidden at
// the end, never deleted: it stays with the caller. Names must differ from one another, as a
// repeated one overwrites the earlier picture and still adds to the count.
void save(QWidget *w, const QString &name, const std::function<bool()> &ready = {}, QSize size = {}) {
    // The default QSize() is -1 by -1, which is not valid, and means "as large as the content
    // asks". A given size is kept as it is through the whole function.
    if (size.isValid()) w->resize(size);
    else w->adjustSize();
    // show() returns at once, where a dialog's exec() would wait here for someone to close it.
    w->show();
    settle(ready);
    // What happened while waiting can change the content, as when a step fails and its message
    // appears, so the size worked out before showing may no longer fit. The settle() after it
    // delivers the events of this new size before the grab.
    if (!size.isValid()) w->adjustSize();
    settle();
    QPixmap shot = w->grab();
    // Dialogs are drawn translucent: put them on the app background.
    QPixmap out(shot.size() + QSize(40, 40));
    // A new QPixmap holds undefined pixels, so it is filled before anything is drawn. The picture
    // then sits at 20,20, leaving 20 px on each side: at a device pixel ratio of 1, a widget of
    // 640x110 gives an image of 680x150.
    out.fill(AppTheme::backgroundColor());
    QPainter p(&out);
    p.drawPixmap(20, 20, shot);
    // Ends the painting before `out` is read. The painter would otherwise stay active on the
    // pixmap until the function returns, after the save.
    p.end();
    const QString path = g_dir + "/" + name + ".png";
    if (!out.save(path)) std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    else ++g_count;
    w->hide();
}

// Stacks the items from top to bottom in a new widget without a parent, which the caller must
// delete. The layout makes the items its children, so that one delete takes them too. With the
// width fixed, the adjustSize() in save() can only change the height.
QWidget *column(QList<QWidget *> items, int width = 420) {
    auto *w = new QWidget;
    w->setFixedWidth(width);
    auto *col = new QVBoxLayout(w);
    col->setSpacing(12);
    for (QWidget *i : items) col->addWidget(i);
    return w;
}

// The sample record of the list pictures. The constructor always fills in the id, which
// produtoTile() counts on when it dereferences it without a test.
struct Produto : IBaseDto {
    BaseDtoFields fields;
    QString nome;
    double preco;
    Produto(QString id, QString n, double p) : nome(std::move(n)), preco(p) { fields.id = std::move(id); }
    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
};

// A list controller that works from memory, with no database. Its two flags choose what fetch()
// does, and pages() sets them before the list is built, so that the first load already sees them.
class Produtos : public IDefaultListController {
public:
    bool fail = false;
    bool empty = false;
    // `fail` is tested first and wins if both flags are set. Otherwise there are seven products,
    // with ids "0" to "6" and prices that rise by 2: 4.50 for the first, 4.5 + 6 * 2 = 16.50 for
    // the last.
    Records fetch() override {
        if (fail) throw std::runtime_error("Não foi possível ler os produtos.");
        if (empty) return {};
        Records r;
        const QStringList nomes = {"Açaí na tigela 500 ml", "Café expresso",    "Coxinha de frango", "Pão de queijo",
                                   "Refrigerante lata 350 ml", "Suco de laranja", "Água mineral sem gás"};
        for (int i = 0; i < nomes.size(); ++i) r << std::make_shared<Produto>(QString::number(i), nomes[i], 4.5 + i * 2);
        return r;
    }
    // The search and the name go through the same lower-casing and removerAcentos(), so both are
    // compared in the same form. An empty text is contained in any name and keeps all the records.
    // The cast is unchecked: it holds because fetch() makes nothing but Produto.
    Records where(const Records &all, const QString &search) override {
        const QString s = ext::removerAcentos(search.toLower());
        Records out;
        for (const RecordPtr &r : all)
            if (ext::removerAcentos(static_cast<Produto &>(*r).nome.toLower()).contains(s)) out << r;
        return out;
    }
    // Leaves the records in the order fetch() gave them, so the rows come out the same in every
    // run.
    void sort(Records &) override {}
    void onTap(const RecordPtr &) override {}
    void addItem() override {}
};

DefaultListItem produtoTile(const RecordPtr &r) {
    const auto &p = static_cast<const Produto &>(*r);
    return {.title = p.nome, .subtitle = QString("Código %1").arg(*p.base().id),
            .trailing = QLocale().toCurrencyString(p.preco, "R$")};
}

void dialogs() {
    // Replaces the beeper with one that does nothing, before the first ErrorDialog is built. It is
    // set on the class, not on one dialog, and nothing here puts the former one back.
    ErrorDialog::setBeeper([] {});
    {
        ErrorDialog d("Exception: Não foi possível se comunicar com o servidor.");
        save(&d, "error_dialog");
    }
    {
        ConfirmDialog d(QString("Excluir produto"), "Tem certeza que deseja excluir este produto?", "CONFIRMAR",
                        std::nullopt, true);
        save(&d, "confirm_dialog");
    }
    {
        ConfirmDialog d(std::nullopt, "Operação concluída.", "OK", std::nullopt, false);
        save(&d, "confirm_dialog_ok");
    }
    {
        InfoDialog d("Cancelamento aceito", "A venda foi cancelada.", "OK");
        save(&d, "info_dialog");
    }
    {
        SuccessDialog d("Cadastro salvo com sucesso.", "OK");
        save(&d, "success_dialog");
    }
    {
        auto c = std::make_shared<LoadingDialogController>("Transmitindo NFC-e...");
        LoadingDialog d(c, true);
        save(&d, "loading_dialog");
    }
    {
        auto ok = std::make_shared<StepStore>("Salvar venda", "Salvando venda...", [](StepStore &, bool) {},
                                              QString("Venda salva"));
        // This step's action throws whenever it is run, between one that succeeds and one for the
        // printer, so that the picture has a failed step with a long message in it.
        auto nfce = std::make_shared<StepStore>(
            "Emitir NFC-e", "Emitindo NFC-e...",
            [](StepStore &, bool) {
                throw std::runtime_error("Exception: Rejeição 539: Duplicidade de NF-e com diferença na chave de "
                                         "acesso. A nota já foi autorizada com outra chave neste estabelecimento.");
            },
            std::nullopt, true);
        auto print = std::make_shared<StepImpressora>([] {});
        StepperLoadingDialog d({ok, nfce, print}, std::nullopt, nullptr, false);
        // Waits for the failure to reach the step's state; a picture taken straight after show()
        // could still have the step in progress. The lambda holds `nfce` by reference, which is
        // fine as save() calls it only before returning.
        save(&d, "stepper_loading_dialog", [&] { return nfce->statusError(); });
    }
    {
        InformarQuantidadeDialog d(3, 1, 3, {});
        save(&d, "informar_quantidade_dialog");
    }
    {
        ObservationDialog d("Será registrada uma sangria de R$ 50,00.", [](const QString &) {}, "Sangria");
        save(&d, "observation_dialog");
    }
    {
        ImpressoraErroDialog d("Impressora não respondeu.", [] {});
        save(&d, "impressora_erro_dialog");
    }
    {
        // settingsDialog() returns a bare pointer, and the unique_ptr deletes the dialog at the
        // end of the block.
        std::unique_ptr<DefaultDialog> d(PrinterErrorDialog::settingsDialog("Impressora desabilitada."));
        save(d.get(), "printer_settings_dialog");
    }
    {
        auto *panel = new QLabel("Código da loja: <b>K7Q2-9XZ</b>");
        panel->setAlignment(Qt::AlignCenter);
        AtivacaoDialog d({.title = "Vincular iFood",
                          .panel = panel,
                          .firstText = "Acesse o portal do parceiro e informe o código acima.",
                          .link = QString("https://portal.exemplo.com.br/apps?origem=pdv"),
                          .secondText = "Depois cole aqui o código de autorização recebido.",
                          .onFinish = [] {}});
        save(&d, "ativacao_dialog");
    }
    {
        // Declared before the dialog, which is given its address: locals are destroyed in reverse
        // order, so the stream outlives the dialog.
        UpdateProgressStream stream;
        AppUpdatingDialog d(&stream);
        // Sent once the dialog has the stream, and before the picture. The figures agree with each
        // other: 4200 of 10000 is 0.42.
        stream.add(0.42, 4200, 10000);
        save(&d, "app_updating_dialog");
    }
}

void sheets() {
    {
        auto *holder = new QWidget;
        auto *l = new QVBoxLayout(holder);
        l->setContentsMargins(0, 0, 0, 0);
        // body() needs the sheet's address for its choices, so the sheet has to exist before its
        // content. It is therefore built with an empty holder, whose layout is filled afterwards.
        BottomSheetDialog s(holder);
        l->addWidget(ModalBottomSheetConfiguration::body(
            &s, "Suas alterações não foram salvas.",
            {SheetChoice::closing("Cancelar", false), SheetChoice::closing("Descartar", true),
             SheetChoice::closing("Salvar", false)}));
        save(&s, "form_confirmation_sheet", {}, QSize(640, 110));
    }
    {
        auto *holder = new QWidget;
        auto *l = new QVBoxLayout(holder);
        l->setContentsMargins(0, 0, 0, 0);
        BottomSheetDialog s(holder);
        l->addWidget(ModalBottomSheetConfiguration::body(
            &s, "Deletar cadastro?", {SheetChoice::closing("Cancelar", false), SheetChoice::closing("Deletar", true)}));
        save(&s, "delete_confirmation_sheet", {}, QSize(640, 110));
    }
}

void pages() {
    {
        auto c = std::make_shared<Produtos>();
        DefaultList list(c, produtoTile, false, "Produtos");
        // The picture waits for the rows state, so as not to catch the list before its records are
        // in. The empty and error lists below wait for their own states in the same way.
        save(&list, "default_list", [&] { return list.bodyState() == DefaultList::BodyState::rows; }, QSize(720, 560));
    }
    {
        auto c = std::make_shared<Produtos>();
        DefaultList list(c, produtoTile, false, "Produtos", {.searchBarAutoSelected = true});
        list.resize(720, 560);
        list.show();
        // The list is shown and loaded here, ahead of save(), because the search is to be typed
        // over rows that are already there. save() then runs the events again before it grabs the
        // result.
        settle([&] { return list.bodyState() == DefaultList::BodyState::rows; });
        list.searchBar()->searchAppBar()->field()->setText("acai");
        save(&list, "default_list_search", {}, QSize(720, 560));
    }
    {
        auto c = std::make_shared<Produtos>();
        c->empty = true;
        DefaultList list(c, produtoTile, false, "Mesas");
        save(&list, "default_list_empty", [&] { return list.bodyState() == DefaultList::BodyState::empty; },
             QSize(720, 560));
    }
    {
        auto c = std::make_shared<Produtos>();
        c->fail = true;
        DefaultList list(c, produtoTile, false, "Clientes", {.useSearch = false});
        save(&list, "default_list_error", [&] { return list.bodyState() == DefaultList::BodyState::error; },
             QSize(720, 480));
    }
    {
        // The least a form needs from its controller: loading and saving do nothing, `loading`
        // stays false, and deleting is allowed. isLoading() hands out a binding to the member
        // itself, so `c` must outlive the form; being declared first, it is destroyed last.
        struct C : IScaffoldFormController {
            QProperty<bool> loading{false};
            void load() override {}
            void save() override {}
            void deleteRecord() override {}
            bool canDelete() const override { return true; }
            QBindable<bool> isLoading() override { return QBindable<bool>(&loading); }
        } c;
        DropDownButtonWidget::Options o;
        o.decoration.label = "Unidade";
        o.decoration.required = true;
        o.isExpanded = true;
        auto *unit = new DropDownButtonWidget({{"UN", "Unidade"}, {"KG", "Quilograma"}}, QString("UN"), o);
        auto *name = new QLineEdit("Pão de queijo");
        ScaffoldForm form("Cadastro de produto", &c, {new QLabel("* Descrição"), name, unit}, {});
        save(&form, "scaffold_form", {}, QSize(720, 400));
    }
}

void widgets() {
    {
        auto *w = column({new ButtonWidget([] {}, "Salvar"),
                          new ButtonWidget([] {}, "Secundário", {.style = ButtonDefaultStyle::secondary}),
                          new ButtonWidget([] {}, "Branco", {.style = ButtonDefaultStyle::white}),
                          new ButtonWidget(nullptr, "Desabilitado"),
                          new ButtonWidget([] {}, "Transparente", {.style = ButtonDefaultStyle::transparent})},
                         360);
        save(w, "button_widget");
        delete w;
    }
    {
        MenuGrupo g{.title = QString("Configurações"),
                    .items = {MenuItem{.title = "Sincronização", .subTitles = {"Nuvem", "Dispositivos"},
                                       .trailing = [] { return new MenuItemHabilitadoWidget; }},
                              MenuItem{.icon = app_icons::icon(AppIcon::share, Qt::black), .title = "Cadastro de usuários"},
                              MenuItem{.title = "Impressoras", .subTitles = {"Por usuário", "Ticket médio"}}}};
        MenuGrupoWidget w(g, {"sincron", "cadastro"});
        save(&w, "menu_grupo_widget", {}, QSize(720, 260));
    }
    {
        // One tile starts open and the other keeps the default options, so a single image has both
        // to compare.
        auto *open = new ExpansionTileDefault(new QLabel("Fiscal"), {new QLabel("NCM: 1905.90.90"), new QLabel("CEST: 17.062.00")},
                                              {.initiallyExpanded = true, .showGuideLine = true,
                                               .guideLineColor = grey::shade(500)});
        auto *closed = new ExpansionTileDefault(new QLabel("Observações"), {new QLabel("x")}, {});
        auto *w = column({open, closed});
        save(w, "expansion_tile");
        delete w;
    }
    {
        NenhumRegistroWidget w("Nenhuma mesa cadastrada.", {new ButtonWidget([] {}, "CADASTRAR MESAS")});
        save(&w, "nenhum_registro_widget", {}, QSize(600, 420));
    }
    {
        LoadWidget w(true);
        save(&w, "load_widget", {}, QSize(480, 300));
    }
    {
        auto *row = new QWidget;
        auto *l = new QHBoxLayout(row);
        l->addWidget(new StatusWidget("Pendente", StatusWidgetEnum::aviso));
        l->addWidget(new StatusWidget("Rejeitada", StatusWidgetEnum::erro));
        l->addWidget(new StatusWidget("Autorizada", StatusWidgetEnum::sucesso));
        // The stretch takes the width left over in the row, so the three labels stay together on
        // the left.
        l->addStretch(1);
        auto *w = column({row, InfoWidget::text("O certificado digital vence em 12 dias. Renove-o para continuar "
                                                "emitindo notas fiscais.")});
        save(w, "status_and_info");
        delete w;
    }
    {
        QLineEdit *email = new QLineEdit("maria@gmail.com");
        // The last device has no name, only its identifier "c", so the picture also covers that
        // case.
        auto *devices = new ListDevicesWidget(true, QString("b"),
                                              {{QString("Caixa 1"), "a"}, {QString("Cozinha"), "b"}, {std::nullopt, "c"}},
                                              [](const QString &) {}, "a");
        auto *w = column({new QLabel(ShortcutText{"Finalizar", QString("F9")}.value()),
                          new SubtitleItem(app_icons::icon(AppIcon::infoOutline, Qt::gray), "Atualizado há 5 minutos"),
                          new IconActionButton("Sangria", "Retirar dinheiro do caixa", app_icons::icon(AppIcon::remove, Qt::red),
                                               [] {}, Qt::red, Qt::red),
                          devices, email, listaEmailsWidget(email)},
                         520);
        save(w, "form_pieces");
        delete w;
    }
    {
        QWidget host;
        host.resize(600, 200);
        host.show();
        SnackBarOpenFile::show(&host, "/tmp/relatorio.pdf");
        // The size repeats the host's own. Without it save() would call adjustSize(), and a host
        // with no layout would be fitted to its children instead of staying 600x200.
        save(&host, "snack_bar_open_file", {}, QSize(600, 200));
    }
}

}  // namespace

int main(int argc, char **argv) {
    // Must come before QApplication, which picks its platform plugin as it is constructed. It
    // replaces any value already in the environment, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Set before any widget exists, since widgets and each QLocale() take the default in force
    // when they are created.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    // Tested after QApplication is built, because that takes out of argc and argv the options Qt
    // knows: "-style fusion out" leaves just the folder. Without a folder it returns 2 and draws
    // nothing.
    if (argc < 2) {
        std::fprintf(stderr, "usage: zantrel_gallery <output folder>\n");
        return 2;
    }
    g_dir = QString::fromLocal8Bit(argv[1]);
    // Creates the missing parent folders too, and does nothing to a folder that is already there.
    QDir().mkpath(g_dir);
    // The theme goes on before the first widget is built, so all the pictures are drawn with it.
    AppTheme::apply(app);
    dialogs();
    sheets();
    pages();
    widgets();
    std::printf("%d images in %s\n", g_count, qPrintable(g_dir));
    return 0;
}
