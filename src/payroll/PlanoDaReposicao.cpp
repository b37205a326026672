#include "payroll/PlanoDaReposicao.h"

#include <algorithm>
#include <tuple>

#include "payroll/Calculo.h"
#include "payroll/RegistroDeixados.h"
#include "payroll/RegistrosIncoerentes.h"

namespace folha::reposicao {

QString nome(const QString& mes, const QString& ano) { return mes + QLatin1Char('/') + ano; }

struct Registro {
    QString evento;                // empty: every row of his
    std::optional<qint64> prazo;   // empty: not carried, its last instalment charged
};

// The record of a row the clerk changed or deleted in the month since it was
// carried or brought back: it stays as he left it. Kept, not dropped, so that
// a closed source month standing corrected, which would hold the row, does
// not bring it back at the next run as one this month never saw.
constexpr qint64 kComoOEscriturarioDeixou = -1;

QString item(const QString& evento, qint64 prazo, qint64 prazoT) {
    return EmParcelas(prazo, prazoT) ? QStringLiteral("%1 %2/%3").arg(evento).arg(prazo).arg(prazoT) : evento;
}

QString quitada(const QString& evento, qint64 prazo, qint64 prazoT) {
    return QStringLiteral("%1 %2/%3 quitada").arg(evento).arg(prazo).arg(prazoT);
}

QString entrada(const QString& id, const QStringList& itens) {
    return itens.isEmpty() ? id : QStringLiteral("%1 (%2)").arg(id, itens.join(QStringLiteral("; ")));
}

QSet<QString> naoTidas(const Plano& pl) {
    QSet<QString> r;
    for (const Plano::Mudanca& m : pl.mudancas)
        if (m.tipo == Plano::Mudanca::Inclui) r.insert(m.evento);
    return r;
}

// His records of the month, in a plan holding his rows as they stand. The
// record of every row comes first, so that a row it brings is not taken for
// one typed since.
std::vector<Registro> leRegistros(db::Transaction& t, const QString& id, const QString& mes, const QString& ano,
                                  Plano& pl) {
    std::vector<Registro> registros;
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
    pl.semRegistros = registros.empty();
    for (const Registro& r : registros)
        if (!r.evento.isEmpty() && !r.prazo) pl.quitados.insert(r.evento);
    return registros;
}

// Whether nothing can come to him, the plan left as read.
bool nadaVem(db::Transaction& t, const QString& id, const QString& mes, const QString& ano, Plano& pl) {
    // Dismissed before this month began: nothing of his comes, whatever the
    // source month holds or its records say, as its generation would carry
    // nothing of his. The records stay, for the dismissal removed or moved on.
    if (demitidoAntes(t, id, mes, ano)) return true;
    if (pl.semRegistros) {
        // No record of him: its generation carried nothing of his to record.
        // A closed source month whose own records no longer agree with the
        // month before it may hold, once corrected, an instalment it never
        // held, for this month to take (below); anything else stands.
        std::tie(pl.mesOrigem, pl.anoOrigem) = origemDoPeriodo(t, mes, ano);
        if (pl.mesOrigem.isEmpty() || !(pl.anoOrigem + pl.mesOrigem < ano + mes) ||
            aberta(t, pl.mesOrigem, pl.anoOrigem) || !fechadaDesatualizada(t, id, pl.mesOrigem, pl.anoOrigem)) {
            pl.mesOrigem.clear();
            pl.anoOrigem.clear();
            return true;
        }
    }
    return false;
}

// The source month as the plan reads his rows there.
struct Origem {
    Plano plano;            // its rows (`linhas`), and when planned, what its own plan brings
    bool comoEsta = true;   // read as it stands, not planned
};

// The source month, or none when the plan waits for an open month to be
// calculated first (`aguarda`). A monthly payroll is generated from an
// earlier one only; anything else is taken as it stands.
std::optional<Origem> leOrigem(db::Transaction& t, const QString& id, const QString& mes, const QString& ano,
                               const QStringList& sistema, Plano& pl) {
    Origem origem;
    const QString nomeOrigem = nome(pl.mesOrigem, pl.anoOrigem);
    if (pl.anoOrigem + pl.mesOrigem < ano + mes) {
        if (aberta(t, pl.mesOrigem, pl.anoOrigem)) {
            origem.plano = planeja(t, id, pl.mesOrigem, pl.anoOrigem, sistema);
            origem.comoEsta = false;
            if (origem.plano.aguarda || !origem.plano.mudancas.empty()) {
                pl.aguarda = true;
                pl.aguardado = origem.plano.aguarda ? origem.plano.aguardado : nomeOrigem;
                return std::nullopt;
            }
        } else if (fechadaDesatualizada(t, id, pl.mesOrigem, pl.anoOrigem)) {
            origem.plano = planeja(t, id, pl.mesOrigem, pl.anoOrigem, sistema);
            origem.comoEsta = false;
            // Closed, it waits for the open month before it.
            if (origem.plano.aguarda) {
                pl.aguarda = true;
                pl.aguardado = origem.plano.aguardado;
                return std::nullopt;
            }
            if (!origem.plano.mudancas.empty()) {
                pl.fechada = nomeOrigem;
                pl.itensFechada = origem.plano.itens;
            }
        }
    }
    if (origem.comoEsta) origem.plano.linhas = leLinhas(t, id, pl.mesOrigem, pl.anoOrigem);
    return origem;
}

// An instalment the closed source month would hold, had it brought it
// back, came to this month from none: its generation saw no row of it
// and recorded nothing. Taken as recorded not carried, as the run of an
// open source month records it here when it brings it back.
void registraNaoVistas(const Plano& origem, std::vector<Registro>& registros) {
    for (const Plano::Mudanca& m : origem.mudancas) {
        auto registrado = [&](const Registro& r) { return r.evento == m.evento; };
        if (m.tipo == Plano::Mudanca::Inclui && EmParcelas(m.linha.prazo, m.linha.prazoT) &&
            std::none_of(registros.begin(), registros.end(), registrado))
            registros.push_back({m.evento, std::nullopt});
    }
}

// The generation's rule, on the source month as the plan reads it, for him
// carried into `mes`/`ano`.
struct Regra {
    db::Transaction& t;
    QString id, mes, ano, mesOrigem, anoOrigem;
    const QStringList& sistema;
    const Origem& origem;
    bool ativoNaOrigem = false;
    QSet<QString> complementar;
    // A closed source month taken as it would hold his rows, had it brought
    // back what its generation left: a row it never held it never charged.
    QSet<QString> naoTidos;
    std::optional<QSet<QString>> quitadosNaOrigem;  // read at the first that asks

