/*
 * Replaces one registry at a time (jobs, cost centres, locations, events or employees) with the
 * rows of a previous system's database. Planeja reads the source and the target and fills a Plano
 * with the SQL steps, the keys they insert, the rows left out (`separadas`) and the notes on rows
 * imported with something cut or blank (`avisos`). The clearing DELETE goes in front of the
 * INSERTs, once the rows are planned, because for centres and locations it depends on the keys
 * brought in. Grava then runs the steps if the target rows recorded by Planeja are unchanged.
 */
#include "imports/Legado.h"

#include <QBuffer>
#include <QImage>
#include <QSet>
#include <algorithm>
#include <map>

#include "core/schema/Schema.h"
#include "employees/RegrasServidores.h"
#include "imports/Migracao.h"
#include "platform/text/TextFile.h"
#include "platform/text/ZeroFill.h"
#include "registries/udmOrgaos.h"

namespace legado {

namespace {

const QString kDigitado = QStringLiteral("IMPORTADO PELO SISTEMA");

QString texto(const char* s) { return QString::fromUtf8(s); }

// Empty text is stored as NULL, not as an empty string.
db::Value valorTexto(const QString& s) {
    if (s.isEmpty()) return std::monostate{};
    return s;
}

db::Value valorData(const QDate& d) {
    if (!d.isValid()) return std::monostate{};
    return d;
}

// Every row of a statement, as values, in `t`.
std::vector<std::vector<db::Value>> le(db::Transaction& t, const QString& sql,
                                       const std::vector<db::Value>& parametros = {}) {
    db::Statement s(t, sql);
    // Bind positions count from 1, the vector from 0.
    for (size_t i = 0; i < parametros.size(); ++i) s.bind(static_cast<int>(i) + 1, parametros[i]);
    s.execute();
    std::vector<std::vector<db::Value>> linhas;
    const int n = s.columnCount();
    while (s.next()) {
        std::vector<db::Value> l;
        l.reserve(static_cast<size_t>(n));
        for (int c = 1; c <= n; ++c) l.push_back(s.value(c));
        linhas.push_back(std::move(l));
    }
    return linhas;
}

// ... in a read-only transaction of its own: the only kind of statement that
// runs on the source.
std::vector<std::vector<db::Value>> le(db::Connection& conexao, const QString& sql,
                                       const std::vector<db::Value>& parametros = {}) {
    db::TransactionOptions o;
    o.readOnly = true;
    db::Transaction t(conexao, o);
    auto linhas = le(t, sql, parametros);
    t.commit();
    return linhas;
}

// Takes the caller's transaction, so the number shown to the clerk belongs to the same snapshot as
// the rows recorded for Grava. No row counts as 0.
int conta(db::Transaction& t, const QString& sql, const std::vector<db::Value>& parametros = {}) {
    const auto linhas = le(t, sql, parametros);
    return linhas.empty() ? 0 : static_cast<int>(db::toInt(linhas.front().front()));
}

// Trimmed, so a code padded with blanks compares equal to the plain one.
QString textoDe(const db::Value& v) { return db::toText(v).trimmed(); }

// A photo may arrive as a blob or as text; Latin-1 turns each character of the text back into one
// byte. Any other kind of value, null included, gives no bytes, which the caller takes as no
// photo.
QByteArray bytesDe(const db::Value& v) {
    if (const auto* b = std::get_if<db::Blob>(&v)) return b->bytes;
    if (const auto* s = std::get_if<QString>(&v)) return s->toLatin1();
    return {};
}

// "?, ?, ..." for n values.
QString marcas(int n) {
    QStringList m;
    for (int i = 0; i < n; ++i) m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

// Builds for example "INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO) VALUES (?, ?, ?)". The names go
// into the text as they are, so they must come from the code and not from data.
QString insercao(const QString& tabela, const QStringList& colunas) {
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabela, colunas.join(QStringLiteral(", ")), marcas(static_cast<int>(colunas.size())));
}

// One value for each marker that semEventosDoSistema writes; the two must go on reading the same
// list.
std::vector<db::Value> codigosDoSistema() {
    std::vector<db::Value> v;
    for (const schema::SystemEvent& e : schema::systemEvents()) v.emplace_back(QString::fromLatin1(e.code));
    return v;
}

// Planeja cuts the leading " WHERE " off to use the rest as a filter, so the text has to begin
// exactly so.
QString semEventosDoSistema() {
    return QStringLiteral(" WHERE IDEVENTO NOT IN (%1)").arg(marcas(static_cast<int>(schema::systemEvents().size())));
}

carga::Recusa separada(const QString& chave, const QString& motivo) {
    carga::Recusa r;
    r.chave = chave;
    r.motivo = motivo;
    return r;
}

// A free text cut to its column, the cut named; the clerk can still read the
// rest in the previous system.
QString cabe(const QString& v, int largura, const QString& chave, const char* coluna,
             std::vector<carga::Recusa>& avisos) {
    if (v.size() <= largura) return v;
    avisos.push_back(separada(chave, QStringLiteral("%1 cortado a %2 caracteres.").arg(QLatin1String(coluna)).arg(largura)));
    return v.left(largura);
}

// A row whose text would store a control character is left out with its
// reason, and the notes already taken on it go too. True when it is.
bool deixaDeFora(Plano& p, const QString& chave, const QStringList& colunas, const std::vector<db::Value>& v,
                 size_t avisosAntes, const QString& antesDoMotivo = {}) {
    const QString motivo = migracao::MotivoControle(colunas, v);
    if (motivo.isEmpty()) return false;
    // Drops only this row's notes. It works because the caller took avisosAntes before its first
    // call to cabe for the row.
    p.avisos.resize(avisosAntes);
    p.separadas.push_back(separada(chave, antesDoMotivo + motivo));
    return true;
}

// The three registries keyed by the previous system's four-character codes.
void planejaCodigos(Plano& p, const std::vector<std::vector<db::Value>>& linhas, const Contexto& contexto,
                    const Progresso& progresso) {
    const Definicao& d = DefinicaoDe(p.alvo);
    QStringList colunas;
    // The column order here must match the order in which `v` is filled below.
    switch (p.alvo) {
    case Alvo::Cargos: colunas = {"IDCARGO", "CARGO", "DIGITADO"}; break;
    case Alvo::Centros: colunas = {"IDCENTRO", "CENTRO", "CODIGO_UA", "CNPJ_UA", "DIGITADO"}; break;
    default: colunas = {"IDLOCACAO", "LOCACAO", "IDSECRETARIA", "DIGITADO"}; break;
    }
    const QString sql = insercao(QString::fromLatin1(d.tabela), colunas);
    // Holds keys already filled to four characters, so "1" and "0001" in the source count as the
    // same code and the second is set aside.
    QSet<QString> vistas;
    const int total = static_cast<int>(linhas.size());
    for (int i = 0; i < total; ++i) {
        const auto& l = linhas[static_cast<size_t>(i)];
        const QString codigo = textoDe(l[0]);
        // Empty and too long both come back as nullopt; the branch below looks at `codigo` again
        // to tell which reason to give.
        const std::optional<QString> chave = ChaveQuatro(codigo);
        if (!chave) {
            p.separadas.push_back(separada(codigo.isEmpty() ? QStringLiteral("(vazio)") : codigo,
                                           codigo.isEmpty() ? QStringLiteral("código vazio.")
                                                            : QStringLiteral("código com mais de 4 caracteres.")));
        } else if (vistas.contains(*chave)) {
            p.separadas.push_back(separada(codigo, QStringLiteral("código repetido (%1).").arg(*chave)));
        } else {
            const size_t avisosAntes = p.avisos.size();
            const QString nome = cabe(textoDe(l[1]), 100, *chave, d.tabela, p.avisos);
            std::vector<db::Value> v{*chave, valorTexto(nome)};
            if (p.alvo == Alvo::Centros) {
                v.push_back(valorTexto(contexto.codigoUA));
                v.push_back(valorTexto(contexto.cnpjOrgao));
            } else if (p.alvo == Alvo::Locacoes) {
                // The source gives only a code and a name, so each location is placed under the
                // same IDSECRETARIA.
                v.emplace_back(QStringLiteral("0001"));
            }
            v.emplace_back(kDigitado);
            if (!deixaDeFora(p, textfile::shown(codigo), colunas, v, avisosAntes)) {
                // Marked only when the row is kept: if the first row of a code is left out for a
                // control character, a later row of that code can still be imported.
                vistas.insert(*chave);
                p.escrita.passos.push_back({sql, std::move(v), QStringLiteral("Registro %1").arg(*chave)});
                p.chaves.push_back(*chave);
            }
        }
        // Rows set aside are counted as well, so the progress ends at the total.
        if (progresso) progresso(i + 1, total);
    }
}

void planejaEventos(Plano& p, const std::vector<std::vector<db::Value>>& linhas, const Progresso& progresso) {
    // The clearing leaves these events in the table, so a source row with one of their codes would
    // meet a row that is still there.
    QSet<QString> sistema;
    for (const schema::SystemEvent& e : schema::systemEvents()) sistema.insert(QString::fromLatin1(e.code));
    const QStringList colunas{"IDEVENTO", "EVENTO", "TIPO"};
    const QString sql = insercao(QStringLiteral("EVENTOS"), colunas);
    QSet<QString> vistas;
    const int total = static_cast<int>(linhas.size());
    for (int i = 0; i < total; ++i) {
        const auto& l = linhas[static_cast<size_t>(i)];
        // MES, ANO, CODRUBRICA, RUBRICA, VANTAGEM, DESCONTO, TIPO
        const QString codigo = textoDe(l[2]);
        bool inteiro = !codigo.isEmpty();
        // QChar::isDigit also accepts the digits of other scripts; the limit of 128 keeps only 0
        // to 9. The code is then used as it came, without zero-filling, so "1" and "001" are two
        // events.
        for (QChar c : codigo) inteiro = inteiro && c.isDigit() && c.unicode() < 128;
        if (!inteiro) {
            p.separadas.push_back(separada(codigo.isEmpty() ? QStringLiteral("(vazio)") : codigo,
                                           QStringLiteral("código não numérico.")));
        } else if (sistema.contains(codigo)) {
            p.separadas.push_back(separada(codigo, QStringLiteral("evento do sistema.")));
        } else if (vistas.contains(codigo)) {
            // The query groups by description as well as by code, so one code with two
            // descriptions arrives as two rows; the first that can be imported wins.
            p.separadas.push_back(separada(codigo, QStringLiteral("código repetido.")));
        } else {
            const size_t avisosAntes = p.avisos.size();
            const QString nome = cabe(textoDe(l[3]), 100, codigo, "EVENTO", p.avisos);
            // The query says CREDITO when the period's deductions add up to zero. Earnings of 100
            // and deductions of 0 give C; earnings of 100 and deductions of 5 give D.
            const QString tipo = textoDe(l[6]) == QLatin1String("CREDITO") ? QStringLiteral("C") : QStringLiteral("D");
            std::vector<db::Value> v{codigo, valorTexto(nome), tipo};
            if (!deixaDeFora(p, codigo, colunas, v, avisosAntes)) {
                vistas.insert(codigo);
                p.escrita.passos.push_back({sql, std::move(v), QStringLiteral("Registro %1").arg(codigo)});
                p.chaves.push_back(codigo);
            }
        }
        if (progresso) progresso(i + 1, total);
    }
}

// Positions in the select list of kSqlServidores, from 0. A column added, removed or moved there
// must be changed here in the same place, or the fields are read from their neighbours.
enum ColunaServidor {
    kCodfun, kNummat, kNomfun, kDtanas, kCpffun, kPisfun, kSexfun, kDtaadm, kMae, kPai, kNivelesc, kSitfun,
    kTitulo, kSecao, kZona, kDtaopc, kCaride, kOrgide, kMunfun, kCepfun, kEndfun, kBaifun, kEstfun, kLocalNasc,
    kFoto, kEstciv, kHormes, kAgencia, kConbpg, kCodcomp
};

// The period is tested in the ON clause and not in a WHERE, so an employee with no ACUMULOS row in
// that month still comes, with the bank columns null. If the joins give an employee twice,
// planejaServidores keeps one row and sets the other aside.
const QString kSqlServidores = QStringLiteral(
    "SELECT A.CODFUN, A.NUMMAT, A.NOMFUN, A.DTANAS, A.CPFFUN, A.PISFUN, A.SEXFUN, A.DTAADM, A.MAE, A.PAI,"
    " A.NIVELESC, A.SITFUN, A.TITULO, A.SECAO, A.ZONA, A.DTAOPC, A.CARIDE, A.ORGIDE, A.MUNFUN, A.CEPFUN,"
    " A.ENDFUN, A.BAIFUN, A.ESTFUN, A.LOCAL_NASC, A.FOTO, A.ESTCIV, A.HORMES, B.AGENCIA, B.CONBPG, D.CODCOMP"
    " FROM CADFUNC A"
    " LEFT JOIN ACUMULOS B ON A.CODFUN = B.CODFUN AND B.MES = ? AND B.ANO = ?"
    " LEFT JOIN TABFUN C ON B.CODCARGO = C.CODFUN"
    " LEFT JOIN TBBANCO D ON B.BCOPAG = D.CODIGO");

// No order is asked for; planejaServidores groups the rows by employee itself.
const QString kSqlDependentes =
    QStringLiteral("SELECT CODFUN, NOMDEP, DTANAS, LOCAL, CARTORIO, REGISTRO, LIVRO, FOLHA FROM DEPENDEN");

// 123 becomes "00000123". A number of more than eight digits comes back longer than the column,
// and the callers test the size for that.
QString matricula(qint64 codfun) { return codes::zeroFill(QString::number(codfun), 8); }

// An invalid date among the defaults becomes NULL. An alternative other than text, integer or date
// would make std::get throw.
db::Value valorPadrao(const servidores::ValorPadrao& v) {
    if (const auto* s = std::get_if<QString>(&v.valor)) return *s;
    if (const auto* n = std::get_if<qint64>(&v.valor)) return *n;
    return valorData(std::get<QDate>(v.valor));
}

// Works in two passes, employees and then dependants, because a dependant can be judged only when
// it is known which employees were left out. The steps keep that order, so an employee is inserted
// before his dependants.
void planejaServidores(Plano& p, const std::vector<std::vector<db::Value>>& linhas,
                       const std::vector<std::vector<db::Value>>& dependentes, const QSet<QString>& dependentesExistentes,
                       const Progresso& progresso) {
    // The values in `v` below follow this list one by one; change both together.
    const QStringList colunas{"IDSERVIDOR", "SERVIDOR", "CPF", "IDBANCO", "BANCO_AGENCIA", "BANCO_CONTA",
                              "BANCO_CONTA_DIGITO", "D_NASCIMENTO", "MAE", "PAI", "IDESCOLARIDADE", "PISPASEP",
                              "D_ADMISSAO", "IDVINCULO", "TITULO", "TITULOSECAO", "TITULOZONA", "B_FOTO", "RAIS",
                              "DIRF", "SEFIP", "SICAP", "DECIMO", "D_PISPASEP", "RG", "RGORGAO", "SEXO",
                              "ESTADOCIVIL", "CIDADE", "CEP", "ENDERECO", "BAIRRO", "UF", "NATURALIDADE", "DIGITADO"};
    const QString sql = insercao(QStringLiteral("SERVIDORES"), colunas);
    const int total = static_cast<int>(linhas.size() + dependentes.size());
    int feito = 0;
    // `vistas` has the employees that will be written, `deixados` those refused for a control
    // character.
    QSet<QString> vistas, deixados;
    const QString sim = QStringLiteral("S");
    for (const auto& l : linhas) {
        ++feito;
        const qint64 codfun = db::toInt(l[kCodfun]);
        const QString chave = matricula(codfun);
        // A code refused here need not go into `deixados`: dependants carrying it fail the same
        // test in their own pass.
        if (db::isNull(l[kCodfun]) || codfun < 0 || chave.size() > 8) {
            p.separadas.push_back(separada(textoDe(l[kCodfun]), QStringLiteral("código com mais de 8 dígitos.")));
        } else if (vistas.contains(chave)) {
            p.separadas.push_back(separada(chave, QStringLiteral("servidor repetido no sistema anterior.")));
        } else {
            const size_t avisosAntes = p.avisos.size();
            std::vector<carga::Recusa>& av = p.avisos;
            auto livre = [&](int col, int largura, const char* nome) {
                return valorTexto(cabe(textoDe(l[static_cast<size_t>(col)]), largura, chave, nome, av));
            };
            // A code filled to its column; one that is longer stays out, named.
            auto preenchido = [&](int col, int largura, const char* nome) -> db::Value {
                // With width 4, "123" becomes "0123". A longer code is not cut as free text is,
                // because the shortened code would be a different one.
                const QString v = codes::zeroFill(textoDe(l[static_cast<size_t>(col)]), largura);
                if (v.size() <= largura) return v;
                av.push_back(separada(chave, QStringLiteral("%1 com mais de %2 caracteres; ficou vazio.")
                                                 .arg(QLatin1String(nome)).arg(largura)));
                return std::monostate{};
            };
            auto mascarado = [&](int col, const QString& mascara, const char* nome) -> std::optional<QString> {
                const std::optional<QString> m = MascaraDigitos(textoDe(l[static_cast<size_t>(col)]), mascara);
                // Too many digits is the only failure noted; a field without digits comes back as
                // empty text and passes in silence.
                if (!m)
                    av.push_back(separada(chave, QStringLiteral("%1 com dígitos demais; ficou vazio.").arg(QLatin1String(nome))));
                return m;
            };
            const DadosBancarios banco = Banco(textoDe(l[kCodcomp]), textoDe(l[kAgencia]), textoDe(l[kConbpg]));
            const QString mae = textoDe(l[kMae]);
            const QString pai = textoDe(l[kPai]);
            const std::optional<QString> cpf = mascarado(kCpffun, QStringLiteral("000.000.000-00"), "CPF");
            const std::optional<QString> pis = mascarado(kPisfun, QStringLiteral("###.#####.##.#"), "PIS/PASEP");
            const QString vinculo = TextoVinculo(textoDe(l[kSitfun]));
            db::Value foto = std::monostate{};
            const QByteArray bytes = bytesDe(l[kFoto]);
            // A missing photo gives no note, an unreadable one does. Either way the employee is
            // imported, with B_FOTO null.
            if (!bytes.isEmpty()) {
                if (const std::optional<QByteArray> jpeg = FotoJPEG(bytes)) foto = db::Blob{*jpeg};
                else av.push_back(separada(chave, QStringLiteral("foto que não é uma imagem legível; ficou sem foto.")));
            }
            // A braced list is evaluated from left to right, so the notes taken inside it come out
            // in column order. Schooling and employment bond keep only the leading digit of their
            // text: NIVELESC "05" gives "3 - Médio Completo" and stores "3". A PIS that is empty
            // or refused is stored as "0", while such a CPF becomes NULL.
            std::vector<db::Value> v{
                chave,
                valorTexto(cabe(textoDe(l[kNomfun]), 100, chave, "SERVIDOR", av)),
                valorTexto(cpf.value_or(QString())),
                banco.idBanco,
                banco.agencia,
                banco.conta,
                banco.digito,
                valorData(DataOrigem(db::toDate(l[kDtanas]))),
                mae.isEmpty() ? texto("Mãe não declarada") : cabe(mae, 100, chave, "MAE", av),
                pai.isEmpty() ? texto("Pai não declarado") : cabe(pai, 100, chave, "PAI", av),
                TextoEscolaridade(textoDe(l[kNivelesc])).left(1),
                pis && !pis->isEmpty() ? *pis : QStringLiteral("0"),
                valorData(DataOrigem(db::toDate(l[kDtaadm]))),
                valorTexto(vinculo.left(1)),
                preenchido(kTitulo, 20, "TITULO"),
                preenchido(kSecao, 4, "SECAO"),
                preenchido(kZona, 4, "ZONA"),
                foto,
                sim, sim, sim, sim, sim,
                valorData(DataOrigem(db::toDate(l[kDtaopc]))),
                livre(kCaride, 20, "RG"),
                livre(kOrgide, 20, "RGORGAO"),
                livre(kSexfun, 1, "SEXO"),
                sim,
                livre(kMunfun, 50, "CIDADE"),
                livre(kCepfun, 10, "CEP"),
                livre(kEndfun, 100, "ENDERECO"),
                livre(kBaifun, 50, "BAIRRO"),
                livre(kEstfun, 2, "UF"),
                livre(kLocalNasc, 50, "NATURALIDADE"),
                kDigitado,
            };
            if (deixaDeFora(p, chave, colunas, v, avisosAntes)) {
                // His dependants are held back by this key in the second pass.
                deixados.insert(chave);
            } else {
                vistas.insert(chave);
                p.escrita.passos.push_back({sql, std::move(v), QStringLiteral("Registro %1").arg(chave)});
                p.chaves.push_back(chave);
            }
        }
        if (progresso) progresso(feito, total);
    }
    // An employee left out takes his dependants with him: written, they
    // would belong to no one. (A later row of the same code that was copied
    // keeps them.)
    deixados.subtract(vistas);

    // Dependants: numbered per employee over the whole source, in code order
    // and, within an employee, in the source's order, so two rows of one
    // employee apart in the source still get 001 and 002.
    std::vector<size_t> ordem(dependentes.size());
    for (size_t i = 0; i < ordem.size(); ++i) ordem[i] = i;
    // Stability matters: rows of the same employee keep the source's order, and their numbers are
    // given from it. Codes 7, 5, 7 are visited as 5, first 7, second 7.
    std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) {
        return db::toInt(dependentes[a][0]) < db::toInt(dependentes[b][0]);
    });
    QStringList colunasDep{"IDSERVIDOR", "IDDEPENDENTE", "DEPENDENTE", "D_NASCIMENTO", "DOCUMENTO",
                           "D_INSS", "D_RPPS", "D_IRRF"};
    const std::vector<servidores::ValorPadrao> padroes = servidores::PadroesDependente();
    // The defaults' columns are appended in the order in which their values are pushed further
    // down. None of them may repeat one of the eight columns above.
    for (const servidores::ValorPadrao& pd : padroes) colunasDep << pd.campo;
    const QString sqlDep = insercao(QStringLiteral("DEPENDENTES"), colunasDep);
    std::map<qint64, int> contador;
    for (size_t i : ordem) {
        ++feito;
        const auto& l = dependentes[i];
        const qint64 codfun = db::toInt(l[0]);
        const QString servidor = matricula(codfun);
        // Counted before the checks, so a row that is set aside still uses up its number. If
        // 00000012/002 is already registered, that employee's third dependant is still planned as
        // 003.
        const int n = ++contador[codfun];
        const QString numero = codes::zeroFill(QString::number(n), 3);
        const QString chave = servidor + QLatin1Char('/') + numero;
        const QString nome = textoDe(l[1]);
        if (db::isNull(l[0]) || codfun < 0 || servidor.size() > 8) {
            p.separadas.push_back(separada(textoDe(l[0]), QStringLiteral("dependente %1: código do servidor com mais de 8 dígitos.").arg(nome)));
        } else if (n > 999) {
            // IDDEPENDENTE is given three digits, so the thousandth dependant has no number that
            // fits.
            p.separadas.push_back(separada(servidor, QStringLiteral("dependente %1: mais de 999 dependentes.").arg(nome)));
        } else if (dependentesExistentes.contains(chave)) {
            // The import does not delete the dependants already registered, so the same key would
            // be inserted a second time.
            p.separadas.push_back(separada(chave, QStringLiteral("dependente %1: já cadastrado.").arg(nome)));
        } else if (deixados.contains(servidor)) {
            p.separadas.push_back(
                separada(chave, QStringLiteral("dependente %1: o servidor não será importado.").arg(textfile::shown(nome))));
        } else {
            const size_t avisosAntes = p.avisos.size();
            const QDate nascimento = DataOrigem(db::toDate(l[2]));
            // The three limits are worked out from the birth date; one that comes back invalid is
            // stored as NULL.
            const servidores::PrazosDependente prazos = servidores::PrazosDoDependente(nascimento);
            std::vector<db::Value> v{
                servidor,
                numero,
                valorTexto(cabe(nome, 100, chave, "DEPENDENTE", p.avisos)),
                valorData(nascimento),
                DocumentoDependente(textoDe(l[3]), textoDe(l[4]), textoDe(l[5]), textoDe(l[6]), textoDe(l[7])),
                valorData(prazos.inss),
                valorData(prazos.rpps),
                valorData(prazos.irrf),
            };
            for (const servidores::ValorPadrao& pd : padroes) v.push_back(valorPadrao(pd));
            // The key shows only a number, so the dependant's name is put before the reason.
            if (!deixaDeFora(p, chave, colunasDep, v, avisosAntes,
                             QStringLiteral("dependente %1: ").arg(textfile::shown(nome)))) {
                p.escrita.passos.push_back({sqlDep, std::move(v), QStringLiteral("Dependente %1").arg(chave)});
                // Counted apart from p.chaves, which holds employees only and from which Planeja
                // takes the number to include.
                ++p.incluirDependentes;
            }
        }
        if (progresso) progresso(feito, total);
    }
}

