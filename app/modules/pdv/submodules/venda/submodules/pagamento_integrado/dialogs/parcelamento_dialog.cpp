/*
 * Asks how a card charge is split and hands back a pair of count and kind. Page 0 of a stacked
 * widget lists the kinds and page 1 sets the count. escolher either finishes at once for aVista or
 * moves on to the count, which salvar checks before closing. Buttons, on-screen keypad and
 * physical keys end in the same few methods, and the steps that change the number or the page call
 * atualizar to bring labels and buttons in line. On small areas the dialog fills the window, draws
 * its own title bar and ignores onKey.
 */
#include "app/modules/pdv/submodules/venda/submodules/pagamento_integrado/dialogs/parcelamento_dialog.h"

#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/values/styles/app_theme.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// NoFocus keeps a click from moving keyboard focus to the button, so physical keys keep reaching
// the dialog.
QToolButton *botaoRedondo(AppIcon icon, const QString &nome) {
    auto *b = new QToolButton;
    b->setObjectName(nome);
    b->setIcon(app_icons::icon(icon, AppTheme::primary(), 32));
    b->setIconSize(QSize(32, 32));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Below 450 x 400 the dialog takes the whole screen.
bool usaTelaCheia(QWidget *parent) {
    // The parent's window is measured when there is one, otherwise the primary screen. With
    // neither, area stays invalid and the answer is false. 449 x 600 counts as small, 450 x 400
    // does not.
    QSize area;
    if (parent) area = parent->window()->size();
    else if (auto *tela = QGuiApplication::primaryScreen()) area = tela->availableSize();
    return area.isValid() && (area.width() < 450 || area.height() < 400);
}

// Full screen leaves out title and width because the constructor builds its own bar and takes the
// parent's geometry. The action list is empty and cancel is off in both modes, since the
// constructor adds its own button row.
DefaultDialogOptions opcoes(bool telaCheia, std::function<void(QKeyEvent *)> onKey) {
    DefaultDialogOptions o;
    if (!telaCheia) o.title = QStringLiteral("Parcelamento");
    o.objectName = QStringLiteral("parcelamento dialog");
    o.showCancelButton = false;
    o.actions = QList<DialogAction>{};
    if (!telaCheia) o.width = 600;
    o.scrollable = false;
    o.requestFocus = true;
    o.onKey = std::move(onKey);
    return o;
}

}  // namespace

