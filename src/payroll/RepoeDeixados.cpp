#include "payroll/RepoeDeixados.h"

#include <algorithm>

#include "payroll/Calculo.h"
#include "payroll/CodigosDaFolha.h"
#include "payroll/MesDeOrigem.h"
#include "payroll/PlanoDaReposicao.h"
#include "payroll/RegistroDeixados.h"
#include "payroll/RegistrosIncoerentes.h"
#include "rules/Periodos.h"

namespace folha {

namespace reposicao {

// A row F its month left out, its net not bearing it: not charged there.
const char* const kDeixada = "F.N_VALOR = 0 AND COALESCE(F.N_NAOCOBRADO, 0) > 0";
// What a month did with him that the months after it follow: his situation,
// and each row it left out. One piece for each row read.
QString estado(const QString& situacao, const QString& deixada) {
    return situacao + QLatin1Char('|') + deixada.trimmed() + QLatin1Char(';');
}

// Whether a row a closed month that paid him charged at `prazo` was charged
// up to its last by that month and the closed months generated from it,
// one from the other (`m`/`a`: that month). `seguinteFechada` is the
// statement that reads the next of them.
bool cobradasAteAUltima(db::Statement& seguinteFechada, const QString& id, const QString& evento, qint64 prazo,
                        qint64 prazoT, QString m, QString a) {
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
        cobrou = seguinteFechada.text(3) == kAtivo &&
                 !(!seguinteFechada.isNull(5) && NaoCobrada(seguinteFechada.decimal(4), seguinteFechada.decimal(5)));
        while (seguinteFechada.next()) {}
    }
    return false;
}

}  // namespace reposicao

// ---------------------------------------------------------------- the run

RepoeDeixados::RepoeDeixados(db::Transaction& leitura, const QString& mes, const QString& ano,
                             QStringList eventosSistema, bool mesComercial, bool complementar,
                             const VinculosDaPessoa* pessoa)
    : mes_(mes), ano_(ano), sistema_(std::move(eventosSistema)), complementar_(complementar) {
    std::map<QString, QSet<QString>> feitos;
    // A complementary payroll brings nothing back into the month, nor takes
    // out of it what a later closed month paid in its place.
    if (!complementar) aqui_ = reposicao::possiveis(leitura, mes, ano, feitos, pessoa);
    const std::vector<std::pair<QString, QString>> meses = leAdiante(leitura, feitos, pessoa);
    if (!complementar) lePagosAdiante(leitura, meses, pessoa);

    // A correction typed since (a dismissal, a leave) may leave other months
    // holding him otherwise: this month's run names them, as he is saved.
    outras_ = LeFolhasDeOutroModo(leitura, mes, ano, mesComercial, pessoa);

    leSituacoes(leitura, pessoa);
}