// The delete of the cost centres or locations, leaving the codes in use
// that the plan does not bring back (noted in the plan).
carga::Passo limpezaEmUso(db::Transaction& t, Plano& p) {
    // Reads p.chaves, so it must run after the rows are planned; called earlier it would treat no
    // code as brought back.
    const QSet<QString> trazidos(p.chaves.begin(), p.chaves.end());
    const QString tabela = QString::fromLatin1(DefinicaoDe(p.alvo).tabela);
    if (p.alvo == Alvo::Centros) {
        // The registry being replaced passes its new codes; the other one is passed as nullopt.
        p.mantidos = cadastros::LeMantidos(t, trazidos, std::nullopt);
        return cadastros::LimpezaCentros(p.mantidos.centros, tabela);
    }
    p.mantidos = cadastros::LeMantidos(t, std::nullopt, trazidos);
    return cadastros::LimpezaLocacoes(p.mantidos.locacoes, tabela);
}

}  // namespace

const std::vector<Definicao>& Definicoes() {
    // Built once and kept for the life of the program, so the references DefinicaoDe hands out
    // stay valid.
    static const std::vector<Definicao> d{
        {Alvo::Cargos, "CARGOS", "TFrm_Cargos", "cargos", "0001"},
        {Alvo::Centros, "CENTROS", "TFrm_Centros", "centros de custos", "0001"},
        {Alvo::Locacoes, "LOCACOES", "TFrm_Locacoes", "locações", "0001"},
        {Alvo::Eventos, "EVENTOS", "TFrm_Eventos", "eventos", "001"},
        {Alvo::Servidores, "SERVIDORES", "TFrm_Servidores", "servidores", "00000001"},
    };
    return d;
}