// usaTelaCheia runs twice because the base class needs its options before telaCheia_ can be
// initialised. Both calls must see the same parent, or the options and the layout would disagree.
ParcelamentoDialog::ParcelamentoDialog(int posicao, int quantidade, QWidget *parent)
    : DefaultDialog(new QWidget, opcoes(usaTelaCheia(parent), [this](QKeyEvent *e) { onKey(e); }), parent),
      telaCheia_(usaTelaCheia(parent)) {
    auto *root = new QVBoxLayout(content());
    if (telaCheia_) {
        auto *barra = new QHBoxLayout;
        auto *fechar = botaoRedondo(AppIcon::close, QStringLiteral("fechar"));
        fechar->setToolTip(QStringLiteral("Fechar"));
        // An empty QVariant closes without touching resultado_, so show answers none.
        connect(fechar, &QToolButton::clicked, this, [this] { closeWith(QVariant()); });
        barra->addWidget(fechar);
        auto *titulo = new QLabel(QStringLiteral("Parcelamento"));
        titulo->setFont(AppTheme::font(TextStyle::titleLarge, QFont::DemiBold));
        barra->addWidget(titulo, 1);
        root->addLayout(barra);
    }
    auto *subtitulo = new QLabel(QStringLiteral("Forma de pagamento %1/%2").arg(posicao).arg(quantidade));
    subtitulo->setObjectName(QStringLiteral("subtitulo"));
    root->addWidget(subtitulo);

    paginas_ = new QStackedWidget;
    if (!telaCheia_) paginas_->setFixedHeight(400);
    auto *tipos = new QWidget;
    auto *lista = new QVBoxLayout(tipos);
    for (auto t : {EnumTipoParcelamentoPos::aVista, EnumTipoParcelamentoPos::parceladoLojista,
                   EnumTipoParcelamentoPos::parceladoEmissor}) {
        // The number in front is the enum value, the same digit onKey accepts on this page. An
        // explanation, when there is one, goes on a second line.
        QString texto = QString::number(enumValor(t)) + QStringLiteral(" - ") + enumDescricao(t);
        if (const QString ex = explicacaoTipoParcelamento(t); !ex.isEmpty()) texto += QLatin1Char('\n') + ex;
        auto *b = new QPushButton(texto + QStringLiteral("   ›"));
        b->setObjectName(QStringLiteral("tipo %1").arg(enumValor(t)));
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(QStringLiteral("text-align: left; padding: 12px;"));
        connect(b, &QPushButton::clicked, this, [this, t] { escolher(t); });
        lista->addWidget(b);
    }
    lista->addStretch();
    paginas_->addWidget(tipos);

    auto *contagem = new QWidget;
    auto *col = new QVBoxLayout(contagem);
    descricao_ = new QLabel;
    descricao_->setAlignment(Qt::AlignCenter);
    col->addWidget(descricao_);
    auto *titulo = new QLabel(QStringLiteral("Número de parcelas"));
    titulo->setAlignment(Qt::AlignCenter);
    col->addWidget(titulo);
    auto *linha = new QHBoxLayout;
    menos_ = botaoRedondo(AppIcon::remove, QStringLiteral("menos"));
    mais_ = botaoRedondo(AppIcon::add, QStringLiteral("mais"));
    numeroLabel_ = new QLabel;
    numeroLabel_->setObjectName(QStringLiteral("numero parcelas"));
    numeroLabel_->setFont(AppTheme::font(TextStyle::headlineMedium, QFont::Bold));
    numeroLabel_->setAlignment(Qt::AlignCenter);
    numeroLabel_->setMinimumWidth(90);
    connect(menos_, &QToolButton::clicked, this, [this] { somar(-1); });
    connect(mais_, &QToolButton::clicked, this, [this] { somar(1); });
    linha->addStretch();
    linha->addWidget(menos_);
    linha->addWidget(numeroLabel_);
    linha->addWidget(mais_);
    linha->addStretch();
    col->addLayout(linha);
    // The keypad feeds digito directly: a string is a digit to append, none is a backspace.
    auto *teclado = new NumericKeyboardWidget([this](const std::optional<QString> &k) { digito(k); }, 20);
    teclado->setObjectName(QStringLiteral("teclado"));
    col->addWidget(teclado);
    paginas_->addWidget(contagem);
    root->addWidget(paginas_, 1);

    auto *acoes = new QHBoxLayout;
    acoes->addStretch();
    primeiro_ = new QPushButton;
    primeiro_->setObjectName(QStringLiteral("voltar cancelar"));
    confirmar_ = new QPushButton(QStringLiteral("CONFIRMAR"));
    confirmar_->setObjectName(QStringLiteral("confirmar"));
    for (auto *b : {primeiro_, confirmar_}) {
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        acoes->addWidget(b);
    }
    connect(primeiro_, &QPushButton::clicked, this, [this] { voltarOuCancelar(); });
    connect(confirmar_, &QPushButton::clicked, this, [this] { salvar(); });
    root->addLayout(acoes);
    // Must come after all the widgets exist, because atualizar dereferences the labels and buttons
    // created above.
    atualizar();
    if (telaCheia_ && parent) setGeometry(parent->window()->geometry());
}

// The dialog lives on the stack for the length of the modal run, and its result is copied out
// before it is destroyed.
std::optional<ParcelamentoDialog::Resultado> ParcelamentoDialog::show(QWidget *ctx, int posicao, int quantidade) {
    ParcelamentoDialog d(posicao, quantidade, hostFor(ctx));
    runModal(&d);
    return d.resultado();
}

int ParcelamentoDialog::pagina() const { return paginas_->currentIndex(); }

// aVista needs no count: it stores {1, aVista} and closes, bypassing the 2 to 99 check in salvar.
// The other kinds are kept in tipo_ for salvar to use.
void ParcelamentoDialog::escolher(EnumTipoParcelamentoPos tipo) {
    tipo_ = tipo;
    if (tipo == EnumTipoParcelamentoPos::aVista) {
        resultado_ = Resultado{1, tipo};
        closeWith(true);
        return;
    }
    irPara(1);
}

