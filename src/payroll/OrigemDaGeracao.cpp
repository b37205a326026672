#include "payroll/OrigemDaGeracao.h"

#include <optional>

#include "payroll/Calculo.h"
#include "payroll/MesDeOrigem.h"
#include "payroll/PlanoDaReposicao.h"
#include "payroll/RegistrosIncoerentes.h"

namespace folha {

namespace reposicao {

// His rows as the closed month `mes`/`ano` would hold them once its plan
// `pl` is brought back, and what that brings to the month generated from it.
OrigemDaGeracao::Corrigido corrigido(db::Transaction& t, const QString& id, const QString& mes, const QString& ano,
                                     const Plano& pl, const QSet<QString>& complementar) {
    const bool ativoLa = ativo(t, id, mes, ano);
    const QSet<QString> naoTidos = naoTidas(pl);
    auto seguinte = [&](const QString& e, const reposicao::Linha& l, bool tida) {
        return PrazoSeguinte(l.prazo, l.prazoT,
                             (ativoLa && tida && !l.naoCobrada) || complementar.contains(id + QLatin1Char('|') + e));
    };
    OrigemDaGeracao::Corrigido x;
    for (const auto& [e, l] : pl.linhas)
        x.linhas.push_back({e, l.automatica, l.prazo, l.prazoT, l.v, !naoTidos.contains(e), l.naoCobrada});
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
    return x;
}

}  // namespace reposicao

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
        o.corrigidos[id] = corrigido(t, id, mes, ano, pl, complementar);
    }
    return o;
}

}  // namespace folha