std::vector<std::pair<QString, QString>> RepoeDeixados::leAdiante(db::Transaction& leitura,
                                                                  std::map<QString, QSet<QString>>& feitos,
                                                                  const VinculosDaPessoa* pessoa) {
    std::vector<std::pair<QString, QString>> meses;
    db::Statement s(leitura, QStringLiteral(
        "SELECT DISTINCT IDSERVIDOR, MES, ANO FROM LANCAMENTOS_DEIXADOS WHERE MES BETWEEN '01' AND '12'"
        " AND (ANO > :ANO OR (ANO = :ANO AND MES > :MES)) AND IDSERVIDOR <> ''") + FiltroDaPessoa(pessoa, "IDSERVIDOR"));
    s.bind(QStringLiteral("MES"), mes_);
    s.bind(QStringLiteral("ANO"), ano_);
    VinculaPessoa(s, pessoa);
    s.execute();
    while (s.next()) {
        comAdiante_.insert(s.text(1));
        if (meses.empty() || meses.back() != std::pair{s.text(2), s.text(3)}) meses.push_back({s.text(2), s.text(3)});
    }
    // A later month where the person has no record brings him something
    // only through a closed month it was generated from (possiveis): read
    // for him too, as for everyone, where it holds a record of anyone.
    if (pessoa) {
        db::Statement q(leitura, QStringLiteral(
            "SELECT P.MES, P.ANO FROM PARAMETROS P LEFT JOIN PARAMETROS O ON O.MES = P.MES_INFORMACAO"
            " AND O.ANO = P.ANO_INFORMACAO WHERE P.MES BETWEEN '01' AND '12'"
            " AND (P.ANO > :ANO OR (P.ANO = :ANO AND P.MES > :MES)) AND P.MES_INFORMACAO IS NOT NULL"
            " AND P.ANO_INFORMACAO IS NOT NULL AND P.ANO_INFORMACAO || P.MES_INFORMACAO < P.ANO || P.MES"
            " AND COALESCE(O.SITUACAO, '') <> :ABERTA"));
        q.bind(QStringLiteral("MES"), mes_);
        q.bind(QStringLiteral("ANO"), ano_);
        q.bind(QStringLiteral("ABERTA"), QStringView(regras::kSituacaoAberta).toString());
        q.execute();
        std::vector<std::pair<QString, QString>> deFechadas;
        while (q.next()) deFechadas.push_back({q.text(1), q.text(2)});
        for (const auto& [m, a] : deFechadas) {
            db::Statement& algum = leitura.prepared(QStringLiteral(
                "SELECT FIRST 1 1 FROM LANCAMENTOS_DEIXADOS WHERE MES = ? AND ANO = ? AND IDSERVIDOR <> ''"));
            algum.bind(1, m);
            algum.bind(2, a);
            algum.execute();
            if (algum.next()) meses.push_back({m, a});
            while (algum.next()) {}
        }
    }
    std::sort(meses.begin(), meses.end());
    meses.erase(std::unique(meses.begin(), meses.end()), meses.end());
    for (const auto& [m, a] : meses) adiante_ |= reposicao::possiveis(leitura, m, a, feitos, pessoa);
    return meses;
}

void RepoeDeixados::lePagosAdiante(db::Transaction& leitura, const std::vector<std::pair<QString, QString>>& meses,
                                   const VinculosDaPessoa* pessoa) {
    // A later closed month that paid him, and charged a row's last
    // instalment (or paid a posting of one month) that it holds at the
    // number this month holds it, brought back there while this month was
    // not worked: once this month pays him again, it would pay it twice. So
    // too an earlier instalment, when the closed months generated one from
    // the other after it charged every one left, up to the last (a month
    // that did not pay him carrying it on at the same number): no open month
    // is left to take the extra instalment off.
    // Prepared for the transaction at the first closed month, if any.
    const QString seguinteFechada = QStringLiteral(
        "SELECT P.MES, P.ANO, N.SITUACAO, F.N_VALOR, F.N_NAOCOBRADO FROM PARAMETROS P"
        " JOIN MENSAL N ON N.IDSERVIDOR = :ID AND N.MES = P.MES AND N.ANO = P.ANO"
        " JOIN FINANCEIRO F ON F.IDSERVIDOR = :ID AND F.MES = P.MES AND F.ANO = P.ANO AND F.IDEVENTO = :EVENTO"
        " AND F.I_PRAZO = :PRAZO AND F.I_PRAZOT = :PRAZOT"
        " WHERE P.MES_INFORMACAO = :MES AND P.ANO_INFORMACAO = :ANO AND P.MES BETWEEN '01' AND '12'"
        " AND COALESCE(P.SITUACAO, '') <> :ABERTA");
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
            " AND NOT (G.N_VALOR = 0 AND COALESCE(G.N_NAOCOBRADO, 0) > 0)"
            " AND F.I_PRAZO = D.I_PRAZO AND F.I_PRAZOT >= D.I_PRAZO AND D.I_PRAZO > 0 AND D.I_PRAZO <> 999%1"
            " ORDER BY D.IDSERVIDOR, D.IDEVENTO").arg(FiltroDaPessoa(pessoa, "D.IDSERVIDOR")));
        s.bind(QStringLiteral("MES"), mes_);
        s.bind(QStringLiteral("ANO"), ano_);
        s.bind(QStringLiteral("MESN"), m);
        s.bind(QStringLiteral("ANON"), a);
        VinculaPessoa(s, pessoa);
        s.execute();
        while (s.next()) {
            // A system event's row the calculation wrote it writes again anyway.
            if (s.text(5) == QLatin1String("S") && sistema_.contains(s.text(2).trimmed())) continue;
            if (!reposicao::cobradasAteAUltima(leitura.prepared(seguinteFechada), s.text(1), s.text(2).trimmed(),
                                               s.integer(3), s.integer(4), m, a))
                continue;
            pagosAdiante_[s.text(1)].push_back({s.text(2).trimmed(), a + m, s.integer(3), s.integer(4)});
        }
    }
}