const Definicao& DefinicaoDe(Alvo alvo) {
    for (const Definicao& d : Definicoes())
        if (d.alvo == alvo) return d;
    // An Alvo without a line in the table falls back to the first one, CARGOS, so a new Alvo needs
    // its own line there.
    return Definicoes().front();
}

// " 12 " gives "0012"; "12345" and blank text give nullopt. Letters are accepted, since only the
// length is tested.
std::optional<QString> ChaveQuatro(const QString& codigo) {
    const QString c = codigo.trimmed();
    if (c.isEmpty() || c.size() > 4) return std::nullopt;
    return codes::zeroFill(c, 4);
}

// The two systems number the levels differently: "02" becomes level 2 but "03" becomes level 1.
// Codes outside the table, empty included, become level 7. The digit must stay the first
// character, as the import stores only that.
QString TextoEscolaridade(const QString& nivelesc) {
    static const std::map<QString, const char*> m{
        {"02", "2 - Fundamental Incompleto"}, {"03", "1 - Fundamental Completo"}, {"04", "4 - Médio Incompleto"},
        {"05", "3 - Médio Completo"},         {"06", "6 - Superior Incompleto"},  {"07", "5 - Superior Completo"},
    };
    const auto it = m.find(nivelesc.trimmed());
    return texto(it != m.end() ? it->second : "7 - Outros");
}

