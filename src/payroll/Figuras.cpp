/*
 * Assembles the SQL for the payroll figures, runs it in read-only transactions and folds the rows
 * into the structures the callers receive. Functions given a connection open a transaction and
 * commit it once the rows are read; overloads given a transaction leave the commit to the caller,
 * so that several readings can share one. Optional pieces of a query add a marker, and the value
 * is bound later under the same condition, so the two must change together. Rows are grouped while
 * reading by comparing each with the last entry only, which makes the ORDER BY clauses part of the
 * logic. The remaining arithmetic works on figures already read.
 */
#include "payroll/Figuras.h"
#include "payroll/CodigosDaFolha.h"

#include "platform/db/Database.h"

namespace folha {

namespace {

const Decimal kZero = Decimal::fromCents(0);

db::TransactionOptions leitura() {
    db::TransactionOptions o;
    o.readOnly = true;
    return o;
}

// Only an exact "S" is a yes: an empty text, "s" or "S " counts as no.
bool sim(const QString& s) { return s == QLatin1String("S"); }

// ":E1, :E2 ..." for a list of values bound one by one; the names come from
// the count alone.
QString marcadores(const QString& prefixo, qsizetype quantos) {
    // With the prefix "EV" and a count of 3 this gives ":EV1, :EV2, :EV3". A count of 0 gives an
    // empty text, which would leave an invalid "IN ()", so the caller tests for an empty list
    // first.
    QStringList m;
    for (qsizetype i = 1; i <= quantos; ++i) m << QStringLiteral(":%1%2").arg(prefixo).arg(i);
    return m.join(QStringLiteral(", "));
}


}  // namespace

// ---------------------------------------------------------------- paid

QString CondicaoPago(const QString& alias) {
    // The outer parentheses keep the OR together when a caller joins this to other conditions with
    // AND. A NULL amount is not above 0, so a row with both amounts NULL does not pass.
    return QStringLiteral("(%1.N_BRUTO > 0 OR %1.N_LIQUIDO > 0)").arg(alias);
}

// ---------------------------------------------------------------- nets

void PercorreLiquidos(db::Connection& conexao, const QString& mes, const QString& ano, const SelecaoLiquidos& selecao,
                      const std::function<void(Liquido&&)>& recebe) {
    // The callback runs while this transaction is still open, and the commit comes after the last
    // row. An exception thrown by the callback leaves before the commit.
    db::Transaction t(conexao, leitura());
    PercorreLiquidos(t, mes, ano, selecao, recebe);
    t.commit();
}

// Builds the statement piece by piece, binds what the pieces named and hands each row over as soon
// as it is read, so no list is held here. The transaction is neither committed nor closed.
void PercorreLiquidos(db::Transaction& t, const QString& mes, const QString& ano, const SelecaoLiquidos& selecao,
                      const std::function<void(Liquido&&)>& recebe) {
    // The LEFT JOIN keeps a period row whose employee has no record, with NULL in the B columns.
    // The reading loop below fetches by position, 1 to 12, so a column added or moved here must be
    // moved there too.
    QString sql = QStringLiteral(
        "SELECT A.IDSERVIDOR, B.SERVIDOR, B.CPF, A.N_BRUTO, A.N_DESCONTOS, A.N_LIQUIDO, B.IDBANCO, B.BANCO_AGENCIA,"
        " B.BANCO_AGENCIA_DIGITO, B.BANCO_CONTA, B.BANCO_CONTA_DIGITO, B.BANCO_OPERACAO"
        " FROM MENSAL A LEFT JOIN SERVIDORES B ON A.IDSERVIDOR = B.IDSERVIDOR"
        " WHERE A.MES = :MES AND A.ANO = :ANO");
    if (selecao.somenteLiquidoPositivo) sql += QStringLiteral(" AND A.N_LIQUIDO > 0");
    // A NULL account or branch fails these comparisons as well, so period rows without an employee
    // record drop out here in spite of the LEFT JOIN.
    if (selecao.somenteComConta)
        sql += QStringLiteral(" AND B.BANCO_CONTA <> '000000000000' AND B.BANCO_AGENCIA <> '0000'");
    // Three cases: no value adds no condition, an empty text asks for the rows without a centre,
    // and a code adds a marker. Only the last needs a bind, since "= ''" would not find the NULL
    // rows.
    if (selecao.centro)
        sql += selecao.centro->isEmpty() ? QStringLiteral(" AND (A.IDCENTRO IS NULL OR A.IDCENTRO = '')")
                                         : QStringLiteral(" AND A.IDCENTRO = :GRUPOCENTRO");
    if (selecao.locacao)
        sql += selecao.locacao->isEmpty() ? QStringLiteral(" AND (A.IDLOCACAO IS NULL OR A.IDLOCACAO = '')")
                                          : QStringLiteral(" AND A.IDLOCACAO = :GRUPOLOCACAO");
    sql += QStringLiteral(" AND ") +
           filtro::condicaoAtiva(filtro::Partida::Mensal, {{}, QStringLiteral("A"), QStringLiteral("B")}, selecao.filtro);
    // The employee code after the name gives namesakes a fixed order, so two runs list them alike.
    sql += selecao.ordem == OrdemLiquidos::Nome ? QStringLiteral(" ORDER BY B.SERVIDOR, A.IDSERVIDOR")
                                                : QStringLiteral(" ORDER BY A.IDSERVIDOR");

    db::Statement s(t, sql);
    s.bind(QStringLiteral("MES"), mes);
    s.bind(QStringLiteral("ANO"), ano);
    // Must receive the same filter that condicaoAtiva was given above, so that the values bound
    // match the markers in the text.
    filtro::vinculaAtivos(s, selecao.filtro);
    // Repeats the test that added the marker: binding for an empty code would name a parameter the
    // statement does not have.
    if (selecao.centro && !selecao.centro->isEmpty()) s.bind(QStringLiteral("GRUPOCENTRO"), *selecao.centro);
    if (selecao.locacao && !selecao.locacao->isEmpty()) s.bind(QStringLiteral("GRUPOLOCACAO"), *selecao.locacao);
    s.execute();
    while (s.next()) {
        Liquido l;
        l.idservidor = s.text(1);
        l.nome = s.text(2);
        l.cpf = s.text(3);
        l.bruto = s.decimal(4);
        l.descontos = s.decimal(5);
        l.liquido = s.decimal(6);
        l.idbanco = s.text(7);
        l.agencia = s.text(8);
        l.agenciaDigito = s.text(9);
        l.conta = s.text(10);
        l.contaDigito = s.text(11);
        l.operacao = s.text(12);
        recebe(std::move(l));
    }
}

std::vector<Liquido> Liquidos(db::Connection& conexao, const QString& mes, const QString& ano,
                              const SelecaoLiquidos& selecao) {
    std::vector<Liquido> v;
    // Each row is moved into the vector, which the lambda holds by reference; that is sound
    // because the reading ends before this function returns.
    PercorreLiquidos(conexao, mes, ano, selecao, [&v](Liquido&& l) { v.push_back(std::move(l)); });
    return v;
}

// Counts every entry it is given, whatever its net, so the choice of payees has to be made by the
// selection that filled the list. An empty list gives 0 payees and a sum of 0.
TotalLiquidos Totaliza(const std::vector<Liquido>& liquidos) {
    TotalLiquidos t;
    for (const Liquido& l : liquidos) {
        ++t.quantidade;
        t.liquido += l.liquido;
    }
    return t;
}

// ---------------------------------------------------------------- contributions

const EventosRegime& EventosDo(Regime regime) {
    // Both sets are static, built once on the first call, so the returned reference stays valid
    // after the call and can be kept through a whole reading.
    static const EventosRegime geral{{kInss, kInssDoDecimo},
                                     QStringLiteral("898"),
                                     QStringLiteral("788"),
                                     QStringLiteral("888"),
                                     regras::TabelaDatada::INSS};
    static const EventosRegime proprio{{kRpps, kRppsDoDecimo},
                                       QStringLiteral("897"),
                                       QStringLiteral("787"),
                                       QStringLiteral("887"),
                                       regras::TabelaDatada::RPPS};
    return regime == Regime::Proprio ? proprio : geral;
}

// Adds the six shared amounts only. The maternidadePeriodo of a ContribuicaoServidor lies outside
// this type and is left out of total(); maternidadeDoRegime() sums it under its own rule.
ValoresContribuicao& ValoresContribuicao::operator+=(const ValoresContribuicao& o) {
    base += o.base;
    segurado += o.segurado;
    patronal += o.patronal;
    familia += o.familia;
    doenca += o.doenca;
    maternidadeEvento += o.maternidadeEvento;
    return *this;
}

namespace {

// Adds rows in employee order: a new employee starts on his first row.
void acumula(std::vector<ContribuicaoServidor>& v, const EventosRegime& ev, const LinhaContribuicao& l) {
    // Only the last entry is compared, so rows out of employee order would list one person twice.
    // The period's maternity pay is repeated on each of his joined rows, and taking it here, on
    // the first, keeps it from being multiplied by their number.
    if (v.empty() || v.back().idservidor != l.idservidor) {
        ContribuicaoServidor c;
        c.idservidor = l.idservidor;
        c.idvinculo = l.idvinculo;
        c.situacaoFuncional = l.situacaoFuncional;
        c.regimeProprio = sim(l.descontaRpps);
        c.maternidadePeriodo = l.maternidadePeriodo;
        v.push_back(std::move(c));
    }
    ContribuicaoServidor& c = v.back();
    // For the general regime, a 998 row with balance 3000.00 and value 330.00 followed by an 898
    // row of 65.00 gives base 3000.00, insured 330.00 and family 65.00. An event in none of the
    // sets adds nothing, but its employee is already in the list with zeros.
    if (ev.contribuicao.contains(l.idevento)) {
        c.base += l.saldo;
        c.segurado += l.valor;
        c.patronal += l.patronal;
    } else if (l.idevento == ev.familia) {
        c.familia += l.valor;
    } else if (l.idevento == ev.doenca) {
        c.doenca += l.valor;
    } else if (l.idevento == ev.maternidade) {
        c.maternidadeEvento += l.valor;
    }
}

}  // namespace

// Uses the same accumulation as LeContribuicoes, so rows gathered elsewhere give the same figures,
// provided they come grouped by employee.
std::vector<ContribuicaoServidor> SomaContribuicoes(const std::vector<LinhaContribuicao>& linhas, Regime regime) {
    const EventosRegime& ev = EventosDo(regime);
    std::vector<ContribuicaoServidor> v;
    for (const LinhaContribuicao& l : linhas) acumula(v, ev, l);
    return v;
}

ValoresContribuicao Contribuicoes::total() const {
    ValoresContribuicao t;
    for (const ContribuicaoServidor& s : servidores) t += s;
    return t;
}

// Compares the flag of each period row with the regime of this reading: the own regime takes the
// employees flagged "S", the general one takes all the others. Each employee therefore counts in
// exactly one of the two.
Decimal Contribuicoes::maternidadeDoRegime() const {
    Decimal m = kZero;
    for (const ContribuicaoServidor& s : servidores)
        if (s.regimeProprio == (regime == Regime::Proprio)) m += s.maternidadePeriodo;
    return m;
}

namespace {
// The table row is optional, and this is where its absence becomes a zero rate, so the rate
// methods below need no test of their own.
Decimal coluna(const std::optional<regras::LinhaTabela>& t, const QString& nome) {
    return t ? t->decimal(nome) : Decimal();
}
}  // namespace

Decimal Contribuicoes::aliquotaPatronal() const {
    return coluna(tabela, regime == Regime::Proprio ? QStringLiteral("N_RPPS_PATRONAL") : QStringLiteral("N_INSS_PATRONAL"));
}

Decimal Contribuicoes::aliquotaRat(bool comFap) const {
    // Leaves before any column is read, because the N_INSS columns belong to the general regime's
    // table.
    if (regime == Regime::Proprio) return Decimal();
    const Decimal rat = coluna(tabela, QStringLiteral("N_INSS_RAT"));
    // The FAP is a multiplier, not a percentage: a RAT of 2 with a FAP of 1.5 gives a rate of 3.
    return comFap ? rat * coluna(tabela, QStringLiteral("N_INSS_FAP")) : rat;
}

std::array<Decimal, 4> Contribuicoes::aliquotasSegurado() const {
    std::array<Decimal, 4> a;
    // The index runs from 0 to 3 while the columns are numbered from 1 to 4. Both regimes use the
    // same column names; which rates come back depends on the table LeContribuicoes read.
    for (int k = 0; k < 4; ++k) a[size_t(k)] = coluna(tabela, QStringLiteral("N_ALIQUOTA%1").arg(k + 1));
    return a;
}

Decimal Percentual(const Decimal& base, const Decimal& aliquota) {
    const Decimal p = base * aliquota;
    // Divides by 100 without rounding, by moving the decimal point: 1100000 units at scale 2
    // (11000.00) become the same units at scale 4 (110.0000). Only when two more places would
    // exceed the largest scale does the real division below take over, and that one may round.
    if (p.scale() + 2 <= Decimal::kMaxScale) return Decimal(p.units(), p.scale() + 2);
    return p.dividedBy(Decimal::fromInt(100), Decimal::kMaxScale);
}

Decimal Contribuicoes::rat(bool comFap) const { return Percentual(total().base, aliquotaRat(comFap)); }

// Finds the SEFIP competence, builds the statement, reads the regime's table row and then sums the
// contribution rows per employee as they arrive. With a range it also counts the employees no
// range holds, inside the same transaction.
std::optional<Contribuicoes> LeContribuicoes(db::Connection& conexao, const QString& mes, const QString& ano,
                                             Regime regime, const SelecaoContribuicoes& selecao) {
    const std::optional<regras::CompetenciaSefip> sefip = regras::LeCompetenciaSefip(conexao, mes, ano);
    // Without a competence there is no date to choose the table row by, so nothing else is read.
    if (!sefip) return std::nullopt;
    Contribuicoes c;
    c.regime = regime;
    c.competencia = *sefip;

    QString sql = QStringLiteral(
        "SELECT A.IDSERVIDOR, A.IDEVENTO, A.N_VALOR, A.N_SALDO, A.N_VALORPATRONAL, C.IDVINCULO, B.SITUACAOFUNCIONAL,"
        " B.DESCONTA_RPPS, B.N_VLRMATERNIDADE FROM FINANCEIRO A"
        " LEFT JOIN MENSAL B ON A.IDSERVIDOR = B.IDSERVIDOR AND A.MES = B.MES AND A.ANO = B.ANO"
        " LEFT JOIN SERVIDORES C ON A.IDSERVIDOR = C.IDSERVIDOR"
        " WHERE A.MES = :MES AND A.ANO = :ANO");
    // Nothing is due on a month not worked: its rows typed by hand were not
    // paid, whichever situation the clerk asked for.
    sql += QStringLiteral(" AND (B.SITUACAO IS NULL OR B.SITUACAO = 'ATIVO')");
    // A complementary payroll's contribution row comes to 0 when the month's
    // payrolls already withheld the ceiling; the employer still owes on its
    // base, which the SEFIP of the month declares.
    if (selecao.somenteValoresPositivos)
        sql += QStringLiteral(" AND (A.N_VALOR > 0 OR A.MES > '13' AND A.N_SALDO > 0"
                              " AND A.IDEVENTO IN ('998', '995', '997', '994'))");
    if (selecao.somenteSefip) sql += QStringLiteral(" AND C.SEFIP = 'S'");
    if (selecao.faixa != Faixa::Nenhuma) {
        // A column name cannot be a bound parameter, so it is picked from two fixed texts, while
        // the limits are bound. A period row with a NULL code fails both comparisons and stays out
        // of the figures; the count after the loop exists for such rows.
        const QString col = selecao.faixa == Faixa::Centros ? QStringLiteral("B.IDCENTRO") : QStringLiteral("B.IDLOCACAO");
        sql += QStringLiteral(" AND %1 >= :DE AND %1 <= :ATE").arg(col);
    }
    sql += QStringLiteral(" AND ") + filtro::condicaoAtiva(filtro::Partida::Financeiro,
                                                           {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
                                                           selecao.filtro);
    // acumula needs the rows of one employee together; dropping this order would split him into
    // several entries.
    sql += QStringLiteral(" ORDER BY A.IDSERVIDOR, A.IDEVENTO");

    db::Transaction t(conexao, leitura());
    {
        // The row is looked up by the competence's date rather than by the period code, since
        // codes above "12" name no calendar month. The block ends the reader before the main
        // statement is prepared.
        regras::LeitorTabelaVigente tabela(t, EventosDo(regime).tabela);
        c.tabela = tabela.ler(sefip->data);
    }
    db::Statement s(t, sql);
    s.bind(QStringLiteral("MES"), mes);
    s.bind(QStringLiteral("ANO"), ano);
    if (selecao.faixa != Faixa::Nenhuma) {
        s.bind(QStringLiteral("DE"), selecao.de);
        s.bind(QStringLiteral("ATE"), selecao.ate);
    }
    filtro::vinculaAtivos(s, selecao.filtro);
    s.execute();
    const EventosRegime& ev = EventosDo(regime);
    // One object serves all the rows, so a field added to LinhaContribuicao must also be assigned
    // in the loop, or it would keep the value it already had.
    LinhaContribuicao l;
    while (s.next()) {
        l.idservidor = s.text(1);
        l.idevento = s.text(2);
        l.valor = s.decimal(3);
        l.saldo = s.decimal(4);
        l.patronal = s.decimal(5);
        l.idvinculo = s.text(6);
        l.situacaoFuncional = s.text(7);
        l.descontaRpps = s.text(8);
        l.maternidadePeriodo = s.decimal(9);
        acumula(c.servidores, ev, l);
    }
    if (selecao.faixa != Faixa::Nenhuma) {
        // The guide by a range says how many of its employees no range holds.
        SelecaoForaDosGrupos fora;
        // faixaNoCadastro keeps its default of false, so for locations the count compares the
        // period row's own code, the same column the range condition above used.
        fora.chave = selecao.faixa == Faixa::Centros ? ChaveGrupo::Centro : ChaveGrupo::Locacao;
        fora.de = selecao.de;
        fora.ate = selecao.ate;
        fora.filtro = selecao.filtro;
        c.foraDaFaixa = ContaForaDosGrupos(t, mes, ano, fora);
    }
    t.commit();
    return c;
}

// ---------------------------------------------------------------- employees no range holds

qint64 ContaForaDosGrupos(db::Connection& conexao, const QString& mes, const QString& ano,
                          const SelecaoForaDosGrupos& selecao) {
    db::Transaction t(conexao, leitura());
    const qint64 n = ContaForaDosGrupos(t, mes, ano, selecao);
    t.commit();
    return n;
}

// Looks for period rows whose key finds no registry row: the LEFT JOIN leaves the registry column
// NULL and the condition asks for exactly that. With a range of 001 to 050, an unregistered 999 or
// a NULL code is counted, while an unregistered 020 and a registered 060 are not.
qint64 ContaForaDosGrupos(db::Transaction& t, const QString& mes, const QString& ano,
                          const SelecaoForaDosGrupos& selecao) {
    // G is the registry the key names, S the secretariat of that location;
    // `registrado` is NULL when no registered row answers, `comparada` is the
    // code the reports compare with the range. Fixed texts only.
    QString juncao, registrado, comparada;
    switch (selecao.chave) {
    case ChaveGrupo::Centro:
        juncao = QStringLiteral(" LEFT JOIN CENTROS G ON A.IDCENTRO = G.IDCENTRO");
        registrado = QStringLiteral("G.IDCENTRO");
        comparada = QStringLiteral("A.IDCENTRO");
        break;
    case ChaveGrupo::Locacao:
        juncao = QStringLiteral(" LEFT JOIN LOCACOES G ON A.IDLOCACAO = G.IDLOCACAO");
        registrado = QStringLiteral("G.IDLOCACAO");
        // Comparing the registry's code makes it the same column as registrado. It is then NULL
        // for every unregistered location, so the range no longer excludes any of them.
        comparada = selecao.faixaNoCadastro ? QStringLiteral("G.IDLOCACAO") : QStringLiteral("A.IDLOCACAO");
        break;
    case ChaveGrupo::Secretaria:
        juncao = QStringLiteral(" LEFT JOIN LOCACOES G ON A.IDLOCACAO = G.IDLOCACAO"
                                " LEFT JOIN SECRETARIAS S ON G.IDSECRETARIA = S.IDSECRETARIA");
        registrado = QStringLiteral("S.IDSECRETARIA");
        // The code comes from the location and not from the secretariats' registry, so a location
        // naming an unregistered secretariat still has a code to compare. It is NULL when the
        // location itself is missing.
        comparada = QStringLiteral("G.IDSECRETARIA");
        break;
    }
    QString sql = QStringLiteral("SELECT COUNT(*) FROM MENSAL A LEFT JOIN SERVIDORES B ON A.IDSERVIDOR = B.IDSERVIDOR") +
                  juncao + QStringLiteral(" WHERE A.MES = :MES AND A.ANO = :ANO");
    if (selecao.somentePagos) sql += QStringLiteral(" AND ") + CondicaoPago(QStringLiteral("A"));
    // The NULL test comes first because a comparison with NULL is never true, and rows without a
    // key would otherwise not be counted. The parentheses keep the ORs apart from the surrounding
    // ANDs.
    sql += QStringLiteral(" AND %1 IS NULL AND (%2 IS NULL OR %2 < :DE OR %2 > :ATE) AND ").arg(registrado, comparada) +
           filtro::condicaoAtiva(filtro::Partida::Mensal, {{}, QStringLiteral("A"), QStringLiteral("B")}, selecao.filtro);

    db::Statement s(t, sql);
    s.bind(QStringLiteral("MES"), mes);
    s.bind(QStringLiteral("ANO"), ano);
    s.bind(QStringLiteral("DE"), selecao.de);
    s.bind(QStringLiteral("ATE"), selecao.ate);
    filtro::vinculaAtivos(s, selecao.filtro);
    s.execute();
    // A COUNT without GROUP BY gives one row even when nothing matches, so the 0 is only a
    // fallback.
    return s.next() ? s.integer(1) : 0;
}

// ---------------------------------------------------------------- year

Decimal SomaAnual::total() const {
    Decimal t = kZero;
    for (const Decimal& d : porPeriodo) t += d;
    return t;
}

// A period without an amount gives 0 and is not added to the map.
Decimal SomaAnual::doPeriodo(const QString& mes) const { return porPeriodo.value(mes, kZero); }

db::Consulta ConsultaSomasDoAno(const QString& ano, const SelecaoAno& selecao) {
    // CPF, type and DIRF link are not in the GROUP BY, so MAX carries them through the grouping.
    // The joins must match at most one row per amount: a second match would make SUM count the
    // amount twice.
    QString sql = QStringLiteral(
        "SELECT A.IDSERVIDOR, A.IDEVENTO, A.MES, SUM(A.N_VALOR), MAX(C.CPF), MAX(D.TIPO), MAX(D.VINCULACAO_DIRF)"
        " FROM FINANCEIRO A"
        " LEFT JOIN MENSAL B ON A.IDSERVIDOR = B.IDSERVIDOR AND A.MES = B.MES AND A.ANO = B.ANO"
        " LEFT JOIN SERVIDORES C ON A.IDSERVIDOR = C.IDSERVIDOR"
        " LEFT JOIN EVENTOS D ON A.IDEVENTO = D.IDEVENTO"
        " WHERE A.ANO = :ANO");
    if (!selecao.eventos.isEmpty())
        sql += QStringLiteral(" AND A.IDEVENTO IN (%1)").arg(marcadores(QStringLiteral("EV"), selecao.eventos.size()));
    sql += QStringLiteral(" AND ") + filtro::condicaoAtiva(filtro::Partida::Financeiro,
                                                           {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
                                                           selecao.filtro);
    sql += QStringLiteral(" GROUP BY A.IDSERVIDOR, A.IDEVENTO, A.MES ORDER BY A.IDSERVIDOR, A.IDEVENTO, A.MES");
    db::Consulta c{sql, {{QStringLiteral("ANO"), ano}}};
    // Numbers from 1, as marcadores does, so that the first event goes to :EV1. Both sides must
    // keep the same numbering.
    for (qsizetype i = 0; i < selecao.eventos.size(); ++i)
        c.parametros.emplace_back(QStringLiteral("EV%1").arg(i + 1), selecao.eventos[i]);
    // A value of "0" means the filter lets everyone pass, so it gets no parameter. This has to
    // agree with the markers condicaoAtiva wrote into the text.
    for (const auto& [nome, valor] : filtro::parametros(selecao.filtro))
        if (valor != QLatin1String("0")) c.parametros.emplace_back(nome, valor);
    return c;
}

std::vector<SomaAnual> SomasDoAno(db::Connection& conexao, const QString& ano, const SelecaoAno& selecao) {
    db::Transaction t(conexao, leitura());
    std::vector<SomaAnual> v = SomasDoAno(t, ano, selecao);
    t.commit();
    return v;
}

std::vector<SomaAnual> SomasDoAno(db::Transaction& t, const QString& ano, const SelecaoAno& selecao) {
    const db::Consulta c = ConsultaSomasDoAno(ano, selecao);
    db::Statement s(t, c.sql);
    c.vincula(s);
    s.execute();
    std::vector<SomaAnual> v;
    while (s.next()) {
        const QString servidor = s.text(1), evento = s.text(2);
        // A new entry starts when the employee or the event changes. Rows of one employee and
        // event for months 01, 02 and 13 thus become one entry with three periods, which depends
        // on the query's order.
        if (v.empty() || v.back().idservidor != servidor || v.back().idevento != evento) {
            SomaAnual a;
            a.idservidor = servidor;
            a.idevento = evento;
            a.cpf = s.text(5);
            a.tipo = s.text(6);
            a.vinculacaoDirf = s.text(7);
            v.push_back(std::move(a));
        }
        // The query groups by month, so each period arrives once per entry; insert would replace
        // an earlier amount, not add to it.
        v.back().porPeriodo.insert(s.text(3), s.decimal(4));
    }
    return v;
}

// ---------------------------------------------------------------- what the yearly returns declare

QString CondicaoDeducaoLegal(const QString& idevento, const QString& evento) {
    // COALESCE turns a missing event row or an empty column into '', so these tests come out false
    // instead of unknown. That matters under the NOT of CondicaoDescontaRemuneracao: NOT of an
    // unknown is still unknown, and the deduction would be lost. TRIM lets a code padded with
    // blanks match.
    return QStringLiteral("(%1 IN ('994', '995', '997', '998') OR COALESCE(%2.PENSAO_TIPO, '') = '01'"
                          " OR COALESCE(%2.PENSAO_TIPO_02, '') = '01' OR COALESCE(%2.PENSAO_TIPO_03, '') = '01'"
                          " OR COALESCE(TRIM(%2.VINCULACAO_DIRF), '') IN ('RTPO', 'RTPP', 'RTDP', 'RTPA'))")
        .arg(idevento, evento);
}

QString CondicaoDescontaRemuneracao(const QString& idevento) {
    // True when the event is among the deductions listed for 999 and is not a legal one. The
    // condition after NOT brings its own parentheses, so the NOT covers its whole chain of ORs,
    // and the last character closes the EXISTS. The argument goes into the text as SQL, so it must
    // be a column and not a value.
    return QStringLiteral("EXISTS (SELECT 1 FROM EVENTOS_DESCONTO LR LEFT JOIN EVENTOS ER ON ER.IDEVENTO ="
                          " LR.IDEVENTO_DESCONTO WHERE LR.IDEVENTO = '999' AND LR.IDEVENTO_DESCONTO = %1 AND NOT ")
               .arg(idevento) +
           CondicaoDeducaoLegal(QStringLiteral("LR.IDEVENTO_DESCONTO"), QStringLiteral("ER")) + QLatin1Char(')');
}

// ---------------------------------------------------------------- audit

std::array<Decimal, 9> Confronto::valores() const {
    // Debits are held as positive amounts and subtracted here. Credits going from 100 to 120 and
    // debits from 30 to 40 give 100, 120, 20, then 30, 40, 10, then 70, 80, 10.
    const Decimal liquidoCompara = creditoCompara - debitoCompara, liquidoAtual = creditoAtual - debitoAtual;
    return {creditoCompara, creditoAtual, creditoAtual - creditoCompara,
            debitoCompara,  debitoAtual,  debitoAtual - debitoCompara,
            liquidoCompara, liquidoAtual, liquidoAtual - liquidoCompara};
}

Confronto& Confronto::operator+=(const Confronto& o) {
    creditoCompara += o.creditoCompara;
    creditoAtual += o.creditoAtual;
    debitoCompara += o.debitoCompara;
    debitoAtual += o.debitoAtual;
    return *this;
}

// An event whose type is neither "C" nor "D" leaves all four amounts at 0, so it adds nothing to
// the totals.
Confronto AuditoriaEvento::confronto() const {
    Confronto c;
    if (tipo == QLatin1String("C")) {
        c.creditoCompara = valorCompara;
        c.creditoAtual = valorAtual;
    } else if (tipo == QLatin1String("D")) {
        c.debitoCompara = valorCompara;
        c.debitoAtual = valorAtual;
    }
    return c;
}

namespace {

// The procedures take the two periods and the nine filters in this order.
const QString kEntradas = QStringLiteral(
    "(:MES, :ANO, :MES2, :ANO2, :PSERVIDOR, :PSITUACAO, :PCARGO, :PCENTRO, :PLOCACAO, :PPCCS, :PVINCULO, :PBANCO,"
    " :PGRUPOSERVIDORES) J");

// Binds with vincula where the other queries use vinculaAtivos: the procedures' argument list
// names all nine filters every time, so the ones at "0" need a value too.
void vinculaPeriodos(db::Statement& s, const PeriodosAuditoria& p) {
    s.bind(QStringLiteral("MES"), p.mes);
    s.bind(QStringLiteral("ANO"), p.ano);
    s.bind(QStringLiteral("MES2"), p.mes2);
    s.bind(QStringLiteral("ANO2"), p.ano2);
    filtro::vincula(s, p.filtro);
}

}  // namespace

std::vector<AuditoriaEvento> AuditoriaEventos(db::Connection& conexao, const PeriodosAuditoria& p) {
    db::Transaction t(conexao, leitura());
    // An event present in only one of the periods stays in the list, since either count above 0 is
    // enough.
    db::Statement s(t, QStringLiteral("SELECT J.S_IDEVENTO, J.S_EVENTO, J.S_TIPO, J.S_VALORATUAL, J.S_QUANTATUAL,"
                                      " J.S_VALORCOMPARA, J.S_QUANTCOMPARA FROM SP_AUDITORIA01") +
                           kEntradas +
                           QStringLiteral(" WHERE J.S_QUANTATUAL > 0 OR J.S_QUANTCOMPARA > 0 ORDER BY J.S_IDEVENTO"));
    vinculaPeriodos(s, p);
    s.execute();
    std::vector<AuditoriaEvento> v;
    while (s.next()) {
        AuditoriaEvento e;
        e.idevento = s.text(1);
        e.evento = s.text(2);
        e.tipo = s.text(3);
        e.valorAtual = s.decimal(4);
        e.quantAtual = s.integer(5);
        e.valorCompara = s.decimal(6);
        e.quantCompara = s.integer(7);
        v.push_back(std::move(e));
    }
    t.commit();
    return v;
}

std::vector<AuditoriaServidor> AuditoriaServidores(db::Connection& conexao, const PeriodosAuditoria& p) {
    db::Transaction t(conexao, leitura());
    // Counts are compared as well as sums, so an employee with two credits of 50 in one period and
    // one of 100 in the other is listed although the sums agree.
    db::Statement s(t, QStringLiteral("SELECT J.S_IDSERVIDOR, J.S_SERVIDOR, J.S_D_ADMISSAO, J.S_QUANTCREDITOATUAL,"
                                      " J.S_VALORCREDITOATUAL, J.S_QUANTDEBITOATUAL, J.S_VALORDEBITOATUAL,"
                                      " J.S_QUANTCREDITOCOMPARA, J.S_VALORCREDITOCOMPARA, J.S_QUANTDEBITOCOMPARA,"
                                      " J.S_VALORDEBITOCOMPARA FROM SP_AUDITORIA02") +
                           kEntradas +
                           QStringLiteral(" WHERE J.S_QUANTCREDITOATUAL <> J.S_QUANTCREDITOCOMPARA"
                                          " OR J.S_VALORCREDITOATUAL <> J.S_VALORCREDITOCOMPARA"
                                          " OR J.S_QUANTDEBITOATUAL <> J.S_QUANTDEBITOCOMPARA"
                                          " OR J.S_VALORDEBITOATUAL <> J.S_VALORDEBITOCOMPARA ORDER BY J.S_SERVIDOR"));
    vinculaPeriodos(s, p);
    s.execute();
    std::vector<AuditoriaServidor> v;
    while (s.next()) {
        AuditoriaServidor a;
        a.idservidor = s.text(1);
        a.servidor = s.text(2);
        a.admissao = s.date(3);
        a.quantCreditoAtual = s.integer(4);
        a.confronto.creditoAtual = s.decimal(5);
        a.quantDebitoAtual = s.integer(6);
        a.confronto.debitoAtual = s.decimal(7);
        a.quantCreditoCompara = s.integer(8);
        a.confronto.creditoCompara = s.decimal(9);
        a.quantDebitoCompara = s.integer(10);
        a.confronto.debitoCompara = s.decimal(11);
        v.push_back(std::move(a));
    }
    t.commit();
    return v;
}

qint64 ContaServidores(db::Connection& conexao, const QString& mes, const QString& ano, const filtro::Valores& f) {
    db::Transaction t(conexao, leitura());
    // The employee's record is joined because the filter condition may refer to alias B; the LEFT
    // JOIN still counts a period row without a record when the filter allows it.
    db::Statement s(t, QStringLiteral("SELECT COUNT(A.IDSERVIDOR) FROM MENSAL A"
                                      " LEFT JOIN SERVIDORES B ON A.IDSERVIDOR = B.IDSERVIDOR"
                                      " WHERE A.MES = :MES AND A.ANO = :ANO AND ") +
                           filtro::condicaoAtiva(filtro::Partida::Mensal, {{}, QStringLiteral("A"), QStringLiteral("B")}, f));
    s.bind(QStringLiteral("MES"), mes);
    s.bind(QStringLiteral("ANO"), ano);
    filtro::vinculaAtivos(s, f);
    s.execute();
    const qint64 n = s.next() ? s.integer(1) : 0;
    t.commit();
    return n;
}

// The three tests are independent, so one row can pass two of them: an event that is both
// consignable and a non-consigned deduction adds and subtracts the same amount. A salary of
// 2000.00, a deduction of 220.00 and a loan instalment of 300.00 leave a base of 1780.00 and
// 300.00 consigned.
void MargemConsignavel::soma(const QString& consignavel, const QString& deduzConsig, const QString& consignadoEvento,
                             const Decimal& valor) {
    const bool deduz = deduzConsig == QLatin1String("S");
    if (consignavel == QLatin1String("S")) base += valor;
    if (deduz && consignadoEvento == QLatin1String("N")) base -= valor;
    if (deduz && consignadoEvento == QLatin1String("S")) consignado += valor;
}

Decimal MargemConsignavel::margem() const {
    if (base <= Decimal::fromCents(0)) return Decimal::fromCents(0);
    // Decimal(30, 2) is 0.30. The product is rounded to cents before the subtraction: a base of
    // 1780.00 gives 534.00, and with 300.00 consigned the margin is 234.00. It goes negative when
    // more than the 30 % is already consigned.
    return (base * Decimal(30, 2)).rescaled(2) - consignado;
}

Decimal MargemConsignavel::margemPositiva() const {
    // With 534.00 allowed and 600.00 consigned, margem() gives -66.00 and this gives 0.
    const Decimal m = margem();
    return m > Decimal::fromCents(0) ? m : Decimal::fromCents(0);
}

}  // namespace folha
