#include "payroll/Reposicao.h"

#include <QDate>
#include <algorithm>
#include <optional>
#include <tuple>

#include "payroll/Calculo.h"
#include "platform/db/Database.h"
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
    QString evento;  // empty: every row of his
    qint64 prazo = 0;
};

struct Plano {
    QString mesOrigem, anoOrigem;
    bool aguarda = false;       // the source month has something of his to bring back first
    struct Mudanca {
        enum Tipo { Inclui, Substitui, Prazo, Apaga } tipo;
        QString evento;
        Linha linha;
    };
    std::vector<Mudanca> mudancas;
    QStringList itens;          // what comes back, in the clerk's words
    Linhas linhas;              // his rows once it has
    QStringList registrosApagados;
    std::vector<Registro> registrosGravados;
    QString fechada;            // a closed source month that keeps what it left
    QStringList itensFechada;

    bool muda() const { return !mudancas.empty() || !registrosApagados.isEmpty() || !registrosGravados.empty(); }
};

bool aberta(db::Transaction& t, const QString& mes, const QString& ano) {
    db::Statement s(t, QStringLiteral("SELECT SITUACAO FROM PARAMETROS WHERE MES = ? AND ANO = ?"));
    s.bind(1, mes);
    s.bind(2, ano);
    s.execute();
    return s.next() && s.text(1) == QStringView(regras::kSituacaoAberta);
}

bool ativo(db::Transaction& t, const QString& id, const QString& mes, const QString& ano) {
    db::Statement s(t, QStringLiteral("SELECT SITUACAO FROM MENSAL WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?"));
    s.bind(1, id);
    s.bind(2, mes);
    s.bind(3, ano);
    s.execute();
    return s.next() && s.text(1) == QLatin1String("ATIVO");
}

// Dismissed before the month began: the generation carries nothing of his.
bool demitidoAntes(db::Transaction& t, const QString& id, const QString& mes, const QString& ano) {
    const QDate inicio(ano.toInt(), mes.toInt(), 1);
    db::Statement s(t, QStringLiteral("SELECT D_DEMISSAO FROM SERVIDORES WHERE IDSERVIDOR = ?"));
    s.bind(1, id);
    s.execute();
    if (!s.next() || s.isNull(1) || !inicio.isValid()) return false;
    return s.date(1) < inicio;
}

QSet<QString> cobrados(db::Transaction& t, const QString& mes, const QString& ano, const QString& id) {
    db::Statement s(t, QStringLiteral(
        "SELECT F.IDSERVIDOR, F.IDEVENTO FROM FINANCEIRO F JOIN PARAMETROS P ON P.MES = F.MES AND P.ANO = F.ANO"
        " WHERE P.MES > '13' AND P.MES_SEFIP = :MES AND P.ANO_SEFIP = :ANO AND F.N_VALOR > 0"
        " AND (CAST(:ID AS VARCHAR(8)) = '' OR F.IDSERVIDOR = :ID)"));
    s.bind(QStringLiteral("MES"), mes);
    s.bind(QStringLiteral("ANO"), ano);
    s.bind(QStringLiteral("ID"), id);
    s.execute();
    QSet<QString> r;
    while (s.next()) r.insert(s.text(1) + QLatin1Char('|') + s.text(2));
    return r;
}

// "751 3/10" for an instalment, the event alone otherwise.
QString item(const QString& evento, qint64 prazo, qint64 prazoT) {
    return EmParcelas(prazo, prazoT) ? QStringLiteral("%1 %2/%3").arg(evento).arg(prazo).arg(prazoT) : evento;
}