// An unknown code gives empty text here, with no catch-all like the one for schooling, and
// IDVINCULO is then stored as NULL.
QString TextoVinculo(const QString& sitfun) {
    static const std::map<QString, const char*> m{
        {"01", "1 - Efetivo"}, {"02", "2 - Comissionado"}, {"10", "3 - Contratado"},
        {"15", "5 - Pensionista"}, {"38", "4 - Aposentado"},
    };
    const auto it = m.find(sitfun.trimmed());
    return it != m.end() ? texto(it->second) : QString();
}

// Has three outcomes: empty text when there are no digits, nullopt when there are more digits than
// places, and otherwise the masked text. With the mask "000.000.000-00", "1234567890" is filled to
// "01234567890" and comes out as "012.345.678-90". Punctuation in the input does not matter, as
// only digits are kept.
std::optional<QString> MascaraDigitos(const QString& texto, const QString& mascara) {
    QString digitos;
    for (QChar c : texto)
        if (c.isDigit() && c.unicode() < 128) digitos += c;
    if (digitos.isEmpty()) return QString();
    // Both characters mark a place for a digit and are treated alike; the rest of the mask is
    // copied as it stands.
    const auto vaga = [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('#'); };
    const int lugares = static_cast<int>(std::count_if(mascara.begin(), mascara.end(), vaga));
    if (digitos.size() > lugares) return std::nullopt;
    digitos = codes::zeroFill(digitos, lugares);
    QString r;
    int i = 0;
    // `digitos` now has exactly `lugares` characters, so `i` cannot run past its end.
    for (QChar c : mascara) r += vaga(c) ? digitos[i++] : c;
    return r;
}

