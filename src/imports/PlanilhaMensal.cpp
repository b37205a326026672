/*
 * Loads a month's postings from a sheet in stages. PlanejaMensal checks the whole sheet without
 * touching the database and gives a plan or a message saying why there is none. ContaMensal counts
 * what a wipe would delete and keeps a picture of those rows, and PerguntaMensal puts the counts
 * to the clerk. GravaMensal then reads the codes and keys in use inside the write's own
 * transaction and has ComandosMensal turn the plan into statements. The count, the read of
 * surviving events and the delete share one condition and one parameter list, so they agree on
 * which events go.
 */
#include "imports/PlanilhaMensal.h"

#include <QRegularExpression>
#include <map>

#include "core/schema/Schema.h"
#include "employees/RegrasServidores.h"
#include "payroll/Procedimentos.h"
#include "platform/text/CsvSheet.h"
#include "platform/text/ZeroFill.h"

namespace planilhas {

namespace {

const int kPrioridade = 7;

// An empty cell is stored as NULL, not as an empty text; used for an event's name and a posting's
// reference.
db::Value textoOuNulo(const QString& t) { return t.isEmpty() ? db::Value() : db::Value(t); }

db::Value valorPadrao(const servidores::ValorPadrao& v) {
    return std::visit([](const auto& x) -> db::Value { return x; }, v.valor);
}

// Sheet rows and database rows are matched by this text, so both sides must build it here:
// "00000012" and "101" give "00000012|101".
QString chave(const QString& idservidor, const QString& idevento) { return idservidor + u'|' + idevento; }

// The system events' codes, bound into the wipe so it never deletes them.
QStringList codigosSistema() {
    QStringList l;
    for (const schema::SystemEvent& e : schema::systemEvents()) l << QString::fromLatin1(e.code);
    return l;
}

// marcas(3) gives "?, ?, ?".
QString marcas(qsizetype n) {
    QStringList m;
    for (qsizetype i = 0; i < n; ++i) m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

// Events neither the system nor another period's postings use: what the wipe deletes.
QString condicaoEventosLivres(qsizetype sistema) {
    // The markers come in the order system codes, month, year, which parametrosEventosLivres must
    // follow. Postings of the given period do not count as use, so the answer is the same before
    // and after they are wiped: an event posted only in 02/2024 is free when 02/2024 is loaded,
    // while one also posted in 01/2024 stays.
    return QStringLiteral("IDEVENTO NOT IN (%1) AND NOT EXISTS (SELECT 1 FROM FINANCEIRO F WHERE F.IDEVENTO ="
                          " EVENTOS.IDEVENTO AND NOT (F.MES = ? AND F.ANO = ?))")
        .arg(marcas(sistema));
}

// One value per marker of condicaoEventosLivres. The two last are month and year, which is why
// callers pass size() - 2 as the number of system codes.
std::vector<db::Value> parametrosEventosLivres(const QString& mes, const QString& ano) {
    std::vector<db::Value> v;
    for (const QString& c : codigosSistema()) v.push_back(c);
    v.push_back(mes);
    v.push_back(ano);
    return v;
}

}  // namespace

const std::vector<GrupoColunas>& GruposMensal() {
    // Owns the bytes the groups' const char* point into. It is static and never changed after it
    // is built, so those pointers hold for the whole run; a local vector would leave them
    // dangling.
    static const std::vector<QByteArray> nomes = [] {
        std::vector<QByteArray> v;
        // The 75 columns from N make fifteen groups of five: N to R is the first, CF to CJ the
        // last.
        for (int c = CsvSheet::columnNumber(u"N"); c < CsvSheet::columnNumber(u"N") + 75; ++c)
            v.push_back(CsvSheet::columnLetters(c).toLatin1());
        return v;
    }();
    static const std::vector<GrupoColunas> grupos = [] {
        std::vector<GrupoColunas> g;
        for (size_t i = 0; i + 4 < nomes.size(); i += 5)
            g.push_back({nomes[i].constData(), nomes[i + 1].constData(), nomes[i + 2].constData(),
                         nomes[i + 3].constData(), nomes[i + 4].constData()});
        return g;
    }();
    return grupos;
}

// Goes through the rows once, gathering faults instead of stopping at the first, and chooses the
// message only after the loop. With any refusal the postings and events are emptied, so a caller
// that sees ok() false has nothing to write.
PlanoMensal PlanejaMensal(const CsvSheet& planilha, const QString& nomeArquivo,
                          const std::function<void(int)>& progresso) {
    PlanoMensal p;
    const int ultima = planilha.lastRow();
    // Row 1 is the heading. Blank rows are counted here, though the loop skips them; an empty
    // sheet gives 0, not -1.
    p.linhasLidas = std::max(0, ultima - 1);
    std::map<QString, size_t> eventos;
    // Covers the whole sheet, not one row: if rows 5 and 9 both give employee 12 the event 101,
    // the second counts as repeated.
    QSet<QString> chaves;
    const auto celula = [&planilha](int r, const char* coluna) {
        return planilha.cell(r, NumeroColuna(coluna)).trimmed();
    };
    const int primeiroGrupo = NumeroColuna(GruposMensal().front().codigo);
    // A sheet saved with every row to the heading's last column shows it by a
    // row that ends in an empty cell; one saved without its rows' trailing
    // empty cells has none, and its rows may be shorter than the heading.
    p.colunasCabecalho = planilha.rowLength(1);
    bool linhasCompletas = false;
    // One row ending in an empty cell is proof enough, so the search stops there. It has to finish
    // before the main loop, because the answer changes how every row is measured.
    for (int r = 2; r <= ultima && !linhasCompletas; ++r) {
        const int n = planilha.rowLength(r);
        linhasCompletas = n > 0 && !LinhaVazia(planilha, r) && planilha.cellView(r, n).isEmpty();
    }
    const auto cabe = [&](int r) {
        const int n = planilha.rowLength(r);
        // With an 88-column heading, a row of 90 cells never fits; a row of 60 fits only when the
        // sheet drops trailing empty cells. A heading without cells gives nothing to measure
        // against, so all rows pass.
        return p.colunasCabecalho == 0 || (linhasCompletas ? n == p.colunasCabecalho : n <= p.colunasCabecalho);
    };
    // Rows that are not blank, and those of them that fit and reach the first group; after the
    // loop they tell apart the reasons for a sheet that loads nothing.
    int linhasDados = 0, alcancam = 0;
    for (int r = 2; r <= ultima; ++r) {
        if (progresso) progresso(r);
        const auto recusa = [&p, r](const char* coluna, const QString& motivo) {
            p.recusas.push_back({r, {}, QString::fromLatin1(coluna), motivo});
        };
        if (LinhaVazia(planilha, r)) continue;
        ++linhasDados;
        // Tested before any cell is read: in a split row the cells are shifted, and a value could
        // be taken for a code or an amount.
        if (!cabe(r)) {
            p.foraDoCabecalho.push_back({r, planilha.rowLength(r)});
            continue;
        }
        // A row that ends before the first group is an employee without
        // postings whose empty cells were not saved, or a TOTAL row: skipped,
        // as a group without a code is, and named when the load ends.
        if (planilha.rowLength(r) < primeiroGrupo) {
            p.semLancamentos.push_back(r);
            continue;
        }
        ++alcancam;
        const QString e = celula(r, "E");
        QString idservidor;
        bool matriculaLida = false;
        for (const GrupoColunas& g : GruposMensal()) {
            const QString bruto = celula(r, g.codigo);
            // The comparison uses the filled code, so "0" is skipped like "000", and "1" is posted
            // as "001".
            const QString codigo = codes::zeroFill(bruto, 3);
            if (bruto.isEmpty() || codigo == u"000") continue;
            // Column E is checked only when a group holds a code, so a TOTAL row without postings
            // is not refused for its text. It is checked once per row, so a bad number is reported
            // once and not for each group. A good one is filled to eight digits: "12" becomes
            // "00000012".
            if (!matriculaLida) {
                matriculaLida = true;
                if (e.isEmpty()) recusa("E", QStringLiteral("matrícula vazia."));
                else if (e.size() > 8)
                    recusa("E", QStringLiteral("matrícula %1 tem mais de 8 dígitos.").arg(CsvSheet::quoted(e)));
                else if (e.contains(QRegularExpression(QStringLiteral("[^0-9]"))))
                    recusa("E", QStringLiteral("matrícula %1 não é um número.").arg(CsvSheet::quoted(e)));
                else idservidor = codes::zeroFill(e, 8);
            }
            // Taken after the employee number's check, so the comparison below sees only this
            // group's faults; a bad number shows as an empty idservidor instead.
            const size_t antes = p.recusas.size();
            QString motivo;
            if (codigo.size() > 3)
                recusa(g.codigo, QStringLiteral("código %1 tem mais de 3 caracteres.").arg(CsvSheet::quoted(bruto)));
            else if (!(motivo = RecusaTexto(codigo, 3)).isEmpty()) recusa(g.codigo, motivo);
            const QString nome = celula(r, g.nome);
            if (!(motivo = RecusaTexto(nome, 100)).isEmpty()) recusa(g.nome, motivo);
            const QString referencia = celula(r, g.referencia);
            if (!(motivo = RecusaTexto(referencia, 10)).isEmpty()) recusa(g.referencia, motivo);
            const Leitura<Decimal> credito = LeValor(celula(r, g.credito));
            if (!credito.ok()) recusa(g.credito, credito.recusa);
            const Leitura<Decimal> debito = LeValor(celula(r, g.debito));
            if (!debito.ok()) recusa(g.debito, debito.recusa);
            // Leaves only this group: the next ones are still read, so their faults reach the same
            // message.
            if (p.recusas.size() != antes || idservidor.isEmpty()) continue;

            // The larger amount sets the type and is the one posted, with no subtraction: credit
            // 150 and debit 0 give C 150, credit 0 and debit 80 give D 80. Equal amounts, two
            // zeros included, give D.
            const bool credita = credito.valor > debito.valor;
            const QString tipo = credita ? QStringLiteral("C") : QStringLiteral("D");
            // The first line with a code fixes the event's name and type, even when that line's
            // name is empty. Later lines keep their own type in the posting without changing the
            // event.
            if (!eventos.count(codigo)) {
                eventos[codigo] = p.eventos.size();
                p.eventos.push_back({r, codigo, nome, tipo});
            }
            if (chaves.contains(chave(idservidor, codigo))) {
                ++p.repetidos;
                continue;
            }
            chaves.insert(chave(idservidor, codigo));
            p.lancamentos.push_back({r, idservidor, codigo, referencia, tipo, credita ? credito.valor : debito.valor});
        }
        if (!matriculaLida) p.semLancamentos.push_back(r);
    }
    // From here the tests run from the broadest cause to the narrowest, and the first that holds
    // gives the message.
    if (linhasDados == 0) {
        p.mensagem = MensagemSemLinhas(nomeArquivo);
        return p;
    }
    if (p.foraDoCabecalho.size() == size_t(linhasDados)) {
        p.mensagem = QStringLiteral("Atenção, procedimento cancelado! O arquivo %1 não tem nenhuma linha que caiba nas %2 "
                                    "colunas do cabeçalho (linha 1); nada foi alterado.")
                         .arg(nomeArquivo)
                         .arg(p.colunasCabecalho);
        return p;
    }
    if (alcancam == 0) {
        // Saved with other columns: read so, the sheet would load nothing.
        p.mensagem = QStringLiteral("Atenção, procedimento cancelado! O arquivo %1 não tem nenhuma linha que chegue aos "
                                    "lançamentos: todas terminam antes da coluna %2; nada foi alterado.")
                         .arg(nomeArquivo, CsvSheet::columnLetters(primeiroGrupo));
        return p;
    }
    // Refusals are tested here so that a sheet whose lines were all refused gets the list of
    // faults below, not "no postings".
    if (p.recusas.empty() && p.lancamentos.empty() && p.repetidos == 0) {
        p.mensagem = QStringLiteral("Atenção, procedimento cancelado! O arquivo %1 não tem nenhum lançamento (código de "
                                    "evento nas colunas %2 a %3); nada foi alterado.")
                         .arg(nomeArquivo, QString::fromLatin1(GruposMensal().front().codigo),
                              QString::fromLatin1(GruposMensal().back().debito));
        return p;
    }
    if (!p.recusas.empty()) {
        p.mensagem = carga::MensagemRecusas(CabecalhoRecusa(nomeArquivo), p.recusas);
        // passos() and the counts shown must not include lines that will not be written. The lists
        // of rows left out stay.
        p.lancamentos.clear();
        p.eventos.clear();
        p.repetidos = 0;
    }
    return p;
}

// Deletes nothing: both the picture and the counts are read in one transaction, for the period's
// postings and for the events the wipe would take.
ContagemMensal ContaMensal(db::Connection& conn, const QString& mes, const QString& ano) {
    ContagemMensal c;
    // One snapshot: the counts and the rows the write compares agree.
    db::Transaction t(conn, db::snapshotRead());
    const std::vector<db::Value> livres = parametrosEventosLivres(mes, ano);
    c.retrato.inclui(t, {QStringLiteral("os lançamentos de %1/%2").arg(mes, ano), QStringLiteral("FINANCEIRO"),
                         QStringLiteral("MES = ? AND ANO = ?"), {mes, ano}});
    // Taking off month and year leaves the number of system codes: with 10 codes the list holds 12
    // values, and the condition gets 10 markers in its IN list plus 2.
    c.retrato.inclui(t, {QStringLiteral("os eventos sem uso em outras folhas"), QStringLiteral("EVENTOS"),
                         condicaoEventosLivres(static_cast<qsizetype>(livres.size()) - 2), livres});
    db::Statement f(t, QStringLiteral("SELECT COUNT(*) FROM FINANCEIRO WHERE MES = ? AND ANO = ?"));
    f.bind(1, mes);
    f.bind(2, ano);
    f.execute();
    if (f.next()) c.lancamentos = static_cast<int>(f.integer(1));
    db::Statement e(t, QStringLiteral("SELECT COUNT(*) FROM EVENTOS WHERE ") +
                           condicaoEventosLivres(static_cast<qsizetype>(livres.size()) - 2));
    // Parameters are numbered from 1, the vector from 0.
    for (size_t i = 0; i < livres.size(); ++i) e.bind(static_cast<int>(i) + 1, livres[i]);
    e.execute();
    if (e.next()) c.eventos = static_cast<int>(e.integer(1));
    t.commit();
    return c;
}

namespace {

// The rows the load leaves out, one sentence each; none when there are none.
QStringList linhasDeixadas(const PlanoMensal& p) {
    // Shared by the question before the load and the message after it, so the clerk reads the same
    // rows both times.
    QStringList partes;
    if (!p.foraDoCabecalho.empty()) {
        QStringList linhas;
        for (const PlanoMensal::LinhaForaDoCabecalho& l : p.foraDoCabecalho)
            linhas << QStringLiteral("%1 (%2 colunas)").arg(l.linha).arg(l.celulas);
        partes << QStringLiteral("Linhas que não cabem nas %1 colunas do cabeçalho, não importadas (uma quebra de linha "
                                 "fora de aspas parte uma linha em duas): ")
                          .arg(p.colunasCabecalho) +
                      procedimentos::ListaCodigos(linhas, 20);
    }
    if (!p.semLancamentos.empty()) {
        QStringList linhas;
        for (int l : p.semLancamentos) linhas << QString::number(l);
        partes << QStringLiteral("Linhas sem lançamentos, ignoradas: ") + procedimentos::ListaCodigos(linhas, 20);
    }
    return partes;
}

}  // namespace

QString PerguntaMensal(const ContextoMensal& ctx, const ContagemMensal& a, const PlanoMensal& p,
                       const QString& nomeArquivo) {
    const QStringList deixadas = linhasDeixadas(p);
    // An empty text means there is nothing to ask: no deletion and no row left out.
    if (!ctx.zerar && deixadas.isEmpty()) return {};
    // Each arg call fills the lowest marker still open, so the calls must keep the order of the
    // numbers. Without zerar the count is the plan's, before postings the period already holds are
    // left out.
    const QString inclui = ctx.zerar
                               ? QStringLiteral("Serão apagados %1 lançamentos da folha %2/%3 e %4 eventos sem uso em "
                                                "outras folhas (os eventos do sistema permanecem), e incluídos %5 "
                                                "lançamentos da planilha %6.")
                                     .arg(a.lancamentos)
                                     .arg(ctx.mes, ctx.ano)
                                     .arg(a.eventos)
                                     .arg(p.lancamentos.size())
                                     .arg(nomeArquivo)
                               : QStringLiteral("Serão incluídos %1 lançamentos da planilha %2.")
                                     .arg(p.lancamentos.size())
                                     .arg(nomeArquivo);
    return (QStringList{inclui} + deixadas + QStringList{QStringLiteral("Confirma a importação?")})
        .join(QStringLiteral("\r"));
}

// Touches no database: what exists comes in through the two sets. Events go before postings, so a
// code is in the registry by the time a posting uses it.
carga::Plano ComandosMensal(const ContextoMensal& ctx, const PlanoMensal& plano, const QSet<QString>& eventosExistentes,
                            const QSet<QString>& ocupadas) {
    carga::Plano c;
    if (ctx.zerar) {
        // The two deletions must stay first and in this order: GravaMensal reads their row counts
        // as afetadas[0] and afetadas[1]. Postings go before events, so none of the period still
        // names an event being deleted.
        c.passos.push_back({QStringLiteral("DELETE FROM FINANCEIRO WHERE MES = ? AND ANO = ?"), {ctx.mes, ctx.ano},
                            QStringLiteral("Limpeza dos lançamentos da folha"), true});
        const std::vector<db::Value> p = parametrosEventosLivres(ctx.mes, ctx.ano);
        c.passos.push_back({QStringLiteral("DELETE FROM EVENTOS WHERE ") +
                                condicaoEventosLivres(static_cast<qsizetype>(p.size()) - 2),
                            p, QStringLiteral("Limpeza dos eventos"), true});
    }
    const QString origem = QStringLiteral("Linha %1 da planilha");
    const QString sqlEvento = QStringLiteral("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO) VALUES (?, ?, ?)");
    // An event the registry already has keeps its own name and type; the sheet's are dropped.
    for (const EventoPlanilha& e : plano.eventos)
        if (!eventosExistentes.contains(e.idevento))
            c.passos.push_back({sqlEvento, {e.idevento, textoOuNulo(e.evento), e.tipo}, origem.arg(e.linha)});

    // The registry's defaults of a new posting, then what the sheet gives.
    QStringList colunas{QStringLiteral("IDSERVIDOR"), QStringLiteral("MES"), QStringLiteral("ANO"),
                        QStringLiteral("IDEVENTO"), QStringLiteral("REFERENCIA"), QStringLiteral("TIPO")};
    std::vector<db::Value> padroes;
    // Positions within the defaults, not within the full column list. The posting loop relies on
    // PadroesFinanceiro giving both N_VALOR and N_SALDO.
    int valor = -1, saldo = -1;
    for (const servidores::ValorPadrao& v : servidores::PadroesFinanceiro(ctx.data)) {
        if (v.campo == u"N_VALOR") valor = static_cast<int>(padroes.size());
        if (v.campo == u"N_SALDO") saldo = static_cast<int>(padroes.size());
        colunas << v.campo;
        padroes.push_back(valorPadrao(v));
    }
    // Three names here and three values in `prazos`, in the same order; a column added to one
    // needs its value in the other.
    colunas << QStringLiteral("PRIORIDADE") << QStringLiteral("I_PRAZO") << QStringLiteral("I_PRAZOT");
    const std::vector<db::Value> prazos{qint64(kPrioridade), qint64(1), qint64(1)};
    padroes.insert(padroes.end(), prazos.begin(), prazos.end());
    const QString sqlLancamento = QStringLiteral("INSERT INTO FINANCEIRO (%1) VALUES (%2)")
                                      .arg(colunas.join(QStringLiteral(", ")), marcas(colunas.size()));
    for (const LancamentoPlanilha& l : plano.lancamentos) {
        if (ocupadas.contains(chave(l.idservidor, l.idevento))) continue;
        // The same order as the six names that open `colunas`; the defaults follow.
        std::vector<db::Value> v{l.idservidor, ctx.mes, ctx.ano, l.idevento, textoOuNulo(l.referencia), l.tipo};
        v.insert(v.end(), padroes.begin(), padroes.end());
        // The 6 skips those leading values: were N_VALOR the third default (position 2), the
        // amount would go to index 8. The balance starts equal to the full amount.
        v[size_t(6 + valor)] = l.valor;
        v[size_t(6 + saldo)] = l.valor;
        c.passos.push_back({sqlLancamento, std::move(v), origem.arg(l.linha)});
    }
    return c;
}

// A plan with a message returns before the database is touched. Otherwise the statements are built
// inside the transaction, and the sets read there also serve the counts at the end.
ResultadoMensal GravaMensal(db::Connection& conn, const ContextoMensal& ctx, const PlanoMensal& plano,
                            const ContagemMensal& confirmada, const std::function<void(int, int)>& progresso) {
    ResultadoMensal r;
    if (!plano.ok()) {
        r.desfecho = Desfecho::Recusado;
        r.mensagem = plano.mensagem;
        return r;
    }
    // The registry and the period's keys as they stand once the wipe has run.
    QSet<QString> eventos, ocupadas;
    const auto alterado = [](const QStringList& partes) { return carga::MensagemArquivoAlterado(carga::Enumera(partes)); };
    const Execucao e = ExecutaNoPeriodo(conn, ctx.mes, ctx.ano, confirmada.retrato, alterado, [&](db::Transaction& t) {
        // This runs before the wipe, whose deletions are only steps of the plan returned below, so
        // with zerar it asks for the codes that will survive. An event used only in this period is
        // thus taken as missing, deleted, and inserted again if the sheet brings it.
        db::Statement ev(t, ctx.zerar ? QStringLiteral("SELECT IDEVENTO FROM EVENTOS WHERE NOT (") +
                                            condicaoEventosLivres(codigosSistema().size()) + u')'
                                      : QStringLiteral("SELECT IDEVENTO FROM EVENTOS"));
        if (ctx.zerar) {
            const std::vector<db::Value> p = parametrosEventosLivres(ctx.mes, ctx.ano);
            for (size_t i = 0; i < p.size(); ++i) ev.bind(static_cast<int>(i) + 1, p[i]);
        }
        ev.execute();
        while (ev.next()) eventos.insert(ev.text(1));
        // With zerar the period's postings are all deleted first, so no key can be taken and the
        // set stays empty.
        if (!ctx.zerar) {
            db::Statement f(t, QStringLiteral("SELECT IDSERVIDOR, IDEVENTO FROM FINANCEIRO WHERE MES = ? AND ANO = ?"));
            f.bind(1, ctx.mes);
            f.bind(2, ctx.ano);
            f.execute();
            while (f.next()) ocupadas.insert(chave(f.text(1), f.text(2)));
        }
        return ComandosMensal(ctx, plano, eventos, ocupadas);
    }, progresso, ctx.esperaBloqueio);
    r.desfecho = e.desfecho;
    r.mensagem = e.mensagem;
    // The counts below hold only for a load that was written; any other outcome leaves them at
    // zero.
    if (e.desfecho != Desfecho::Concluido) return r;
    if (ctx.zerar) r.apagados = {e.afetadas[0], e.afetadas[1]};
    // This and the next loop repeat the tests by which ComandosMensal skips events and postings. A
    // change there must be made here too, or the clerk is told wrong totals.
    for (const EventoPlanilha& ev : plano.eventos)
        if (!eventos.contains(ev.idevento)) ++r.eventos;
    for (const LancamentoPlanilha& l : plano.lancamentos) {
        if (ocupadas.contains(chave(l.idservidor, l.idevento))) ++r.mantidos;
        else ++r.lancamentos;
    }
    return r;
}

QString MensagemFinalMensal(const PlanoMensal& plano, const ResultadoMensal& r) {
    QStringList partes = linhasDeixadas(plano);
    if (plano.repetidos > 0)
        partes << QStringLiteral("%1 linhas repetiam um evento já lançado para o mesmo servidor na planilha; ficou a "
                                 "primeira.")
                      .arg(plano.repetidos);
    if (r.mantidos > 0)
        partes << QStringLiteral("%1 linhas tinham um lançamento do mesmo evento já gravado nesta folha, que foi "
                                 "mantido.")
                      .arg(r.mantidos);
    // The totals are shown only along with something to report; a load that kept every line gives
    // an empty text.
    if (partes.isEmpty()) return {};
    return QStringLiteral("Importação concluída: %1 lançamentos e %2 eventos novos.\r").arg(r.lancamentos).arg(r.eventos) +
           partes.join(QStringLiteral("\r"));
}

}  // namespace planilhas
