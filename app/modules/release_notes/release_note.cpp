/*
 * Reads release notes from JSON, holds the notes built into the program and draws one version's
 * notes as nested labels. Parsing is strict about types but lenient about absent lists:
 * ReleaseNote::fromJson() and ReleaseNoteItem::fromJson() both go through lerItens(), which calls
 * the latter again for nested entries. The widget builds all its labels in its constructor, from a
 * note it keeps. The static show() wraps such a widget in a modal dialog, from which
 * abrirHistorico() can open the full history.
 */
#include "app/modules/release_notes/release_note.h"

#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/modules/release_notes/release_notes_page.h"
#include "platform/modular/modular.h"

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Throws when the key is absent or its value is not a string, null included.
QString lerTexto(const nlohmann::ordered_json &json, const char *key) {
    return QString::fromStdString(json.at(key).get<std::string>());
}

// An absent key gives an empty list, but a key present with null throws, because null is not an
// array.
std::vector<ReleaseNoteItem> lerItens(const nlohmann::ordered_json &json, const char *key) {
    std::vector<ReleaseNoteItem> list;
    if (!json.contains(key)) return list;
    const auto &array = json.at(key);
    // Needed because the library also iterates other types: an object would yield its values and a
    // plain value itself, so a malformed list would be read as entries.
    if (!array.is_array())
        throw nlohmann::json::type_error::create(302, std::string("\"") + key + "\" não é uma lista", &array);
    for (const auto &element : array) list.push_back(ReleaseNoteItem::fromJson(element));
    return list;
}

// contains() answers false on anything but an object, so without this test a bare string in a list
// would pass as an entry with no text.
void requireObject(const nlohmann::ordered_json &json) {
    if (!json.is_object()) throw nlohmann::json::type_error::create(302, "a nota não é um objeto", &json);
}

QLabel *label(const QString &text, int pixelSize, int weight, QWidget *parent) {
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    l->setFont(f);
    l->setWordWrap(true);
    // Notes can come from a service, so markup in them is shown literally instead of being
    // rendered as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

constexpr int kLarge = 16;
constexpr int kSmall = 12;
constexpr int kBody = 14;

}  // namespace

ReleaseNoteItem ReleaseNoteItem::fromJson(const nlohmann::ordered_json &json) {
    requireObject(json);
    ReleaseNoteItem item;
    if (json.contains("texto") && !json.at("texto").is_null()) item.texto = lerTexto(json, "texto");
    // Recurses through lerItens() with no depth limit of its own; the JSON must be bounded before
    // it gets here.
    item.itens = lerItens(json, "itens");
    return item;
}

ReleaseNote ReleaseNote::fromJson(const nlohmann::ordered_json &json) {
    requireObject(json);
    ReleaseNote note;
    note.melhorias = lerItens(json, "melhorias");
    note.correcoes = lerItens(json, "correcoes");
    note.versao = lerTexto(json, "versao");
    note.data = lerTexto(json, "data");
    return note;
}

const nlohmann::ordered_json &NovidadesDaVersao::novidades() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid and the app name is the one read at that moment.
    static const nlohmann::ordered_json json = [] {
        const std::string app = SQFLiteHelper::nomeAppBuscaPreco().toStdString();
        nlohmann::ordered_json j;
        j["versao"] = "16.3.0";
        j["data"] = "26 de Maio de 2025";
        // There is a single note, yet it has to be a list, since lerItens() throws on a lone
        // object.
        j["melhorias"] = nlohmann::ordered_json::array(
            {{{"texto", "Integração com o aplicativo " + app + ":\n"
                        "O cliente lê o código de barras de um produto e a tela mostra os dados dele, como a descrição "
                        "e o preço de venda.\n"
                        "Obs.: Para configurar, acesse Configurações > Integração com o aplicativo " + app + "."}}});
        return j;
    }();
    return json;
}