// What this month's records bring back of him, worked out on his rows as
// they stand, without writing. The source month is taken as it would stand
// once its own records were brought back, when it is closed; when it is
// open, it goes first.
Plano planeja(db::Transaction& t, const QString& id, const QString& mes, const QString& ano,
              const QStringList& sistema) {
    Plano pl;
    pl.linhas = leLinhas(t, id, mes, ano);
    std::vector<Registro> registros;
    {
        db::Statement s(t, QStringLiteral(
            "SELECT D.IDEVENTO, D.MES_INFORMACAO, D.ANO_INFORMACAO, D.I_PRAZO FROM LANCAMENTOS_DEIXADOS D"
            " WHERE D.IDSERVIDOR = ? AND D.MES = ? AND D.ANO = ? AND EXISTS (SELECT 1 FROM MENSAL M"
            " WHERE M.IDSERVIDOR = D.IDSERVIDOR AND M.MES = D.MES AND M.ANO = D.ANO)"));
        s.bind(1, id);
        s.bind(2, mes);
        s.bind(3, ano);
        s.execute();
        while (s.next()) {
            registros.push_back({s.text(1).trimmed(), s.integer(4)});
            pl.mesOrigem = s.text(2);
            pl.anoOrigem = s.text(3);
        }
    }
    if (registros.empty()) return pl;
    // Still dismissed before this month began: nothing of his comes, whatever the source month holds.
    if (std::all_of(registros.begin(), registros.end(), [](const Registro& r) { return r.evento.isEmpty(); }) &&
        demitidoAntes(t, id, mes, ano))
        return pl;

    // A monthly payroll is generated from an earlier one only; anything else is taken as it stands.
    Plano origem;
    if (pl.anoOrigem + pl.mesOrigem < ano + mes)
        origem = planeja(t, id, pl.mesOrigem, pl.anoOrigem, sistema);
    else
        origem.linhas = leLinhas(t, id, pl.mesOrigem, pl.anoOrigem);
    if (aberta(t, pl.mesOrigem, pl.anoOrigem)) {
        if (!origem.mudancas.empty() || origem.aguarda) {
            pl.aguarda = true;
            return pl;
        }
    } else if (!origem.mudancas.empty()) {
        pl.fechada = nome(pl.mesOrigem, pl.anoOrigem);
        pl.itensFechada = origem.itens;
    }

    const Colunas& c = colunas();
    const bool ativoNaOrigem = ativo(t, id, pl.mesOrigem, pl.anoOrigem);
    const QSet<QString> complementar = cobrados(t, pl.mesOrigem, pl.anoOrigem, id);
    auto cobrado = [&](const QString& e) { return ativoNaOrigem || complementar.contains(id + QLatin1Char('|') + e); };
    // The generation's rule, on the source month as it stands now.
    auto seguinte = [&](const QString& e, const Linha& l) { return PrazoSeguinte(l.prazo, l.prazoT, cobrado(e)); };
    auto emParcelas = [](const Linha& l) { return EmParcelas(l.prazo, l.prazoT); };

    for (const Registro& r : registros) {
        if (r.evento.isEmpty()) {
            if (demitidoAntes(t, id, mes, ano)) continue;
            pl.registrosApagados << r.evento;
            for (const auto& [e, l] : origem.linhas) {
                const std::optional<qint64> p = seguinte(e, l);
                if (!p) continue;
                const auto aqui = pl.linhas.find(e);
                // What the clerk typed into this month since stays; a row
                // the calculation wrote is written again by it.
                if (aqui != pl.linhas.end() && aqui->second.automatica != QLatin1String("S")) continue;
                Linha n = l;
                n.prazo = *p;
                n.v[size_t(c.mes)] = mes;
                n.v[size_t(c.ano)] = ano;
                n.v[size_t(c.prazo)] = *p;
                for (int i = 0; i < int(c.nomes.size()); ++i)
                    if (db::isNull(n.v[size_t(i)]) && c.nomes[i].startsWith(QLatin1String("N_")))
                        n.v[size_t(i)] = Decimal::fromCents(0);
                    else if (db::isNull(n.v[size_t(i)]) && c.nomes[i].startsWith(QLatin1String("I_")))
                        n.v[size_t(i)] = qint64(0);
                pl.mudancas.push_back({aqui == pl.linhas.end() ? Plano::Mudanca::Inclui : Plano::Mudanca::Substitui, e, n});
                // Named as typed; a calculated row is calculated again anyway.
                if (!sistema.contains(e) && n.automatica != QLatin1String("S")) pl.itens << item(e, n.prazo, n.prazoT);
                if (!cobrado(e) && emParcelas(n)) pl.registrosGravados.push_back({e, n.prazo});
                pl.linhas[e] = std::move(n);
            }
            continue;
        }
        const auto de = origem.linhas.find(r.evento);
        const auto aqui = pl.linhas.find(r.evento);
        if (aqui == pl.linhas.end() || aqui->second.prazo != r.prazo) {
            // Changed or deleted here since: as the clerk left it.
            pl.registrosApagados << r.evento;
            continue;
        }
        if (de == origem.linhas.end()) {
            // Gone from the source month (its last instalment charged after
            // all there): the generation would not carry it now.
            pl.registrosApagados << r.evento;
            pl.mudancas.push_back({Plano::Mudanca::Apaga, r.evento, aqui->second});
            pl.itens << QStringLiteral("%1 %2/%3 quitada").arg(r.evento).arg(aqui->second.prazo).arg(aqui->second.prazoT);
            pl.linhas.erase(aqui);
            continue;
        }
        const std::optional<qint64> p = seguinte(r.evento, de->second);
        if (p && *p == r.prazo) continue;  // not charged yet: the record waits
        pl.registrosApagados << r.evento;
        if (!p) {
            pl.mudancas.push_back({Plano::Mudanca::Apaga, r.evento, aqui->second});
            pl.itens << QStringLiteral("%1 %2/%3 quitada").arg(r.evento).arg(de->second.prazo).arg(de->second.prazoT);
            pl.linhas.erase(aqui);
            continue;
        }
        aqui->second.prazo = *p;
        aqui->second.v[size_t(c.prazo)] = *p;
        pl.mudancas.push_back({Plano::Mudanca::Prazo, r.evento, aqui->second});
        pl.itens << item(r.evento, *p, aqui->second.prazoT);
        if (!cobrado(r.evento)) pl.registrosGravados.push_back({r.evento, *p});
    }
    pl.itens.sort();
    return pl;
}