// Each field is filled to a fixed width and sliced by position. Agency "12345" becomes "012345"
// and gives "2345". Account "123456" becomes "0000000123456"; its first character is dropped, the
// next eleven give "00000012345" and the last one is the check digit, "6".
DadosBancarios Banco(const QString& codComp, const QString& agencia, const QString& conta) {
    DadosBancarios b;
    // Filling covers short codes; right() then keeps the last characters of one that is too long,
    // without a note.
    b.idBanco = codes::zeroFill(codComp.trimmed(), 5).right(5);
    b.agencia = codes::zeroFill(agencia.trimmed(), 6).right(6).mid(2, 4);
    const QString c = codes::zeroFill(conta.trimmed(), 13).right(13);
    b.conta = c.mid(1, 11);
    b.digito = c.mid(12, 1);
    return b;
}

QString DocumentoDependente(const QString& local, const QString& cartorio, const QString& registro,
                            const QString& livro, const QString& folha) {
    const QString d = local + texto(" Cartório :  ") + cartorio + QStringLiteral(" Registro :  ") + registro +
                      QStringLiteral(" Livro :  ") + livro + QStringLiteral(" Fls :  ") + folha;
    // The fixed labels take 44 of the 50 characters, so once the five values together pass six
    // characters the end of the text is dropped, starting with the sheet number. No note is taken
    // of this cut.
    return d.left(50);
}

