#include "app/modules/administrativo/catalogo_online/components/color_picker_dialog.h"

#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/form/form_field.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

QString CorTexto::hex(quint32 argb) {
    QString t = QString::number(argb, 16).toUpper();
    if (t.startsWith(QLatin1String("FF"))) t = t.mid(2);
    return t;
}

quint32 CorTexto::deHex(const QString &texto) {
    if (texto.isEmpty()) return 0xFFFFFFFFu;
    bool ok = false;
    const qulonglong v = (QStringLiteral("FF") + texto).toULongLong(&ok, 16);
    return ok ? quint32(v & 0xFFFFFFFFull) : 0xFFFFFFFFu;
}

quint32 CorTexto::deRgba(const QString &r, const QString &g, const QString &b, const QString &a) {
    bool ok = false;
    double opacidade = a.toDouble(&ok);
    if (!ok) opacidade = 1;
    opacidade = std::min(opacidade, 1.0);
    const auto byte = [](const QString &t) {
        bool lido = false;
        const qlonglong v = t.toLongLong(&lido);
        return lido ? quint32(v & 0xFF) : 0u;
    };
    const quint32 alfa = quint32(qlonglong(std::trunc(opacidade * 255)) & 0xFF);
    return (alfa << 24) | (byte(r) << 16) | (byte(g) << 8) | byte(b);
}

QString CorTexto::opacidade(quint32 argb) { return QString::number(((argb >> 24) & 0xFF) / 255.0, 'f', 1); }

// ---- the picker area