void grava(db::Transaction& t, const QString& id, const QString& mes, const QString& ano, const Plano& pl) {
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
        apaga.bind(1, id);
        apaga.bind(2, mes);
        apaga.bind(3, ano);
        apaga.bind(4, e);
        apaga.execute();
    }
    RegistroDeixados registro(t, mes, ano, pl.mesOrigem, pl.anoOrigem);
    for (const Registro& r : pl.registrosGravados) registro.parcela(id, r.evento, r.prazo);

    // A month generated from this one carried these instalments as they
    // were: it is to follow them as they are now, at its own next run.
    QStringList mudados;
    for (const Plano::Mudanca& m : pl.mudancas)
        if (m.tipo == Plano::Mudanca::Prazo || m.tipo == Plano::Mudanca::Apaga) mudados << m.evento;
    if (mudados.isEmpty()) return;
    db::Statement seguintes(t, QStringLiteral(
        "SELECT F.MES, F.ANO, F.IDEVENTO, F.I_PRAZO FROM FINANCEIRO F JOIN PARAMETROS P ON P.MES = F.MES AND P.ANO = F.ANO"
        " WHERE F.IDSERVIDOR = :ID AND P.MES_INFORMACAO = :MES AND P.ANO_INFORMACAO = :ANO AND F.MES BETWEEN '01' AND '12'"
        " AND NOT EXISTS (SELECT 1 FROM LANCAMENTOS_DEIXADOS D WHERE D.IDSERVIDOR = F.IDSERVIDOR AND D.MES = F.MES"
        " AND D.ANO = F.ANO AND (D.IDEVENTO = F.IDEVENTO OR D.IDEVENTO = ''))"));
    seguintes.bind(QStringLiteral("ID"), id);
    seguintes.bind(QStringLiteral("MES"), mes);
    seguintes.bind(QStringLiteral("ANO"), ano);
    seguintes.execute();
    std::vector<std::tuple<QString, QString, QString, qint64>> adiante;
    while (seguintes.next())
        if (mudados.contains(seguintes.text(3)))
            adiante.emplace_back(seguintes.text(1), seguintes.text(2), seguintes.text(3), seguintes.integer(4));
    for (const auto& [m, a, e, p] : adiante) RegistroDeixados(t, m, a, mes, ano).parcela(id, e, p);
}

