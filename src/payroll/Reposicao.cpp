#include "payroll/Reposicao.h"

#include <QDate>
#include <algorithm>
#include <optional>
#include <tuple>

#include "payroll/Calculo.h"
#include "platform/text/NumberFormat.h"
#include "rules/Periodos.h"

namespace folha {

// Named, not anonymous: the area is compiled in unity batches.
namespace reposicao {

const char* const kColunas[] = {
    "IDSERVIDOR", "MES", "ANO", "IDEVENTO", "AUTOMATICA", "TIPO", "REFERENCIA", "N_VALOR", "I_PRAZO", "I_PRAZOT",
    "N_BASEESPECIAL", "N_BASE", "N_BASEFIXA", "N_DESCONTO", "N_PERCENTUAL", "N_SALDO", "D_DATA", "I_ANOS", "I_DIAS",
    "I_DEP_IN", "I_DEP_RP", "I_DEP_IR", "N_VALORPATRONAL", "PRIORIDADE"};

QString nome(const QString& mes, const QString& ano) { return mes + QLatin1Char('/') + ano; }

// One of his rows as the generation would carry it, columns in the order of
// ColunasCopiadasFinanceiro().
struct Linha {
    std::vector<db::Value> v;
    QString automatica;
    qint64 prazo = 0, prazoT = 0;  // empty counts as 0, as in the generation
};
using Linhas = std::map<QString, Linha>;  // by event

struct Colunas {
    QStringList nomes = ColunasCopiadasFinanceiro();
    int mes = int(nomes.indexOf(QStringLiteral("MES")));
    int ano = int(nomes.indexOf(QStringLiteral("ANO")));
    int evento = int(nomes.indexOf(QStringLiteral("IDEVENTO")));
    int automatica = int(nomes.indexOf(QStringLiteral("AUTOMATICA")));
    int prazo = int(nomes.indexOf(QStringLiteral("I_PRAZO")));
    int prazoT = int(nomes.indexOf(QStringLiteral("I_PRAZOT")));
    int valor = int(nomes.indexOf(QStringLiteral("N_VALOR")));
};
const Colunas& colunas() {
    static const Colunas c;
    return c;
}

Linhas leLinhas(db::Transaction& t, const QString& id, const QString& mes, const QString& ano) {
    const Colunas& c = colunas();
    db::Statement s(t, QStringLiteral("SELECT %1 FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?")
                           .arg(c.nomes.join(QStringLiteral(", "))));
    s.bind(1, id);
    s.bind(2, mes);
    s.bind(3, ano);
    s.execute();
    Linhas l;
    while (s.next()) {
        Linha x;
        for (int i = 1; i <= int(c.nomes.size()); ++i) x.v.push_back(s.value(i));
        x.automatica = s.text(c.automatica + 1);
        x.prazo = s.integer(c.prazo + 1);
        x.prazoT = s.integer(c.prazoT + 1);
        l[s.text(c.evento + 1)] = std::move(x);
    }
    return l;
}

struct Registro {
    QString evento;                // empty: every row of his
    std::optional<qint64> prazo;   // empty: not carried, its last instalment charged
};

// The record of a row the clerk changed or deleted in the month since it was
// carried or brought back: it stays as he left it. Kept, not dropped, so that
// a closed source month standing corrected, which would hold the row, does
// not bring it back at the next run as one this month never saw.
constexpr qint64 kComoOEscriturarioDeixou = -1;

bool aberta(db::Transaction& t, const QString& mes, const QString& ano) {
    db::Statement s(t, QStringLiteral("SELECT SITUACAO FROM PARAMETROS WHERE MES = ? AND ANO = ?"));
    s.bind(1, mes);
    s.bind(2, ano);
    s.execute();
    return s.next() && s.text(1) == QStringView(regras::kSituacaoAberta);
}

// The month a monthly period was generated from: its "Folha Informação".
std::pair<QString, QString> origemDoPeriodo(db::Transaction& t, const QString& mes, const QString& ano) {
    db::Statement s(t, QStringLiteral("SELECT MES_INFORMACAO, ANO_INFORMACAO FROM PARAMETROS WHERE MES = ? AND ANO = ?"));
    s.bind(1, mes);
    s.bind(2, ano);
    s.execute();
    if (!s.next() || s.isNull(1) || s.isNull(2)) return {};
    return {s.text(1), s.text(2)};
}

bool ativo(db::Transaction& t, const QString& id, const QString& mes, const QString& ano) {
    db::Statement s(t, QStringLiteral("SELECT SITUACAO FROM MENSAL WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?"));
    s.bind(1, id);
    s.bind(2, mes);
    s.bind(3, ano);
    s.execute();
    return s.next() && s.text(1) == QLatin1String("ATIVO");
}

QDate inicio(const QString& mes, const QString& ano) { return QDate(ano.toInt(), mes.toInt(), 1); }

// Dismissed before the month began: the generation carries nothing of his.
bool demitidoAntes(db::Transaction& t, const QString& id, const QString& mes, const QString& ano) {
    db::Statement s(t, QStringLiteral("SELECT D_DEMISSAO FROM SERVIDORES WHERE IDSERVIDOR = ?"));
    s.bind(1, id);
    s.execute();
    if (!s.next() || s.isNull(1) || !inicio(mes, ano).isValid()) return false;
    return s.date(1) < inicio(mes, ano);
}

// A row of a complementary payroll of the month charges the month's posting
// of its event only when it is that posting: the same kind and amount. One of
// another amount (a difference, the complementary payroll's own posting) is
// another, and leaves the month's to go on.
QSet<QString> cobrados(db::Transaction& t, const QString& mes, const QString& ano, const QString& id) {
    db::Statement s(t, QStringLiteral(
        "SELECT F.IDSERVIDOR, F.IDEVENTO FROM FINANCEIRO F JOIN PARAMETROS P ON P.MES = F.MES AND P.ANO = F.ANO"
        " WHERE P.MES > '13' AND P.MES_SEFIP = :MES AND P.ANO_SEFIP = :ANO AND F.N_VALOR > 0"
        " AND (CAST(:ID AS VARCHAR(8)) = '' OR F.IDSERVIDOR = :ID)"
        " AND EXISTS (SELECT 1 FROM FINANCEIRO G WHERE G.IDSERVIDOR = F.IDSERVIDOR AND G.MES = :MES AND G.ANO = :ANO"
        " AND G.IDEVENTO = F.IDEVENTO AND G.TIPO = F.TIPO AND G.N_VALOR = F.N_VALOR)"));
    s.bind(QStringLiteral("MES"), mes);
    s.bind(QStringLiteral("ANO"), ano);
    s.bind(QStringLiteral("ID"), id);
    s.execute();
    QSet<QString> r;
    while (s.next()) r.insert(s.text(1) + QLatin1Char('|') + s.text(2));
    return r;
}

// Events of his that the month's record holds as not carried.
QSet<QString> quitadosEm(db::Transaction& t, const QString& id, const QString& mes, const QString& ano) {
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

// An instalment this month holds (at `prazo` of `prazoT`) that its closed
// source month holds no row of, nor any record: that month's generation saw
// nothing of it to carry. The closed months before it are asked in turn,
// back to the first that holds it or a record of it: recorded there as not
// carried, the very instalment this month holds charged as the last in the
// month that record came from, no month after it was to carry it either. A
// row there, a record of it carried, one of every row of his, or another
// loan under the same event: it went by the clerk's hand, and stands.
bool quitadoAntes(db::Transaction& t, const QString& id, const QString& evento, qint64 prazo, qint64 prazoT,
                  QString mes, QString ano) {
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
        if (mesO.isEmpty() || !(anoO + mesO < ano + mes)) return false;
        mes = mesO;
        ano = anoO;
    }
    return false;
}

// Employees whose records of a monthly period no longer say what its
// generation would do now with the source month as it stands: a dismissal
// gone, an instalment charged there after all or no longer, a row gone from
// it. `id` empty: every employee; the run reads the whole month at once.
QSet<QString> incoerentes(db::Transaction& t, const QString& mes, const QString& ano, const QString& id) {
    db::Statement s(t, QStringLiteral(
        "SELECT D.IDSERVIDOR, D.IDEVENTO, D.I_PRAZO, D.MES_INFORMACAO, D.ANO_INFORMACAO, F.IDEVENTO, F.I_PRAZO,"
        " F.I_PRAZOT, O.SITUACAO, S.D_DEMISSAO FROM LANCAMENTOS_DEIXADOS D"
        " JOIN MENSAL A ON A.IDSERVIDOR = D.IDSERVIDOR AND A.MES = D.MES AND A.ANO = D.ANO"
        " LEFT JOIN FINANCEIRO F ON F.IDSERVIDOR = D.IDSERVIDOR AND F.MES = D.MES_INFORMACAO"
        " AND F.ANO = D.ANO_INFORMACAO AND F.IDEVENTO = D.IDEVENTO"
        " LEFT JOIN MENSAL O ON O.IDSERVIDOR = D.IDSERVIDOR AND O.MES = D.MES_INFORMACAO AND O.ANO = D.ANO_INFORMACAO"
        " LEFT JOIN SERVIDORES S ON S.IDSERVIDOR = D.IDSERVIDOR"
        " WHERE D.MES = :MES AND D.ANO = :ANO AND (CAST(:ID AS VARCHAR(8)) = '' OR D.IDSERVIDOR = :ID)"
        " AND (D.I_PRAZO IS NULL OR D.I_PRAZO >= 0)"));
    s.bind(QStringLiteral("MES"), mes);
    s.bind(QStringLiteral("ANO"), ano);
    s.bind(QStringLiteral("ID"), id);
    s.execute();
    const QDate comeco = inicio(mes, ano);
    std::map<QString, QSet<QString>> complementares;  // by source month
    QSet<QString> r;
    while (s.next()) {
        const QString quem = s.text(1);
        if (r.contains(quem)) continue;
        const QString evento = s.text(2).trimmed();
        if (evento.isEmpty()) {
            const bool demitido = !s.isNull(10) && comeco.isValid() && s.date(10) < comeco;
            if (!demitido) r.insert(quem);
            continue;
        }
        std::optional<qint64> registrado;
        if (!s.isNull(3)) registrado = s.integer(3);
        if (s.isNull(6)) {
            if (registrado) r.insert(quem);
            continue;
        }
        const QString mesO = s.text(4), anoO = s.text(5);
        auto c = complementares.find(anoO + mesO);
        if (c == complementares.end()) c = complementares.emplace(anoO + mesO, cobrados(t, mesO, anoO, id)).first;
        const bool cobrado = s.text(9) == QLatin1String("ATIVO") || c->second.contains(quem + QLatin1Char('|') + evento);
        const std::optional<qint64> agora = PrazoSeguinte(s.integer(7), s.integer(8), cobrado);
        if (agora.has_value() != registrado.has_value() || agora.value_or(0) != registrado.value_or(0)) r.insert(quem);
    }
    return r;
}

// A closed month that would hold something of his other than it holds, had
// its correction reached it: its own records disagree with the month before
// it, or that month, closed too, would hold something else in turn.
bool fechadaDesatualizada(db::Transaction& t, const QString& id, const QString& mes, const QString& ano) {
    if (incoerentes(t, mes, ano, id).contains(id)) return true;
    const auto [mesO, anoO] = origemDoPeriodo(t, mes, ano);
    if (mesO.isEmpty() || !(anoO + mesO < ano + mes) || aberta(t, mesO, anoO)) return false;
    return fechadaDesatualizada(t, id, mesO, anoO);
}

// Employees of a monthly period whose run may bring something now: their
// records there disagree with the source month as it stands, or the source
// month may change first (its own records disagree with the month before it,
// or, open, it has something of theirs to bring back itself).
QSet<QString> possiveis(db::Transaction& t, const QString& mes, const QString& ano,
                        std::map<QString, QSet<QString>>& feitos) {
    const QString chave = ano + mes;
    if (const auto f = feitos.find(chave); f != feitos.end()) return f->second;
    QSet<QString> r = incoerentes(t, mes, ano, QString());
    std::map<std::pair<QString, QString>, QSet<QString>> porOrigem;
    {
        db::Statement s(t, QStringLiteral("SELECT DISTINCT IDSERVIDOR, MES_INFORMACAO, ANO_INFORMACAO"
                                          " FROM LANCAMENTOS_DEIXADOS WHERE MES = ? AND ANO = ?"));
        s.bind(1, mes);
        s.bind(2, ano);
        s.execute();
        while (s.next()) porOrigem[{s.text(2), s.text(3)}].insert(s.text(1));
    }
    // A closed source month of the period may hold, once corrected, an
    // instalment of someone this month holds no record of, its generation
    // having seen nothing of his to carry: each of them too.
    const std::pair<QString, QString> doPeriodo = origemDoPeriodo(t, mes, ano);
    if (!doPeriodo.first.isEmpty()) porOrigem[doPeriodo];
    for (const auto& [origem, quem] : porOrigem) {
        const auto& [mesO, anoO] = origem;
        if (!(anoO + mesO < chave)) continue;
        const bool fechada = !aberta(t, mesO, anoO);
        // A closed month stands as it would be once corrected: so does the
        // closed month before it, and so on down the months.
        const QSet<QString> la = possiveis(t, mesO, anoO, feitos);
        if (fechada && origem == doPeriodo)
            r |= la;
        else
            for (const QString& id : quem)
                if (la.contains(id)) r.insert(id);
    }
    feitos[chave] = r;
    return r;
}

// "751 3/10" for an instalment, the event alone otherwise.
QString item(const QString& evento, qint64 prazo, qint64 prazoT) {
    return EmParcelas(prazo, prazoT) ? QStringLiteral("%1 %2/%3").arg(evento).arg(prazo).arg(prazoT) : evento;
}

QString quitada(const QString& evento, qint64 prazo, qint64 prazoT) {
    return QStringLiteral("%1 %2/%3 quitada").arg(evento).arg(prazo).arg(prazoT);
}

QString entrada(const QString& id, const QStringList& itens) {
    return itens.isEmpty() ? id : QStringLiteral("%1 (%2)").arg(id, itens.join(QStringLiteral("; ")));
}

struct Plano {
    QString mesOrigem, anoOrigem;
    bool aguarda = false;       // the source month has something of his to bring back first
    QString aguardado;          // the open month to calculate first
    bool deixado = false;       // a record of every row of his, its reason gone
    struct Mudanca {
        enum Tipo { Inclui, Substitui, Prazo, Apaga } tipo;
        QString evento;
        Linha linha;
    };
    std::vector<Mudanca> mudancas;
    QStringList itens;          // what comes back, in the clerk's words
    Linhas atuais;              // his rows as they stand
    Linhas linhas;              // his rows once it has
    QStringList registrosApagados;
    std::map<QString, std::optional<qint64>> registrosGravados;
    QSet<QString> quitados;     // events recorded as not carried, once it has
    QString fechada;            // a closed source month that keeps what it left
    QStringList itensFechada;
    std::map<QString, std::optional<qint64>> registrosLidos;   // his records of the month, by event, as read
    bool semRegistros = false;  // no record of him at all: generated before the records existed, or by hand

