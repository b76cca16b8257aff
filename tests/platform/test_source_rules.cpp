// A rule of the house, read in the sources: every nested event loop of the
// program (a dialog's, a menu's, a wait for a page, a future or a pause) runs
// through modular::Modular, and every widget the program drops goes through
// modular::Modular::discard, so that nothing a loop's events drop is freed
// under the handler that waits in it. Code under app/ and runner/ that opens
// a loop or frees a widget any other way fails here, by file and line.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

// Comments and the insides of string and character literals become blanks,
// lines kept: SQL text ("DELETE FROM ...") and words in comments are no code.
QString semComentariosNemTextos(const QString &fonte) {
    QString s = fonte;
    const qsizetype n = s.size();
    auto apagar = [&](qsizetype de, qsizetype ate) {
        for (qsizetype i = de; i < ate && i < n; ++i)
            if (s[i] != QLatin1Char('\n')) s[i] = QLatin1Char(' ');
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        const QChar d = i + 1 < n ? s[i + 1] : QChar();
        if (c == QLatin1Char('/') && d == QLatin1Char('/')) {
            qsizetype fim = s.indexOf(QLatin1Char('\n'), i);
            if (fim < 0) fim = n;
            apagar(i, fim);
            i = fim;
        } else if (c == QLatin1Char('/') && d == QLatin1Char('*')) {
            qsizetype fim = s.indexOf(QStringLiteral("*/"), i + 2);
            fim = fim < 0 ? n : fim + 2;
            apagar(i, fim);
            i = fim;
        } else if (c == QLatin1Char('R') && d == QLatin1Char('"') && (i == 0 || !s[i - 1].isLetterOrNumber())) {
            const qsizetype abre = s.indexOf(QLatin1Char('('), i + 2);
            const QString marca = QLatin1Char(')') + s.mid(i + 2, abre - i - 2) + QLatin1Char('"');
            qsizetype fim = s.indexOf(marca, abre);
            fim = fim < 0 ? n : fim + marca.size();
            apagar(i + 2, fim - 1);
            i = fim;
        } else if (c == QLatin1Char('"') || (c == QLatin1Char('\'') && (i == 0 || !s[i - 1].isLetterOrNumber()))) {
            qsizetype j = i + 1;
            while (j < n && s[j] != c && s[j] != QLatin1Char('\n')) j += s[j] == QLatin1Char('\\') ? 2 : 1;
            apagar(i + 1, j);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return s;
}

int linhaDe(const QString &s, qsizetype pos) { return int(s.left(pos).count(QLatin1Char('\n'))) + 1; }

// Whether `pos` lies inside a destructor's body (its own parts go with it).
bool emDestrutor(const QString &s, qsizetype pos) {
    static const QRegularExpression destrutor(QStringLiteral("~\\s*\\w+\\s*\\("));
    QStringList cabecalhos;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < pos; ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('{')) {
            cabecalhos << s.mid(inicio, i - inicio);
            inicio = i + 1;
        } else if (c == QLatin1Char('}')) {
            if (!cabecalhos.isEmpty()) cabecalhos.removeLast();
            inicio = i + 1;
        } else if (c == QLatin1Char(';')) {
            inicio = i + 1;
        }
    }
    for (const QString &c : cabecalhos)
        if (destrutor.match(c).hasMatch()) return true;
    return false;
}