SeletorHsv::SeletorHsv(QColor cor, QWidget *parent) : QWidget(parent), cor_(cor) {
    setObjectName(QStringLiteral("seletor"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    area_ = new QWidget;
    area_->setObjectName(QStringLiteral("area"));
    area_->setFixedSize(300, 240);
    area_->installEventFilter(this);
    area_->setCursor(Qt::CrossCursor);
    col->addWidget(area_);
    matiz_ = new QSlider(Qt::Horizontal);
    matiz_->setObjectName(QStringLiteral("matiz"));
    matiz_->setRange(0, 359);
    opacidade_ = new QSlider(Qt::Horizontal);
    opacidade_->setObjectName(QStringLiteral("opacidade"));
    opacidade_->setRange(0, 255);
    col->addWidget(matiz_);
    col->addWidget(opacidade_);
    setCor(cor);
    connect(matiz_, &QSlider::valueChanged, this, [this](int h) {
        cor_.setHsv(h, cor_.hsvSaturation(), cor_.value(), cor_.alpha());
        area_->update();
        emit corEscolhida(cor_);
    });
    connect(opacidade_, &QSlider::valueChanged, this, [this](int a) {
        cor_.setAlpha(a);
        emit corEscolhida(cor_);
    });
}

void SeletorHsv::setCor(const QColor &cor) {
    const int matizAntigo = cor_.hsvHue();
    cor_ = cor;
    // A grey has no hue: the slider keeps the one it had.
    if (cor_.hsvHue() < 0) cor_.setHsv(std::max(matizAntigo, 0), cor_.hsvSaturation(), cor_.value(), cor_.alpha());
    QSignalBlocker b1(matiz_), b2(opacidade_);
    matiz_->setValue(cor_.hsvHue());
    opacidade_->setValue(cor_.alpha());
    area_->update();
}

void SeletorHsv::escolherEm(QPoint p) {
    const int s = std::clamp(p.x() * 255 / std::max(1, area_->width() - 1), 0, 255);
    const int v = std::clamp(255 - p.y() * 255 / std::max(1, area_->height() - 1), 0, 255);
    cor_.setHsv(matiz_->value(), s, v, cor_.alpha());
    area_->update();
    emit corEscolhida(cor_);
}

void SeletorHsv::pintarArea() {
    QPainter p(area_);
    const QRect r = area_->rect();
    QLinearGradient saturacao(r.topLeft(), r.topRight());
    saturacao.setColorAt(0, Qt::white);
    saturacao.setColorAt(1, QColor::fromHsv(matiz_->value(), 255, 255));
    p.fillRect(r, saturacao);
    QLinearGradient valor(r.topLeft(), r.bottomLeft());
    valor.setColorAt(0, QColor(0, 0, 0, 0));
    valor.setColorAt(1, Qt::black);
    p.fillRect(r, valor);
    const QPoint marca(cor_.hsvSaturation() * (r.width() - 1) / 255, (255 - cor_.value()) * (r.height() - 1) / 255);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    p.drawEllipse(marca, 6, 6);
}

bool SeletorHsv::eventFilter(QObject *o, QEvent *e) {
    if (o == area_) {
        if (e->type() == QEvent::Paint) {
            pintarArea();
            return true;
        }
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove) {
            auto *m = static_cast<QMouseEvent *>(e);
            if (m->buttons() & Qt::LeftButton) escolherEm(m->position().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// ---- the dialog

ColorPickerDialog::ColorPickerDialog(quint32 cor, QWidget *parent) : QWidget(parent), pickerColor_(cor) {
    setObjectName(QStringLiteral("ColorPickerDialog"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    seletor_ = new SeletorHsv(QColor::fromRgba(cor));
    connect(seletor_, &SeletorHsv::corEscolhida, this, [this](QColor c) {
        pickerColor_ = c.rgba();
        preencher();
    });
    col->addWidget(seletor_);

    auto *linha = new QHBoxLayout;
    modo_ = new QComboBox;
    modo_->setObjectName(QStringLiteral("modo"));
    modo_->addItems({QStringLiteral("HEX"), QStringLiteral("RGB")});
    linha->addWidget(modo_);

    hexBox_ = new QWidget;
    auto *hl = new QHBoxLayout(hexBox_);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->addWidget(new QLabel(QStringLiteral("# ")));
    hex_ = new FormLineEdit;
    hex_->setObjectName(QStringLiteral("hex"));
    hl->addWidget(hex_, 1);
    connect(hex_, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!preenchendo_) setPickerColor(CorTexto::deHex(t), true);
    });
    linha->addWidget(hexBox_, 1);

    rgbBox_ = new QWidget;
    auto *rl = new QHBoxLayout(rgbBox_);
    rl->setContentsMargins(0, 0, 0, 0);
    const QString letras = QStringLiteral("RGBA");
    for (int i = 0; i < 4; ++i) {
        rl->addWidget(new QLabel(letras.at(i)));
        auto *e = new FormLineEdit;
        e->setObjectName(letras.mid(i, 1));
        e->setPlaceholderText(QStringLiteral("0"));
        e->setInputMethodHints(Qt::ImhDigitsOnly);
        e->setFixedWidth(52);
        if (i == 3) e->setFormatters({InputMasked::custom(QStringLiteral("#.##"))});
        else e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (preenchendo_) return;
            setPickerColor(CorTexto::deRgba(rgba_[0]->text(), rgba_[1]->text(), rgba_[2]->text(), rgba_[3]->text()), true);
        });
        rgba_[i] = e;
        rl->addWidget(e);
    }
    linha->addWidget(rgbBox_, 1);
    col->addLayout(linha);
    connect(modo_, &QComboBox::currentIndexChanged, this, [this] { preencher(); });
    preencher();
}

FormLineEdit *ColorPickerDialog::campo(QChar letra) const {
    const int i = QStringLiteral("RGBA").indexOf(letra);
    return i < 0 ? nullptr : rgba_[i];
}

void ColorPickerDialog::setPickerColor(quint32 cor, bool doSeletor) {
    pickerColor_ = cor;
    // Typing in a field moves the picker but does not refill the other fields.
    if (doSeletor) {
        QSignalBlocker b(seletor_);
        seletor_->setCor(QColor::fromRgba(cor));
    }
}

void ColorPickerDialog::preencher() {
    preenchendo_ = true;
    const bool hex = modo_->currentIndex() == 0;
    hexBox_->setVisible(hex);
    rgbBox_->setVisible(!hex);
    const QColor c = QColor::fromRgba(pickerColor_);
    hex_->setTextSilently(CorTexto::hex(pickerColor_));
    rgba_[0]->setTextSilently(QString::number(c.red()));
    rgba_[1]->setTextSilently(QString::number(c.green()));
    rgba_[2]->setTextSilently(QString::number(c.blue()));
    rgba_[3]->setTextSilently(CorTexto::opacidade(pickerColor_));
    preenchendo_ = false;
}

std::optional<quint32> ColorPickerDialog::show(quint32 cor, QWidget *ctx, const QString &titulo) {
    auto *conteudo = new ColorPickerDialog(cor);
    DefaultDialogOptions o;
    o.title = titulo;
    o.objectName = QStringLiteral("dialog cor");
    DefaultDialog *dialog = nullptr;
    o.actions = QList<DialogAction>{DialogAction::text(
        QStringLiteral("CONFIRMAR"), [&] { dialog->closeWith(QVariant::fromValue(conteudo->pickerColor())); },
        QStringLiteral("btn confirmar"))};
    DefaultDialog d(conteudo, o, DefaultDialog::hostFor(ctx));
    dialog = &d;
    const QVariant r = d.execAnswer();
    if (!r.isValid()) return std::nullopt;
    return r.value<quint32>();
}