void ParcelamentoDialog::irPara(int pagina) {
    // Direction has to be read before the index changes. Going from 0 to 1 starts the page at x =
    // +width, going back starts it at -width, and both end at 0.
    const bool avanca = pagina > paginas_->currentIndex();
    paginas_->setCurrentIndex(pagina);
    atualizar();
    // The new page slides in from the side it comes from.
    QWidget *nova = paginas_->currentWidget();
    auto *anim = new QPropertyAnimation(nova, "pos", nova);
    anim->setDuration(500);
    anim->setEasingCurve(QEasingCurve::InOutCubic);
    anim->setStartValue(QPoint(avanca ? paginas_->width() : -paginas_->width(), 0));
    anim->setEndValue(QPoint(0, 0));
    // The animation deletes itself when it stops. Being a child of the page, it also goes if the
    // page is destroyed first.
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void ParcelamentoDialog::reject() {
    if (!telaCheia_) return DefaultDialog::reject();
    // Full screen: back goes from the count to the kinds, and no further.
    if (pagina() == 1) irPara(0);
}

// The number is rebuilt from the typed text, so the first digit replaces the initial 2 instead of
// following it: 1 then 2 gives 12. Backspace turns "12" into "1" and then "0", and a 5 after that
// gives "05", read as 5. Nothing is refused here; salvar checks the range.
void ParcelamentoDialog::digito(const std::optional<QString> &tecla) {
    if (tecla) {
        digitado_ += *tecla;
    } else {
        digitado_ = digitado_.size() < 2 ? QStringLiteral("0") : digitado_.left(digitado_.size() - 1);
    }
    numero_ = digitado_.toInt();
    atualizar();
}

void ParcelamentoDialog::somar(int delta) {
    numero_ += delta;
    atualizar();
}

// One button with two roles, matching the text atualizar gives it: back on the count page, cancel
// on the kinds page.
void ParcelamentoDialog::voltarOuCancelar() {
    if (pagina() == 1) return irPara(0);
    closeWith(QVariant());
}

void ParcelamentoDialog::salvar() {
    // While the flag is up onKey drops keys, so an Enter during the error message cannot start a
    // second save.
    salvando_ = true;
    QString erro;
    // The first failing check wins and the dialog stays open. 1 and 100 are refused, 2 and 99
    // pass. The tipo_ check matters because Enter also gets here from the kinds page, before a
    // kind was picked.
    if (numero_ < 2) erro = QStringLiteral("Número mínimo de parcelas deve ser 2.");
    else if (numero_ > 99) erro = QStringLiteral("Número máximo de parcelas deve ser 99.");
    else if (!tipo_) erro = QStringLiteral("Selecione um tipo de parcelamento.");
    if (!erro.isEmpty()) {
        ErrorDialog::show(this, erro);
        salvando_ = false;
        return;
    }
    salvando_ = false;
    resultado_ = Resultado{numero_, *tipo_};
    closeWith(true);
}

void ParcelamentoDialog::onKey(QKeyEvent *e) {
    // Auto-repeat is dropped so that a held key counts once.
    if (telaCheia_ || salvando_ || e->isAutoRepeat()) return;
    const QString t = e->text();
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // With the number at 0, as after erasing it all, Enter does nothing, while 1 goes on to
        // salvar and gets its message.
        if (numero_ > 0) salvar();
        return;
    }
    if (t == QLatin1String("+")) return somar(1);
    if (t == QLatin1String("-")) return somar(-1);
    if (pagina() == 0 && t.size() == 1 && t[0].isDigit()) {
        // A digit that matches no kind is ignored.
        if (auto tipo = enumGetByValue<EnumTipoParcelamentoPos>(t.toInt())) escolher(*tipo);
        return;
    }
    if (pagina() == 1 && t.size() == 1 && t[0].isDigit()) return digito(t);
    if (pagina() == 1 && e->key() == Qt::Key_Backspace) return digito(std::nullopt);
}

void ParcelamentoDialog::atualizar() {
    const bool contagem = pagina() == 1;
    primeiro_->setText(contagem ? QStringLiteral("VOLTAR") : QStringLiteral("CANCELAR"));
    confirmar_->setEnabled(contagem);
    descricao_->setText(tipo_ ? enumDescricao(*tipo_) : QString());
    numeroLabel_->setText(QString::number(numero_));
    // These limits keep clicks within 2 to 99: minus is last enabled at 3 and plus at 98. The +
    // and - keys call somar without passing through the buttons, so salvar repeats the check.
    menos_->setEnabled(numero_ >= 3);
    mais_->setEnabled(numero_ <= 98);
}
