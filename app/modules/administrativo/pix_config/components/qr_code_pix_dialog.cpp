/*
 * Shows one page per payment value, with its QR code, copy and print buttons and amount, and lets
 * the user step through them before confirming. The constructor builds the pages up front from one
 * configuration and one txid, so only the value differs between payloads. Buttons and function
 * keys share avancar and voltar, and pagina_ decides what they do and which labels show. The
 * outcome travels as the dialog's answer, which show turns into an optional.
 */
#include "app/modules/administrativo/pix_config/components/qr_code_pix_dialog.h"

#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/components/widgets/qr_code_image.h"
#include "platform/os/desktop.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Drops punctuation and spaces, so "12.345-6" becomes "123456".
QString digitos(const QString &t) {
    QString d;
    for (QChar c : t)
        if (c.isDigit()) d += c;
    return d;
}
}  // namespace

// Brings the configured key to the form the payload carries. For a phone, "(11) 2345" becomes
// "+55112345"; the prefix is added unconditionally, so the configured number must come without the
// country code. Other key types pass through unchanged, because their letters and punctuation
// belong to the key.
QString QrCodePixDialog::chaveLimpa(EnumTipoChave tipo, const std::optional<QString> &chave) {
    const QString k = chave.value_or(QString());
    switch (tipo) {
    case EnumTipoChave::cpfOuCnpj: return digitos(k);
    case EnumTipoChave::telefone: return QStringLiteral("+55") + digitos(k);
    default: return k;
    }
}

// Holder, city and description that are not configured become empty strings.
PixDataPayload QrCodePixDialog::payloadData(const PixConfigDto &c, double valor, const QString &txid) {
    PixDataPayload p;
    p.chave = chaveLimpa(c.tipoChave, c.chavePix);
    p.valor = valor;
    p.nomeRecebedor = c.titularConta.value_or(QString());
    p.cidade = c.cidade.value_or(QString());
    p.descricao = c.descricao.value_or(QString());
    p.txid = txid;
    return p;
}

// QList::value gives 0 for an index outside the list instead of failing, so the caller is expected
// to pass a valid page.
QString QrCodePixDialog::payload(int pagina) const {
    return PixPayload::generate(payloadData(config_, valores_.value(pagina), txid_));
}

// Runs while the base class is still being constructed, so it must not touch members of this
// class.
DefaultDialogOptions QrCodePixDialog::opcoes() {
    DefaultDialogOptions o;
    o.title = QStringLiteral("Pix");
    o.showCancelButton = false;
    o.actions = QList<DialogAction>{};
    o.objectName = QStringLiteral("dialog qr code pix");
    o.scrollable = false;  // the pages scroll themselves; the frame sizes to them
    return o;
}

// The arguments are moved into the members, so the body has to read valores_ and not valores.
// payload also depends on config_, valores_ and txid_ being set by then.
QrCodePixDialog::QrCodePixDialog(PixConfigDto config, QList<double> valores, QString txid, Imprimir imprimir,
                                 QWidget *parent)
    : DefaultDialog(new QWidget, opcoes(), parent), config_(std::move(config)), valores_(std::move(valores)),
      txid_(std::move(txid)), imprimir_(std::move(imprimir)) {
    auto *col = new QVBoxLayout(content());
    pages_ = new QStackedWidget;
    pages_->setFixedSize(320, 450);
    const int total = valores_.size();
    for (int i = 0; i < total; ++i) {
        auto *page = new QWidget;
        auto *pl = new QVBoxLayout(page);
        pl->setAlignment(Qt::AlignHCenter);
        // Computed once and copied into both handlers below, so the image, the clipboard and the
        // printout carry the same code.
        const QString texto = payload(i);
        auto *qr = new QLabel;
        qr->setObjectName(QStringLiteral("qr code"));
        qr->setPixmap(qrCodePixmap(texto, 260));
        qr->setAlignment(Qt::AlignCenter);
        pl->addWidget(qr);
        auto *copiar = new QPushButton(QStringLiteral("Pix Copia e Cola"));
        copiar->setFlat(true);
        copiar->setObjectName(QStringLiteral("btn copiar"));
        connect(copiar, &QPushButton::clicked, this, [copiar, texto] {
            os::setClipboardText(texto);
            copiar->setText(QStringLiteral("Código copiado!"));
            copiar->setStyleSheet(QStringLiteral("color: green;"));
            // The button is the timer's context object, so closing the dialog within the two
            // seconds cancels the callback instead of letting it touch a deleted button.
            QTimer::singleShot(2000, copiar, [copiar] {
                copiar->setText(QStringLiteral("Pix Copia e Cola"));
                copiar->setStyleSheet(QString());
            });
        });
        pl->addWidget(copiar);
        const QString valor = ext::money(valores_[i]);
        auto *imprimirBotao = new QPushButton(QStringLiteral("Imprimir QR Code"));
        imprimirBotao->setFlat(true);
        // Index and total are captured by value because the loop variable is gone by the time of
        // the click. The printer gets a position counted from one: the first of three payments is
        // sent as 1 with a total of 3.
        connect(imprimirBotao, &QPushButton::clicked, this, [this, texto, total, i, valor] {
            // An exception must not escape a slot into Qt's event loop, so a printing failure is
            // shown here and the dialog stays open for another try.
            try {
                if (!imprimir_) throw std::runtime_error("Impressora não configurada.");
                imprimir_(texto, total, i + 1, valor);
            } catch (const std::exception &e) {
                ErrorDialog::show(this, QString::fromUtf8(e.what()));
            }
        });
        pl->addWidget(imprimirBotao);
        auto *v = new QLabel(valor);
        QFont f = v->font();
        f.setPointSize(25);
        f.setWeight(QFont::DemiBold);
        v->setFont(f);
        v->setAlignment(Qt::AlignCenter);
        pl->addWidget(v);
        // A single payment needs no position label.
        if (total > 1) {
            auto *n = new QLabel(QStringLiteral("Pagamento %1/%2").arg(i + 1).arg(total));
            n->setAlignment(Qt::AlignCenter);
            pl->addWidget(n);
        }
        copiar_ << copiar;
        imprimirBotoes_ << imprimirBotao;
        pages_->addWidget(page);
    }
    col->addWidget(pages_);
    auto *row = new QHBoxLayout;
    auto *cancelar = new QPushButton(QStringLiteral("CANCELAR"));
    cancelar->setFlat(true);
    // The invalid QVariant marks a cancellation, which show tells apart from a confirmation.
    connect(cancelar, &QPushButton::clicked, this, [this] { closeWith(QVariant()); });
    anterior_ = new QPushButton(QStringLiteral("F8 - ANTERIOR"));
    anterior_->setFlat(true);
    anterior_->setVisible(total > 1);
    connect(anterior_, &QPushButton::clicked, this, &QrCodePixDialog::voltar);
    proximo_ = new QPushButton;
    proximo_->setFlat(true);
    connect(proximo_, &QPushButton::clicked, this, &QrCodePixDialog::avancar);
    // Without keyboard focus these buttons cannot be triggered by a stray Space or Tab.
    for (QPushButton *b : {cancelar, anterior_, proximo_}) {
        b->setFocusPolicy(Qt::NoFocus);
        row->addWidget(b);
    }
    col->addLayout(row);
    // Gives proximo_ its first text, so both navigation buttons must exist by now.
    atualizarBotoes();
    // The frame measured the content before it was filled.
    content()->adjustSize();
    adjustSize();
}

