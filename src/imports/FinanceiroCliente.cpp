/*
 * Turns payroll rows of another system's database into FINANCEIRO postings of one fixed month, in
 * two phases. Planeja first records the state of the target rows concerned, then reads the source
 * and makes each row either a posting or a refusal with its reason; it writes nothing. Grava turns
 * the postings into INSERTs through Comandos and hands them over with that recorded state, so a
 * plan holds only for the target it was made against. Both phases need the same Constantes,
 * because the plan does not carry them.
 */
#include "imports/FinanceiroCliente.h"

#include <set>

#include "employees/RegrasServidores.h"
#include "imports/Migracao.h"
#include "platform/text/TextFile.h"
#include "platform/text/ZeroFill.h"

namespace financeiro_cliente {

namespace {

// Source ids are zero-filled to this width, and an id still longer than it is refused rather than
// cut.
constexpr int kLarguraServidor = 8;   // FINANCEIRO.IDSERVIDOR

struct Evento {
    QString tipo;
    qint64 prioridade = 0;
    QString automatica;
};

// An event that is not registered gives an empty type, priority 0 and an empty flag; its rows are
// planned all the same.
Evento LeEvento(db::Connection& destino, const QString& codigo) {
    db::Transaction t(destino, {.readOnly = true});
    db::Statement s(t, QStringLiteral("SELECT TIPO, PRIORIDADE, AUTOMATICO FROM EVENTOS WHERE IDEVENTO = ?"));
    s.bind(1, codigo);
    s.execute();
    Evento e;
    if (s.next()) e = {s.text(1), s.integer(2), s.text(3)};
    return e;
}

std::set<QString> ServidoresComLancamento(db::Connection& destino, const QString& evento, const Constantes& c) {
    db::Transaction t(destino, {.readOnly = true});
    db::Statement s(t, QStringLiteral("SELECT IDSERVIDOR FROM FINANCEIRO WHERE MES = ? AND ANO = ? AND IDEVENTO = ?"));
    s.bind(1, c.mes);
    s.bind(2, c.ano);
    s.bind(3, evento);
    s.execute();
    std::set<QString> r;
    while (s.next()) r.insert(s.text(1));
    return r;
}

// Each alternative of the default's variant must convert to db::Value by itself, or this stops
// compiling.
db::Value Valor(const servidores::ValorPadrao& v) {
    return std::visit([](const auto& x) -> db::Value { return x; }, v.valor);
}

}  // namespace

const Constantes& Padrao() {
    static const Constantes c;
    return c;
}

QString MensagemOrigem(const importacao::OrigemIndisponivel& e, const QString& arquivo) {
    return migracao::MensagemOrigem(e, arquivo, QStringLiteral("BancoCliente"));
}

const std::vector<Par>& Pares() {
    static const std::vector<Par> pares{{QStringLiteral("460"), 50},   {QStringLiteral("461"), 370},
                                        {QStringLiteral("462"), 1050}, {QStringLiteral("463"), 1072},
                                        {QStringLiteral("464"), 1075}, {QStringLiteral("465"), 1094}};
    return pares;
}

// Builds a one-table migracao::Plano only to borrow its message. The period in the title comes
// from Padrao().
QString Plano::confirmacao() const {
    const Constantes& c = Padrao();
    migracao::Plano p;
    migracao::TabelaPlano& t = p.tabela(QStringLiteral("FINANCEIRO %1/%2").arg(c.mes, c.ano));
    t.copia = true;
    t.copiadas = qint64(lancamentos.size());
    t.separadas = separadas;
    return migracao::MensagemConfirmacao(p);
}

Plano Planeja(db::Connection& origem, db::Connection& destino, const Constantes& c) {
    Plano p;
    {
        // Taken before the reads below: a change after it shows when the plan is written.
        QStringList marcas;
        std::vector<db::Value> eventos;
        for (const Par& par : Pares()) {
            marcas << QStringLiteral("?");
            eventos.emplace_back(par.evento);
        }
        // The values follow the filter's markers: MES, ANO, then the six event codes.
        std::vector<db::Value> doPeriodo{c.mes, c.ano};
        doPeriodo.insert(doPeriodo.end(), eventos.begin(), eventos.end());
        const QString em = QStringLiteral("IDEVENTO IN (%1)").arg(marcas.join(QStringLiteral(", ")));
        db::Transaction t(destino, db::snapshotRead());
        p.retrato.inclui(t, {QStringLiteral("FINANCEIRO"), QStringLiteral("FINANCEIRO"),
                             QStringLiteral("MES = ? AND ANO = ? AND ") + em, doPeriodo});
        // The events are recorded too because their type, priority and flag are copied into the
        // postings; a change to them would make the plan stale.
        p.retrato.inclui(t, {QStringLiteral("EVENTOS"), QStringLiteral("EVENTOS"), em, eventos});
        t.commit();
    }
    db::Transaction leitura(origem, {.readOnly = true});
    for (const Par& par : Pares()) {
        // The LEFT JOIN keeps a detail row that has no payroll row, so it reaches the loop without
        // an employee and is set aside by name instead of vanishing.
        db::Statement s(leitura, QStringLiteral(
            "SELECT D.FPD_TIPO, D.FPD_VALOR_DESCONTOS, D.FPD_VALOR_PROVENTOS, F.FPA_FUNCIONARIO_ID"
            " FROM SP_DETALHE_FOLHA_PAGAMENTO(?, ?, ?) D"
            " LEFT JOIN FOLHA_PAGAMENTO F ON D.FPD_FOLHA_PAGAMENTO_ID = F.FPA_CODIGO_ID"
            " WHERE D.FPD_OCORRENCIA_ID = ?"));
        const Evento evento = LeEvento(destino, par.evento);
        const std::set<QString> existentes = ServidoresComLancamento(destino, par.evento, c);
        // Starts empty for each pair: one employee may have a posting in every event, but only one
        // per event.
        std::set<QString> vistos;
        int n = 0;
        s.bind(1, c.orgao);
        s.bind(2, c.competenciaOrigem);
        s.bind(3, c.tipoOrigem);
        s.bind(4, par.ocorrencia);
        s.execute();
        while (s.next()) {
            const QString funcionario = s.text(4).trimmed();
            // For example "123" becomes "00000123", the form in which the keys of `existentes` are
            // compared.
            const QString id = codes::zeroFill(funcionario, kLarguraServidor);
            const QString onde =
                QStringLiteral("%1/%2").arg(funcionario.isEmpty() ? QStringLiteral("?") : textfile::shown(id), par.evento);
            const auto separa = [&](const QString& motivo) { p.separadas.push_back({0, onde, {}, motivo}); };
            if (funcionario.isEmpty()) {
                separa(QStringLiteral("ocorrência %1 sem funcionário em FOLHA_PAGAMENTO.").arg(par.ocorrencia));
                continue;
            }
            if (const QString motivo = migracao::MotivoControle({QStringLiteral("IDSERVIDOR")}, {id});
                !motivo.isEmpty()) {
                separa(motivo);
                continue;
            }
            if (id.size() > kLarguraServidor) {
                separa(QStringLiteral("código de funcionário com mais de %1 dígitos.").arg(kLarguraServidor));
                continue;
            }
            // The id is marked as seen before the check against FINANCEIRO, so when an employee
            // already has the posting, his first row is reported as already posted and a second
            // one as repeated.
            if (!vistos.insert(id).second) {
                separa(QStringLiteral("a ocorrência %1 se repete para o funcionário; só a primeira foi considerada.")
                           .arg(par.ocorrencia));
                continue;
            }
            if (existentes.count(id)) {
                separa(QStringLiteral("já lançado em FINANCEIRO %1/%2.").arg(c.mes, c.ano));
                continue;
            }
            const QString tipo = s.text(1).trimmed();
            // Type D takes the deductions column and P the earnings column; with another type the
            // posting keeps the value zero.
            Lancamento l{id, par.evento, evento.tipo, evento.prioridade, evento.automatica, Decimal::fromCents(0)};
            if (tipo == u'D') l.valor = s.decimal(2);
            else if (tipo == u'P') l.valor = s.decimal(3);
            p.lancamentos.push_back(std::move(l));
            ++n;
        }
        // Pushed even when it is 0, so that the index in porPar stays the index in Pares().
        p.porPar.push_back(n);
    }
    return p;
}

// One SQL text serves all the postings, so each row's values must follow the column order: the
// nine fixed columns, the defaults, then N_VALOR.
carga::Plano Comandos(const Plano& plano, const Constantes& c) {
    // The new row's defaults come first, as the employee form lays them.
    QStringList colunas{QStringLiteral("IDSERVIDOR"), QStringLiteral("MES"),        QStringLiteral("ANO"),
                        QStringLiteral("IDEVENTO"),   QStringLiteral("TIPO"),       QStringLiteral("PRIORIDADE"),
                        QStringLiteral("AUTOMATICA"), QStringLiteral("I_PRAZO"),    QStringLiteral("I_PRAZOT")};
    std::vector<db::Value> padroes;
    for (const servidores::ValorPadrao& v : servidores::PadroesFinanceiro(c.data)) {
        // Kept among the defaults, N_VALOR would be named twice in the INSERT.
        if (v.campo == u"N_VALOR") continue;   // the posting's own
        colunas << v.campo;
        padroes.push_back(Valor(v));
    }
    colunas << QStringLiteral("N_VALOR");
    const QString sql = QStringLiteral("INSERT INTO FINANCEIRO (%1) VALUES (%2)")
                            .arg(colunas.join(QStringLiteral(", ")),
                                 QStringList(colunas.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    carga::Plano comandos;
    for (const Lancamento& l : plano.lancamentos) {
        std::vector<db::Value> v;
        v.reserve(size_t(colunas.size()));
        for (const QString& t : {l.idservidor, c.mes, c.ano, l.idevento, l.tipo}) v.emplace_back(t);
        v.emplace_back(l.prioridade);
        v.emplace_back(l.automatica);
        // I_PRAZO and I_PRAZOT both receive the same number of instalments.
        v.emplace_back(qint64(c.prazo));
        v.emplace_back(qint64(c.prazo));
        v.insert(v.end(), padroes.begin(), padroes.end());
        v.push_back(l.valor);
        comandos.passos.push_back({sql, std::move(v), QStringLiteral("FINANCEIRO %1/%2").arg(l.idservidor, l.idevento)});
    }
    return comandos;
}

carga::ResultadoPlano Grava(db::Connection& destino, const Plano& plano,
                            const std::function<void(int, int, int)>& progresso, const Constantes& c) {
    // The postings lie pair by pair: the step number tells the pair and the place in it.
    std::vector<std::pair<int, int>> lugar;   // per step: pair, place in the pair (from 1)
    // With porPar {2, 0, 1} the list is (0,1), (0,2), (2,1), so step 3 reports pair 2, posting 1
    // of 1. This relies on Comandos making exactly one step per posting, in plan order.
    for (int par = 0; par < int(plano.porPar.size()); ++par)
        for (int i = 1; i <= plano.porPar[size_t(par)]; ++i) lugar.emplace_back(par, i);
    return carga::ExecutaConferido(destino, Comandos(plano, c), plano.retrato, migracao::MensagemTabelasAlteradas,
                                   [&](int feitos, int) {
                                       // `feitos` counts from 1; a value outside the list is
                                       // ignored instead of indexing past it.
                                       if (!progresso || feitos < 1 || feitos > int(lugar.size())) return;
                                       const auto [par, i] = lugar[size_t(feitos - 1)];
                                       progresso(par, i, plano.porPar[size_t(par)]);
                                   });
}

}  // namespace financeiro_cliente