    bool quitadoNaOrigem(const QString& e) {
        if (!quitadosNaOrigem)
            quitadosNaOrigem = origem.comoEsta ? quitadosEm(t, id, mesOrigem, anoOrigem) : origem.plano.quitados;
        return quitadosNaOrigem->contains(e);
    }
    bool deixada(const QString& e) const {
        const auto l = origem.plano.linhas.find(e);
        return l != origem.plano.linhas.end() && l->second.naoCobrada;
    }
    bool cobrado(const QString& e) const {
        return (ativoNaOrigem && !naoTidos.contains(e) && !deixada(e)) || complementar.contains(id + QLatin1Char('|') + e);
    }
    // The generation's rule, on the source month as it stands now.
    std::optional<qint64> seguinte(const QString& e, const Linha& l) const {
        return PrazoSeguinte(l.prazo, l.prazoT, cobrado(e));
    }
    bool registraParcela(const QString& e, const Linha& l) const {
        return RegistraParcela(e, l.automatica, l.prazo, l.prazoT, cobrado(e), sistema);
    }
    // A source row as the generation carries it into this month.
    Linha carregada(const Linha& l, qint64 p) const {
        const Colunas& c = colunas();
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
    }
};

// Named as typed, a system event's too; a calculated row is calculated again anyway.
void nomeia(Plano& pl, const QString& e, const Linha& n) {
    if (n.automatica != QLatin1String("S")) pl.itens << item(e, n.prazo, n.prazoT);
}

// The record of a source row as the generation would leave it now.
void registra(const Regra& g, Plano& pl, const QString& e, const Linha& l, std::optional<qint64> p) {
    if (g.registraParcela(e, l))
        pl.registrosGravados[e] = p;
    else
        pl.registrosApagados << e;
}

// One source row, under a record of every row of his; whether it came, or was recorded not carried.
bool trazDeTodas(const Regra& g, Plano& pl, const QString& e, const Linha& l) {
    const std::optional<qint64> p = g.seguinte(e, l);
    const auto aqui = pl.linhas.find(e);
    if (!p) {
        // Charged at its last instalment there: not carried, and
        // recorded so, for a month made not worked to give it back.
        if (aqui == pl.linhas.end() && g.registraParcela(e, l)) {
            pl.registrosGravados[e] = std::nullopt;
            return true;
        }
        return false;
    }
    // What the clerk typed into this month since stays; a row
    // the calculation wrote is written again by it.
    if (aqui != pl.linhas.end() && aqui->second.automatica != QLatin1String("S")) return false;
    Linha n = g.carregada(l, *p);
    pl.mudancas.push_back({aqui == pl.linhas.end() ? Plano::Mudanca::Inclui : Plano::Mudanca::Substitui, e, n});
    nomeia(pl, e, n);
    if (g.registraParcela(e, l)) pl.registrosGravados[e] = *p;
    pl.linhas[e] = std::move(n);
    return true;
}

// A record of every row of his left behind, its reason gone: each source
// row comes as the generation would carry it now. The events it brought or
// recorded go into `trazidos`, which their own records then leave alone.
void trazTodas(const Regra& g, Plano& pl, const Registro& r, QSet<QString>& trazidos) {
    pl.registrosApagados << r.evento;
    for (const auto& [e, l] : g.origem.plano.linhas)
        if (trazDeTodas(g, pl, e, l)) trazidos.insert(e);
}

// Recorded not carried, its last instalment charged there.
void naoCarregada(const Regra& g, Plano& pl, const QString& e) {
    // Typed here since: as the clerk left it.
    if (pl.linhas.count(e)) {
        pl.registrosGravados[e] = kComoOEscriturarioDeixou;
        return;
    }
    const auto de = g.origem.plano.linhas.find(e);
    if (de == g.origem.plano.linhas.end()) return;
    const std::optional<qint64> p = g.seguinte(e, de->second);
    if (!p) return;
    // No longer charged there (a month made not worked): it comes here,
    // at the instalment that month did not charge.
    Linha n = g.carregada(de->second, *p);
    pl.mudancas.push_back({Plano::Mudanca::Inclui, e, n});
    nomeia(pl, e, n);
    registra(g, pl, e, de->second, *p);
    pl.linhas[e] = std::move(n);
}

// Carried, and gone from the source month since. Its last instalment charged
// there after all, or in a closed month before it that the source month came
// from: the generation would not carry it now. Deleted there by hand: this
// month keeps it as it stands.
void saiuDaOrigem(Regra& g, Plano& pl, const QString& e, Linhas::iterator aqui) {
    if (!g.quitadoNaOrigem(e) &&
        !(g.origem.comoEsta &&
          quitadoAntes(g.t, g.id, e, aqui->second.prazo, aqui->second.prazoT, g.mesOrigem, g.anoOrigem))) {
        pl.registrosApagados << e;
        return;
    }
    pl.registrosGravados[e] = std::nullopt;
    pl.mudancas.push_back({Plano::Mudanca::Apaga, e, aqui->second});
    pl.itens << quitada(e, aqui->second.prazo, aqui->second.prazoT);
    pl.linhas.erase(aqui);
}

// Carried at `prazo`, its source row still there: as the generation would
// carry it now, not carried at all, or at another instalment.
void acompanha(const Regra& g, Plano& pl, const QString& e, qint64 prazo, const Linha& de, Linhas::iterator aqui) {
    const std::optional<qint64> p = g.seguinte(e, de);
    if (p == prazo) return;  // as the generation would carry it now: the record stands
    if (!p) {
        registra(g, pl, e, de, std::nullopt);
        pl.mudancas.push_back({Plano::Mudanca::Apaga, e, aqui->second});
        pl.itens << quitada(e, de.prazo, de.prazoT);
        pl.linhas.erase(aqui);
        return;
    }
    // One step on (charged there after all) or back (no longer charged there).
    aqui->second.prazo = *p;
    aqui->second.v[size_t(colunas().prazo)] = *p;
    pl.mudancas.push_back({Plano::Mudanca::Prazo, e, aqui->second});
    pl.itens << item(e, *p, aqui->second.prazoT);
    registra(g, pl, e, de, *p);
}

// The record of one event, set against the source month as it stands now.
void segueRegistro(Regra& g, Plano& pl, const Registro& r) {
    const QString& e = r.evento;
    if (r.prazo == kComoOEscriturarioDeixou) return;
    if (!r.prazo) {
        naoCarregada(g, pl, e);
        return;
    }
    const auto aqui = pl.linhas.find(e);
    if (aqui == pl.linhas.end() || aqui->second.prazo != *r.prazo) {
        // Changed or deleted here since: as the clerk left it.
        pl.registrosGravados[e] = kComoOEscriturarioDeixou;
        return;
    }
    const auto de = g.origem.plano.linhas.find(e);
    if (de == g.origem.plano.linhas.end())
        saiuDaOrigem(g, pl, e, aqui);
    else
        acompanha(g, pl, e, *r.prazo, de->second, aqui);
}

// The names in order, and what stays recorded not carried once it is written.
void conclui(Plano& pl) {
    pl.itens.sort();
    for (const QString& e : pl.registrosApagados) pl.quitados.remove(e);
    for (const auto& [e, p] : pl.registrosGravados)
        if (p)
            pl.quitados.remove(e);
        else
            pl.quitados.insert(e);
}

Plano planeja(db::Transaction& t, const QString& id, const QString& mes, const QString& ano,
              const QStringList& sistema, const std::pair<QString, QString>& alemDe) {
    Plano pl;
    pl.linhas = leLinhas(t, id, mes, ano);
    std::vector<Registro> registros = leRegistros(t, id, mes, ano, pl);
    if (nadaVem(t, id, mes, ano, pl)) return pl;
    pl.atuais = pl.linhas;
    const bool deTodas = std::any_of(registros.begin(), registros.end(), [](const Registro& r) { return r.evento.isEmpty(); });
    pl.deixado = deTodas;
    const std::optional<Origem> origem = leOrigem(t, id, mes, ano, sistema, pl);
    if (!origem) return pl;
    if (!deTodas) registraNaoVistas(origem->plano, registros);
    Regra g{t, id, mes, ano, pl.mesOrigem, pl.anoOrigem, sistema, *origem, ativo(t, id, pl.mesOrigem, pl.anoOrigem),
            cobrados(t, pl.mesOrigem, pl.anoOrigem, id, alemDe), naoTidas(origem->plano), std::nullopt};
    QSet<QString> trazidosDeTodas;
    for (const Registro& r : registros)
        if (r.evento.isEmpty())
            trazTodas(g, pl, r, trazidosDeTodas);
        else if (!trazidosDeTodas.contains(r.evento))
            segueRegistro(g, pl, r);
    conclui(pl);
    return pl;
}

}  // namespace folha::reposicao