void RepoeDeixados::leSituacoes(db::Transaction& leitura, const VinculosDaPessoa* pessoa) {
    if (comAdiante_.isEmpty()) return;
    db::Statement s(leitura, QStringLiteral(
        "SELECT M.IDSERVIDOR, M.SITUACAO, F.IDEVENTO FROM MENSAL M LEFT JOIN FINANCEIRO F ON F.IDSERVIDOR = M.IDSERVIDOR"
        " AND F.MES = M.MES AND F.ANO = M.ANO AND ") + QLatin1String(reposicao::kDeixada) + QStringLiteral(
        " WHERE M.MES = ? AND M.ANO = ?") + FiltroDaPessoa(pessoa, "M.IDSERVIDOR") +
                                 QStringLiteral(" ORDER BY M.IDSERVIDOR, F.IDEVENTO"));
    s.bind(1, mes_);
    s.bind(2, ano_);
    VinculaPessoa(s, pessoa);
    s.execute();
    while (s.next())
        if (comAdiante_.contains(s.text(1))) situacoes_[s.text(1)] += reposicao::estado(s.text(2), s.text(3));
}

std::optional<reposicao::Plano> RepoeDeixados::planoAntes(db::Transaction& t, const QString& id) {
    if (!aqui_.contains(id)) return std::nullopt;
    reposicao::Plano pl = reposicao::planeja(t, id, mes_, ano_, sistema_);
    if (pl.aguarda) {
        // Named when its own records disagree with the source month; one that
        // only follows a source month still to be calculated is named by that
        // month's run.
        if (reposicao::incoerentes(t, mes_, ano_, id).contains(id)) {
            Pendente& p = pendentes_[id];
            p.aguarda = id;
            p.mesAguardado = pl.aguardado;
        }
        return std::nullopt;
    }
    if (!pl.muda()) return std::nullopt;
    return pl;
}

void RepoeDeixados::antes(db::Transaction& t, const QString& id) {
    if (const std::optional<reposicao::Plano> pl = planoAntes(t, id)) traz(t, id, *pl, true);
}

void RepoeDeixados::traz(db::Transaction& t, const QString& id, const reposicao::Plano& pl, bool linhas) {
    Pendente& p = pendentes_[id];
    if (!pl.fechada.isEmpty() && !pl.mudancas.empty())
        p.fechadas.push_back({pl.anoOrigem + pl.mesOrigem, reposicao::entrada(id, pl.itensFechada)});
    // What it recorded in a later month that held nothing of it is looked at after him too.
    if (reposicao::grava(t, id, mes_, ano_, pl, linhas)) comAdiante_.insert(id);
    if (!pl.mudancas.empty()) p.trazido = reposicao::entrada(id, pl.itens);
    adiante_.insert(id);
}

std::vector<std::pair<QString, qint64>> RepoeDeixados::aRetirar(const QString& id) const {
    std::vector<std::pair<QString, qint64>> r;
    if (const auto i = pagosAdiante_.find(id); i != pagosAdiante_.end())
        for (const PagoAdiante& x : i->second) r.emplace_back(x.evento, x.prazo);
    return r;
}

