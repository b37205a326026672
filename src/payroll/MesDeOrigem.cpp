/*
 * Reads one month of the payroll tables and answers small questions about it: the rows an employee
 * holds, whether the month is open, where it was generated from, what its records say was settled.
 * The functions run inside the caller's transaction and only select. leLinhas depends on the
 * column positions kept by colunas(), and quitadoAntes walks back from month to month through
 * aberta and origemDoPeriodo.
 */
#include "payroll/MesDeOrigem.h"

#include "payroll/Calculo.h"
#include "payroll/CodigosDaFolha.h"
#include "payroll/LeituraFolha.h"
#include "rules/Periodos.h"

namespace folha {

namespace reposicao {

const char* const kColunas[] = {
    "IDSERVIDOR", "MES", "ANO", "IDEVENTO", "AUTOMATICA", "TIPO", "REFERENCIA", "N_VALOR", "I_PRAZO", "I_PRAZOT",
    "N_BASEESPECIAL", "N_BASE", "N_BASEFIXA", "N_DESCONTO", "N_PERCENTUAL", "N_SALDO", "D_DATA", "I_ANOS", "I_DIAS",
    "I_DEP_IN", "I_DEP_RP", "I_DEP_IR", "N_VALORPATRONAL", "PRIORIDADE"};

}  // namespace reposicao

QStringList ColunasCopiadasFinanceiro() {
    QStringList l;
    for (const char* c : reposicao::kColunas) l << QLatin1String(c);
    return l;
}

}  // namespace folha