ReleaseNoteWidget::ReleaseNoteWidget(ReleaseNote note, bool exibirCabecalho, QWidget *parent)
    : QWidget(parent), note_(std::move(note)), exibirCabecalho_(exibirCabecalho) {
    // Must be installed before the sections are added, because addSection() fetches it back
    // through layout().
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (exibirCabecalho_) {
        auto *versao = label(note_.versao, 17, 500, this);
        versao->setObjectName(QStringLiteral("versao"));
        layout->addWidget(versao);
        auto *data = label(note_.data, kSmall, 400, this);
        data->setObjectName(QStringLiteral("data"));
        layout->addWidget(data);
        layout->addSpacing(15);
    }
    // An empty list leaves out the whole section, its title and spacing included.
    if (!note_.melhorias.empty()) addSection(QStringLiteral("Melhorias"), note_.melhorias);
    if (!note_.correcoes.empty()) addSection(QStringLiteral("Correções"), note_.correcoes);
}

void ReleaseNoteWidget::addSection(const QString &title, const std::vector<ReleaseNoteItem> &items) {
    // The cast relies on the constructor having installed a QVBoxLayout.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    if (exibirCabecalho_) {
        auto *t = label(title, kLarge, 500, this);
        t->setObjectName(QStringLiteral("secao"));
        layout->addWidget(t);
        layout->addSpacing(5);
    }
    for (const auto &item : items) layout->addWidget(buildItem(item, exibirCabecalho_, true));
    layout->addSpacing(15);
}

QWidget *ReleaseNoteWidget::buildItem(const ReleaseNoteItem &item, bool indent, bool firstLevel) {
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("item"));
    auto *layout = new QVBoxLayout(box);
    // Boxes nest inside one another, so the margins add up: with the header, three levels sit at
    // 10, 20 and 30; without it, at 0, 10 and 20.
    layout->setContentsMargins(indent ? kIndent : 0, 0, 0, 0);
    layout->setSpacing(0);
    // An entry without text still gets an empty label, and its children are drawn below it.
    auto *text = label(item.texto.value_or(QString()), firstLevel ? kLarge : kBody, 400, box);
    text->setObjectName(QStringLiteral("texto"));
    layout->addWidget(text);
    layout->addSpacing(10);
    for (const auto &child : item.itens) layout->addWidget(buildItem(child, true, false));
    return box;
}

// The history over the what's-new dialog: a modal dialog blocks the window
// beneath it, so the page opens in a window of its own above the dialog,
// which stays open behind it.
void ReleaseNoteWidget::abrirHistorico(QWidget *sobre) {
    QDialog janela(sobre);
    janela.setObjectName(QStringLiteral("janelaHistoricoVersoes"));
    janela.setWindowTitle(QStringLiteral("Histórico de versões"));
    janela.resize(800, 600);
    auto *layout = new QVBoxLayout(&janela);
    layout->setContentsMargins(0, 0, 0, 0);
    // The history may be opened where no controller can be obtained from the modules; the page
    // then gets one of its own.
    auto controller = modular::Modular::tryGet<ReleaseNotesController>();
    layout->addWidget(new ReleaseNotesPage(controller ? controller : std::make_shared<ReleaseNotesController>()));
    DefaultDialog::runModal(&janela);
}

void ReleaseNoteWidget::show(QWidget *context, const ReleaseNote &novidades) {
    DefaultDialogOptions o;
    o.title = QStringLiteral("Novidades da versão ") + novidades.versao;
    o.width = 800;
    o.willHaveIntrinsicsWidth = true;
    o.showCancelButton = false;
    o.objectName = QStringLiteral("dialogNovidadesDaVersao");
    // Declared before the actions because they capture this variable by reference. It is assigned
    // before the dialog runs, so a click finds the real pointer.
    DefaultDialog *dialog = nullptr;
    o.actions = QList<DialogAction>{
        DialogAction::text(QStringLiteral("VER HISTÓRICO COMPLETO"), [&dialog] { abrirHistorico(dialog); },
                           QStringLiteral("btn ver historico completo")),
        DialogAction::text(QStringLiteral("OK"), [&dialog] { dialog->closeWith(true); },
                           QStringLiteral("btn ok dialog novidades da versao")),
    };
    // The header is left out since the dialog's title already shows the version.
    dialog = new DefaultDialog(new ReleaseNoteWidget(novidades, false), o, DefaultDialog::hostFor(context));
    DefaultDialog::runModal(dialog);
    // Comes after the modal run has returned, as the button actions use the pointer until then.
    modular::Modular::discard(dialog);
}
