/*
 * Builds the SICAP XML files of a two-month period, for an autonomous unit or, when the input
 * names a cost centre, for that centre alone. Le gathers all the rows from one database snapshot;
 * Monta, which needs no database, refuses an incomplete reading and then writes the files in a
 * fixed order through Montador. One refusal gives up the whole set, so files come out together or
 * not at all. Le and Monta must get the same input, because the centre decides which column layout
 * the rows have. The period is expected to have passed ChecaEntrada or ChecaEntradaCentro first.
 */
#include "exports/Sicap.h"

#include <QDir>
#include <QRegularExpression>

#include "core/uGlobalRotinas.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/XmlLinhas.h"
#include "registries/LocacoesDeclaradas.h"

namespace sicap {

namespace {

// Zero-based positions of the columns kServidores selects. The rows carry no names, so the list
// and the SELECT must change together.
enum Servidor {
    S_CPF, S_NOME, S_NASCIMENTO, S_MAE, S_PAI, S_PIS, S_TITULO, S_ADMISSAO, S_VINCULO, S_PREVIDENCIA,
    S_ESCOLARIDADE, S_BRUTO, S_LIQUIDO, S_CBO, S_CARGO, S_LOCACAO, S_MATRICULA,
};

// Active employees of the unit in the closing month. The WHERE tests columns of MENSAL and
// CENTROS, so somebody without a payroll row or a centre drops out despite the LEFT JOINs. The
// voter number is padded to 12 digits: "12345" becomes "000000012345" and NULL twelve zeros.
// Parameters: month, year, unit code, unit CNPJ.
const char* const kServidores =
    "SELECT A.CPF, A.SERVIDOR, A.D_NASCIMENTO, CAST(LPAD(COALESCE(A.MAE, 'MAE DESCONHECIDA'), 5, 'M') AS VARCHAR(100)),"
    " A.PAI, COALESCE(A.PISPASEP, '0'), CAST(LPAD(COALESCE(A.TITULO, '0'), 12, '0') AS VARCHAR(12)), A.D_ADMISSAO,"
    " A.IDVINCULO, B.PREVIDENCIA, A.IDESCOLARIDADE, B.N_BRUTO, B.N_LIQUIDO, C.CBO, B.IDCARGO, B.IDLOCACAO, A.IDSERVIDOR"
    " FROM SERVIDORES A"
    " LEFT JOIN MENSAL B ON B.IDSERVIDOR = A.IDSERVIDOR AND B.MES = ? AND B.ANO = ?"
    " LEFT JOIN CARGOS C ON C.IDCARGO = B.IDCARGO"
    " LEFT JOIN CENTROS D ON D.IDCENTRO = B.IDCENTRO"
    " WHERE B.SITUACAO = 'ATIVO' AND A.SICAP = 'S' AND D.CODIGO_UA = ? AND D.CNPJ_UA = ?"
    " ORDER BY A.IDSERVIDOR";

// The pay detail of the two months, or, for the year's end, of the working
// year's periods after December (the thirteenth salary and its kin), each
// named by its SEFIP month; the employee's December row decides the rest,
// except that a period whose own row is not active paid nothing.
const char* const kDetalhamento =
    "SELECT B.CPF, A.IDSERVIDOR, CAST(D.N_CARGA_HORARIA AS INTEGER), A.IDEVENTO, A.N_VALOR, CAST(A.MES AS VARCHAR(2))"
    " FROM FINANCEIRO A"
    " LEFT JOIN SERVIDORES B ON B.IDSERVIDOR = A.IDSERVIDOR"
    " LEFT JOIN MENSAL C ON C.IDSERVIDOR = A.IDSERVIDOR AND C.MES = A.MES AND C.ANO = A.ANO"
    " LEFT JOIN CARGOS D ON D.IDCARGO = C.IDCARGO"
    " LEFT JOIN CENTROS E ON E.IDCENTRO = C.IDCENTRO"
    " WHERE (A.MES = ? OR A.MES = ?) AND A.ANO = ? AND A.N_VALOR > 0 AND C.SITUACAO = 'ATIVO' AND B.SICAP = 'S'"
    " AND E.CODIGO_UA = ? AND E.CNPJ_UA = ?"
    " ORDER BY A.MES, A.IDSERVIDOR, A.IDEVENTO";

// C is the December row, which gives status, centre and working hours; G is the period's own row,
// and a missing one lets the payment through. A period '13' whose PARAMETROS row has 12 in
// MES_SEFIP is reported as month 12. The columns follow kDetalhamento's order because Monta reads
// both results with the same indexes.
const char* const kDetalhamentoFimDeAno =
    "SELECT B.CPF, A.IDSERVIDOR, CAST(D.N_CARGA_HORARIA AS INTEGER), A.IDEVENTO, A.N_VALOR, CAST(F.MES_SEFIP AS VARCHAR(2))"
    " FROM FINANCEIRO A"
    " LEFT JOIN SERVIDORES B ON B.IDSERVIDOR = A.IDSERVIDOR"
    " LEFT JOIN MENSAL C ON C.IDSERVIDOR = A.IDSERVIDOR AND C.MES = '12' AND C.ANO = A.ANO"
    " LEFT JOIN CARGOS D ON D.IDCARGO = C.IDCARGO"
    " LEFT JOIN CENTROS E ON E.IDCENTRO = C.IDCENTRO"
    " LEFT JOIN PARAMETROS F ON F.MES = A.MES AND F.ANO = A.ANO"
    " LEFT JOIN MENSAL G ON G.IDSERVIDOR = A.IDSERVIDOR AND G.MES = A.MES AND G.ANO = A.ANO"
    " WHERE A.MES > '12' AND A.ANO = ? AND A.N_VALOR > 0 AND C.SITUACAO = 'ATIVO' AND B.SICAP = 'S'"
    " AND (G.SITUACAO IS NULL OR G.SITUACAO = 'ATIVO')"
    " AND E.CODIGO_UA = ? AND E.CNPJ_UA = ?"
    " ORDER BY A.MES, A.IDSERVIDOR, A.IDEVENTO";

// The per-centre layouts.
enum ServidorCentro {
    // Positions in kServidoresCentro, which are not those of the S_ list: here 14 is the location
    // and 15 the job, there the reverse. Using the wrong list still compiles and would send one
    // code in place of the other.
    C_CPF, C_NOME, C_NASCIMENTO, C_MAE, C_PAI, C_CBO, C_ESCOLARIDADE, C_PIS, C_BRUTO, C_LIQUIDO, C_ADMISSAO,
    C_VINCULO, C_HORAS, C_PREVIDENCIA, C_LOCACAO, C_CARGO, C_MATRICULA,
};

// Filters on the centre's id rather than on the unit's code and CNPJ, and brings the working
// hours, which in the unit's layout belong to the pay detail. Hours missing from the job read as
// 0.
const char* const kServidoresCentro =
    "SELECT A.CPF, A.SERVIDOR, A.D_NASCIMENTO, A.MAE, A.PAI, C.CBO, A.IDESCOLARIDADE, COALESCE(A.PISPASEP, '0'),"
    " B.N_BRUTO, B.N_LIQUIDO, A.D_ADMISSAO, A.IDVINCULO, CAST(COALESCE(C.N_CARGA_HORARIA, 0) AS INTEGER),"
    " B.PREVIDENCIA, B.IDLOCACAO, B.IDCARGO, A.IDSERVIDOR"
    " FROM SERVIDORES A"
    " LEFT JOIN MENSAL B ON B.IDSERVIDOR = A.IDSERVIDOR AND B.MES = ? AND B.ANO = ?"
    " LEFT JOIN CARGOS C ON C.IDCARGO = B.IDCARGO"
    " WHERE B.SITUACAO = 'ATIVO' AND A.SICAP = 'S' AND B.IDCENTRO = ?"
    " ORDER BY A.IDSERVIDOR";

// The centre tested is the one in the paid month's own MENSAL row, so an employee who changed
// centre between the two months has each month under the centre he was in. The column order
// differs from kDetalhamento: the month is second and the employee last.
const char* const kDetalhamentoCentro =
    "SELECT B.CPF, CAST(A.MES AS VARCHAR(2)), A.IDEVENTO, A.N_VALOR, A.IDSERVIDOR"
    " FROM FINANCEIRO A"
    " LEFT JOIN SERVIDORES B ON B.IDSERVIDOR = A.IDSERVIDOR"
    " LEFT JOIN MENSAL C ON C.IDSERVIDOR = A.IDSERVIDOR AND C.MES = A.MES AND C.ANO = A.ANO"
    " WHERE (A.MES = ? OR A.MES = ?) AND A.ANO = ? AND A.N_VALOR > 0 AND C.SITUACAO = 'ATIVO' AND B.SICAP = 'S'"
    " AND C.IDCENTRO = ?"
    " ORDER BY A.MES, A.IDSERVIDOR, A.IDEVENTO";

// Runs a query and keeps all its rows in memory, so that Monta can work without the connection.
// Values are bound in the order of the question marks. The statement counts columns from 1 and a
// row from 0: column 1 lands in l[0].
std::vector<Linha> le(db::Transaction& tr, const char* sql, const std::vector<db::Value>& valores) {
    db::Statement s(tr, QString::fromLatin1(sql));
    for (size_t i = 0; i < valores.size(); ++i) s.bind(int(i) + 1, valores[i]);
    s.execute();
    std::vector<Linha> linhas;
    const int n = s.columnCount();
    while (s.next()) {
        Linha l;
        l.reserve(size_t(n));
        for (int i = 1; i <= n; ++i) l.push_back(s.value(i));
        linhas.push_back(std::move(l));
    }
    return linhas;
}

// The court's value of a column: money with a point, whole numbers,
// day/month/year dates, texts as stored, NULL empty.
QString valor(const db::Value& v) {
    // The mask has no thousands separator, so the decimal comma is the one character to change:
    // 1234.5 ends as "1234.50".
    if (const auto* d = std::get_if<Decimal>(&v)) {
        QString s = numfmt::formatMask(*d, u"#######0.00");
        const qsizetype virgula = s.indexOf(QLatin1Char(','));
        if (virgula >= 0) s[virgula] = QLatin1Char('.');
        return s;
    }
    if (const auto* i = std::get_if<qint64>(&v)) return QString::number(*i);
    // An invalid date becomes an empty element instead of a malformed one.
    if (const auto* dt = std::get_if<QDate>(&v)) return dt->isValid() ? dt->toString(QStringLiteral("dd/MM/yyyy")) : QString();
    if (const auto* t = std::get_if<QString>(&v)) return *t;
    return db::toText(v);
}
// Drops the punctuation of codes stored with a mask, so "12.345-6" gives "123456". It would also
// drop the point of a money value, so amounts go through valor instead.
QString digitos(const db::Value& v) { return SomenteNumeros(valor(v)); }

// Collects the files one at a time. The order is inicia, any number of registro calls, then fecha,
// repeated for each file, and resultado once at the end. The document exists only after the first
// inicia, so registro or fecha before it would have nothing to work on. The input is held by
// reference and must outlive the builder.
class Montador {
public:
    Montador(const Entrada& e, const QString& pasta) : e_(e), pasta_(pasta) {
        // These four elements open each record of each file, so they are built once here and
        // copied by registro.
        comuns_ = {{QStringLiteral("CodUndGestora"), SomenteNumeros(e.cnpjUA)},
                   {QStringLiteral("CodigoUA"), e.codigoUA},
                   {QStringLiteral("Bimestre"), e.bimestre},
                   {QStringLiteral("Exercicio"), e.exercicio}};
    }

