// Every route the program calls on the cloud base is one the fake cloud
// answers. The routes are read from the program itself: the common contract
// of each sync service's resource, asked of the services as the root binds
// them, and every other call of the cloud's client found in the program's
// sources, its path put together from the literals, the resource names and
// the values (a "*") it is built of.
#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/sincronizacao/sincronizacao_sinc_service.h"
#include "app/shared/controller/sinc_services_list.h"
#include "platform/modular/modular.h"
#include "tests/support/nuvem_falsa.h"
#include "tests/support/root_app.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <cxxabi.h>

#include <functional>
#include <map>
#include <set>
#include <typeinfo>

namespace {

// A class's name without its namespaces.
QString nomeDaClasse(const std::type_info &t) {
    int status = 0;
    char *nome = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    QString s = status == 0 && nome ? QString::fromLatin1(nome) : QString::fromLatin1(t.name());
    std::free(nome);
    return s.mid(s.lastIndexOf(QStringLiteral("::")) + (s.contains(QStringLiteral("::")) ? 2 : 0));
}

// The text with its comments blanked (literals kept, positions kept).
QString semComentarios(const QString &t) {
    QString s = t;
    enum { codigo, texto, caractere, linha, bloco } estado = codigo;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i], d = i + 1 < s.size() ? s[i + 1] : QChar();
        switch (estado) {
        case codigo:
            if (c == '"') estado = texto;
            else if (c == '\'') estado = caractere;
            else if (c == '/' && d == '/') estado = linha, s[i] = ' ';
            else if (c == '/' && d == '*') estado = bloco, s[i] = ' ';
            break;
        case texto:
        case caractere:
            if (c == '\\') ++i;
            else if (c == (estado == texto ? '"' : '\'')) estado = codigo;
            break;
        case linha:
            if (c == '\n') estado = codigo;
            else s[i] = ' ';
            break;
        case bloco:
            if (c == '*' && d == '/') s[i] = s[i + 1] = ' ', ++i, estado = codigo;
            else if (c != '\n') s[i] = ' ';
            break;
        }
    }
    return s;
}

// The arguments of the call whose '(' is at `abre`, split at its own commas.
QStringList argumentos(const QString &s, int abre, int *fim = nullptr) {
    QStringList out;
    QString atual;
    int nivel = 0;
    for (int i = abre + 1; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == '"' || c == '\'') {
            const int j = i;
            for (++i; i < s.size() && s[i] != c; ++i)
                if (s[i] == '\\') ++i;
            atual += s.mid(j, i - j + 1);
            continue;
        }
        if (c == '(' || c == '{' || c == '[') ++nivel;
        if (c == ')' || c == '}' || c == ']') {
            if (nivel == 0) {
                out << atual.trimmed();
                if (fim) *fim = i;
                return out;
            }
            --nivel;
        }
        if (c == ',' && nivel == 0) {
            out << atual.trimmed();
            atual.clear();
            continue;
        }
        atual += c;
    }
    return out;
}

// The terms of a sum, split at its own '+'.
QStringList termos(const QString &e) {
    QStringList out;
    QString atual;
    int nivel = 0;
    for (int i = 0; i < e.size(); ++i) {
        const QChar c = e[i];
        if (c == '"' || c == '\'') {
            const int j = i;
            for (++i; i < e.size() && e[i] != c; ++i)
                if (e[i] == '\\') ++i;
            atual += e.mid(j, i - j + 1);
            continue;
        }
        if (c == '(') ++nivel;
        if (c == ')') --nivel;
        if (c == '+' && nivel == 0) {
            out << atual.trimmed();
            atual.clear();
            continue;
        }
        atual += c;
    }
    out << atual.trimmed();
    return out;
}

struct Arquivo {
    QString caminho;  // relative to the source root
    QString texto;    // without comments
};

class Leitor {
public:
    Leitor(std::map<QString, QString> endPoints, QString raiz) : endPoints_(std::move(endPoints)), raiz_(std::move(raiz)) {}