QString entrada(const QString& id, const QStringList& itens) {
    return itens.isEmpty() ? id : QStringLiteral("%1 (%2)").arg(id, itens.join(QStringLiteral("; ")));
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

// ---------------------------------------------------------------- the generation's record

RegistroDeixados::RegistroDeixados(db::Transaction& t, const QString& mes, const QString& ano,
                                   const QString& mesOrigem, const QString& anoOrigem)
    : t_(t), mes_(mes), ano_(ano), mesOrigem_(mesOrigem), anoOrigem_(anoOrigem) {}

void RegistroDeixados::apagaAnteriores() {
    db::Statement s(t_, QStringLiteral("DELETE FROM LANCAMENTOS_DEIXADOS WHERE MES = ? AND ANO = ?"));
    s.bind(1, mes_);
    s.bind(2, ano_);
    s.execute();
}

void RegistroDeixados::servidor(const QString& id) {
    parcela(id, QString(), 0);
}

void RegistroDeixados::parcela(const QString& id, const QString& evento, qint64 prazo) {
    db::Statement s(t_, QStringLiteral(
        "UPDATE OR INSERT INTO LANCAMENTOS_DEIXADOS (IDSERVIDOR, MES, ANO, IDEVENTO, MES_INFORMACAO, ANO_INFORMACAO,"
        " I_PRAZO) VALUES (?, ?, ?, ?, ?, ?, ?) MATCHING (IDSERVIDOR, MES, ANO, IDEVENTO)"));
    s.bind(1, id);
    s.bind(2, mes_);
    s.bind(3, ano_);
    s.bind(4, evento);
    s.bind(5, mesOrigem_);
    s.bind(6, anoOrigem_);
    s.bind(7, prazo);
    s.execute();
}

// ---------------------------------------------------------------- the run

RepoeDeixados::RepoeDeixados(db::Transaction& leitura, const QString& mes, const QString& ano,
                             QStringList eventosSistema)
    : mes_(mes), ano_(ano), sistema_(std::move(eventosSistema)) {
    db::Statement s(leitura, QStringLiteral(
        "SELECT DISTINCT IDSERVIDOR, CASE WHEN MES = :MES AND ANO = :ANO THEN 1 ELSE 0 END FROM LANCAMENTOS_DEIXADOS"
        " WHERE MES BETWEEN '01' AND '12' AND (ANO > :ANO OR (ANO = :ANO AND MES >= :MES))"));
    s.bind(QStringLiteral("MES"), mes);
    s.bind(QStringLiteral("ANO"), ano);
    s.execute();
    while (s.next()) (s.integer(2) == 1 ? aqui_ : adiante_).insert(s.text(1));
}

void RepoeDeixados::antes(db::Transaction& t, const QString& id) {
    if (!aqui_.contains(id)) return;
    const reposicao::Plano pl = reposicao::planeja(t, id, mes_, ano_, sistema_);
    Pendente& p = pendentes_[id];
    if (pl.aguarda) {
        p.aguarda = id;
        p.mesAguardado = reposicao::nome(pl.mesOrigem, pl.anoOrigem);
        return;
    }
    if (!pl.muda()) return;
    if (!pl.fechada.isEmpty() && !pl.mudancas.empty())
        p.fechadas.push_back({pl.anoOrigem + pl.mesOrigem, reposicao::entrada(id, pl.itensFechada)});
    reposicao::grava(t, id, mes_, ano_, pl);
    if (!pl.mudancas.empty()) p.trazido = reposicao::entrada(id, pl.itens);
    adiante_.insert(id);
}

void RepoeDeixados::depois(db::Transaction& t, const QString& id) {
    if (!adiante_.contains(id)) return;
    db::Statement s(t, QStringLiteral(
        "SELECT DISTINCT D.MES, D.ANO FROM LANCAMENTOS_DEIXADOS D WHERE D.IDSERVIDOR = :ID AND D.MES BETWEEN '01' AND '12'"
        " AND (D.ANO > :ANO OR (D.ANO = :ANO AND D.MES > :MES))"
        " AND EXISTS (SELECT 1 FROM MENSAL M WHERE M.IDSERVIDOR = D.IDSERVIDOR AND M.MES = D.MES AND M.ANO = D.ANO)"
        " ORDER BY D.ANO, D.MES"));
    s.bind(QStringLiteral("ID"), id);
    s.bind(QStringLiteral("MES"), mes_);
    s.bind(QStringLiteral("ANO"), ano_);
    s.execute();
    std::vector<std::pair<QString, QString>> meses;
    while (s.next()) meses.push_back({s.text(1), s.text(2)});
    Pendente& p = pendentes_[id];
    for (const auto& [mes, ano] : meses) {
        const reposicao::Plano pl = reposicao::planeja(t, id, mes, ano, sistema_);
        if (reposicao::aberta(t, mes, ano)) {
            if (!pl.mudancas.empty() || pl.aguarda) p.posteriores.push_back({ano + mes, id});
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
    for (const auto& [m, e] : p.posteriores) r_.posteriores[m] << e;
    for (const auto& [m, e] : p.fechadas)
        if (!r_.fechadas[m].contains(e)) r_.fechadas[m] << e;
    pendentes_.erase(i);
}

void RepoeDeixados::descarta(const QString& id) {
    using namespace reposicao; pendentes_.erase(id); }

}  // namespace folha