// A layout, or an item a layout handed back: not widgets.
bool eLayout(const QString &s, qsizetype pos, const QString &operando) {
    if (operando.contains(QLatin1String("takeAt(")) || operando.contains(QLatin1String("replaceWidget(")) ||
        operando.endsWith(QLatin1String("layout()")))
        return true;
    static const QRegularExpression nome(QStringLiteral("^\\w+$"));
    if (!nome.match(operando).hasMatch()) return false;
    const QString o = QRegularExpression::escape(operando);
    const QRegularExpression item(QStringLiteral("(QLayoutItem\\s*\\*\\s*%1\\b|\\b%1\\s*=\\s*[^;]*takeAt\\()").arg(o));
    const QString antes = s.mid(qMax<qsizetype>(0, s.lastIndexOf(QLatin1Char('\n'), qMax<qsizetype>(0, pos - 1)) - 400), 400 + 200);
    if (item.match(antes).hasMatch()) return true;
    const QRegularExpression layout(QStringLiteral("(Q\\w*Layout\\s*\\*\\s*%1\\b|\\b%1\\s*=\\s*new\\s+Q\\w*Layout\\b)").arg(o));
    return layout.match(s).hasMatch();
}

struct Regra {
    QRegularExpression padrao;
    const char *oQue;
};

}  // namespace

TEST(RegrasDaCasa, NestedLoopsAndDroppedWidgetsGoThroughTheNavigatorsFacility) {
    const QDir raiz(QStringLiteral(ZANTREL_SOURCE_DIR));
    const Regra regras[] = {
        {QRegularExpression(QStringLiteral("(\\.|->)\\s*exec\\s*\\(|\\bQ\\w+::exec\\s*\\(")),
         "a loop of its own (exec): run it through modular::Modular"},
        {QRegularExpression(QStringLiteral("\\bQEventLoop\\b(?!\\s*::)")), "a hand-made event loop"},
        {QRegularExpression(QStringLiteral("(?<!Modular::)\\bprocessEvents\\s*\\(")), "events processed by hand"},
        {QRegularExpression(QStringLiteral("\\bdeleteLater\\b")), "deleteLater: use modular::Modular::discard"},
        {QRegularExpression(QStringLiteral("\\b(QMessageBox::(question|information|warning|critical|about)|QInputDialog::get\\w+|"
                                           "QFileDialog::get\\w+|QColorDialog::getColor|QFontDialog::getFont)\\s*\\(")),
         "a dialog that runs its own loop"},
    };
    // The one loop that is no nested one, and what goes as plain C++ objects
    // (not widgets) or with the whole shell after its navigator.
    const std::set<std::pair<QString, QString>> permitidos = {
        {QStringLiteral("runner/main.cpp"), QStringLiteral("app.exec(")},
        {QStringLiteral("app/app_widget.cpp"), QStringLiteral("banner_")},
        {QStringLiteral("app/modules/administrativo/balanca_etiquetadora_config/pages/config_balanca_etiquetadora_page.cpp"),
         QStringLiteral("notifier")},
        {QStringLiteral("app/modules/administrativo/balanca_checkout_config/pages/balanca_checkout_config_page.cpp"),
         QStringLiteral("notifier")},
        {QStringLiteral("app/modules/busca_preco/pages/busca_preco_page.cpp"), QStringLiteral("notifier")},
        {QStringLiteral("app/modules/pesagem_automatica/pages/pesagem_automatica_page.cpp"), QStringLiteral("notifier")},
        {QStringLiteral("app/modules/estoque/submodules/entrada_nota_fiscal_compra/pages/produtos_nota_fiscal_page.cpp"),
         QStringLiteral("reacao")},
        {QStringLiteral("app/modules/pdv/components/stepper_excluir_negociacao/stepper_excluir_negociacao_dialog.cpp"),
         QStringLiteral("n")},
        // The damaged file's view: what an SQLite file handle of its own held.
        {QStringLiteral("app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/vista_danificada.cpp"),
         QStringLiteral("a->dados")},
        // A view built for an orientation and never placed: nothing but the builder ever held it.
        {QStringLiteral("app/shared/components/layout/default_orientation_builder.cpp"), QStringLiteral("view")},
        {QStringLiteral("app/shared/components/layout/default_orientation_builder.cpp"), QStringLiteral("view_.data()")},
    };
    static const QRegularExpression apagar(QStringLiteral("(?<![=\\w])\\s*\\bdelete\\b\\s*(\\[\\s*\\])?\\s*([^;]+);"));
    QStringList falhas;
    int lidos = 0;
    for (const QString &pasta : {QStringLiteral("app"), QStringLiteral("runner")}) {
        QDirIterator it(raiz.filePath(pasta), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            const QString nome = raiz.relativeFilePath(caminho);
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
            const QString fonte = semComentariosNemTextos(QString::fromUtf8(f.readAll()));
            ++lidos;
            const QStringList linhas = fonte.split(QLatin1Char('\n'));
            for (int l = 0; l < linhas.size(); ++l) {
                if (linhas[l].trimmed().startsWith(QLatin1Char('#'))) continue;
                for (const Regra &r : regras) {
                    const auto m = r.padrao.match(linhas[l]);
                    if (!m.hasMatch()) continue;
                    if (permitidos.count({nome, QStringLiteral("app.exec(")}) && linhas[l].contains(QLatin1String("app.exec(")))
                        continue;
                    falhas << QStringLiteral("%1:%2: %3: %4").arg(nome).arg(l + 1).arg(QString::fromLatin1(r.oQue), linhas[l].trimmed());
                }
            }
            for (auto m = apagar.globalMatch(fonte); m.hasNext();) {
                const auto d = m.next();
                const QString operando = d.captured(2).trimmed();
                const qsizetype pos = d.capturedStart(0);
                if (QStringView(fonte).left(pos).trimmed().endsWith(QLatin1Char('='))) continue;  // "= delete"
                if (emDestrutor(fonte, pos) || eLayout(fonte, pos, operando) || permitidos.count({nome, operando})) continue;
                falhas << QStringLiteral("%1:%2: a bare delete (use modular::Modular::discard): delete %3")
                              .arg(nome)
                              .arg(linhaDe(fonte, d.capturedStart(2)))
                              .arg(operando);
            }
        }
    }
    EXPECT_GT(lidos, 500) << "the sources were not found under " << raiz.absolutePath().toStdString();
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
}

