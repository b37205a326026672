/*
 * Builds the MANAD text in memory from the form's values and rows read beforehand, and saves it
 * only when every line was accepted. LeDados fills a Dados from one snapshot, taking the
 * statements of ConsultasArquivo by position. EscreveArquivo runs Checa and declaraLocacoes first,
 * then adds blocks 0, K and 9 to one writer, counting the lines of each register as it goes. Block
 * 9 is made from those counts, so it has to come last. A refusal at any step returns a Gerado with
 * a message and no bytes, and GravaArquivo hands it on without saving.
 */
#include "statutory/ManadArquivo.h"

#include <QDir>
#include <QHash>

#include "core/uGlobalRotinas.h"
#include "platform/db/Database.h"
#include "platform/text/DelimitedText.h"
#include "platform/text/IniFile.h"
#include "platform/text/NumberFormat.h"
#include "registries/LocacoesDeclaradas.h"
#include "statutory/AnoBase.h"

namespace manad {

// The seven values are placed by position, so their order has to stay that of Analista's fields.
// Nothing is checked here: Checa later asks for a name and for digits in the cpf.
Analista LeAnalista(const QString& pasta) {
    IniFile ini;
    ini.load(QDir(pasta).filePath(QStringLiteral("clientes.ini")), IniFile::Encoding::Detect);
    const QString s = QStringLiteral("manad");
    return {ini.readString(s, QStringLiteral("nome")),  ini.readString(s, QStringLiteral("cargo")),
            ini.readString(s, QStringLiteral("cnpj")),  ini.readString(s, QStringLiteral("cpf")),
            ini.readString(s, QStringLiteral("fone")),  ini.readString(s, QStringLiteral("fax")),
            ini.readString(s, QStringLiteral("email"))};
}

// Single d and M take one or two digits, so 5/3/2018 and 05/03/2018 give the same date. An
// impossible day such as 31/02/2018 gives an invalid QDate, which Checa turns down before a date
// is compared or written.
QDate Data(const QString& texto) { return QDate::fromString(texto.trimmed(), QStringLiteral("d/M/yyyy")); }

QString Checa(const Cabecalho& c) {
    const QDate d1 = Data(c.Data_01), d2 = Data(c.Data_02);
    // Validity comes before the comparison, since an invalid date has no place in an order. Equal
    // dates pass: a range of one day is accepted.
    if (!d1.isValid() || !d2.isValid()) return kDataInvalida;
    if (d1 > d2) return kPeriodoInvalido;
    // Pointers pair each field with its message without copying either. The order of the table
    // decides which message shows when several fields are blank: with LCNPJ and LOrgao both empty
    // the answer is kSemCnpj.
    const std::pair<const QString*, const QString*> exigidos[] = {
        {&c.LNomeArquivo, &kSemNomeArquivo}, {&c.LCNPJ, &kSemCnpj},
        {&c.LOrgao, &kSemOrgao},             {&c.LCodigoIBGE, &kSemIbge},
        {&c.LResponsavel, &kSemResponsavel}, {&c.LResponsavelCPFCNPJ, &kSemCpfResponsavel},
    };
    for (const auto& [valor, mensagem] : exigidos)
        if (valor->trimmed().isEmpty()) return *mensagem;
    // The cpf is judged by its digits, the form in which register 0100 writes it, so one holding
    // only punctuation counts as missing.
    if (c.analista.nome.trimmed().isEmpty() || SomenteNumeros(c.analista.cpf).isEmpty()) return kSemAnalista;
    return {};
}

// The month is compared as a number, so "1" and "01" both give "1". Text that is no number leaves
// ok false and ends in "4", as "0" and "14" do.
QString Indicador(const QString& mes) {
    bool ok = false;
    const int m = mes.trimmed().toInt(&ok);
    if (ok && m >= 1 && m <= 12) return QStringLiteral("1");
    if (ok && m == 13) return QStringLiteral("2");
    return QStringLiteral("4");
}

namespace {

QString digitosData(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString(); }
QString valor(const Decimal& v) { return numfmt::formatFixed(v, 2); }   // "########0.00"

// Every location K250 and K300 carry is declared by a K100 line, under the
// code K100 declares ('12  ' is location '12'); an empty or unregistered
// code refuses the file, naming the employees. `codigos` gets, for each row
// of `informacoes` then `folha`, the code to write.
QString declaraLocacoes(const Dados& d, std::vector<QString>& codigos) {
    std::vector<QString> registradas;
    registradas.reserve(d.locacoes.size());
    for (const Locacao& l : d.locacoes) registradas.push_back(l.COD_LOCACAO);
    locacoes::Declaradas declaradas(registradas);
    codigos.reserve(d.informacoes.size() + d.folha.size());
    // Names are looked up only for the message. An employee absent from d.funcionarios gives an
    // empty name, and his row is still checked.
    QHash<QString, QString> nomes;
    for (const Funcionario& f : d.funcionarios) nomes.insert(f.COD_FUNCIONARIO, f.NOME_COMPLETO);
    // Pushes one code per row, accepted or not: value_or keeps the row's own code when confere
    // returns none. EscreveArquivo reads the list by position, so one missing entry would give
    // every later row its neighbour's location.
    auto confere = [&](const QString& codigo, const QString& servidor, const QString& mes, const QString& ano) {
        codigos.push_back(declaradas.confere(codigo, servidor, nomes.value(servidor), mes, ano).value_or(codigo));
    };
    for (const Informacao& x : d.informacoes) confere(x.COD_LOCACAO, x.COD_FUNCIONARIO, x.MES, x.ANO);
    for (const FolhaRubrica& x : d.folha) confere(x.COD_LOCACAO, x.COD_FUNCIONARIO, x.MES, x.ANO);
    // Asked for after both loops, so that one message can cover all the rows and not just the
    // first one refused.
    return declaradas.Mensagem();
}

}  // namespace

Gerado EscreveArquivo(const Cabecalho& c, const Dados& d, const ProgressoK& progresso) {
    if (const QString m = Checa(c); !m.isEmpty()) return {{}, m};
    std::vector<QString> locacoes;
    if (const QString m = declaraLocacoes(d, locacoes); !m.isEmpty()) return {{}, m};
    // One cursor serves K250 and K300 together, in the order declaraLocacoes filled the list. With
    // 3 period rows, K250 reads entries 0 to 2 and the first K300 line reads locacoes[3].
    size_t proxima = 0;
    delimited::Writer w({QLatin1Char('|'), delimited::Shape::Separated, delimited::Policy::Refuse});
    delimited::Refusal r;
    QList<QPair<QString, int>> contagem;
    using F = delimited::Field;
    // Lines come register by register: the last code counted is tried first.
    auto conta = [&](const QString& registro) {
        if (!contagem.isEmpty() && contagem.last().first == registro) {
            ++contagem.last().second;
            return;
        }
        for (auto& [codigo, n] : contagem)
            if (codigo == registro) {
                ++n;
                return;
            }
        contagem.append({registro, 1});
    };
    // A register's line, its code the first field; `onde()` names the row in
    // a refusal. Block K goes through here for every period row and event
    // value, and almost none is refused: the name is built only then.
    auto linha = [&](const delimited::Fields& campos, const auto& onde) {
        const QString& registro = campos.front().value;
        // The first add asks for no reason. Only after a refusal is onde() called and the same
        // line offered again, now with its name and r, which recusa() then reads.
        if (!w.add(campos)) {
            const QString o = onde();
            w.add(campos, o.isEmpty() ? registro : registro + QStringLiteral(" ") + o, &r);
            return false;
        }
        // Counted only once the writer took the line, so the counts of block 9 match the text.
        conta(registro);
        return true;
    };
    const auto semNome = [] { return QString(); };
    // A register without lines gives 0, and block 9 still declares it: with no event values, the
    // 9900 line of K300 carries 0.
    auto quantos = [&](const QString& registro) {
        for (const auto& [codigo, n] : contagem)
            if (codigo == registro) return n;
        return 0;
    };
    auto recusa = [&] { return Gerado{{}, r.message()}; };

    const QString cnpj = SomenteNumeros(c.LCNPJ);
    const QString di = digitosData(Data(c.Data_01)), df = digitosData(Data(c.Data_02));
    const Analista& a = c.analista;

    // The empty F() fields hold the position of those after them, so none can be dropped. Campo1
    // gives only its first two characters, the code that opens the list item.
    if (!linha({F(QStringLiteral("0000")), F(c.LOrgao, QStringLiteral("Órgão")), F(cnpj), F(), F(), F(),
                F(QStringLiteral("AL")), F(), F(c.LCodigoIBGE, QStringLiteral("Código Município no IBGE")), F(), F(),
                F(QStringLiteral("1")), F(di), F(df), F(QStringLiteral("003")), F(c.Campo1.left(2)),
                F(QStringLiteral("2"))},
               semNome))
        return recusa();
    // The result is ignored here and on the other lines made only of constants and counts, which
    // hold no text from the form or the database.
    linha({F(QStringLiteral("0001")), F(QStringLiteral("0"))}, semNome);
    if (!linha({F(QStringLiteral("0100")), F(a.nome, QStringLiteral("nome")), F(a.cargo, QStringLiteral("cargo")),
                F(di), F(df), F(SomenteNumeros(a.cnpj)), F(SomenteNumeros(a.cpf)), F(a.fone, QStringLiteral("fone")),
                F(a.fax, QStringLiteral("fax")), F(a.email, QStringLiteral("email"))},
               [] { return QStringLiteral("Analista"); }))
        return recusa();
    // Block 0 has four lines whatever the data: 0000, 0001, 0100 and this one, which counts
    // itself. A register added to the block has to change this constant too.
    linha({F(QStringLiteral("0990")), F(QStringLiteral("4"))}, semNome);
    linha({F(QStringLiteral("K001")), F(QStringLiteral("0"))}, semNome);

    // Calling an empty std::function throws, and the default argument is an empty one, hence the
    // test. Each pass reports 0 before its loop, then once after each line.
    auto passo = [&](int p, int feito, int total) {
        if (progresso) progresso(p, feito, total);
    };
    int i = 0;
    passo(0, 0, int(d.funcionarios.size()));
    for (const Funcionario& f : d.funcionarios) {
        if (!linha({F(QStringLiteral("K050")), F(cnpj), F(), F(f.COD_FUNCIONARIO, QStringLiteral("IDSERVIDOR")),
                    F(SomenteNumeros(f.CPF)), F(SomenteNumeros(f.PIS_PASEP)), F(),
                    F(f.NOME_COMPLETO, QStringLiteral("SERVIDOR")), F(digitosData(f.DT_NASCIMENTO)),
                    F(digitosData(f.DT_ADMISSAO)), F(), F(QStringLiteral("1")), F(QStringLiteral("4")), F(), F()},
                   [&] { return QStringLiteral("Servidor : ") + f.COD_FUNCIONARIO; }))
            return recusa();
        passo(0, ++i, int(d.funcionarios.size()));
    }
    i = 0;
    passo(1, 0, int(d.locacoes.size()));
    for (const Locacao& l : d.locacoes) {
        if (!linha({F(QStringLiteral("K100")), F(), F(l.COD_LOCACAO, QStringLiteral("IDLOCACAO")), F(cnpj),
                    F(l.LOCACAO, QStringLiteral("LOCACAO")), F()},
                   [&] { return QStringLiteral("Locação : ") + l.COD_LOCACAO; }))
            return recusa();
        passo(1, ++i, int(d.locacoes.size()));
    }
    i = 0;
    passo(2, 0, int(d.rubricas.size()));
    for (const Rubrica& e : d.rubricas) {
        if (!linha({F(QStringLiteral("K150")), F(cnpj), F(), F(e.COD_RUBRICA, QStringLiteral("IDEVENTO")),
                    F(e.RUBRICA, QStringLiteral("EVENTO"))},
                   [&] { return QStringLiteral("Evento : ") + e.COD_RUBRICA; }))
            return recusa();
        passo(2, ++i, int(d.rubricas.size()));
    }
    const QString zero = valor(Decimal::fromCents(0));
    i = 0;
    passo(3, 0, int(d.informacoes.size()));
    for (const Informacao& x : d.informacoes) {
        if (!linha({F(QStringLiteral("K250")), F(cnpj), F(Indicador(x.MES)),
                    F(locacoes[proxima++], QStringLiteral("IDLOCACAO")), F(x.COD_FUNCIONARIO, QStringLiteral("IDSERVIDOR")),
                    F(), F(), F(x.CODIGO_CBO, QStringLiteral("CBO")), F(), F(x.CARGO, QStringLiteral("CARGO")), F(),
                    F(), F(zero), F(zero)},
                   [&] { return QStringLiteral("Servidor : %1, %2/%3").arg(x.COD_FUNCIONARIO, x.MES, x.ANO); }))
            return recusa();
        passo(3, ++i, int(d.informacoes.size()));
    }
    i = 0;
    passo(4, 0, int(d.folha.size()));
    // Goes on with proxima where the K250 loop left it, so the two loops cannot change places. A
    // TIPO other than exactly "C" is written "D", an empty one included.
    for (const FolhaRubrica& x : d.folha) {
        if (!linha({F(QStringLiteral("K300")), F(cnpj), F(Indicador(x.MES)),
                    F(locacoes[proxima++], QStringLiteral("IDLOCACAO")), F(x.COD_FUNCIONARIO, QStringLiteral("IDSERVIDOR")),
                    F(), F(x.COD_RUBRICA, QStringLiteral("IDEVENTO")), F(valor(x.VLR)),
                    F(x.TIPO == QLatin1String("C") ? QStringLiteral("P") : QStringLiteral("D")),
                    F(QStringLiteral("1")), F(QStringLiteral("1"))},
                   [&] { return QStringLiteral("Servidor : %1, %2/%3").arg(x.COD_FUNCIONARIO, x.MES, x.ANO); }))
            return recusa();
        passo(4, ++i, int(d.folha.size()));
    }
    // The 2 stands for K001 and for K990 itself, not yet written. With 3 employees, 1 location, 2
    // events, 3 period rows and 6 event values the block has 15 + 2 = 17 lines.
    const int blocoK = 2 + quantos(QStringLiteral("K050")) + quantos(QStringLiteral("K100")) +
                       quantos(QStringLiteral("K150")) + quantos(QStringLiteral("K250")) + quantos(QStringLiteral("K300"));
    linha({F(QStringLiteral("K990")), F(QString::number(blocoK))}, semNome);
    linha({F(QStringLiteral("9001")), F(QStringLiteral("0"))}, semNome);
    // Each code listed gets one 9900 line, in this order. A register added to the file belongs
    // here too, and then the 15 below changes with the length of the list.
    const char* const registros[] = {"0000", "0001", "0100", "0990", "K001", "K050", "K100", "K150",
                                     "K250", "K300", "K990", "9001", "9990", "9999", "9900"};
    for (const char* reg : registros) {
        const QString codigo = QString::fromLatin1(reg);
        int n = quantos(codigo);
        // These two lines are written after the loop, so their count is still 0 here and is set by
        // hand. The 9900 lines are in the middle of being counted, so their final number, one per
        // code listed, is given as well.
        if (codigo == QLatin1String("9990") || codigo == QLatin1String("9999")) n = 1;
        if (codigo == QLatin1String("9900")) n = 15;
        linha({F(QStringLiteral("9900")), F(codigo), F(QString::number(n))}, semNome);
    }
    linha({F(QStringLiteral("9990")), F(kLinhas9990)}, semNome);
    // The 1 added is this line itself. With no rows at all there are 7 lines up to 9001, then
    // fifteen 9900 and one 9990, so the value is 23 + 1 = 24.
    linha({F(QStringLiteral("9999")), F(QString::number(w.count() + 1))}, semNome);
    return {w.bytes(), {}};
}

Gerado GravaArquivo(const Cabecalho& c, const Dados& d, const QString& caminho, textfile::FileSink& sink,
                    const ProgressoK& progresso) {
    Gerado g = EscreveArquivo(c, d, progresso);
    if (!g) return g;
    // A failed save replaces the whole result, so the caller never gets bytes together with an
    // error.
    if (const textfile::Outcome o = textfile::save(caminho, g.bytes, sink); !o) return {{}, o.error};
    return g;
}

// ---------------------------------------------------------------- reading

std::vector<db::Consulta> ConsultasArquivo(int ano1, int ano2) {
    // The years' periods, a payroll above "12" by its SEFIP month: 14/2017
    // dated 01/2018 is in the file of 2018, as in every return.
    const db::Consulta informacoes = anobase::CondicaoDosAnos(QStringLiteral("B"), ano1, ano2);
    // The alias given has to be the one of the statement that receives the condition: A is
    // FINANCEIRO, B is MENSAL. The parameters of each condition travel with its own statement.
    const db::Consulta folha = anobase::CondicaoDosAnos(QStringLiteral("A"), ano1, ano2);
    return {
        {QStringLiteral("SELECT IDSERVIDOR, CPF, PISPASEP, SERVIDOR, D_NASCIMENTO, D_ADMISSAO"
                        " FROM SERVIDORES ORDER BY IDSERVIDOR"),
         {}},
        {QStringLiteral("SELECT IDLOCACAO, LOCACAO FROM LOCACOES ORDER BY IDLOCACAO"), {}},
        {QStringLiteral("SELECT IDEVENTO, EVENTO FROM EVENTOS ORDER BY IDEVENTO"), {}},
        {QStringLiteral("SELECT B.IDSERVIDOR, B.MES, B.ANO, B.IDLOCACAO, C.CBO, C.CARGO"
                        " FROM MENSAL B LEFT JOIN CARGOS C ON C.IDCARGO = B.IDCARGO"
                        " WHERE ") + informacoes.sql + QStringLiteral(" ORDER BY B.ANO, B.MES, B.IDSERVIDOR"),
         informacoes.parametros},
        // Only what was paid: a month whose period row is not active paid
        // nothing, whatever its rows typed by hand hold.
        {QStringLiteral("SELECT A.IDSERVIDOR, A.MES, A.ANO, A.IDEVENTO, A.TIPO, B.IDLOCACAO, A.N_VALOR"
                        " FROM FINANCEIRO A"
                        " LEFT JOIN MENSAL B ON B.IDSERVIDOR = A.IDSERVIDOR AND B.MES = A.MES"
                        "  AND B.ANO = A.ANO"
                        " WHERE ") + folha.sql +
             QStringLiteral(" AND (B.SITUACAO IS NULL OR B.SITUACAO = 'ATIVO')"
                            " ORDER BY A.ANO, A.MES, A.IDSERVIDOR, A.IDEVENTO"),
         folha.parametros},
    };
}

Dados LeDados(db::Connection& conexao, int ano1, int ano2) {
    // Used below by index, 0 to 4, so a statement moved in ConsultasArquivo has to move here as
    // well.
    const std::vector<db::Consulta> c = ConsultasArquivo(ano1, ano2);
    Dados d;
    // Every register from one snapshot of the database.
    db::Transaction t(conexao, db::snapshotRead());
    auto executa = [&](db::Statement& s, const db::Consulta& k) {
        k.vincula(s);
        s.execute();
    };
    {
        // Columns count from 1 and fill the struct in the order of its fields, so the SELECT list
        // and the struct change together. The braces end each statement before the next one is
        // prepared and before the commit.
        db::Statement s(t, c[0].sql);
        executa(s, c[0]);
        while (s.next()) d.funcionarios.push_back({s.text(1), s.text(2), s.text(3), s.text(4), s.date(5), s.date(6)});
    }
    {
        db::Statement s(t, c[1].sql);
        executa(s, c[1]);
        while (s.next()) d.locacoes.push_back({s.text(1), s.text(2)});
    }
    {
        db::Statement s(t, c[2].sql);
        executa(s, c[2]);
        while (s.next()) d.rubricas.push_back({s.text(1), s.text(2)});
    }
    {
        db::Statement s(t, c[3].sql);
        executa(s, c[3]);
        while (s.next()) d.informacoes.push_back({s.text(1), s.text(2), s.text(3), s.text(4), s.text(5), s.text(6)});
    }
    {
        db::Statement s(t, c[4].sql);
        executa(s, c[4]);
        // The seven arguments follow FolhaRubrica's fields, six texts and the amount, which is
        // brought to two decimals. IDLOCACAO comes sixth, after TIPO, as in the SELECT.
        while (s.next())
            d.folha.emplace_back(s.text(1), s.text(2), s.text(3), s.text(4), s.text(5), s.text(6),
                                 s.decimal(7).rescaled(2));
    }
    t.commit();
    return d;
}

}  // namespace manad