QStringList RepoeDeixados::retira(db::Transaction& t, const QString& id) {
    if (!pagosAdiante_.count(id)) return {};
    db::Statement linha(t, QStringLiteral(
        "DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ? AND IDEVENTO = ? AND I_PRAZO = ?"));
    return retira(t, id, [&](const QString& evento, qint64 prazo) {
        linha.bind(1, id);
        linha.bind(2, mes_);
        linha.bind(3, ano_);
        linha.bind(4, evento);
        linha.bind(5, prazo);
        linha.execute();
        return linha.affected() > 0;
    });
}

QStringList RepoeDeixados::retira(db::Transaction& t, const QString& id,
                                  const std::function<bool(const QString& evento, qint64 prazo)>& tirada) {
    const auto i = pagosAdiante_.find(id);
    if (i == pagosAdiante_.end()) return {};
    db::Statement registro(t, QStringLiteral(
        "DELETE FROM LANCAMENTOS_DEIXADOS WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ? AND IDEVENTO = ?"));
    QStringList eventos;
    std::map<QString, QStringList> porMes;
    for (const PagoAdiante& x : i->second) {
        if (eventos.contains(x.evento) || !tirada(x.evento, x.prazo)) continue;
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
    if (const auto d = outras_.abertas.constFind(id); d != outras_.abertas.constEnd()) {
        Pendente& p = pendentes_[id];
        for (const QString& m : *d) (m > ano_ + mes_ ? p.posteriores : p.anteriores).push_back({m, id});
    }
    if (const auto d = outras_.fechadasSemPagar.constFind(id); d != outras_.fechadasSemPagar.constEnd())
        for (const QString& m : *d) pendentes_[id].fechadasSemPagar.push_back({m, id});
    if (!comAdiante_.contains(id)) return;
    if (!complementar_ && !adiante_.contains(id)) {
        // Nothing of his later disagreed with this month before the run: only
        // a change of his situation here (a month made worked or not) reaches it.
        if (situacaoEm_ != &t) {
            situacao_ = std::make_unique<db::Statement>(
                t, QStringLiteral("SELECT M.SITUACAO, F.IDEVENTO FROM MENSAL M LEFT JOIN FINANCEIRO F"
                                  " ON F.IDSERVIDOR = M.IDSERVIDOR AND F.MES = M.MES AND F.ANO = M.ANO AND ") +
                       QLatin1String(reposicao::kDeixada) +
                       QStringLiteral(" WHERE M.IDSERVIDOR = ? AND M.MES = ? AND M.ANO = ? ORDER BY F.IDEVENTO"));
            situacaoEm_ = &t;
        }
        db::Statement& s = *situacao_;
        s.bind(1, id);
        s.bind(2, mes_);
        s.bind(3, ano_);
        s.execute();
        QString agora;
        while (s.next()) agora += reposicao::estado(s.text(1), s.text(2));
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
            // What it pays him as it stands it would pay or charge beside
            // what this month now pays or charges: held until it is run, and
            // so is a month that follows such a month, whose rows come from it.
            if ((!pl.mudancas.empty() || pl.aguarda) && SustaAteOCalculo(t, id, mes, ano, true)) {
                p.sustados.push_back({ano + mes, id});
                p.posteriores.push_back({ano + mes, id});
            }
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
    for (const auto& [m, e] : p.anteriores)
        if (!r_.anteriores[m].contains(e)) r_.anteriores[m] << e;
    for (const auto& [m, e] : p.fechadas)
        if (!r_.fechadas[m].contains(e)) r_.fechadas[m] << e;
    for (const auto& [m, e] : p.retirados) r_.retirados[m] << e;
    for (const auto& [m, e] : p.fechadasSemPagar)
        if (!r_.fechadasSemPagar[m].contains(e)) r_.fechadasSemPagar[m] << e;
    for (const auto& [m, e] : p.sustados)
        if (!r_.sustados[m].contains(e)) r_.sustados[m] << e;
    pendentes_.erase(i);
}

void RepoeDeixados::descarta(const QString& id) { pendentes_.erase(id); }

}  // namespace folha