namespace folha::reposicao {

// Built at the first call and shared by reference afterwards, so every reader uses the same column
// positions.
const Colunas& colunas() {
    static const Colunas c;
    return c;
}

Linhas leLinhas(db::Transaction& t, const QString& id, const QString& mes, const QString& ano) {
    const Colunas& c = colunas();
    // The copied columns come first, then N_NAOCOBRADO and the pension flag: with 24 names those
    // two are columns 25 and 26. Positions in `c` count from 0 and the statement's from 1, hence
    // each + 1 below.
    db::Statement s(t, QStringLiteral("SELECT %1, N_NAOCOBRADO, %2 FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?")
                           .arg(c.nomes.join(QStringLiteral(", ")), QLatin1String(kEhPensao)));
    s.bind(1, id);
    s.bind(2, mes);
    s.bind(3, ano);
    s.execute();
    Linhas l;
    const int naoCobrado = int(c.nomes.size()) + 1;
    while (s.next()) {
        Linha x;
        for (int i = 1; i <= int(c.nomes.size()); ++i) x.v.push_back(s.value(i));
        if (!s.isNull(naoCobrado)) {
            x.naoCobrada = NaoCobrada(s.decimal(c.valor + 1), s.decimal(naoCobrado));
            // The raw N_VALOR just stored in `v` gives way to the amount ValorLancado works out,
            // so whoever compares or copies `v` gets that one. Rows with a null N_NAOCOBRADO keep
            // the column as read.
            x.v[size_t(c.valor)] = ValorLancado(s.decimal(c.valor + 1), s.decimal(naoCobrado), s.integer(naoCobrado + 1) > 0);
        }
        x.automatica = s.text(c.automatica + 1);
        x.prazo = s.integer(c.prazo + 1);
        x.prazoT = s.integer(c.prazoT + 1);
        // Keyed by event: a second row of the same event would replace the first.
        l[s.text(c.evento + 1)] = std::move(x);
    }
    return l;
}

// A month with no PARAMETROS row counts as not open.
bool aberta(db::Transaction& t, const QString& mes, const QString& ano) {
    // Asked for month after month of a chain: prepared once for the transaction.
    db::Statement& s = t.prepared(QStringLiteral("SELECT SITUACAO FROM PARAMETROS WHERE MES = ? AND ANO = ?"));
    s.bind(1, mes);
    s.bind(2, ano);
    s.execute();
    return s.next() && s.text(1) == QStringView(regras::kSituacaoAberta);
}

// Looks for the record that stands for the month itself, not for one of its employees.
bool geradaComRegistro(db::Transaction& t, const QString& mes, const QString& ano) {
    db::Statement s(t, QStringLiteral("SELECT FIRST 1 1 FROM LANCAMENTOS_DEIXADOS WHERE IDSERVIDOR = '' AND MES = ?"
                                      " AND ANO = ?"));
    s.bind(1, mes);
    s.bind(2, ano);
    s.execute();
    const bool r = s.next();
    while (s.next()) {}
    return r;
}

std::pair<QString, QString> origemDoPeriodo(db::Transaction& t, const QString& mes, const QString& ano) {
    db::Statement& s =
        t.prepared(QStringLiteral("SELECT MES_INFORMACAO, ANO_INFORMACAO FROM PARAMETROS WHERE MES = ? AND ANO = ?"));
    s.bind(1, mes);
    s.bind(2, ano);
    s.execute();
    // An empty pair means no source is known; quitadoAntes ends its walk there.
    if (!s.next() || s.isNull(1) || s.isNull(2)) return {};
    return {s.text(1), s.text(2)};
}

bool ativo(db::Transaction& t, const QString& id, const QString& mes, const QString& ano) {
    db::Statement s(t, QStringLiteral("SELECT SITUACAO FROM MENSAL WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?"));
    s.bind(1, id);
    s.bind(2, mes);
    s.bind(3, ano);
    s.execute();
    return s.next() && s.text(1) == kAtivo;
}

// Gives an invalid date for a month above 12 or text that is not a number, which callers test with
// isValid().
QDate inicio(const QString& mes, const QString& ano) { return QDate(ano.toInt(), mes.toInt(), 1); }

bool demitidoAntes(db::Transaction& t, const QString& id, const QString& mes, const QString& ano) {
    db::Statement s(t, QStringLiteral("SELECT D_DEMISSAO FROM SERVIDORES WHERE IDSERVIDOR = ?"));
    s.bind(1, id);
    s.execute();
    if (!s.next() || s.isNull(1) || !inicio(mes, ano).isValid()) return false;
    // Strictly before the first day: dismissed on 31/05 is true for 06, dismissed on 01/06 is
    // false.
    return s.date(1) < inicio(mes, ano);
}

// Gives "employee|event" for the postings of the month that a complementary payroll of the same
// SEFIP month also holds, with equal kind and amount above zero. An empty `id` takes in all
// employees, and the payroll named by `alemDe` is left out.
QSet<QString> cobrados(db::Transaction& t, const QString& mes, const QString& ano, const QString& id,
                       const std::pair<QString, QString>& alemDe) {
    db::Statement& s = t.prepared(QStringLiteral(
        "SELECT F.IDSERVIDOR, F.IDEVENTO FROM FINANCEIRO F JOIN PARAMETROS P ON P.MES = F.MES AND P.ANO = F.ANO"
        " WHERE P.MES > '13' AND P.MES_SEFIP = :MES AND P.ANO_SEFIP = :ANO AND F.N_VALOR > 0"
        " AND (CAST(:ID AS VARCHAR(8)) = '' OR F.IDSERVIDOR = :ID) AND NOT (F.MES = :FORAMES AND F.ANO = :FORAANO)"
        " AND EXISTS (SELECT 1 FROM FINANCEIRO G WHERE G.IDSERVIDOR = F.IDSERVIDOR AND G.MES = :MES AND G.ANO = :ANO"
        " AND G.IDEVENTO = F.IDEVENTO AND G.TIPO = F.TIPO AND G.N_VALOR = F.N_VALOR)"));
    s.bind(QStringLiteral("MES"), mes);
    s.bind(QStringLiteral("ANO"), ano);
    s.bind(QStringLiteral("ID"), id);
    s.bind(QStringLiteral("FORAMES"), alemDe.first);
    s.bind(QStringLiteral("FORAANO"), alemDe.second);
    s.execute();
    QSet<QString> r;
    while (s.next()) r.insert(s.text(1) + QLatin1Char('|') + s.text(2));
    return r;
}

QSet<QString> quitadosEm(db::Transaction& t, const QString& id, const QString& mes, const QString& ano) {
    // A null I_PRAZO on an event's record is what marks it settled, the same test quitadoAntes
    // makes.
    db::Statement s(t, QStringLiteral("SELECT IDEVENTO FROM LANCAMENTOS_DEIXADOS WHERE IDSERVIDOR = ? AND MES = ?"
                                      " AND ANO = ? AND IDEVENTO <> '' AND I_PRAZO IS NULL"));
    s.bind(1, id);
    s.bind(2, mes);
    s.bind(3, ano);
    s.execute();
    QSet<QString> r;
    while (s.next()) r.insert(s.text(1).trimmed());
    return r;
}

// Walks back from `mes`/`ano` until a month decides: the first record met gives the answer, while
// an open month, a row of the event still there, or the end of the chain gives false. Both are
// taken by value because the walk moves them.
bool quitadoAntes(db::Transaction& t, const QString& id, const QString& evento, qint64 prazo, qint64 prazoT,
                  QString mes, QString ano) {
    // The descending order puts the event's own record ahead of the month's general one, so a
    // single next() reads the one that counts. The left join keeps a record whose source row is
    // gone.
    db::Statement registro(t, QStringLiteral(
        "SELECT D.IDEVENTO, D.I_PRAZO, F.I_PRAZO, F.I_PRAZOT FROM LANCAMENTOS_DEIXADOS D"
        " LEFT JOIN FINANCEIRO F ON F.IDSERVIDOR = D.IDSERVIDOR AND F.MES = D.MES_INFORMACAO"
        " AND F.ANO = D.ANO_INFORMACAO AND F.IDEVENTO = D.IDEVENTO"
        " WHERE D.IDSERVIDOR = ? AND D.MES = ? AND D.ANO = ? AND (D.IDEVENTO = ? OR D.IDEVENTO = '')"
        " ORDER BY D.IDEVENTO DESC"));
    db::Statement linha(t, QStringLiteral(
        "SELECT FIRST 1 1 FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ? AND IDEVENTO = ?"));
    // Each step goes to an earlier month; the bound only guards a period
    // table whose sources run in a circle.
    for (int voltas = 0; voltas < 1200; ++voltas) {
        registro.bind(1, id);
        registro.bind(2, mes);
        registro.bind(3, ano);
        registro.bind(4, evento);
        registro.execute();
        if (registro.next()) {
            // Column 3 is null when the join found no source row. Otherwise its instalment and
            // total must match the ones asked for, so another posting of the same event does not
            // pass as settled.
            const bool quitado = !registro.text(1).trimmed().isEmpty() && registro.isNull(2) && !registro.isNull(3) &&
                                 registro.integer(3) == prazo && registro.integer(4) == prazoT;
            while (registro.next()) {}
            return quitado;
        }
        if (aberta(t, mes, ano)) return false;
        linha.bind(1, id);
        linha.bind(2, mes);
        linha.bind(3, ano);
        linha.bind(4, evento);
        linha.execute();
        const bool tem = linha.next();
        while (linha.next()) {}
        if (tem) return false;
        const auto [mesO, anoO] = origemDoPeriodo(t, mes, ano);
        // Year before month makes text order follow time: "201812" < "201901". This needs
        // two-digit months, and stops at a source that is not earlier.
        if (mesO.isEmpty() || !(anoO + mesO < ano + mes)) return false;
        mes = mesO;
        ano = anoO;
    }
    return false;
}

}  // namespace folha::reposicao
