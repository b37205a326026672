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
    auto deixada = [&](const QString& e) {
        const auto l = origem.linhas.find(e);
        return l != origem.linhas.end() && l->second.naoCobrada;
    };
    auto cobrado = [&](const QString& e) {
        return (ativoNaOrigem && !naoTidos.contains(e) && !deixada(e)) || complementar.contains(id + QLatin1Char('|') + e);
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

}  // namespace folha::reposicao
