/*
 * Runs one employee's calculation inside a transaction that is rolled back, and reports the
 * outcome as differences between the record handed in and the rows found afterwards.
 * CalculaUmServidor drives it: the record is written, the turn runs on it, the period row and the
 * event rows are read back, and only then is the transaction undone, so whatever the answer needs
 * must be read before the rollback. The writing functions work on the caller's transaction and
 * leave its end to the caller. Events are compared by trimmed code.
 */
#include "payroll/CalculoUmServidor.h"

#include <algorithm>
#include <functional>

#include "payroll/ExecucaoFolha.h"
#include "payroll/LeituraFolha.h"
#include "platform/db/Database.h"

namespace folha {

namespace {

// An invalid date, a missing number and an empty text are written as NULL by these three, so the
// table does not tell an empty text from one never filled in.
db::Value data(const QDate& d) { return d.isValid() ? db::Value(d) : db::Value(); }
db::Value inteiro(const std::optional<int>& v) { return v ? db::Value(qint64(*v)) : db::Value(); }
db::Value texto(const QString& v) { return v.isEmpty() ? db::Value() : db::Value(v); }

// The rows of one table of his that the record holds whole (dependants,
// leaves): as on screen, numbered anew.
template <typename Linha>
void escreveTodas(db::Transaction& t, const QString& id, const QString& tabela, const QString& colunas,
                  const std::vector<Linha>& linhas, const std::function<std::vector<db::Value>(const Linha&)>& valores) {
    // The old rows go first, so an empty list leaves him with none in this table. The table and
    // column names are spliced into the statement and must come from literals in the code; the
    // values are bound.
    db::Statement apaga(t, QStringLiteral("DELETE FROM %1 WHERE IDSERVIDOR = ?").arg(tabela));
    apaga.bind(1, id);
    apaga.execute();
    if (linhas.empty()) return;
    // Columns are counted by their commas: "D_AFASTAMENTO, D_RETORNO" has one, so n is 2, and with
    // the employee and the row number the statement takes four markers.
    const qsizetype n = colunas.count(QLatin1Char(',')) + 1;
    QStringList marcas;
    for (qsizetype i = 0; i < n + 2; ++i) marcas << QStringLiteral("?");
    const bool dependentes = tabela == QLatin1String("DEPENDENTES");
    db::Statement poe(t, QStringLiteral("INSERT INTO %1 (IDSERVIDOR, %2, %3) VALUES (%4)")
                             .arg(tabela, dependentes ? QStringLiteral("IDDEPENDENTE") : QStringLiteral("MOVIMENTO"),
                                  colunas, marcas.join(QStringLiteral(", "))));
    // Numbers follow the order of the list and restart at 1 for each call: a row's number is its
    // place in the list, not an identity to keep elsewhere.
    int numero = 0;
    for (const Linha& l : linhas) {
        poe.bind(1, id);
        // Padded with zeros to the width of the key: the first dependant is "001", the first leave
        // "01".
        poe.bind(2, QStringLiteral("%1").arg(++numero, dependentes ? 3 : 2, 10, QLatin1Char('0')));
        int i = 3;
        // `valores` must give one value per name in `colunas`, in the same order, since they are
        // bound by position from the third marker on.
        for (const db::Value& v : valores(l)) poe.bind(i++, v);
        poe.execute();
    }
}

// His period row and rows as the turn left them in `t`.
struct Calculado {
    // Stays at its defaults when the period has no row for him.
    Mensal mensal;
    std::vector<Lancamento> linhas;
};
// Reads through the same transaction the turn wrote on, as its rows are not committed and are gone
// after the rollback.
Calculado leCalculado(db::Transaction& t, const regras::Competencia& folha, const QString& id) {
    Calculado c;
    // The figures come after the columns of ColunasMensal, which are fourteen (EscreveORegistro
    // binds as many), so N_BRUTO is column 15 and I_DIASTRABALHADOS column 24. A column added to
    // that list shifts them all, and the 15 below must move with it.
    db::Statement m(t, QStringLiteral("SELECT ") + ColunasMensal() + QStringLiteral(
        ", N_BRUTO, N_DESCONTOS, N_LIQUIDO, I_DIASMATERNIDADE, N_VLRMATERNIDADE, N_INSS_ALIQUOTA, N_RPPS_ALIQUOTA,"
        " N_INSS_ACIMA, N_RPPS_ACIMA, I_DIASTRABALHADOS FROM MENSAL WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?"));
    m.bind(1, id);
    m.bind(2, folha.mes());
    m.bind(3, folha.ano());
    m.execute();
    if (m.next()) {
        c.mensal = LeMensal(m, 1);
        const int i = 15;
        auto decimal = [&](int k) { return m.isNull(k) ? Decimal::fromCents(0) : m.decimal(k); };
        c.mensal.bruto = decimal(i);
        c.mensal.descontos = decimal(i + 1);
        c.mensal.liquido = decimal(i + 2);
        c.mensal.diasMaternidade = m.isNull(i + 3) ? 0 : int(m.integer(i + 3));
        c.mensal.vlrMaternidade = decimal(i + 4);
        c.mensal.inssAliquota = decimal(i + 5);
        c.mensal.rppsAliquota = decimal(i + 6);
        c.mensal.inssAcima = m.isNull(i + 7) ? Decimal(0, 6) : m.decimal(i + 7);
        c.mensal.rppsAcima = m.isNull(i + 8) ? Decimal(0, 6) : m.decimal(i + 8);
        // Unlike the figures above, a NULL here is not turned into zero: the field keeps the value
        // it has without a count of days.
        if (!m.isNull(i + 9)) c.mensal.diasTrabalhados = int(m.integer(i + 9));
    }
    while (m.next()) {}
    db::Statement f(t, LeituraLancamentos(QStringLiteral("IDSERVIDOR = ? AND MES = ? AND ANO = ?")));
    f.bind(1, id);
    f.bind(2, folha.mes());
    f.bind(3, folha.ano());
    f.execute();
    while (f.next()) c.linhas.push_back(LeLancamento(f));
    // Stable, so rows that AntesNaOrdem does not tell apart stay in the order the query gave them.
    std::stable_sort(c.linhas.begin(), c.linhas.end(), AntesNaOrdem);
    return c;
}

// The change set from the record's rows to those calculated, each row by its event.
void mudancas(const Instantaneo& s, const Calculado& c, Alteracoes& a) {
    // The code is trimmed on both sides, or a padded one would show up as one row deleted and
    // another included.
    auto evento = [](const Lancamento& l) { return l.idevento.trimmed(); };
    auto acha = [&](const std::vector<Lancamento>& v, const QString& e) {
        return std::find_if(v.begin(), v.end(), [&](const Lancamento& l) { return evento(l) == e; });
    };
    // `a` may arrive with the lists the turn made for him. They are replaced, because the form
    // needs the changes counted from the record on its screen.
    a.apagar.clear();
    a.alterar.clear();
    a.incluir.clear();
    for (const Lancamento& l : s.lancamentos)
        if (acha(c.linhas, evento(l)) == c.linhas.end()) a.apagar << evento(l);
    // With 001 and 200 on screen, and 001 at another amount and 998 after the turn, 200 goes to
    // `apagar`, 001 to `alterar` and 998 to `incluir`. Each altered or included row carries the
    // calculated content. The search stops at the first row of an event, so the lists rely on one
    // row per event.
    for (const Lancamento& l : c.linhas) {
        const auto naTela = acha(s.lancamentos, evento(l));
        if (naTela == s.lancamentos.end())
            a.incluir.push_back(l);
        else if (!MesmaLinha(*naTela, l))
            a.alterar.push_back(l);
    }
    a.linhas = c.linhas;
    const Mensal antes = s.mensal;
    a.mensal = c.mensal;
    a.situacaoAlterada = c.mensal.situacao != antes.situacao;
    // Set when any of the three switches for INSS, own regime or income tax differs from the one
    // on screen.
    a.chavesDoMesSefip = c.mensal.descontaInss != antes.descontaInss || c.mensal.descontaRpps != antes.descontaRpps ||
                         c.mensal.descontaIrrf != antes.descontaIrrf;
}

}  // namespace

// Compares field by field, trimming the event code alone. A field added to the row must be added
// here too, or a change in it alone would never reach `alterar`.
bool MesmaLinha(const Lancamento& a, const Lancamento& b) {
    return a.idevento.trimmed() == b.idevento.trimmed() && a.automatica == b.automatica && a.tipo == b.tipo &&
           a.referencia == b.referencia && a.valor == b.valor && a.prazo == b.prazo && a.prazoT == b.prazoT &&
           a.baseEspecial == b.baseEspecial && a.base == b.base && a.baseFixa == b.baseFixa &&
           a.desconto == b.desconto && a.percentual == b.percentual && a.saldo == b.saldo && a.data == b.data &&
           a.anos == b.anos && a.dias == b.dias && a.depIn == b.depIn && a.depRp == b.depRp && a.depIr == b.depIr &&
           a.valorPatronal == b.valorPatronal && a.prioridade == b.prioridade && a.naoCobrado == b.naoCobrado &&
           a.avisado == b.avisado;
}

void EscreveLancamentos(db::Transaction& t, const regras::Competencia& folha, const QString& id,
                        const std::vector<Lancamento>& linhas) {
    // Clears the whole period first, so rows absent from `linhas` disappear and an empty list
    // leaves the period without any.
    db::Statement apaga(t, QStringLiteral("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?"));
    apaga.bind(1, id);
    apaga.bind(2, folha.mes());
    apaga.bind(3, folha.ano());
    apaga.execute();
    AcrescentaLancamentos(t, folha, id, linhas);
}

// Deletes nothing: the caller answers for the events not being in the period already.
void AcrescentaLancamentos(db::Transaction& t, const regras::Competencia& folha, const QString& id,
                           const std::vector<Lancamento>& linhas) {
    if (linhas.empty()) return;
    db::Statement poe(t, QStringLiteral(
        "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, AUTOMATICA, TIPO, REFERENCIA, N_VALOR, I_PRAZO,"
        " I_PRAZOT, N_BASEESPECIAL, N_BASE, N_BASEFIXA, N_DESCONTO, N_PERCENTUAL, N_SALDO, D_DATA, I_ANOS, I_DIAS,"
        " I_DEP_IN, I_DEP_RP, I_DEP_IR, N_VALORPATRONAL, PRIORIDADE, N_NAOCOBRADO, AVISO_NAOCOBRADO) VALUES (?, ?, ?,"
        " ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const Lancamento& l : linhas) {
        // Same order as the twenty-six columns above, as binding is by position. Amounts are
        // brought to two decimals; a zero `naoCobrado` is stored as NULL, and `avisado` as "S" or
        // NULL.
        const std::vector<db::Value> v{
            id, folha.mes(), folha.ano(), l.idevento.trimmed(), texto(l.automatica), texto(l.tipo),
            texto(l.referencia), l.valor.rescaled(2), inteiro(l.prazo), inteiro(l.prazoT), l.baseEspecial.rescaled(2),
            l.base.rescaled(2), l.baseFixa.rescaled(2), l.desconto.rescaled(2), l.percentual.rescaled(2),
            l.saldo.rescaled(2), data(l.data), qint64(l.anos), qint64(l.dias), qint64(l.depIn), qint64(l.depRp),
            qint64(l.depIr), l.valorPatronal.rescaled(2), inteiro(l.prioridade),
            l.naoCobrado.isZero() ? db::Value() : db::Value(l.naoCobrado.rescaled(2)),
            l.avisado ? db::Value(QStringLiteral("S")) : db::Value()};
        int i = 1;
        for (const db::Value& x : v) poe.bind(i++, x);
        poe.execute();
    }
}

// The employee and his period row are updated in place, which keeps the columns not named here,
// and inserted only when there was none; dependants, leaves and event rows are deleted and written
// anew.
void EscreveORegistro(db::Transaction& t, const regras::Competencia& folha, const Instantaneo& s) {
    const Servidor& sv = s.servidor;
    const QString id = sv.id.trimmed();
    // Serves both statements below: each names these eight columns in this order and has
    // IDSERVIDOR last, so one binding sequence fits the two.
    const std::vector<db::Value> doServidor{data(sv.admissao), data(sv.nascimento), data(sv.demissao),
                                           texto(sv.cpf), texto(sv.decimo), texto(sv.idvinculo),
                                           texto(sv.vinculoPrincipal), texto(sv.origemPensao)};
    db::Statement muda(t, QStringLiteral("UPDATE SERVIDORES SET D_ADMISSAO = ?, D_NASCIMENTO = ?, D_DEMISSAO = ?,"
                                         " CPF = ?, DECIMO = ?, IDVINCULO = ?, VINCULO_PRINCIPAL = ?, ORIGEM_PENSAO = ?"
                                         " WHERE IDSERVIDOR = ?"));
    int i = 1;
    for (const db::Value& v : doServidor) muda.bind(i++, v);
    muda.bind(i, id);
    muda.execute();
    // No row touched means he is not registered yet, as with a new employee still on the form.
    if (muda.affected() == 0) {
        db::Statement poe(t, QStringLiteral("INSERT INTO SERVIDORES (D_ADMISSAO, D_NASCIMENTO, D_DEMISSAO, CPF, DECIMO,"
                                            " IDVINCULO, VINCULO_PRINCIPAL, ORIGEM_PENSAO, IDSERVIDOR)"
                                            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        i = 1;
        for (const db::Value& v : doServidor) poe.bind(i++, v);
        poe.bind(i, id);
        poe.execute();
    }

    const Mensal& m = s.mensal;
    // Must follow the order of ColunasMensal, value for value, for the names come from there and
    // only the position ties them together.
    const std::vector<db::Value> doMes{texto(m.situacao),   texto(m.idfuncao),       texto(m.idpccs),
                                       texto(m.descontaIrrf), texto(m.descontaInss),  texto(m.descontaRpps),
                                       texto(m.lancaAnuenio), texto(m.lancaTrienio),  texto(m.lancaQuinquenio),
                                       texto(m.lancaDecenio), texto(m.lancaSalario),  texto(m.lancaFuncao),
                                       texto(m.decimoAniv),   m.faltas.rescaled(2)};
    // Splits on comma and space exactly; each piece then becomes an assignment, such as "SITUACAO
    // = ?".
    QStringList colunas = ColunasMensal().split(QStringLiteral(", "));
    QStringList atribui;
    for (const QString& c : colunas) atribui << c + QStringLiteral(" = ?");
    db::Statement mudaMes(t, QStringLiteral("UPDATE MENSAL SET %1 WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?")
                                 .arg(atribui.join(QStringLiteral(", "))));
    i = 1;
    for (const db::Value& v : doMes) mudaMes.bind(i++, v);
    for (const db::Value& v : {db::Value(id), db::Value(folha.mes()), db::Value(folha.ano())}) mudaMes.bind(i++, v);
    mudaMes.execute();
    if (mudaMes.affected() == 0) {
        QStringList marcas;
        // Fourteen columns and the three of the key make seventeen markers.
        for (qsizetype k = 0; k < colunas.size() + 3; ++k) marcas << QStringLiteral("?");
        db::Statement poe(t, QStringLiteral("INSERT INTO MENSAL (%1, IDSERVIDOR, MES, ANO) VALUES (%2)")
                                 .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
        i = 1;
        for (const db::Value& v : doMes) poe.bind(i++, v);
        for (const db::Value& v : {db::Value(id), db::Value(folha.mes()), db::Value(folha.ano())}) poe.bind(i++, v);
        poe.execute();
    }

    escreveTodas<Dependente>(t, id, QStringLiteral("DEPENDENTES"), QStringLiteral("PERMANENTE, D_INSS, D_RPPS, D_IRRF"),
                             s.dependentes, [](const Dependente& d) {
                                 return std::vector<db::Value>{db::Value(d.permanente ? QStringLiteral("S")
                                                                                      : QStringLiteral("N")),
                                                               data(d.dInss), data(d.dRpps), data(d.dIrrf)};
                             });
    // A leave without a valid return date is stored with NULL in D_RETORNO.
    const auto afastamento = [](const Afastamento& a) {
        return std::vector<db::Value>{data(a.inicio), data(a.retorno)};
    };
    escreveTodas<Afastamento>(t, id, QStringLiteral("SUSTADO"), QStringLiteral("D_AFASTAMENTO, D_RETORNO"), s.sustados,
                              afastamento);
    escreveTodas<Afastamento>(t, id, QStringLiteral("MATERNIDADE"), QStringLiteral("D_AFASTAMENTO, D_RETORNO"),
                              s.maternidades, afastamento);

    EscreveLancamentos(t, folha, id, s.lancamentos);
}

Alteracoes CalculaUmServidor(db::Connection& conexao, const ContextoFolha& c, const Instantaneo& s,
                             RelatorioFolha* relatorio) {
    OpcoesFolha o;
    o.competencia = c.competencia;
    o.mesComercial = c.mesComercial;
    o.codigoCliente = c.codigoCliente;
    o.eventosSistema = c.eventosSistema;
    o.tipo = Processamento::Atualizar;
    // A wait of zero or less is raised to one second.
    o.esperaBloqueioSegundos = std::max(1, c.esperaBloqueioSegundos);
    const QString id = s.servidor.id.trimmed();
    // Undone at once, whatever happens: the turn's figures are the record's to show.
    db::Transaction t(conexao, {.wait = true, .lockTimeoutSeconds = o.esperaBloqueioSegundos});
    // Read before the record is written, since EscreveORegistro overwrites VINCULO_PRINCIPAL: the
    // turn is given the principal bond as it stood in the database beside the one now on screen.
    const QString antes = PrincipalDoVinculo(t, id);
    EscreveORegistro(t, c.competencia, s);
    VezNaGravacao v = CalculaNaGravacao(t, o, id, antes);
    // Asked after the turn, from its result and on the same transaction, while what it wrote can
    // still be seen.
    const SeguintesDaGravacao seguintes = SeguintesDaGravacaoNoMes(t, o, v);
    const Calculado calculado = leCalculado(t, c.competencia, id);
    t.rollback();
    Alteracoes a;
    // The turn's results are kept by employee and only his is taken. Where it has none for him,
    // `a` starts empty and the comparison below still fills in rows and figures.
    if (const auto x = v.calculos.find(id); x != v.calculos.end()) a = std::move(x->second);
    mudancas(s, calculado, a);
    a.complementaresACalcular = seguintes.complementares;
    a.decimosACalcular = seguintes.decimos;
    a.folhasQueAguardavam = seguintes.folhasQueAguardavam;
    // Moved out last, as `v` is not used again.
    if (relatorio) *relatorio = std::move(v.r);
    return a;
}

}  // namespace folha