std::optional<bool> QrCodePixDialog::show(QWidget *ctx, const PixConfigDto &config, const QList<double> &valores,
                                          const QString &txid, Imprimir imprimir) {
    QrCodePixDialog d(config, valores, txid, std::move(imprimir), DefaultDialog::hostFor(ctx));
    const QVariant r = d.execAnswer();
    // toBool would turn a cancellation into false, so the invalid answer is sorted out first.
    if (!r.isValid()) return std::nullopt;
    return r.toBool();
}

// pagina_ must change before atualizarBotoes, which derives the labels from it.
void QrCodePixDialog::irPara(int pagina) {
    pagina_ = pagina;
    pages_->setCurrentIndex(pagina);
    atualizarBotoes();
}

void QrCodePixDialog::atualizarBotoes() {
    // With three values, pages 0 and 1 offer F9 and page 2 offers F10. An empty list compares 0
    // with -1 and so counts as being on the last page.
    const bool ultima = pagina_ >= valores_.size() - 1;
    proximo_->setText(ultima ? QStringLiteral("F10 - CONFIRMAR") : QStringLiteral("F9 - PRÓXIMO"));
    anterior_->setEnabled(pagina_ >= 1);
}

// Serves both the button and F9; the button confirms on the last page, while the key handlers call
// this only before it.
void QrCodePixDialog::avancar() {
    if (pagina_ >= valores_.size() - 1) closeWith(true);
    else irPara(pagina_ + 1);
}

void QrCodePixDialog::voltar() {
    // The disabled button does not stop F8, so the first page is guarded here as well.
    if (pagina_ > 0) irPara(pagina_ - 1);
}

void QrCodePixDialog::keyPressEvent(QKeyEvent *e) {
    const bool ultima = pagina_ >= valores_.size() - 1;
    // F8 acts on the press itself, and ignoring repeats means that holding it goes back just one
    // page.
    if (e->key() == Qt::Key_F8 && !e->isAutoRepeat()) return voltar();
    // F9/F10 act on release or repeat of a press made here: neither the press
    // that opened the dialog nor its release goes on to the next QR code.
    if (e->isAutoRepeat() && e->key() == Qt::Key_F9 && !ultima) return avancar();
    // A held F9 stops at the last page, because confirming there takes F10.
    if (e->isAutoRepeat() && e->key() == Qt::Key_F10 && ultima) return closeWith(true);
    // Other F9 and F10 presses are only remembered, and returning here keeps them from the base
    // dialog.
    if (e->key() == Qt::Key_F9 || e->key() == Qt::Key_F10) {
        premidas_.insert(e->key());
        return;
    }
    DefaultDialog::keyPressEvent(e);
}

void QrCodePixDialog::keyReleaseEvent(QKeyEvent *e) {
    const bool ultima = pagina_ >= valores_.size() - 1;
    // remove is true only for a key whose press was recorded here. The auto-repeat test comes
    // first, so a repeated release does not use up the mark before the real one arrives.
    if (e->isAutoRepeat() || !premidas_.remove(e->key())) return DefaultDialog::keyReleaseEvent(e);
    // The page is judged at release time. F9 on the last page, or F10 before it, falls through to
    // the base class.
    if (e->key() == Qt::Key_F9 && !ultima) return avancar();
    if (e->key() == Qt::Key_F10 && ultima) return closeWith(true);
    DefaultDialog::keyReleaseEvent(e);
}