    void inicia(const QString& arquivo) {
        arquivo_ = arquivo;
        // Takes off the four characters of ".xml"; what remains names the record element, so
        // LotacoesServidores.xml holds LotacoesServidores records.
        registro_ = arquivo.left(arquivo.size() - 4);
        // Replaces the document of the file before, whose bytes fecha must already have taken.
        doc_.emplace(QStringLiteral("Sicap"));
    }
    // The key goes only into the refusal's message, to tell which record failed, and never into
    // the XML. On false the refusal is already stored and the caller has just to return
    // resultado().
    bool registro(const QString& chave, std::initializer_list<xmllinhas::Elemento> proprios) {
        // One list for every record, its room kept from the one before.
        els_.clear();
        els_.insert(els_.end(), comuns_.begin(), comuns_.end());
        els_.insert(els_.end(), proprios.begin(), proprios.end());
        QString elemento;
        if (doc_->adiciona(registro_, els_, &elemento)) return true;
        recusa_ = QStringLiteral("Atenção, procedimento cancelado! Caractere inválido em %1, elemento %2, servidor %3.")
                      .arg(arquivo_, elemento, chave);
        return false;
    }
    void recusa(const QString& r) { recusa_ = r; }
    // Keeps the finished bytes in memory with their destination path; nothing goes to disk here.
    void fecha() { arquivos_.push_back({QDir(pasta_).filePath(arquivo_), doc_->bytes()}); }