// No bytes is not a failure: it returns empty bytes, and nullopt is kept for data that cannot be
// used. Whatever format Qt can read is encoded again as JPEG at quality 90 and must also pass
// LogoJPEGValido.
std::optional<QByteArray> FotoJPEG(const QByteArray& bytes) {
    if (bytes.isEmpty()) return QByteArray();
    QImage imagem;
    if (!imagem.loadFromData(bytes) || imagem.isNull()) return std::nullopt;
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // RGB32 has no alpha channel, which JPEG could not store either.
    if (!imagem.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG", 90) || !LogoJPEGValido(jpeg))
        return std::nullopt;
    return jpeg;
}

QDate DataOrigem(const QDate& d) {
    // 30/12/1899 is day zero of the TDateTime count, so it is taken as no date and stored as NULL
    // like an invalid one.
    if (!d.isValid() || d == QDate(1899, 12, 30)) return {};
    return d;
}

QString Plano::confirmacao() const {
    const Definicao& d = DefinicaoDe(alvo);
    // For centres and locations `apagar` already leaves out the codes that stay, which the phrase
    // in brackets then explains.
    QString cabeca = QStringLiteral("Tabela %1: serão apagados %2 %3 e incluídos %4 do sistema anterior")
                         .arg(QLatin1String(d.tabela))
                         .arg(apagar)
                         .arg(texto(d.plural))
                         .arg(incluir);
    if (!mantidos.vazio()) cabeca += QStringLiteral(" (") + mantidos.frase() + u')';
    if (alvo == Alvo::Servidores)
        cabeca += QStringLiteral(", com %1 dependentes").arg(incluirDependentes);
    QStringList partes;
    // The heading closes with a full stop when nothing was left out; otherwise it runs on into the
    // list of refused rows.
    if (separadas.empty()) partes << cabeca + QLatin1Char('.');
    else
        partes << carga::MensagemRecusas(
            cabeca + (separadas.size() == 1 ? texto("; 1 linha não será importada:")
                                            : texto("; %1 linhas não serão importadas:").arg(separadas.size())),
            separadas);
    if (!avisos.empty())
        partes << carga::MensagemRecusas(QStringLiteral("Importados com ressalvas:"), avisos);
    if (alvo == Alvo::Servidores)
        partes << texto("Os períodos (MENSAL), os lançamentos financeiros (FINANCEIRO) e os dependentes já "
                        "cadastrados dos servidores substituídos permanecem.");
    if (alvo == Alvo::Eventos)
        partes << QStringLiteral("Os %1 eventos do sistema e as bases, descontos e percentuais dos eventos permanecem.")
                      .arg(schema::systemEvents().size());
    partes << QStringLiteral("Confirma a importação?");
    return partes.join(QStringLiteral("\r\r"));
}

Plano Planeja(Alvo alvo, db::Connection& origem, db::Connection& destino, const Contexto& contexto,
              const Progresso& progresso) {
    Plano p;
    p.alvo = alvo;
    const Definicao& d = DefinicaoDe(alvo);
    const QString tabela = QString::fromLatin1(d.tabela);
    // Month first, then year: the order of the markers in both queries that bind it.
    const std::vector<db::Value> periodo{qint64(kMesOrigem), qint64(kAnoOrigem)};
    // What the clerk confirms is counted on one snapshot of the target, and
    // those rows are what Grava replaces: changed by another station since,
    // the import is refused.
    db::Transaction t(destino, db::snapshotRead());
    // `nome` is what the clerk reads if these rows have changed by the time of writing, and
    // `filtro` is a condition without the word WHERE.
    auto retrata = [&](const char* nome, const QString& tabela, const QString& filtro = {},
                       const std::vector<db::Value>& valores = {}) {
        p.retrato.inclui(t, {QString::fromUtf8(nome), tabela, filtro, valores});
    };

    switch (alvo) {
    case Alvo::Cargos:
    case Alvo::Centros:
    case Alvo::Locacoes: {
        const auto linhas = le(origem, alvo == Alvo::Cargos ? QStringLiteral("SELECT CODFUN, DESFUN FROM TABFUN")
                                                                  : QStringLiteral("SELECT CODLOC, DESLOC FROM LOCAL"));
        p.apagar = conta(t, QStringLiteral("SELECT COUNT(*) FROM ") + tabela);
        retrata(alvo == Alvo::Locacoes ? "as locações" : alvo == Alvo::Centros ? "os centros de custos" : "os cargos",
                tabela);
        planejaCodigos(p, linhas, contexto, progresso);
        if (alvo == Alvo::Cargos) {
            // The DELETE must be the first step: after the INSERTs it would remove the new rows as
            // well.
            p.escrita.passos.insert(p.escrita.passos.begin(),
                                    carga::Passo{QStringLiteral("DELETE FROM ") + tabela, {}, tabela, true});
            break;
        }
        // Called after planejaCodigos because it needs the planned keys. Grava replaces the first
        // step of these two plans, so this one has to stay at the front.
        p.escrita.passos.insert(p.escrita.passos.begin(), limpezaEmUso(t, p));
        // The count above took in the whole table; codes that stay are not erased. With 30 rows
        // and 4 kept, the clerk is told 26.
        p.apagar -= static_cast<int>(p.mantidos.centros.size() + p.mantidos.locacoes.size());
        break;
    }
    case Alvo::Eventos: {
        // COALESCE turns a code whose values are all null into zero, so the comparison that
        // chooses CREDITO or DEBITO has a number to work on.
        const auto linhas = le(
            origem,
            QStringLiteral(
                "SELECT A.MES, A.ANO, A.CODVAR AS CODRUBRICA,"
                " CASE WHEN A.CODVAR = '000' THEN 'RUBRICA ZERO' ELSE B.DESTAB END AS RUBRICA,"
                " COALESCE(SUM(A.VALPROV), 0) AS VANTAGEM, COALESCE(SUM(A.VALDESC), 0) AS DESCONTO,"
                " CASE WHEN COALESCE(SUM(A.VALDESC), 0) = 0 THEN 'CREDITO' ELSE 'DEBITO' END AS TIPO"
                " FROM VARIAVEL A LEFT JOIN PROVDESC B ON A.CODVAR = B.CODTAB"
                " WHERE A.MES = ? AND A.ANO = ?"
                " GROUP BY A.MES, A.ANO, A.CODVAR, B.DESTAB ORDER BY A.MES, A.ANO, A.CODVAR, B.DESTAB"),
            periodo);
        // The same codes are bound to the count, the recorded state and the DELETE, so all three
        // speak of the same rows.
        const std::vector<db::Value> sistema = codigosDoSistema();
        p.apagar = conta(t, QStringLiteral("SELECT COUNT(*) FROM EVENTOS") + semEventosDoSistema(), sistema);
        retrata("os eventos", tabela, semEventosDoSistema().mid(QStringLiteral(" WHERE ").size()), sistema);
        planejaEventos(p, linhas, progresso);
        p.escrita.passos.insert(p.escrita.passos.begin(),
                                carga::Passo{QStringLiteral("DELETE FROM EVENTOS") + semEventosDoSistema(), sistema, tabela, true});
        break;
    }
    case Alvo::Servidores: {
        const auto linhas = le(origem, kSqlServidores, periodo);
        const auto dependentes = le(origem, kSqlDependentes);
        p.apagar = conta(t, QStringLiteral("SELECT COUNT(*) FROM SERVIDORES"));
        retrata("os servidores", tabela);
        // Recorded although the import does not delete them: the check for numbers already in use
        // relies on them, and a dependant added later could collide with a planned one.
        retrata("os dependentes", QStringLiteral("DEPENDENTES"));
        // Keys in the form "00000012/001", the same one planejaServidores builds for its
        // comparison.
        QSet<QString> existentes;
        for (const auto& l : le(t, QStringLiteral("SELECT IDSERVIDOR, IDDEPENDENTE FROM DEPENDENTES")))
            existentes.insert(db::toText(l[0]) + QLatin1Char('/') + db::toText(l[1]));
        planejaServidores(p, linhas, dependentes, existentes, progresso);
        p.escrita.passos.insert(p.escrita.passos.begin(),
                                carga::Passo{QStringLiteral("DELETE FROM SERVIDORES"), {}, tabela, true});
        break;
    }
    }
    t.commit();
    // Only rows that will be inserted in the main table have a key here; dependants and rows set
    // aside do not count.
    p.incluir = static_cast<int>(p.chaves.size());
    return p;
}

QString MensagemCadastrosAlterados(const QStringList& quais) {
    return carga::MensagemAlterados(quais, QStringLiteral("da importação; importe novamente"));
}

carga::ResultadoPlano Grava(db::Connection& destino, const Plano& plano, const Progresso& progresso) {
    if (plano.alvo != Alvo::Centros && plano.alvo != Alvo::Locacoes)
        return carga::ExecutaConferido(destino, plano.escrita, plano.retrato, MensagemCadastrosAlterados, progresso);
    // The codes in use are read again where the plan is written.
    db::Transaction t(destino, {.snapshot = true});
    // The recorded state covers the registry being replaced, not the rows elsewhere that use its
    // codes; those are what the new reading of limpezaEmUso below takes care of.
    const QStringList alterados = plano.retrato.alterados(t);
    if (!alterados.isEmpty()) {
        // Returns before any step has run, with the reason in `alteracao`.
        carga::ResultadoPlano r;
        r.ok = false;
        r.alteracao = MensagemCadastrosAlterados(alterados);
        return r;
    }
    // The plan is const, so the clearing is changed in a copy.
    Plano agora = plano;
    // A code that came into use after the clerk confirmed is therefore kept. It is worked out in
    // the transaction that also writes, so the reading and the DELETE see the same snapshot.
    agora.escrita.passos.front() = limpezaEmUso(t, agora);
    const carga::ResultadoPlano r = carga::ExecutaPlano(t, agora.escrita, progresso);
    // Committed only when the whole plan succeeded; on failure it returns the result without a
    // commit.
    if (r.ok) t.commit();
    return r;
}

QString MensagemCodigoNaoConfigurado() {
    return texto("Atenção, código de importação não configurado (clientes.ini, [seguranca] CodigoImportacao); "
                 "nada foi alterado.");
}

QString MensagemSenhaErrada() { return texto("Atenção, senha errada!"); }

// Empty text means the code was accepted. The missing setting is tested first, or an empty entry
// would equal an empty setting and pass. The comparison is exact, with capitals and spaces
// counted.
QString RecusaCodigo(const QString& configurado, const QString& digitado) {
    if (configurado.isEmpty()) return MensagemCodigoNaoConfigurado();
    if (digitado != configurado) return MensagemSenhaErrada();
    return {};
}

QString MensagemOrigemIndisponivel(const QString& motivo) {
    return texto("Atenção, banco de dados do sistema anterior não configurado ou não encontrado: ") + motivo;
}

}  // namespace legado