// The reader itself: what it must see and what it must let be.
TEST(RegrasDaCasa, TheReaderSeesCodeNotCommentsNorTexts) {
    const QString fonte = QStringLiteral(
        "// menu.exec(p) in a comment\n"
        "db.execute(\"DELETE FROM venda WHERE x = 'a;b'\"); /* delete w; */\n"
        "QString sql = R\"(DELETE FROM t; processEvents(1);)\";\n"
        "menu.exec(p);\n");
    const QStringList linhas = semComentariosNemTextos(fonte).split(QLatin1Char('\n'));
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_FALSE(linhas[0].contains(QLatin1String("exec")));
    EXPECT_FALSE(linhas[1].contains(QLatin1String("DELETE")));
    EXPECT_FALSE(linhas[1].contains(QLatin1String("delete")));
    EXPECT_FALSE(linhas[2].contains(QLatin1String("processEvents")));
    EXPECT_TRUE(linhas[3].contains(QLatin1String("menu.exec(p)")));
    const QString classe = semComentariosNemTextos(QStringLiteral(
        "A::~A() { connect(x, [n] { delete n; }); }\nvoid A::f() { delete w; }\n"));
    EXPECT_TRUE(emDestrutor(classe, classe.indexOf(QLatin1String("delete n"))));
    EXPECT_FALSE(emDestrutor(classe, classe.indexOf(QLatin1String("delete w"))));
    const QString itens = QStringLiteral("while (QLayoutItem *item = l->takeAt(0)) {\n  delete item;\n}\nauto *side = new QVBoxLayout;\ndelete side;\ndelete w;\n");
    EXPECT_TRUE(eLayout(itens, itens.indexOf(QLatin1String("delete item")), QStringLiteral("item")));
    EXPECT_TRUE(eLayout(itens, itens.indexOf(QLatin1String("delete side")), QStringLiteral("side")));
    EXPECT_FALSE(eLayout(itens, itens.indexOf(QLatin1String("delete w")), QStringLiteral("w")));
}