    // The record of an event once the plan has written its own: nullopt when
    // there is none; a record of "not carried" or of a row the clerk changed
    // is no instalment carried.
    std::optional<qint64> prazoRegistrado(const QString& e) const {
        if (const auto g = registrosGravados.find(e); g != registrosGravados.end()) return g->second;
        if (registrosApagados.contains(e)) return std::nullopt;
        const auto l = registrosLidos.find(e);
        return l == registrosLidos.end() ? std::nullopt : l->second;
    }

    bool muda() const { return !mudancas.empty() || !registrosApagados.isEmpty() || !registrosGravados.empty(); }
};

// The rows a plan brings into its month that the month does not hold.
QSet<QString> naoTidas(const Plano& pl) {
    QSet<QString> r;
    for (const Plano::Mudanca& m : pl.mudancas)
        if (m.tipo == Plano::Mudanca::Inclui) r.insert(m.evento);
    return r;
}

// What this month's records bring back of him, worked out on his rows as
// they stand, without writing. The source month is taken as it would stand
// once its own records were brought back, when it is closed and they no
// longer agree with the month before it; when it is open, it goes first.
Plano planeja(db::Transaction& t, const QString& id, const QString& mes, const QString& ano,
              const QStringList& sistema) {
    Plano pl;
    pl.linhas = leLinhas(t, id, mes, ano);
    std::vector<Registro> registros;
    {
        // The record of every row comes first, so that a row it brings is not taken for one typed since.
        db::Statement s(t, QStringLiteral(
            "SELECT D.IDEVENTO, D.MES_INFORMACAO, D.ANO_INFORMACAO, D.I_PRAZO FROM LANCAMENTOS_DEIXADOS D"
            " WHERE D.IDSERVIDOR = ? AND D.MES = ? AND D.ANO = ? AND EXISTS (SELECT 1 FROM MENSAL M"
            " WHERE M.IDSERVIDOR = D.IDSERVIDOR AND M.MES = D.MES AND M.ANO = D.ANO) ORDER BY D.IDEVENTO"));
        s.bind(1, id);
        s.bind(2, mes);
        s.bind(3, ano);
        s.execute();
        while (s.next()) {
            registros.push_back({s.text(1).trimmed(), s.isNull(4) ? std::nullopt : std::optional<qint64>(s.integer(4))});
            pl.mesOrigem = s.text(2);
            pl.anoOrigem = s.text(3);
            if (!registros.back().evento.isEmpty()) pl.registrosLidos[registros.back().evento] = registros.back().prazo;
        }
    }
    pl.semRegistros = registros.empty();
    for (const Registro& r : registros)
        if (!r.evento.isEmpty() && !r.prazo) pl.quitados.insert(r.evento);
    // Dismissed before this month began: nothing of his comes, whatever the
    // source month holds or its records say, as its generation would carry
    // nothing of his. The records stay, for the dismissal removed or moved on.
    if (demitidoAntes(t, id, mes, ano)) return pl;
    if (registros.empty()) {
        // No record of him: its generation carried nothing of his to record.
        // A closed source month whose own records no longer agree with the
        // month before it may hold, once corrected, an instalment it never
        // held, for this month to take (below); anything else stands.
        std::tie(pl.mesOrigem, pl.anoOrigem) = origemDoPeriodo(t, mes, ano);
        if (pl.mesOrigem.isEmpty() || !(pl.anoOrigem + pl.mesOrigem < ano + mes) ||
            aberta(t, pl.mesOrigem, pl.anoOrigem) || !fechadaDesatualizada(t, id, pl.mesOrigem, pl.anoOrigem)) {
            pl.mesOrigem.clear();
            pl.anoOrigem.clear();
            return pl;
        }
    }
    pl.atuais = pl.linhas;
    const bool deTodas = std::any_of(registros.begin(), registros.end(), [](const Registro& r) { return r.evento.isEmpty(); });
    pl.deixado = deTodas;

    // A monthly payroll is generated from an earlier one only; anything else is taken as it stands.
    Plano origem;
    bool origemComoEsta = true;
    const QString nomeOrigem = nome(pl.mesOrigem, pl.anoOrigem);
    if (pl.anoOrigem + pl.mesOrigem < ano + mes) {
        if (aberta(t, pl.mesOrigem, pl.anoOrigem)) {
            origem = planeja(t, id, pl.mesOrigem, pl.anoOrigem, sistema);
            origemComoEsta = false;
            if (origem.aguarda || !origem.mudancas.empty()) {
                pl.aguarda = true;
                pl.aguardado = origem.aguarda ? origem.aguardado : nomeOrigem;
                return pl;
            }
        } else if (fechadaDesatualizada(t, id, pl.mesOrigem, pl.anoOrigem)) {
            origem = planeja(t, id, pl.mesOrigem, pl.anoOrigem, sistema);
            origemComoEsta = false;
            // Closed, it waits for the open month before it.
            if (origem.aguarda) {
                pl.aguarda = true;
                pl.aguardado = origem.aguardado;
                return pl;
            }
            if (!origem.mudancas.empty()) {
                pl.fechada = nomeOrigem;
                pl.itensFechada = origem.itens;
            }
        }
    }
    if (origemComoEsta) origem.linhas = leLinhas(t, id, pl.mesOrigem, pl.anoOrigem);
    // An instalment the closed source month would hold, had it brought it
    // back, came to this month from none: its generation saw no row of it
    // and recorded nothing. Taken as recorded not carried, as the run of an
    // open source month records it here when it brings it back.
    if (!deTodas)
        for (const Plano::Mudanca& m : origem.mudancas) {
            auto registrado = [&](const Registro& r) { return r.evento == m.evento; };
            if (m.tipo == Plano::Mudanca::Inclui && EmParcelas(m.linha.prazo, m.linha.prazoT) &&
                std::none_of(registros.begin(), registros.end(), registrado))
                registros.push_back({m.evento, std::nullopt});
        }
    std::optional<QSet<QString>> quitadosNaOrigem;
    auto quitadoNaOrigem = [&](const QString& e) {
        if (!quitadosNaOrigem)
            quitadosNaOrigem = origemComoEsta ? quitadosEm(t, id, pl.mesOrigem, pl.anoOrigem) : origem.quitados;
        return quitadosNaOrigem->contains(e);
    };

    const Colunas& c = colunas();
    const bool ativoNaOrigem = ativo(t, id, pl.mesOrigem, pl.anoOrigem);
    const QSet<QString> complementar = cobrados(t, pl.mesOrigem, pl.anoOrigem, id);
    // A closed source month taken as it would hold his rows, had it brought
    // back what its generation left: a row it never held it never charged.
    const QSet<QString> naoTidos = naoTidas(origem);
    auto cobrado = [&](const QString& e) {
        return (ativoNaOrigem && !naoTidos.contains(e)) || complementar.contains(id + QLatin1Char('|') + e);
    };
    // The generation's rule, on the source month as it stands now.
    auto seguinte = [&](const QString& e, const Linha& l) { return PrazoSeguinte(l.prazo, l.prazoT, cobrado(e)); };
    // A source row as the generation carries it into this month.
    auto carregada = [&](const Linha& l, qint64 p) {
        Linha n = l;
        n.prazo = p;
        n.v[size_t(c.mes)] = mes;
        n.v[size_t(c.ano)] = ano;
        n.v[size_t(c.prazo)] = p;
        for (int i = 0; i < int(c.nomes.size()); ++i)
            if (db::isNull(n.v[size_t(i)]) && c.nomes[i].startsWith(QLatin1String("N_")))
                n.v[size_t(i)] = Decimal::fromCents(0);
            else if (db::isNull(n.v[size_t(i)]) && c.nomes[i].startsWith(QLatin1String("I_")))
                n.v[size_t(i)] = qint64(0);
        return n;
    };
    // Named as typed, a system event's too; a calculated row is calculated again anyway.
    auto nomeia = [&](const QString& e, const Linha& n) {
        if (n.automatica != QLatin1String("S")) pl.itens << item(e, n.prazo, n.prazoT);
    };
    // The record of a source row as the generation would leave it now.
    auto registra = [&](const QString& e, const Linha& l, std::optional<qint64> p) {
        if (RegistraParcela(e, l.automatica, l.prazo, l.prazoT, cobrado(e), sistema))
            pl.registrosGravados[e] = p;
        else
            pl.registrosApagados << e;
    };

    QSet<QString> trazidosDeTodas;
    for (const Registro& r : registros) {
        if (r.evento.isEmpty()) {
            pl.registrosApagados << r.evento;
            for (const auto& [e, l] : origem.linhas) {
                const std::optional<qint64> p = seguinte(e, l);
                const auto aqui = pl.linhas.find(e);
                if (!p) {
                    // Charged at its last instalment there: not carried, and
                    // recorded so, for a month made not worked to give it back.
                    if (aqui == pl.linhas.end() &&
                        RegistraParcela(e, l.automatica, l.prazo, l.prazoT, cobrado(e), sistema)) {
                        pl.registrosGravados[e] = std::nullopt;
                        trazidosDeTodas.insert(e);
                    }
                    continue;
                }
                // What the clerk typed into this month since stays; a row
                // the calculation wrote is written again by it.
                if (aqui != pl.linhas.end() && aqui->second.automatica != QLatin1String("S")) continue;
                Linha n = carregada(l, *p);
                pl.mudancas.push_back({aqui == pl.linhas.end() ? Plano::Mudanca::Inclui : Plano::Mudanca::Substitui, e, n});
                nomeia(e, n);
                if (RegistraParcela(e, l.automatica, l.prazo, l.prazoT, cobrado(e), sistema))
                    pl.registrosGravados[e] = *p;
                trazidosDeTodas.insert(e);
                pl.linhas[e] = std::move(n);
            }
            continue;
        }
        const QString& e = r.evento;
        if (trazidosDeTodas.contains(e)) continue;
        if (r.prazo == kComoOEscriturarioDeixou) continue;
        const auto de = origem.linhas.find(e);
        const auto aqui = pl.linhas.find(e);
        if (!r.prazo) {
            // Not carried, its last instalment charged there. Typed here since: as the clerk left it.
            if (aqui != pl.linhas.end()) {
                pl.registrosGravados[e] = kComoOEscriturarioDeixou;
                continue;
            }
            if (de == origem.linhas.end()) continue;
            const std::optional<qint64> p = seguinte(e, de->second);
            if (!p) continue;
            // No longer charged there (a month made not worked): it comes here,
            // at the instalment that month did not charge.
            Linha n = carregada(de->second, *p);
            pl.mudancas.push_back({Plano::Mudanca::Inclui, e, n});
            nomeia(e, n);
            registra(e, de->second, *p);
            pl.linhas[e] = std::move(n);
            continue;
        }
        if (aqui == pl.linhas.end() || aqui->second.prazo != *r.prazo) {
            // Changed or deleted here since: as the clerk left it.
            pl.registrosGravados[e] = kComoOEscriturarioDeixou;
            continue;
        }
        if (de == origem.linhas.end()) {
            // Gone from the source month. Its last instalment charged there
            // after all, or in a closed month before it that the source month
            // came from: the generation would not carry it now. Deleted there
            // by hand: this month keeps it as it stands.
            if (!quitadoNaOrigem(e) &&
                !(origemComoEsta && quitadoAntes(t, id, e, aqui->second.prazo, aqui->second.prazoT, pl.mesOrigem,
                                                 pl.anoOrigem))) {
                pl.registrosApagados << e;
                continue;
            }
            pl.registrosGravados[e] = std::nullopt;
            pl.mudancas.push_back({Plano::Mudanca::Apaga, e, aqui->second});
            pl.itens << quitada(e, aqui->second.prazo, aqui->second.prazoT);
            pl.linhas.erase(aqui);
            continue;
        }
        const std::optional<qint64> p = seguinte(e, de->second);
        if (p == r.prazo) continue;  // as the generation would carry it now: the record stands
        if (!p) {
            registra(e, de->second, std::nullopt);
            pl.mudancas.push_back({Plano::Mudanca::Apaga, e, aqui->second});
            pl.itens << quitada(e, de->second.prazo, de->second.prazoT);
            pl.linhas.erase(aqui);
            continue;
        }
        // One step on (charged there after all) or back (no longer charged there).
        aqui->second.prazo = *p;
        aqui->second.v[size_t(c.prazo)] = *p;
        pl.mudancas.push_back({Plano::Mudanca::Prazo, e, aqui->second});
        pl.itens << item(e, *p, aqui->second.prazoT);
        registra(e, de->second, *p);
    }
    pl.itens.sort();
    for (const QString& e : pl.registrosApagados) pl.quitados.remove(e);
    for (const auto& [e, p] : pl.registrosGravados)
        if (p)
            pl.quitados.remove(e);
        else
            pl.quitados.insert(e);
    return pl;
}

// Writes the plan into the month; true when it recorded something in a month generated from it.
bool grava(db::Transaction& t, const QString& id, const QString& mes, const QString& ano, const Plano& pl) {
    const Colunas& c = colunas();
    QStringList marcas;
    for (qsizetype i = 0; i < c.nomes.size(); ++i) marcas << QStringLiteral("?");
    for (const Plano::Mudanca& m : pl.mudancas) {
        if (m.tipo == Plano::Mudanca::Substitui || m.tipo == Plano::Mudanca::Apaga) {
            db::Statement s(t, QStringLiteral("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?"
                                              " AND IDEVENTO = ?"));
            s.bind(1, id);
            s.bind(2, mes);
            s.bind(3, ano);
            s.bind(4, m.evento);
            s.execute();
        }
        if (m.tipo == Plano::Mudanca::Inclui || m.tipo == Plano::Mudanca::Substitui) {
            db::Statement s(t, QStringLiteral("INSERT INTO FINANCEIRO (%1) VALUES (%2)")
                                   .arg(c.nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
            for (int i = 0; i < int(m.linha.v.size()); ++i) s.bind(i + 1, m.linha.v[size_t(i)]);
            s.execute();
        } else if (m.tipo == Plano::Mudanca::Prazo) {
            db::Statement s(t, QStringLiteral("UPDATE FINANCEIRO SET I_PRAZO = ? WHERE IDSERVIDOR = ? AND MES = ?"
                                              " AND ANO = ? AND IDEVENTO = ?"));
            s.bind(1, m.linha.prazo);
            s.bind(2, id);
            s.bind(3, mes);
            s.bind(4, ano);
            s.bind(5, m.evento);
            s.execute();
        }
    }
    db::Statement apaga(t, QStringLiteral("DELETE FROM LANCAMENTOS_DEIXADOS WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?"
                                          " AND IDEVENTO = ?"));
    for (const QString& e : pl.registrosApagados) {
        if (pl.registrosGravados.count(e)) continue;
        apaga.bind(1, id);
        apaga.bind(2, mes);
        apaga.bind(3, ano);
        apaga.bind(4, e);
        apaga.execute();
    }
    RegistroDeixados registro(t, mes, ano, pl.mesOrigem, pl.anoOrigem);
    for (const auto& [e, p] : pl.registrosGravados) {
        if (p)
            registro.parcela(id, e, *p);
        else
            registro.quitada(id, e);
    }

    // An instalment that comes back here came to none of the months
    // generated from this one, which hold no record of it: recorded there
    // as not carried, each follows it from here at its own next run, as its
    // generation would have. A month that lost its record of an instalment
    // (the clerk changed or deleted its row there) keeps it as he left it,
    // and so does one holding the event anyway; a closed one keeps its
    // records as they are.
    QStringList incluidos;
    for (const Plano::Mudanca& m : pl.mudancas)
        if (m.tipo == Plano::Mudanca::Inclui && EmParcelas(m.linha.prazo, m.linha.prazoT)) incluidos << m.evento;
    if (incluidos.isEmpty()) return false;
    std::vector<std::tuple<QString, QString, QString>> adiante;  // month, year, event
    db::Statement s(t, QStringLiteral(
        "SELECT P.MES, P.ANO FROM PARAMETROS P JOIN MENSAL M ON M.MES = P.MES AND M.ANO = P.ANO"
        " AND M.IDSERVIDOR = :ID WHERE P.MES_INFORMACAO = :MES AND P.ANO_INFORMACAO = :ANO"
        " AND P.MES BETWEEN '01' AND '12' AND P.SITUACAO = :ABERTA"
        " AND NOT EXISTS (SELECT 1 FROM FINANCEIRO F WHERE F.IDSERVIDOR = :ID"
        " AND F.MES = P.MES AND F.ANO = P.ANO AND F.IDEVENTO = :EVENTO)"
        " AND NOT EXISTS (SELECT 1 FROM LANCAMENTOS_DEIXADOS D WHERE D.IDSERVIDOR = :ID AND D.MES = P.MES"
        " AND D.ANO = P.ANO AND (D.IDEVENTO = :EVENTO OR D.IDEVENTO = ''))"));
    for (const QString& e : incluidos) {
        s.bind(QStringLiteral("ID"), id);
        s.bind(QStringLiteral("EVENTO"), e);
        s.bind(QStringLiteral("MES"), mes);
        s.bind(QStringLiteral("ANO"), ano);
        s.bind(QStringLiteral("ABERTA"), QStringView(regras::kSituacaoAberta).toString());
        s.execute();
        while (s.next()) adiante.emplace_back(s.text(1), s.text(2), e);
    }
    for (const auto& [m, a, e] : adiante) RegistroDeixados(t, m, a, mes, ano).quitada(id, e);
    return !adiante.empty();
}

}  // namespace reposicao

QStringList ColunasCopiadasFinanceiro() {
    QStringList l;
    for (const char* c : reposicao::kColunas) l << QLatin1String(c);
    return l;
}

QSet<QString> CobradosEmComplementar(db::Transaction& t, const QString& mes, const QString& ano) {
    return reposicao::cobrados(t, mes, ano, QString());
}

bool RegistraParcela(const QString& evento, const QString& automatica, qint64 prazo, qint64 prazoT, bool cobrado,
                     const QStringList& sistema) {
    return EmParcelas(prazo, prazoT) &&
           (!cobrado || automatica != QLatin1String("S") || !sistema.contains(evento));
}

// ---------------------------------------------------------------- the generation's record

RegistroDeixados::RegistroDeixados(db::Transaction& t, const QString& mes, const QString& ano,
                                   const QString& mesOrigem, const QString& anoOrigem)
    : t_(t), mes_(mes), ano_(ano), mesOrigem_(mesOrigem), anoOrigem_(anoOrigem) {}

void RegistroDeixados::apagaAnteriores() {
    db::Statement s(t_, QStringLiteral("DELETE FROM LANCAMENTOS_DEIXADOS WHERE MES = ? AND ANO = ?"));
    s.bind(1, mes_);
    s.bind(2, ano_);
    s.execute();
    // From an empty record each of the generation's is new.
    novo_ = true;
}

void RegistroDeixados::servidor(const QString& id) { grava(id, QString(), qint64(0)); }

void RegistroDeixados::parcela(const QString& id, const QString& evento, qint64 prazo) { grava(id, evento, prazo); }

void RegistroDeixados::quitada(const QString& id, const QString& evento) { grava(id, evento, db::Value()); }

void RegistroDeixados::grava(const QString& id, const QString& evento, const db::Value& prazo) {
    if (!grava_)
        grava_ = std::make_unique<db::Statement>(t_, QStringLiteral(
            "%1 INTO LANCAMENTOS_DEIXADOS (IDSERVIDOR, MES, ANO, IDEVENTO, MES_INFORMACAO, ANO_INFORMACAO, I_PRAZO)"
            " VALUES (?, ?, ?, ?, ?, ?, ?)%2")
            .arg(novo_ ? QStringLiteral("INSERT") : QStringLiteral("UPDATE OR INSERT"),
                 novo_ ? QString() : QStringLiteral(" MATCHING (IDSERVIDOR, MES, ANO, IDEVENTO)")));
    db::Statement& s = *grava_;
    s.bind(1, id);
    s.bind(2, mes_);
    s.bind(3, ano_);
    s.bind(4, evento);
    s.bind(5, mesOrigem_);
    s.bind(6, anoOrigem_);
    s.bind(7, prazo);
    s.execute();
}

// ---------------------------------------------------------------- the generation's source month

OrigemDaGeracao LeOrigemDaGeracao(db::Transaction& t, const QString& mes, const QString& ano,
                                  const QStringList& eventosSistema) {
    using namespace reposicao;
    OrigemDaGeracao o;
    // Only those whose records there no longer agree with the month before
    // it, or whose month before it, closed too, would hold something else.
    std::map<QString, QSet<QString>> feitos;
    QStringList quem = possiveis(t, mes, ano, feitos).values();
    quem.sort();
    if (quem.isEmpty()) return o;
    // Open, its own run is to bring back what it has, and the new month
    // takes it from there after it; closed, the new month carries what it
    // would hold.
    const bool aberto = aberta(t, mes, ano);
    const QSet<QString> complementar = cobrados(t, mes, ano, QString());
    for (const QString& id : quem) {
        const Plano pl = planeja(t, id, mes, ano, eventosSistema);
        if (aberto || pl.aguarda) {
            if (pl.deixado) o.aguardam.insert(id);
            continue;
        }
        if (pl.mudancas.empty()) continue;
        const bool ativoLa = ativo(t, id, mes, ano);
        const QSet<QString> naoTidos = naoTidas(pl);
        auto seguinte = [&](const QString& e, const reposicao::Linha& l, bool tida) {
            return PrazoSeguinte(l.prazo, l.prazoT,
                                 (ativoLa && tida) || complementar.contains(id + QLatin1Char('|') + e));
        };
        OrigemDaGeracao::Corrigido x;
        for (const auto& [e, l] : pl.linhas)
            x.linhas.push_back({e, l.automatica, l.prazo, l.prazoT, l.v, !naoTidos.contains(e)});
        // Named as the new month's run names what it brings: what it carries
        // otherwise than from the closed month as it stands.
        QSet<QString> eventos;
        for (const auto& [e, l] : pl.atuais) eventos.insert(e);
        for (const auto& [e, l] : pl.linhas) eventos.insert(e);
        QStringList itens;
        for (const QString& e : eventos) {
            const auto agora = pl.linhas.find(e), antes = pl.atuais.find(e);
            std::optional<qint64> novo, velho;
            if (agora != pl.linhas.end()) novo = seguinte(e, agora->second, !naoTidos.contains(e));
            if (antes != pl.atuais.end()) velho = seguinte(e, antes->second, true);
            if (novo.has_value() == velho.has_value() && novo.value_or(0) == velho.value_or(0)) continue;
            const reposicao::Linha& l = agora != pl.linhas.end() ? agora->second : antes->second;
            if (l.automatica == QLatin1String("S")) continue;
            itens << (novo ? item(e, *novo, l.prazoT) : quitada(e, l.prazo, l.prazoT));
        }
        itens.sort();
        x.trazido = entrada(id, itens);
        x.fechada = entrada(id, pl.itens);
        o.corrigidos[id] = std::move(x);
    }
    return o;
}

// ---------------------------------------------------------------- the run

RepoeDeixados::RepoeDeixados(db::Transaction& leitura, const QString& mes, const QString& ano,
                             QStringList eventosSistema, bool mesComercial)
    : mes_(mes), ano_(ano), sistema_(std::move(eventosSistema)) {
    std::map<QString, QSet<QString>> feitos;
    aqui_ = reposicao::possiveis(leitura, mes, ano, feitos);
    std::vector<std::pair<QString, QString>> meses;
    {
        db::Statement s(leitura, QStringLiteral(
            "SELECT DISTINCT IDSERVIDOR, MES, ANO FROM LANCAMENTOS_DEIXADOS WHERE MES BETWEEN '01' AND '12'"
            " AND (ANO > :ANO OR (ANO = :ANO AND MES > :MES))"));
        s.bind(QStringLiteral("MES"), mes);
        s.bind(QStringLiteral("ANO"), ano);
        s.execute();
        while (s.next()) {
            comAdiante_.insert(s.text(1));
            if (meses.empty() || meses.back() != std::pair{s.text(2), s.text(3)}) meses.push_back({s.text(2), s.text(3)});
        }
    }
    std::sort(meses.begin(), meses.end());
    meses.erase(std::unique(meses.begin(), meses.end()), meses.end());
    for (const auto& [m, a] : meses) adiante_ |= reposicao::possiveis(leitura, m, a, feitos);

    // A later closed month that paid him, and charged a row's last
    // instalment (or paid a posting of one month) that it holds at the
    // number this month holds it, brought back there while this month was
    // not worked: once this month pays him again, it would pay it twice. So
    // too an earlier instalment, when the closed months generated one from
    // the other after it charged every one left, up to the last (a month
    // that did not pay him carrying it on at the same number): no open month
    // is left to take the extra instalment off.
    db::Statement seguinteFechada(leitura, QStringLiteral(
        "SELECT P.MES, P.ANO, N.SITUACAO FROM PARAMETROS P"
        " JOIN MENSAL N ON N.IDSERVIDOR = :ID AND N.MES = P.MES AND N.ANO = P.ANO"
        " JOIN FINANCEIRO F ON F.IDSERVIDOR = :ID AND F.MES = P.MES AND F.ANO = P.ANO AND F.IDEVENTO = :EVENTO"
        " AND F.I_PRAZO = :PRAZO AND F.I_PRAZOT = :PRAZOT"
        " WHERE P.MES_INFORMACAO = :MES AND P.ANO_INFORMACAO = :ANO AND P.MES BETWEEN '01' AND '12'"
        " AND COALESCE(P.SITUACAO, '') <> :ABERTA"));
    // From a closed month that paid him and charged it at `prazo`.
    auto cobradasAteAUltima = [&](const QString& id, const QString& evento, qint64 prazo, qint64 prazoT, QString m,
                                  QString a) {
        bool cobrou = true;
        // Each step goes to a later month; the bound only guards a period
        // table whose sources run in a circle.
        for (int voltas = 0; voltas < 1200; ++voltas) {
            if (cobrou && prazo >= prazoT) return true;
            if (cobrou) ++prazo;
            seguinteFechada.bind(QStringLiteral("ID"), id);
            seguinteFechada.bind(QStringLiteral("EVENTO"), evento);
            seguinteFechada.bind(QStringLiteral("PRAZO"), prazo);
            seguinteFechada.bind(QStringLiteral("PRAZOT"), prazoT);
            seguinteFechada.bind(QStringLiteral("MES"), m);
            seguinteFechada.bind(QStringLiteral("ANO"), a);
            seguinteFechada.bind(QStringLiteral("ABERTA"), QStringView(regras::kSituacaoAberta).toString());
            seguinteFechada.execute();
            if (!seguinteFechada.next()) return false;
            m = seguinteFechada.text(1);
            a = seguinteFechada.text(2);
            cobrou = seguinteFechada.text(3) == QLatin1String("ATIVO");
            while (seguinteFechada.next()) {}
        }
        return false;
    };
    for (const auto& [m, a] : meses) {
        if (reposicao::aberta(leitura, m, a)) continue;
        db::Statement s(leitura, QStringLiteral(
            "SELECT D.IDSERVIDOR, D.IDEVENTO, D.I_PRAZO, F.I_PRAZOT, F.AUTOMATICA FROM LANCAMENTOS_DEIXADOS D"
            " JOIN MENSAL N ON N.IDSERVIDOR = D.IDSERVIDOR AND N.MES = D.MES AND N.ANO = D.ANO"
            " JOIN FINANCEIRO G ON G.IDSERVIDOR = D.IDSERVIDOR AND G.MES = D.MES AND G.ANO = D.ANO"
            " AND G.IDEVENTO = D.IDEVENTO"
            " JOIN FINANCEIRO F ON F.IDSERVIDOR = D.IDSERVIDOR AND F.MES = :MES AND F.ANO = :ANO"
            " AND F.IDEVENTO = D.IDEVENTO"
            " WHERE D.MES = :MESN AND D.ANO = :ANON AND N.SITUACAO = 'ATIVO' AND G.I_PRAZO = D.I_PRAZO"
            " AND F.I_PRAZO = D.I_PRAZO AND F.I_PRAZOT >= D.I_PRAZO AND D.I_PRAZO > 0 AND D.I_PRAZO <> 999"
            " ORDER BY D.IDSERVIDOR, D.IDEVENTO"));
        s.bind(QStringLiteral("MES"), mes);
        s.bind(QStringLiteral("ANO"), ano);
        s.bind(QStringLiteral("MESN"), m);
        s.bind(QStringLiteral("ANON"), a);
        s.execute();
        while (s.next()) {
            // A system event's row the calculation wrote it writes again anyway.
            if (s.text(5) == QLatin1String("S") && sistema_.contains(s.text(2).trimmed())) continue;
            if (!cobradasAteAUltima(s.text(1), s.text(2).trimmed(), s.integer(3), s.integer(4), m, a)) continue;
            pagosAdiante_[s.text(1)].push_back({s.text(2).trimmed(), a + m, s.integer(3), s.integer(4)});
        }
    }

    // Later open monthly payrolls that still pay someone dismissed before
    // they began: a dismissal typed late, inside this month or before it.
    // This month's run may leave him as it was; they are to be calculated.
    // And later monthly payrolls that left him unpaid, though their run would
    // pay him now: a dismissal removed or moved on, a leave shortened or
    // removed. The open ones are to be calculated; the closed ones stay.
    {
        std::vector<std::tuple<QString, QString, bool>> seguintes;  // month, year, open
        db::Statement s(leitura, QStringLiteral(
            "SELECT MES, ANO, SITUACAO FROM PARAMETROS WHERE MES BETWEEN '01' AND '12'"
            " AND (ANO > :ANO OR (ANO = :ANO AND MES > :MES)) ORDER BY ANO, MES"));
        s.bind(QStringLiteral("MES"), mes);
        s.bind(QStringLiteral("ANO"), ano);
        s.execute();
        while (s.next())
            seguintes.emplace_back(s.text(1), s.text(2), s.text(3) == QStringView(regras::kSituacaoAberta));
        QHash<QString, std::vector<Afastamento>> sustados;
        for (const auto& [m, a, aberta] : seguintes) {
            const QDate comeco = reposicao::inicio(m, a);
            const std::optional<Periodo> p = Periodo::De(regras::Competencia(m, a), a, mesComercial, 0);
            if (!comeco.isValid() || !p) continue;
            if (aberta) {
                db::Statement d(leitura, QStringLiteral(
                    "SELECT M.IDSERVIDOR FROM MENSAL M JOIN SERVIDORES S ON S.IDSERVIDOR = M.IDSERVIDOR"
                    " WHERE M.MES = ? AND M.ANO = ? AND M.SITUACAO = 'ATIVO' AND S.D_DEMISSAO < ?"));
                d.bind(1, m);
                d.bind(2, a);
                d.bind(3, comeco);
                d.execute();
                while (d.next()) demitidosAdiante_[d.text(1)] << a + m;
            }
            // Only those the month did not pay who were not dismissed before
            // it began; the calculation decides on the rest, as their run will.
            db::Statement n(leitura, QStringLiteral(
                "SELECT M.IDSERVIDOR, S.D_ADMISSAO, S.D_DEMISSAO FROM MENSAL M"
                " JOIN SERVIDORES S ON S.IDSERVIDOR = M.IDSERVIDOR WHERE M.MES = ? AND M.ANO = ?"
                " AND COALESCE(M.SITUACAO, '') <> 'ATIVO' AND S.D_ADMISSAO <= ?"
                " AND (S.D_DEMISSAO IS NULL OR S.D_DEMISSAO >= ?)"));
            n.bind(1, m);
            n.bind(2, a);
            n.bind(3, p->dataLancamento);
            n.bind(4, comeco);
            n.execute();
            while (n.next()) {
                const QString id = n.text(1);
                auto x = sustados.find(id);
                if (x == sustados.end()) {
                    x = sustados.insert(id, {});
                    db::Statement l(leitura, QStringLiteral(
                        "SELECT D_AFASTAMENTO, D_RETORNO FROM SUSTADO WHERE IDSERVIDOR = ?"));
                    l.bind(1, id);
                    l.execute();
                    while (l.next())
                        x->push_back({l.isNull(1) ? QDate() : l.date(1), l.isNull(2) ? QDate() : l.date(2)});
                }
                const QDate demissao = n.isNull(3) ? QDate() : n.date(3);
                if (!SituacaoSemDiasTrabalhados(n.date(2), demissao, *x, *p).isEmpty()) continue;
                (aberta ? semPagarAdiante_ : semPagarFechadas_)[id] << a + m;
            }
        }
    }

    if (comAdiante_.isEmpty()) return;
    db::Statement s(leitura, QStringLiteral("SELECT IDSERVIDOR, SITUACAO FROM MENSAL WHERE MES = ? AND ANO = ?"));
    s.bind(1, mes);
    s.bind(2, ano);
    s.execute();
    while (s.next())
        if (comAdiante_.contains(s.text(1))) situacoes_[s.text(1)] = s.text(2);
}

void RepoeDeixados::antes(db::Transaction& t, const QString& id) {
    if (!aqui_.contains(id)) return;
    const reposicao::Plano pl = reposicao::planeja(t, id, mes_, ano_, sistema_);
    if (pl.aguarda) {
        // Named when its own records disagree with the source month; one that
        // only follows a source month still to be calculated is named by
        // that month's run.
        if (reposicao::incoerentes(t, mes_, ano_, id).contains(id)) {
            Pendente& p = pendentes_[id];
            p.aguarda = id;
            p.mesAguardado = pl.aguardado;
        }
        return;
    }
    if (!pl.muda()) return;
    Pendente& p = pendentes_[id];
    if (!pl.fechada.isEmpty() && !pl.mudancas.empty())
        p.fechadas.push_back({pl.anoOrigem + pl.mesOrigem, reposicao::entrada(id, pl.itensFechada)});
    // What it recorded in a later month that held nothing of it is looked at after him too.
    if (reposicao::grava(t, id, mes_, ano_, pl)) comAdiante_.insert(id);
    if (!pl.mudancas.empty()) p.trazido = reposicao::entrada(id, pl.itens);
    adiante_.insert(id);
}

QStringList RepoeDeixados::retira(db::Transaction& t, const QString& id) {
    const auto i = pagosAdiante_.find(id);
    if (i == pagosAdiante_.end()) return {};
    db::Statement linha(t, QStringLiteral(
        "DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ? AND IDEVENTO = ? AND I_PRAZO = ?"));
    db::Statement registro(t, QStringLiteral(
        "DELETE FROM LANCAMENTOS_DEIXADOS WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ? AND IDEVENTO = ?"));
    QStringList eventos;
    std::map<QString, QStringList> porMes;
    for (const PagoAdiante& x : i->second) {
        if (eventos.contains(x.evento)) continue;
        linha.bind(1, id);
        linha.bind(2, mes_);
        linha.bind(3, ano_);
        linha.bind(4, x.evento);
        linha.bind(5, x.prazo);
        linha.execute();
        if (linha.affected() == 0) continue;
        registro.bind(1, id);
        registro.bind(2, mes_);
        registro.bind(3, ano_);
        registro.bind(4, x.evento);
        registro.execute();
        eventos << x.evento;
        porMes[x.mes] << reposicao::item(x.evento, x.prazo, x.prazoT);
    }
    Pendente& p = pendentes_[id];
    for (auto& [m, itens] : porMes) {
        itens.sort();
        p.retirados.push_back({m, reposicao::entrada(id, itens)});
    }
    return eventos;
}

void RepoeDeixados::depois(db::Transaction& t, const QString& id) {
    if (const auto d = demitidosAdiante_.constFind(id); d != demitidosAdiante_.constEnd())
        for (const QString& m : *d) pendentes_[id].posteriores.push_back({m, id});
    if (const auto d = semPagarAdiante_.constFind(id); d != semPagarAdiante_.constEnd())
        for (const QString& m : *d) pendentes_[id].posteriores.push_back({m, id});
    if (const auto d = semPagarFechadas_.constFind(id); d != semPagarFechadas_.constEnd())
        for (const QString& m : *d) pendentes_[id].fechadasSemPagar.push_back({m, id});
    if (!comAdiante_.contains(id)) return;
    if (!adiante_.contains(id)) {
        // Nothing of his later disagreed with this month before the run: only
        // a change of his situation here (a month made worked or not) reaches it.
        if (situacaoEm_ != &t) {
            situacao_ = std::make_unique<db::Statement>(
                t, QStringLiteral("SELECT SITUACAO FROM MENSAL WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?"));
            situacaoEm_ = &t;
        }
        db::Statement& s = *situacao_;
        s.bind(1, id);
        s.bind(2, mes_);
        s.bind(3, ano_);
        s.execute();
        const QString agora = s.next() ? s.text(1) : QString();
        while (s.next()) {}
        if (agora == situacoes_.value(id)) return;
    }
    // The later months that hold a record of him, and those generated from
    // a closed month, which may hold, once corrected, what they never saw.
    db::Statement s(t, QStringLiteral(
        "SELECT P.MES, P.ANO FROM PARAMETROS P JOIN MENSAL M ON M.MES = P.MES AND M.ANO = P.ANO"
        " AND M.IDSERVIDOR = :ID WHERE P.MES BETWEEN '01' AND '12' AND (P.ANO > :ANO OR (P.ANO = :ANO AND P.MES > :MES))"
        " AND (EXISTS (SELECT 1 FROM LANCAMENTOS_DEIXADOS D WHERE D.IDSERVIDOR = :ID AND D.MES = P.MES"
        " AND D.ANO = P.ANO) OR EXISTS (SELECT 1 FROM PARAMETROS O WHERE O.MES = P.MES_INFORMACAO"
        " AND O.ANO = P.ANO_INFORMACAO AND COALESCE(O.SITUACAO, '') <> :ABERTA))"
        " ORDER BY P.ANO, P.MES"));
    s.bind(QStringLiteral("ID"), id);
    s.bind(QStringLiteral("MES"), mes_);
    s.bind(QStringLiteral("ANO"), ano_);
    s.bind(QStringLiteral("ABERTA"), QStringView(regras::kSituacaoAberta).toString());
    s.execute();
    std::vector<std::pair<QString, QString>> meses;
    while (s.next()) meses.push_back({s.text(1), s.text(2)});
    Pendente& p = pendentes_[id];
    for (const auto& [mes, ano] : meses) {
        const reposicao::Plano pl = reposicao::planeja(t, id, mes, ano, sistema_);
        if (reposicao::aberta(t, mes, ano)) {
            // A month that only follows another later one still to be
            // calculated is named by that month's run, in order.
            if (!pl.mudancas.empty() || (pl.aguarda && reposicao::incoerentes(t, mes, ano, id).contains(id)))
                p.posteriores.push_back({ano + mes, id});
        } else if (!pl.mudancas.empty()) {
            p.fechadas.push_back({ano + mes, reposicao::entrada(id, pl.itens)});
        }
    }
}

void RepoeDeixados::confirma(const QString& id) {
    const auto i = pendentes_.find(id);
    if (i == pendentes_.end()) return;
    const Pendente& p = i->second;
    if (!p.trazido.isEmpty()) r_.trazidos << p.trazido;
    if (!p.aguarda.isEmpty()) {
        r_.aguardando << p.aguarda;
        r_.mesAguardado = p.mesAguardado;
    }
    for (const auto& [m, e] : p.posteriores)
        if (!r_.posteriores[m].contains(e)) r_.posteriores[m] << e;
    for (const auto& [m, e] : p.fechadas)
        if (!r_.fechadas[m].contains(e)) r_.fechadas[m] << e;
    for (const auto& [m, e] : p.retirados) r_.retirados[m] << e;
    for (const auto& [m, e] : p.fechadasSemPagar)
        if (!r_.fechadasSemPagar[m].contains(e)) r_.fechadasSemPagar[m] << e;
    pendentes_.erase(i);
}

void RepoeDeixados::descarta(const QString& id) { pendentes_.erase(id); }

Reposicoes SeguintesDaComplementar(db::Transaction& t, const QString& mesSefip, const QString& anoSefip,
                                   const QStringList& eventosSistema, const QStringList& quem, bool mesComercial) {
    RepoeDeixados r(t, mesSefip, anoSefip, eventosSistema, mesComercial);
    for (const QString& id : quem) {
        r.depois(t, id);
        r.confirma(id);
    }
    return r.resultado();
}

// ---------------------------------------------------------------- a month worked again

QStringList PagosTambemEmComplementar(db::Transaction& t, const QString& id, const QString& mes, const QString& ano,
                                      const std::vector<Lancamento>& lancamentos) {
    auto deUmMes = [](const Lancamento& l) {
        const qint64 prazo = l.prazo.value_or(0), prazoT = l.prazoT.value_or(0);
        return !l.automaticaS() && !l.valor.isZero() && !(prazo == 999 && prazoT == 999) &&
               (prazoT <= 1 || !EmParcelas(prazo, prazoT));
    };
    if (std::none_of(lancamentos.begin(), lancamentos.end(), deUmMes)) return {};
    db::Statement s(t, QStringLiteral(
        "SELECT F.MES, F.ANO, F.IDEVENTO, F.TIPO, F.N_VALOR FROM FINANCEIRO F"
        " JOIN PARAMETROS X ON X.MES = F.MES AND X.ANO = F.ANO"
        " JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO"
        " WHERE F.IDSERVIDOR = ? AND F.MES > '13' AND X.MES_SEFIP = ? AND X.ANO_SEFIP = ?"
        " AND M.SITUACAO = 'ATIVO' AND F.N_VALOR <> 0 ORDER BY F.ANO, F.MES"));
    s.bind(1, id);
    s.bind(2, mes);
    s.bind(3, ano);
    s.execute();
    struct Pago {
        QString folha, evento, tipo;
        Decimal valor;
    };
    std::vector<Pago> pagos;
    while (s.next())
        pagos.push_back({s.text(1) + QLatin1Char('/') + s.text(2), s.text(3).trimmed(), s.text(4), s.decimal(5)});
    std::map<QString, QStringList> porFolha;
    for (const Lancamento& l : lancamentos) {
        if (!deUmMes(l)) continue;
        for (const Pago& x : pagos)
            if (x.evento == l.idevento.trimmed() && x.tipo == l.tipo && x.valor == l.valor)
                porFolha[x.folha] << l.idevento.trimmed() + QLatin1Char(' ') +
                                         numfmt::formatMask(l.valor, u"###,###,###,##0.00");
    }
    QStringList r;
    for (auto& [folha, itens] : porFolha) r << QStringLiteral("%1 (%2)").arg(folha, itens.join(QStringLiteral("; ")));
    return r;
}

SeguinteSemRegistro LeSeguinteSemRegistro(db::Transaction& t, const QString& mes, const QString& ano) {
    SeguinteSemRegistro r;
    const QDate inicio = reposicao::inicio(mes, ano);
    if (!inicio.isValid()) return r;
    const QDate seguinte = inicio.addMonths(1);
    r.mes = QStringLiteral("%1").arg(seguinte.month(), 2, 10, QLatin1Char('0'));
    r.ano = QString::number(seguinte.year());
    db::Statement s(t, QStringLiteral(
        "SELECT M.IDSERVIDOR FROM MENSAL M WHERE M.MES = ? AND M.ANO = ? AND NOT EXISTS (SELECT 1 FROM"
        " LANCAMENTOS_DEIXADOS D WHERE D.IDSERVIDOR = M.IDSERVIDOR AND D.MES = M.MES AND D.ANO = M.ANO)"));
    s.bind(1, r.mes);
    s.bind(2, r.ano);
    s.execute();
    while (s.next()) r.servidores.insert(s.text(1));
    return r;
}

QString TambemNoSeguinte(db::Transaction& t, const QString& id, const SeguinteSemRegistro& seguinte,
                         const std::vector<Lancamento>& lancamentos) {
    if (!seguinte.servidores.contains(id)) return {};
    auto parcela = [](const Lancamento& l) {
        const qint64 prazo = l.prazo.value_or(0), prazoT = l.prazoT.value_or(0);
        return !l.automaticaS() && !l.valor.isZero() && EmParcelas(prazo, prazoT);
    };
    if (std::none_of(lancamentos.begin(), lancamentos.end(), parcela)) return {};
    db::Statement s(t, QStringLiteral("SELECT IDEVENTO, I_PRAZO, I_PRAZOT, N_VALOR, TIPO FROM FINANCEIRO"
                                      " WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?"));
    s.bind(1, id);
    s.bind(2, seguinte.mes);
    s.bind(3, seguinte.ano);
    s.execute();
    QStringList itens;
    std::vector<std::tuple<QString, qint64, qint64, Decimal, QString>> ali;
    while (s.next()) ali.emplace_back(s.text(1).trimmed(), s.integer(2), s.integer(3), s.decimal(4), s.text(5));
    for (const Lancamento& l : lancamentos) {
        if (!parcela(l)) continue;
        const auto igual = std::find_if(ali.begin(), ali.end(), [&](const auto& x) {
            return std::get<0>(x) == l.idevento.trimmed() && std::get<1>(x) == l.prazo.value_or(0) &&
                   std::get<2>(x) == l.prazoT.value_or(0) && std::get<3>(x) == l.valor && std::get<4>(x) == l.tipo;
        });
        if (igual != ali.end()) itens << reposicao::item(l.idevento.trimmed(), l.prazo.value_or(0), l.prazoT.value_or(0));
    }
    if (itens.isEmpty()) return {};
    return QStringLiteral("%1/%2 (%3)").arg(seguinte.mes, seguinte.ano, itens.join(QStringLiteral("; ")));
}

// ---------------------------------------------------------------- what a month not worked leaves

DestinoDosNaoPagos DestinoDosNaoPagosDoMes(db::Transaction& t, const QString& id, const Periodo& p,
                                          const QString& mesSeguinte, const std::vector<Lancamento>& naoPagos,
                                          const std::vector<Lancamento>& levados, const QStringList& eventosSistema) {
    using namespace reposicao;
    DestinoDosNaoPagos d;
    const QString mesS = mesSeguinte.left(2), anoS = mesSeguinte.mid(3);
    // The next month as it will hold his rows: generated from this one
    // still, or, generated, once its run has brought back what it will. Read
    // at the first instalment that asks.
    struct Seguinte {
        bool gera = false;     // not generated yet: its generation carries them at the same instalment
        bool aguarda = false;  // its source month has still to bring his rows back: settled at its run
        Linhas linhas;
        std::map<QString, std::optional<qint64>> registros;   // by event, once its run has brought them back
        bool semRegistros = false;  // none of him: what it holds can only be told by its amount and terms
    };
    std::optional<Seguinte> seguinte;
    auto le = [&]() -> const Seguinte& {
        if (seguinte) return *seguinte;
        seguinte.emplace();
        if (mesS.isEmpty()) return *seguinte;
        // His period row there, and whether the month is generated at all.
        db::Statement s(t, QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM MENSAL WHERE IDSERVIDOR = :ID AND MES = :MES AND ANO = :ANO),"
            " (SELECT COUNT(*) FROM (SELECT FIRST 1 1 AS UM FROM MENSAL WHERE MES = :MES AND ANO = :ANO) X)"
            " FROM RDB$DATABASE"));
        s.bind(QStringLiteral("ID"), id);
        s.bind(QStringLiteral("MES"), mesS);
        s.bind(QStringLiteral("ANO"), anoS);
        s.execute();
        s.next();
        if (s.integer(2) == 0) {
            seguinte->gera = !demitidoAntes(t, id, mesS, anoS);
        } else if (s.integer(1) > 0) {
            const Plano pl = planeja(t, id, mesS, anoS, eventosSistema);
            seguinte->aguarda = pl.aguarda;
            seguinte->linhas = pl.linhas;
            for (const auto& [e, linha] : pl.linhas) seguinte->registros[e] = pl.prazoRegistrado(e);
            seguinte->semRegistros = pl.semRegistros;
        }
        return *seguinte;
    };
    // The closed months between charged it, each one step, where they held
    // this very posting and paid him: a row their generation carried, as its
    // record says, of the same total (a row of the same event the clerk typed
    // there, a loan renewed, is another). What the next month holds stands
    // that much further on.
    // A month with no record of him at all (generated before the records
    // existed) is told by the row's amount and terms alone.
    db::Statement cobradas(t, QStringLiteral(
        "SELECT COUNT(*) FROM MENSAL M JOIN FINANCEIRO F ON F.IDSERVIDOR = M.IDSERVIDOR AND F.MES = M.MES"
        " AND F.ANO = M.ANO AND F.IDEVENTO = :EVENTO"
        " WHERE M.IDSERVIDOR = :ID AND M.SITUACAO = 'ATIVO' AND F.I_PRAZOT = :PRAZOT"
        " AND M.MES BETWEEN '01' AND '12' AND M.ANO || M.MES > :DEPOIS AND M.ANO || M.MES < :ANTES"
        " AND (EXISTS (SELECT 1 FROM LANCAMENTOS_DEIXADOS D WHERE D.IDSERVIDOR = F.IDSERVIDOR AND D.MES = F.MES"
        " AND D.ANO = F.ANO AND D.IDEVENTO = F.IDEVENTO AND D.I_PRAZO = F.I_PRAZO)"
        " OR F.N_VALOR = :VALOR AND NOT EXISTS (SELECT 1 FROM LANCAMENTOS_DEIXADOS D WHERE D.IDSERVIDOR = F.IDSERVIDOR"
        " AND D.MES = F.MES AND D.ANO = F.ANO))"));
    auto passos = [&](const Lancamento& l) -> qint64 {
        if (mesS.isEmpty()) return 0;
        cobradas.bind(QStringLiteral("EVENTO"), l.idevento.trimmed());
        cobradas.bind(QStringLiteral("ID"), id);
        cobradas.bind(QStringLiteral("PRAZOT"), l.prazoT.value_or(0));
        cobradas.bind(QStringLiteral("DEPOIS"), p.competencia.anoMes());
        cobradas.bind(QStringLiteral("ANTES"), anoS + mesS);
        cobradas.bind(QStringLiteral("VALOR"), l.valor);
        cobradas.execute();
        const qint64 n = cobradas.next() ? cobradas.integer(1) : 0;
        while (cobradas.next()) {}
        return n;
    };
    for (const std::vector<Lancamento>* lista : {&naoPagos, &levados}) {
        for (const Lancamento& l : *lista) {
            const QString evento = l.idevento.trimmed();
            const qint64 prazo = l.prazo.value_or(0), prazoT = l.prazoT.value_or(0);
            const QString pago = evento + QLatin1Char(' ') + numfmt::formatMask(l.valor, u"###,###,###,##0.00");
            if (!EmParcelas(prazo, prazoT)) {
                d.naoPagos << pago;
                continue;
            }
            const qint64 k = passos(l);
            // Charged up to its last by the closed months after this one, as they paid him: nothing is left of it.
            if (k > 0 && prazo <= prazoT && prazo + k > prazoT) continue;
            const Seguinte& x = le();
            bool segue = x.gera || x.aguarda;
            if (!segue) {
                // The next month holds this posting, as its generation carried
                // it or its run brings it back, at the instalment its record
                // says: not another of the same event the clerk typed there.
                const auto i = x.linhas.find(evento);
                const auto r = x.registros.find(evento);
                segue = i != x.linhas.end() && i->second.prazo == prazo + k && i->second.prazoT == prazoT &&
                        (x.semRegistros ? db::toDecimal(i->second.v[size_t(colunas().valor)]) == l.valor
                                        : r != x.registros.end() && r->second == prazo + k);
            }
            // A posting of one month that the next month holds is that
            // month's to pay or to name; an instalment is the next month's
            // only when it charges it, and it charges nothing of someone
            // dismissed before it began.
            const bool umMes = prazoT <= 1;
            if (segue && !umMes && !x.gera && demitidoAntes(t, id, mesS, anoS)) segue = false;
            const QString parcela = QStringLiteral("%1 %2/%3").arg(evento).arg(prazo).arg(prazoT);
            if (segue)
                d.levados << parcela;
            else if (umMes)
                d.naoPagos << pago;
            else
                d.naoCobrados << parcela;
        }
    }
    return d;
}

}  // namespace folha