    Arquivos resultado() {
        // A refusal discards even the files already finished, so the caller cannot save half a
        // set.
        if (!recusa_.isEmpty()) return {{}, recusa_};
        // The list is moved out, which is why this is called once.
        return {std::move(arquivos_), {}};
    }

private:
    const Entrada& e_;
    QString pasta_;
    std::vector<xmllinhas::Elemento> comuns_, els_;
    QString arquivo_, registro_, recusa_;
    std::optional<xmllinhas::Documento> doc_;
    std::vector<textfile::Pending> arquivos_;
};

// The court's regime code, or the refusal left on the builder.
std::optional<QString> regimeDoServidor(Montador& m, const db::Value& previdencia, const QString& matricula) {
    // Callers must stop on an empty result. The message names the employee so the registration can
    // be corrected.
    std::optional<QString> r = RegimePrevidenciario(valor(previdencia));
    if (!r) m.recusa(QStringLiteral("Atenção, regime previdenciário inválido do Servidor : ") + matricula);
    return r;
}

// Every CodLotacao of the employee file is one LotacoesServidores.xml
// declares: an empty or unregistered location refuses the files.
QString locacoesNaoDeclaradas(const Leitura& l, const Entrada& e, const QString& mes) {
    // Registered and employee locations both go through valor, so they are compared in the same
    // text form.
    std::vector<QString> registradas;
    registradas.reserve(l.locacoes.size());
    for (const Linha& r : l.locacoes) registradas.push_back(valor(r[0]));
    locacoes::Declaradas declaradas(registradas);
    // The columns of the layout read: the unit's or the per-centre one.
    const bool porCentro = !e.centro.isEmpty();
    // The row's layout depends on how Le was called; with the other list's index the job code
    // would be checked as if it were a location.
    const size_t locacao = porCentro ? size_t(C_LOCACAO) : size_t(S_LOCACAO);
    const size_t matricula = porCentro ? size_t(C_MATRICULA) : size_t(S_MATRICULA);
    const size_t nome = porCentro ? size_t(C_NOME) : size_t(S_NOME);
    for (const Linha& r : l.servidores)
        declaradas.confere(valor(r[locacao]), valor(r[matricula]), valor(r[nome]), mes, e.anoFolha);
    // An empty message means that nothing was found undeclared.
    return declaradas.Mensagem();
}

// The queries already turn NULL into "0"; this also covers a stored text with no digit in it, such
// as a blank or a dash.
QString pisOuZero(const db::Value& v) {
    const QString d = digitos(v);
    return d.isEmpty() ? QStringLiteral("0") : d;
}

}  // namespace

// Takes exactly two digits from "01" to "12": "01" and "02" give "1", "12" gives "6" by integer
// division (13 / 2). Anything else, "1" and "13" included, gives an empty text.
QString BimestreDoMes(const QString& mes) {
    bool ok = false;
    const int m = mes.toInt(&ok);
    if (!ok || mes.size() != 2 || m < 1 || m > 12) return {};
    return QString::number((m + 1) / 2);
}

// Two-digit months of the period: "3" gives ("05", "06"). "7" stands for the year's end and gives
// ("11", "12"), the same as "6". Bad input gives two empty texts, which ChecaEntrada uses as its
// test.
std::pair<QString, QString> MesesDoBimestre(const QString& bimestre) {
    bool ok = false;
    const int b = bimestre.toInt(&ok);
    if (!ok || bimestre.size() != 1 || b < 1 || b > 7) return {};
    const int segundo = b == 7 ? 12 : 2 * b;
    return {QStringLiteral("%1").arg(segundo - 1, 2, 10, QLatin1Char('0')),
            QStringLiteral("%1").arg(segundo, 2, 10, QLatin1Char('0'))};
}

// Returns the first problem found, or an empty text when the input will do. Period "7" is accepted
// here.
QString ChecaEntrada(const Entrada& e) {
    if (e.codigoUA.isEmpty() || e.cnpjUA.isEmpty()) return QStringLiteral("Atenção, selecione unidade autônoma");
    if (MesesDoBimestre(e.bimestre).first.isEmpty()) return QStringLiteral("Atenção, informe bimestre");
    static const QRegularExpression ano(QStringLiteral("^[0-9]{4}$"));
    if (!ano.match(e.exercicio).hasMatch()) return QStringLiteral("Atenção, informe exercício");
    return {};
}

// Stops at period 6, because the per-centre layout has no year-end query. Comparing texts works as
// a range test since the length is checked first: a single character between "1" and "6" can only
// be one of those digits.
QString ChecaEntradaCentro(const Entrada& e) {
    const QString b = e.bimestre;
    if (e.centro.isEmpty() || e.codigoUA.isEmpty() || b.size() != 1 || b < QLatin1String("1") || b > QLatin1String("6"))
        return QStringLiteral("Atenção, procedimento cancelado, dados incompletos!");
    return {};
}

// Gives nothing when no centre has this id, which is different from a centre whose fields are
// empty.
std::optional<Centro> LeCentro(db::Connection& conn, const QString& idCentro) {
    db::Transaction tr(conn, {.readOnly = true});
    db::Statement s(tr, QStringLiteral("SELECT CENTRO, CODIGO_UA, CNPJ_UA FROM CENTROS WHERE IDCENTRO = ?"));
    s.bind(1, idCentro);
    s.execute();
    if (!s.next()) return std::nullopt;
    return Centro{s.text(1), s.text(2), s.text(3)};
}

// The two codes are crossed: stored "2" is sent as "1" and stored "1" as "2". Any other value, an
// empty one included, gives nothing, and regimeDoServidor turns that into a refusal.
std::optional<QString> RegimePrevidenciario(const QString& previdencia) {
    if (previdencia == QLatin1String("2")) return QStringLiteral("1");   // INSS
    if (previdencia == QLatin1String("1")) return QStringLiteral("2");   // RPPS
    return std::nullopt;
}

QString SqlServidores() { return QString::fromLatin1(kServidores); }
QString SqlDetalhamento() { return QString::fromLatin1(kDetalhamento); }

Leitura Le(db::Connection& conn, const Entrada& e) {
    // The closing month alone decides who is in the employee file; the pay detail covers both
    // months.
    const auto [mes1, mes2] = MesesDoBimestre(e.bimestre);
    // One snapshot for the seven files: an employee moved to another centre
    // meanwhile is in both his record and his pay detail, or in neither.
    db::Transaction tr(conn, db::snapshotRead());
    Leitura l;
    // Jobs, pay events and locations are read whole, without filtering by unit or centre, since
    // their files declare the codes the employee and pay files refer to.
    l.cargos = le(tr, "SELECT IDCARGO, CARGO FROM CARGOS ORDER BY IDCARGO", {});
    l.eventos = le(tr, "SELECT IDEVENTO, EVENTO, TIPO FROM EVENTOS ORDER BY IDEVENTO", {});
    l.locacoes = le(tr, "SELECT IDLOCACAO, LOCACAO FROM LOCACOES ORDER BY IDLOCACAO", {});
    // Nobody may be so because the closing month is still to be paid.
    const auto semFolha = [&] {
        // Must run after l.servidores is filled. The second query runs only when nobody was found,
        // and asks whether the month has any payroll row at all, in any unit; if it has, the empty
        // list has another cause and Monta gives another message.
        l.fechamentoSemFolha = l.servidores.empty() &&
                               le(tr, "SELECT FIRST 1 1 FROM MENSAL WHERE MES = ? AND ANO = ?", {mes2, e.anoFolha}).empty();
    };
    // A centre's reading ends inside this block, so semUnidade is left empty and Monta's test on
    // it does not apply.
    if (!e.centro.isEmpty()) {
        l.servidores = le(tr, kServidoresCentro, {mes2, e.anoFolha, e.centro});
        semFolha();
        l.detalhamento = le(tr, kDetalhamentoCentro, {mes1, mes2, e.anoFolha, e.centro});
        return l;
    }
    l.servidores = le(tr, kServidores, {mes2, e.anoFolha, e.codigoUA, e.cnpjUA});
    semFolha();
    // Paid employees whom the unit's query would leave out without a word. The year's end is
    // selected by year alone, as its detail query takes no months.
    l.semUnidade = e.bimestre == QLatin1String("7")
                       ? semunidade::Le(tr, semunidade::Selecao::SicapFimDeAno, {{QStringLiteral("ANO"), e.anoFolha}},
                                        e.unidades)
                       : semunidade::Le(tr, semunidade::Selecao::Sicap,
                                        {{QStringLiteral("MES1"), mes1}, {QStringLiteral("MES2"), mes2},
                                         {QStringLiteral("ANO"), e.anoFolha}},
                                        e.unidades);
    // The year's end still takes its employees from December, the second month MesesDoBimestre
    // gives for "7", but its payments from the periods after it.
    if (e.bimestre == QLatin1String("7"))
        l.detalhamento = le(tr, kDetalhamentoFimDeAno, {e.anoFolha, e.codigoUA, e.cnpjUA});
    else
        l.detalhamento = le(tr, kDetalhamento, {mes1, mes2, e.anoFolha, e.codigoUA, e.cnpjUA});
    return l;
}

Arquivos Monta(const Leitura& l, const Entrada& e, const QString& pasta, const std::function<void(int)>& passo) {
    // The court's files of a unit replace the last ones sent: files without
    // some of the paid employees, or without anybody, are worse than none.
    const auto [mes1, mes2] = MesesDoBimestre(e.bimestre);
    // Tested before the empty employee list below, because a payroll not yet made also leaves that
    // list empty and the clerk would be told that nobody is marked for SICAP.
    if (l.fechamentoSemFolha)
        return {{},
                QStringLiteral("Atenção, a folha de %1/%2, último mês do bimestre, ainda não foi gerada; "
                               "nenhum arquivo foi gerado.")
                    .arg(mes2, e.anoFolha)};
    if (!l.semUnidade.empty()) return {{}, semunidade::Mensagem(l.semUnidade)};
    if (l.servidores.empty()) {
        return {{},
                QStringLiteral("Atenção, nenhum servidor ativo marcado para o SICAP %1 no período %2 e %3/%4; "
                               "nenhum arquivo foi gerado.")
                    .arg(e.centro.isEmpty() ? QStringLiteral("nesta unidade")
                                            : QStringLiteral("no centro de custo ") + e.centro,
                         mes1, mes2, e.anoFolha)};
    }
    // Checked before any file is begun, over the whole employee list.
    if (const QString r = locacoesNaoDeclaradas(l, e, mes2); !r.isEmpty()) return {{}, r};
    Montador m(e, pasta);
    // The names are taken in order by the count of files closed, so the blocks below must stay in
    // the order of this list.
    const QStringList& nomes = NomesArquivos();
    int feitos = 0;
    // Progress is told after each file is closed: 1, 2 and so on. The count also moves on to the
    // next name, so a file closed without this helper would give its name to the next one.
    auto fecha = [&] {
        m.fecha();
        ++feitos;
        if (passo) passo(feitos);
    };
    using E = xmllinhas::Elemento;

    // The system has one table of jobs, which fills two files: the same rows go out first as
    // functions, then as jobs. The employee records repeat the job code in both elements to match.
    for (const char* codigo : {"CodFuncao", "CodCargo"}) {
        m.inicia(nomes[feitos]);
        for (const Linha& r : l.cargos)
            if (!m.registro(valor(r[0]), {E{QLatin1String(codigo), valor(r[0])}, E{QStringLiteral("Descricao"), valor(r[1])}}))
                return m.resultado();
        fecha();
    }

    m.inicia(nomes[feitos]);
    for (const Linha& r : l.eventos) {
        const QString tipo = valor(r[2]);
        // "C" is sent as 1 and "D" as 2; an event of any other type keeps the element, but empty.
        const QString codTipo = tipo == QLatin1String("C") ? QStringLiteral("1")
                                : tipo == QLatin1String("D") ? QStringLiteral("2") : QString();
        if (!m.registro(valor(r[0]), {E{QStringLiteral("CodRubricaSal"), valor(r[0])}, E{QStringLiteral("Descricao"), valor(r[1])},
                                      E{QStringLiteral("CodTipoRubrica"), codTipo}}))
            return m.resultado();
    }
    fecha();

    m.inicia(nomes[feitos]);
    // The code is reduced to its digits just as CodLotacao is in the employee file, so the two
    // match.
    for (const Linha& r : l.locacoes)
        if (!m.registro(valor(r[0]), {E{QStringLiteral("CodLotacao"), digitos(r[0])}, E{QStringLiteral("Descricao"), valor(r[1])}}))
            return m.resultado();
    fecha();

    // The per-centre layout: its own employee and pay files after the four shared ones, six in
    // all, without the occurrences file that closes the unit's set.
    if (!e.centro.isEmpty()) {
        m.inicia(nomes[feitos]);
        for (const Linha& r : l.servidores) {
            const QString matricula = valor(r[C_MATRICULA]);
            // Worked out before the record, since a bad regime must stop the files with its own
            // message.
            const std::optional<QString> regime = regimeDoServidor(m, r[C_PREVIDENCIA], matricula);
            if (!regime) return m.resultado();
            const QString pis = pisOuZero(r[C_PIS]);
            // The order of the elements is the order in the file. Assignment to another body,
            // leave and loan margin are not read from the database and go out as fixed values or
            // empty elements.
            if (!m.registro(matricula, {
                    E{QStringLiteral("Cpf"), digitos(r[C_CPF])},
                    E{QStringLiteral("Nome"), valor(r[C_NOME])},
                    E{QStringLiteral("DataNascimento"), valor(r[C_NASCIMENTO])},
                    E{QStringLiteral("NomeMae"), valor(r[C_MAE])},
                    E{QStringLiteral("NomePai"), valor(r[C_PAI])},
                    E{QStringLiteral("CBO"), digitos(r[C_CBO])},
                    E{QStringLiteral("CodEscolaridade"), valor(r[C_ESCOLARIDADE])},
                    E{QStringLiteral("PISPASEP"), pis},
                    E{QStringLiteral("SalarioBruto"), valor(r[C_BRUTO])},
                    E{QStringLiteral("SalarioLiquido"), valor(r[C_LIQUIDO])},
                    E{QStringLiteral("MargemConsignada"), QStringLiteral("0.00")},
                    E{QStringLiteral("DataAdmissao"), valor(r[C_ADMISSAO])},
                    E{QStringLiteral("CodVinculoEmpregaticio"), valor(r[C_VINCULO])},
                    E{QStringLiteral("CargaHoraria"), valor(r[C_HORAS])},
                    E{QStringLiteral("CodRegimePrevidenciario"), *regime},
                    E{QStringLiteral("CodLotacao"), digitos(r[C_LOCACAO])},
                    E{QStringLiteral("Cedido"), QStringLiteral("2")},
                    E{QStringLiteral("CnpjCessionario"), QStringLiteral("00000000000000")},
                    E{QStringLiteral("NomeCessionario"), QString()},
                    E{QStringLiteral("DataCessao"), QString()},
                    E{QStringLiteral("DataRetornoCessao"), QString()},
                    E{QStringLiteral("CodTipoLicenca"), QStringLiteral("00")},
                    E{QStringLiteral("DataInicioLicenca"), QString()},
                    E{QStringLiteral("CodCargo"), valor(r[C_CARGO])},
                    E{QStringLiteral("CodFuncao"), valor(r[C_CARGO])},
                }))
                return m.resultado();
        }
        fecha();
        m.inicia(nomes[feitos]);
        // Indexes follow kDetalhamentoCentro. The employee's id, r[4], serves only to name a
        // refused record; this layout sends the CPF without it.
        for (const Linha& r : l.detalhamento)
            if (!m.registro(valor(r[4]), {E{QStringLiteral("Cpf"), digitos(r[0])}, E{QStringLiteral("CodMesReferencia"), valor(r[1])},
                                          E{QStringLiteral("CodRubricaSal"), valor(r[2])}, E{QStringLiteral("Valor"), valor(r[3])}}))
                return m.resultado();
        fecha();
        return m.resultado();
    }

    m.inicia(nomes[feitos]);
    for (const Linha& r : l.servidores) {
        const QString matricula = valor(r[S_MATRICULA]);
        const std::optional<QString> regime = regimeDoServidor(m, r[S_PREVIDENCIA], matricula);
        if (!regime) return m.resultado();
        const QString pis = pisOuZero(r[S_PIS]);
        // Same sources as the per-centre record, but with other element names and order, the voter
        // number and Matricula added, and the working hours left to the pay detail.
        if (!m.registro(matricula, {
                E{QStringLiteral("Cpf"), digitos(r[S_CPF])},
                E{QStringLiteral("Nome"), valor(r[S_NOME])},
                E{QStringLiteral("DataNascimento"), valor(r[S_NASCIMENTO])},
                E{QStringLiteral("NomeMae"), valor(r[S_MAE])},
                E{QStringLiteral("NomePai"), valor(r[S_PAI])},
                E{QStringLiteral("PisPasep"), pis},
                E{QStringLiteral("TituloEleitoral"), valor(r[S_TITULO])},
                E{QStringLiteral("DataAdmissao"), valor(r[S_ADMISSAO])},
                E{QStringLiteral("CodVinculoEmpregaticio"), valor(r[S_VINCULO])},
                E{QStringLiteral("CodRegimePrevidenciario"), *regime},
                E{QStringLiteral("CodEscolaridade"), valor(r[S_ESCOLARIDADE])},
                E{QStringLiteral("SobCessao"), QStringLiteral("0")},
                E{QStringLiteral("CNPJEntidade"), QStringLiteral("00000000000000")},
                E{QStringLiteral("NomeEntidade"), QString()},
                E{QStringLiteral("DataCessao"), QString()},
                E{QStringLiteral("DataRetornoCessao"), QString()},
                E{QStringLiteral("SalarioBruto"), valor(r[S_BRUTO])},
                E{QStringLiteral("SalarioLiquido"), valor(r[S_LIQUIDO])},
                E{QStringLiteral("MargemConsignada"), QStringLiteral("0.00")},
                E{QStringLiteral("CBO"), digitos(r[S_CBO])},
                E{QStringLiteral("CodCargo"), valor(r[S_CARGO])},
                E{QStringLiteral("CodLotacao"), digitos(r[S_LOCACAO])},
                E{QStringLiteral("CodFuncao"), valor(r[S_CARGO])},
                E{QStringLiteral("Matricula"), matricula},
            }))
            return m.resultado();
    }
    fecha();

    m.inicia(nomes[feitos]);
    // Indexes follow kDetalhamento and its year-end twin, whose sixth column is the month to
    // report in either case.
    for (const Linha& r : l.detalhamento)
        if (!m.registro(valor(r[1]), {E{QStringLiteral("CPF"), digitos(r[0])}, E{QStringLiteral("Matricula"), valor(r[1])},
                                      E{QStringLiteral("CargaHoraria"), valor(r[2])},
                                      E{QStringLiteral("CodRubricaSal"), valor(r[3])}, E{QStringLiteral("Valor"), valor(r[4])},
                                      E{QStringLiteral("CodMesReferencia"), valor(r[5])}}))
            return m.resultado();
    fecha();

    // The system keeps no functional occurrences: the file has its root only.
    m.inicia(nomes[feitos]);
    // Closed with no record added, yet still counted, so progress ends at seven.
    fecha();
    return m.resultado();
}

}  // namespace sicap