    // The paths a call's first argument may take; failures name what could not be read.
    QStringList caminhos(const Arquivo &a, int pos, const QString &expressao, QStringList &falhas, int fundo = 0) {
        QStringList out{QString()};
        for (const QString &t : termos(expressao)) {
            const QStringList partes = termo(a, pos, t, falhas, fundo);
            QStringList novo;
            for (const QString &o : out)
                for (const QString &p : partes) novo << o + p;
            out = novo;
        }
        return out;
    }

private:
    QStringList termo(const Arquivo &a, int pos, const QString &t, QStringList &falhas, int fundo) {
        static const QRegularExpression literal(QStringLiteral(R"re(^(?:QStringLiteral|QLatin1String|QString)?\(?\s*"((?:[^"\\]|\\.)*)"\s*\)?$)re"));
        static const QRegularExpression caractere(QStringLiteral(R"re(^QLatin1Char\('(.)'\)$)re"));
        static const QRegularExpression identificador(QStringLiteral(R"re(^[A-Za-z_]\w*$)re"));
        const int linha = a.texto.left(pos).count('\n') + 1;
        const QString onde = a.caminho + QLatin1Char(':') + QString::number(linha);
        if (auto m = literal.match(t); m.hasMatch()) return {m.captured(1)};
        if (auto m = caractere.match(t); m.hasMatch()) return {m.captured(1)};
        if (t == QLatin1String("endPoint()") || t == QLatin1String("resource()")) {
            const QString classe = classeEm(a, pos);
            if (t == QLatin1String("endPoint()") && endPoints_.count(classe)) return {endPoints_[classe]};
            if (const QString r = recursoEstatico(a, classe); !r.isEmpty()) return {r};
            falhas << onde + QStringLiteral(": ") + t + QStringLiteral(" of ") + classe;
            return {};
        }
        if (t.startsWith(QLatin1String("sinc_base::caminho("))) {
            const QStringList args = argumentos(t, int(t.indexOf('(')));
            if (args.isEmpty()) return {};
            QStringList out;
            for (const QString &c : caminhos(a, pos, args.first(), falhas, fundo)) out << c + QStringLiteral("/*");
            return out;
        }
        if (identificador.match(t).hasMatch() && fundo < 3) {
            // A variable set before, in the same function...
            const int inicio = inicioDaFuncao(a, pos);
            const QRegularExpression definicao(QStringLiteral(R"re(\bQString\s+%1\s*=\s*([^;]+);)re").arg(t));
            QRegularExpressionMatch ultima;
            for (auto it = definicao.globalMatch(a.texto.mid(inicio, pos - inicio)); it.hasNext();) ultima = it.next();
            if (ultima.hasMatch()) return caminhos(a, pos, ultima.captured(1), falhas, fundo + 1);
            // ...or a parameter: what each call of the function in this file gives it.
            const QString funcao = nomeDaFuncao(a, pos);
            if (!funcao.isEmpty()) {
                QStringList out;
                const QRegularExpression chamada(QStringLiteral(R"re(\b%1\s*\()re").arg(funcao));
                for (auto it = chamada.globalMatch(a.texto); it.hasNext();) {
                    const auto m = it.next();
                    if (m.capturedStart() >= inicio && m.capturedStart() < pos) continue;  // its own definition
                    if (a.texto.mid(std::max<qsizetype>(0, m.capturedStart() - 2), 2) == QLatin1String("::")) continue;
                    const QStringList args = argumentos(a.texto, int(m.capturedEnd() - 1));
                    if (!args.isEmpty() && !args.first().isEmpty()) out << caminhos(a, int(m.capturedStart()), args.first(), falhas, fundo + 1);
                }
                if (!out.isEmpty()) return out;
            }
            falhas << onde + QStringLiteral(": the path ") + t;
            return {};
        }
        // A value the program computes (an id, a number).
        return {QStringLiteral("*")};
    }

    // The function definition around `pos`: the last line at the margin that opens one.
    static QRegularExpressionMatch definicaoEm(const Arquivo &a, int pos) {
        static const QRegularExpression def(QStringLiteral(R"re(^(?![ \t}#]|namespace\b|using\b|class\b|struct\b)[^\n;]*?\b(?:(\w+)::)?(~?\w+)\s*\()re"),
                                            QRegularExpression::MultilineOption);
        QRegularExpressionMatch ultima;
        for (auto it = def.globalMatch(a.texto.left(pos)); it.hasNext();) ultima = it.next();
        return ultima;
    }
    static int inicioDaFuncao(const Arquivo &a, int pos) {
        const auto m = definicaoEm(a, pos);
        return m.hasMatch() ? int(m.capturedStart()) : 0;
    }
    static QString nomeDaFuncao(const Arquivo &a, int pos) {
        const auto m = definicaoEm(a, pos);
        return m.hasMatch() ? m.captured(2) : QString();
    }
    // The class a call is made in: the one of the function's definition, or
    // the class whose body holds it (a header).
    static QString classeEm(const Arquivo &a, int pos) {
        if (a.caminho.endsWith(QLatin1String(".cpp"))) {
            const auto m = definicaoEm(a, pos);
            if (m.hasMatch() && !m.captured(1).isEmpty()) return m.captured(1);
        }
        static const QRegularExpression classe(QStringLiteral(R"re(^\s*class\s+(\w+))re"), QRegularExpression::MultilineOption);
        QString ultima;
        for (auto it = classe.globalMatch(a.texto.left(pos)); it.hasNext();) ultima = it.next().captured(1);
        return ultima;
    }
    // `static QString resource()` of the class, in its header.
    QString recursoEstatico(const Arquivo &a, const QString &classe) const {
        QString cabecalho = a.caminho;
        if (cabecalho.endsWith(QLatin1String(".cpp"))) cabecalho.replace(cabecalho.size() - 4, 4, QStringLiteral(".h"));
        QFile f(raiz_ + QLatin1Char('/') + cabecalho);
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QString texto = QString::fromUtf8(f.readAll());
        const int inicio = int(texto.indexOf(QRegularExpression(QStringLiteral(R"re(\bclass\s+%1\b)re").arg(classe))));
        if (inicio < 0) return {};
        static const QRegularExpression recurso(QStringLiteral(R"re(resource\(\)\s*\{\s*return\s+QStringLiteral\("([^"]+)"\))re"));
        const auto m = recurso.match(texto, inicio);
        return m.hasMatch() ? m.captured(1) : QString();
    }

    std::map<QString, QString> endPoints_;
    QString raiz_;
};

QString verbo(const QString &funcao) {
    if (funcao.startsWith(QLatin1String("get"))) return QStringLiteral("GET");
    if (funcao.startsWith(QLatin1String("post"))) return QStringLiteral("POST");
    if (funcao == QLatin1String("put")) return QStringLiteral("PUT");
    if (funcao == QLatin1String("patch")) return QStringLiteral("PATCH");
    return QStringLiteral("DELETE");
}

}  // namespace

TEST(RotasDaNuvem, EveryRouteTheProgramCallsIsOneTheFakeCloudAnswers) {
    NuvemFalsa nuvem;
    root_app::Root root;
    root_app::settle();
    const auto lista = modular::Modular::get<SincServicesList>()->emOrdem();
    std::map<QString, QString> endPoints;
    for (const auto &s : lista) endPoints[nomeDaClasse(typeid(*s))] = s->endPoint();
    const auto log = modular::Modular::get<ISincronizacaoSincService>();
    endPoints[nomeDaClasse(typeid(*log))] = std::dynamic_pointer_cast<ISincService>(log)->endPoint();

    // The common contract, as each service itself asks it.
    for (const auto &s : lista) {
        for (const auto &pedir : std::vector<std::function<void()>>{
                 [&] { s->getCountData(); },
                 [&] { s->limparTabela(); },
                 [&] { s->sincFromCloud(sinc_base::mudancaFeitaAqui(s->getNomeEntidade(), QStringLiteral("update"), QStringLiteral("x"))); },
             })
            try {
                pedir();
            } catch (const std::exception &) {
                // A record not found, an empty count: only the route counts here.
            }
    }
    std::set<std::string> comuns;
    for (const std::string &p : nuvem.pedidos()) {
        const auto barra = p.find('/', p.find(' ') + 2);
        comuns.insert(p.substr(p.find(' ') + 2, barra == std::string::npos ? std::string::npos : barra - p.find(' ') - 2));
    }
    EXPECT_EQ(nuvem.tomarDesconhecidos(), std::vector<std::string>{});
    // A resource the services page and count is written and read through the rest of the contract too.
    for (const std::string &r : comuns)
        for (const char *rota : {"POST %", "PUT %", "PATCH %", "GET %", "GET %/*", "GET %/count", "GET %/*/offset/*/limit",
                                 "POST %/carga-inicial", "DELETE %/remover/todos"}) {
            QString q = QString::fromLatin1(rota).replace('%', QString::fromStdString(r));
            EXPECT_TRUE(nuvem.conhece(q.section(' ', 0, 0).toStdString(), q.section(' ', 1).toStdString())) << q.toStdString();
        }
    EXPECT_TRUE(comuns.count("vendas") && comuns.count("clientes")) << "the services reached the fake cloud";

    // Every other call of the cloud's client in the program's sources.
    const QString raiz = QStringLiteral(ZANTREL_SOURCE_DIR);
    Leitor leitor(endPoints, raiz);
    const QRegularExpression chamada(QStringLiteral(R"re(\bBaseCentralizadaApi::(get|getAll|post|postAll|put|patch|delete_)\s*\()re"));
    // The client's own request: the token, in its own file.
    const QRegularExpression doCliente(QStringLiteral(R"re(\.(get|getAll|post|postAll|put|patch|delete_)\s*\(\s*(?=QStringLiteral))re"));
    QStringList falhas, rotas;
    for (QDirIterator it(raiz + QStringLiteral("/app"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString caminho = QDir(raiz).relativeFilePath(it.next());
        // The common contract's calls, asked at run time above.
        if (caminho.endsWith(QLatin1String("/base/base_sinc_service.h"))) continue;
        QFile f(raiz + QLatin1Char('/') + caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        const Arquivo a{caminho, semComentarios(QString::fromUtf8(f.readAll()))};
        const bool cliente = caminho.endsWith(QLatin1String("shared/api/base_centralizada_api.cpp"));
        for (auto m = (cliente ? doCliente : chamada).globalMatch(a.texto); m.hasNext();) {
            const auto c = m.next();
            const int abre = int(a.texto.indexOf('(', c.capturedStart(1)));
            const QStringList args = argumentos(a.texto, abre);
            if (args.isEmpty() || args.first().isEmpty()) continue;  // a declaration's own parameter list
            for (const QString &p : leitor.caminhos(a, int(c.capturedStart()), args.first(), falhas)) {
                const QString rota = verbo(c.captured(1)) + QLatin1Char(' ') + p;
                rotas << rota;
                EXPECT_TRUE(nuvem.conhece(verbo(c.captured(1)).toStdString(), p.toStdString()))
                    << rota.toStdString() << "  (" << a.caminho.toStdString() << ")";
            }
        }
    }
    EXPECT_EQ(falhas.join('\n').toStdString(), "") << "calls whose path this test cannot read";
    // The reading found the calls it must (the scan itself works).
    for (const char *r : {"POST usuarios/autenticar", "POST finalizarAtendimentos", "POST vendaAtendimento/disponivel/identificador",
                          "GET sincronizacoes/*/filtrar", "GET vendas/atendimento-da-mesa/*", "POST empresas/carga-inicial/*/concluir"})
        EXPECT_TRUE(rotas.contains(QString::fromLatin1(r))) << r << "\n" << rotas.join('\n').toStdString();

    // And the fake refuses the rest.
    EXPECT_FALSE(nuvem.conhece("GET", "finalizarAtendimentos"));
    EXPECT_FALSE(nuvem.conhece("POST", "recursoInexistente"));
}
