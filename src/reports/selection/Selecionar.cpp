/*
 * Turns one run of the filter dialog into the documents of its preview. Executa looks the kind up
 * in a static table, pads and checks the month, makes the filters and the selection text from the
 * typed fields, and then branches on the kind. The branches that can split by location or cost
 * centre hand a builder callback to ExecutaAgrupado, which calls it once or once per group.
 * Refusals travel back as text in Resultado, and the filters are made only after the month has
 * passed its check.
 */
#include "reports/selection/Selecionar.h"

#include <QRegularExpression>

#include "platform/report/Rows.h"
#include "platform/text/ZeroFill.h"
#include "reports/forms/Auditoria.h"
#include "reports/forms/Autorizacao.h"
#include "reports/forms/Boletim.h"
#include "reports/forms/Eventuais.h"
#include "reports/forms/Guias.h"
#include "reports/forms/Holerite.h"
#include "reports/forms/ResumoAnalitico.h"
#include "reports/forms/ResumoGeral.h"
#include "reports/selection/EventosSelecao.h"

namespace selecao {

// The three flags of a row are, in order, agrupavel, composto and construido. Row 13 lists its
// forms in the order Executa builds them. The table is built on the first call and lives until the
// program ends, so references and pointers into it stay valid.
const std::vector<TipoRelatorio>& TiposRelatorio() {
    static const std::vector<TipoRelatorio> t = {
        {1, {"TFrm_Relatorio100"}, true, true, true},
        {2, {"TFrm_Relatorio38"}, true, true, true},
        {3, {"TFrm_Relatorio26"}, false, false, true},
        {4, {"TFrm_Relatorio21"}, false, false, true},
        {5, {"TFrm_Relatorio23"}, false, false, true},
        {6, {"TFrm_Relatorio52"}, false, false, true},
        {7, {"TFrm_Relatorio101"}, false, false, true},
        {8, {"TFrm_Relatorio102"}, false, false, true},
        {9, {"TFrm_Relatorio103"}, false, false, true},
        {10, {"TFrm_Relatorio104"}, false, false, true},
        {11, {"TFrm_Relatorio105"}, false, false, true},
        {12, {"TFrm_Relatorio106"}, false, false, true},
        {13, {"TFrm_Relatorio106", "TFrm_Relatorio38", "TFrm_Relatorio21"}, true, true, true},
        {14, {"TFrm_Relatorio107"}, false, false, true},
        {15, {"TFrm_Relatorio108"}, false, false, true},
        {16, {"TFrm_Relatorio109"}, true, true, true},
        {17, {"TFrm_Relatorio77"}, true, true, true},
        {18, {"TFrm_Relatorio79"}, true, true, true},
        {19, {"TFrm_Relatorio41"}, true, true, true},
        {20, {"TFrm_Relatorio81"}, false, false, true},
    };
    return t;
}

// Returns a pointer into the static table, which the caller must not delete; null means the kind
// has no row.
const TipoRelatorio* ProcuraTipo(int tipo) {
    for (const TipoRelatorio& t : TiposRelatorio())
        if (t.tipo == tipo) return &t;
    return nullptr;
}

// One document with pages is enough, so an empty group does not hide the others; no documents at
// all gives false.
bool Resultado::mostra() const {
    for (const report::Document& d : documentos)
        if (!d.pages.empty()) return true;
    return false;
}

namespace {

struct Grupo {
    QString chave, nome;
    bool nula = false;
};

// The locations or cost centres present in the period under the filter, in key order.
std::vector<Grupo> grupos(db::Connection& conn, Agrupamento a, const Filtros& f) {
    const bool loc = a == Agrupamento::Locacao;
    // The left joins let rows of MENSAL with a null key, or a key missing from the lookup table,
    // still form a group. arg() fills only the literal it is called on, so the filter block is
    // joined in as it stands, using aliases A and C from this query.
    const QString sql =
        QStringLiteral("SELECT A.%1 AS CHAVE, B.%2 AS NOME FROM MENSAL A LEFT JOIN %3 B ON A.%1 = B.%1"
                       " LEFT JOIN SERVIDORES C ON A.IDSERVIDOR = C.IDSERVIDOR WHERE A.MES = :MES AND A.ANO = :ANO AND ")
            .arg(loc ? QStringLiteral("IDLOCACAO") : QStringLiteral("IDCENTRO"),
                 loc ? QStringLiteral("LOCACAO") : QStringLiteral("CENTRO"),
                 loc ? QStringLiteral("LOCACOES") : QStringLiteral("CENTROS")) +
        BlocoFiltro(Partida::Mensal, {{}, QStringLiteral("A"), QStringLiteral("C")}) +
        QStringLiteral(" GROUP BY A.%1, B.%2 ORDER BY A.%1")
            .arg(loc ? QStringLiteral("IDLOCACAO") : QStringLiteral("IDCENTRO"),
                 loc ? QStringLiteral("LOCACAO") : QStringLiteral("CENTRO"));
    std::vector<Grupo> v;
    for (const report::Row& r : report::ReportQuery(conn, sql, Parametros(f)))
        v.push_back({r.text(QStringLiteral("CHAVE")), r.text(QStringLiteral("NOME")),
                     r.isNull(QStringLiteral("CHAVE")) || r.text(QStringLiteral("CHAVE")).trimmed().isEmpty()});
    return v;
}

// GeraEventual is tried first with the form of this kind; when it yields no document, the general
// summary of the period is built from the same filters and texts.
report::Document resumo(db::Connection& conn, const report::Context& c, const Filtros& f, const QString& titulo,
                        const QString& selecionado, int tipo = 2) {
    if (auto d = relatorios::GeraEventual(conn, c, relatorios::FormularioEventual(tipo), Parametros(f), titulo, selecionado))
        return std::move(*d);
    return relatorios::GeraResumoGeral(conn, c, relatorios::FormaResumo::Periodo, Parametros(f), titulo, selecionado);
}

}  // namespace

Resultado Executa(db::Connection& conn, const report::Context& contexto, const Execucao& e) {
    Resultado r;
    const TipoRelatorio* tipo = ProcuraTipo(e.tipo);
    // An unknown kind, or one not marked construido, gives an empty result without a message, so
    // nothing is shown.
    if (!tipo || !tipo->construido) return r;
    r.composto = tipo->composto;
    const QString mes = codes::zeroFill(e.mes, 2);
    // The padded text is tested: a typed "3" becomes "03" and passes, while "3," already fills two
    // places and is refused for its comma.
    static const QRegularExpression numero(QStringLiteral("^[0-9]{2}$"));
    if (!numero.match(mes).hasMatch()) {
        r.erro = QStringLiteral("Mês inválido : ") + e.mes;
        return r;
    }
    const Filtros f = FiltrosDe(e.campos, mes, e.ano);
    const QString selecao = TextoSelecao(e.campos);

    if (e.tipo == 6 || e.tipo == 20) {
        const auto forma = e.tipo == 6 ? relatorios::FormaGuia::Periodo : relatorios::FormaGuia::Rpps;
        // GeraGuia throws before push_back is reached, so a refused period leaves documentos empty
        // and sets only erro. Other exceptions go on to the caller.
        try {
            r.documentos.push_back(relatorios::GeraGuia(conn, contexto, forma, Parametros(f), selecao));
        } catch (const relatorios::ErroCompetenciaSefip& x) {
            r.erro = x.texto;
        }
        return r;
    }

    if (e.tipo == 14 || e.tipo == 15) {
        r.erro = relatorios::ExecutaAuditoria(conn, contexto, e.tipo, f, e.mesComparacao, e.anoComparacao, e.titulo,
                                              selecao, r.documentos);
        return r;
    }
    // The event kinds return a result of their own, so nothing set in r up to here goes with it.
    if (e.tipo >= 17 && e.tipo <= 19) return ExecutaEventos(conn, contexto, e, f, selecao);

    if (e.tipo == 12 || e.tipo == 13) {
        // The letter, and for 13 the summary and the bulletin after it, once or
        // per group; the group goes into the letter's filter text and the
        // summary's period line only.
        report::Composite docs;
        // Takes the blank documents the callback returns; only its warning is used, since the real
        // documents are collected in docs.
        Resultado grupos;
        ExecutaAgrupado(conn, e, e.tipo == 13 ? e.agrupamento : Agrupamento::Nenhum, f, selecao,
                        [&](const Filtros& doGrupo, const QString& selecionado) {
                            const QHash<QString, QString> p = Parametros(doGrupo);
                            docs.push_back(relatorios::GeraRelatorio106(conn, contexto, p, selecionado));
                            if (e.tipo == 13) {
                                relatorios::TFrm_Relatorio38 resumo(relatorios::FormaResumo::Periodo, contexto);
                                relatorios::AbreNaFolha(resumo, conn, contexto, p);
                                // selecionado begins with selecao, so skipping that length leaves
                                // the group's suffix: with 10 characters of selection in a text of
                                // 25, the last 15 are appended. Without a group nothing is added.
                                resumo.Exercicio += selecionado.mid(selecao.size());
                                resumo.Titulo = QStringLiteral("Resumo Geral");
                                resumo.Selecionado = selecao;
                                docs.push_back(resumo.prepara());
                                docs.push_back(relatorios::GeraBoletim(conn, contexto, relatorios::FormaBoletim::Periodo, p));
                            }
                            return report::Document{};
                        },
                        grupos);
        // For kind 13, three groups give nine documents: letter, summary and bulletin of each
        // group in turn.
        r.documentos = std::move(docs);
        r.aviso = grupos.aviso;
        return r;
    }

    if (e.tipo == 4) {
        r.documentos.push_back(relatorios::GeraBoletim(conn, contexto, relatorios::FormaBoletim::Periodo, Parametros(f)));
        return r;
    }

    if (e.tipo == 3) {
        r.documentos.push_back(relatorios::GeraHolerites(conn, contexto, relatorios::FormaHolerite::Periodo, Parametros(f)));
        return r;
    }

    if (e.tipo == 5) {
        r.documentos.push_back(relatorios::GeraResumoAnalitico(conn, contexto, relatorios::FormaAnalitico::Periodo,
                                                               relatorios::OrdemAnalitico::Nome, Parametros(f), selecao));
        return r;
    }

    // Kind 2, and the listings of 1, 7 to 11 and 16: one report, or one per group.
    const Agrupamento a = tipo->agrupavel ? e.agrupamento : Agrupamento::Nenhum;
    ExecutaAgrupado(conn, e, a, f, selecao,
                    [&](const Filtros& doGrupo, const QString& selecionado) {
                        return resumo(conn, contexto, doGrupo, e.titulo, selecionado, e.tipo);
                    },
                    r);
    return r;
}

// There are three ways through. No grouping gives one document with the plain selection text; a
// grouping whose own filter already holds a code gives one document with that code's suffix;
// otherwise the groups of the period are queried and each gives a document, so no groups means no
// documents. Results are appended to r.
void ExecutaAgrupado(db::Connection& conn, const Execucao& e, Agrupamento a, const Filtros& f, const QString& selecao,
                     const GeraDocumento& gera, Resultado& r) {
    if (a == Agrupamento::Nenhum) {
        r.documentos.push_back(gera(f, selecao));
        return;
    }
    const bool loc = a == Agrupamento::Locacao;
    const Campo& escolhido = loc ? e.campos.locacao : e.campos.centro;
    if (!escolhido.codigo.isEmpty()) {
        const report::Rows nome = report::ReportQuery(
            conn,
            loc ? QStringLiteral("SELECT A.IDLOCACAO AS CHAVE, A.LOCACAO AS NOME FROM LOCACOES A WHERE A.IDLOCACAO = :UM")
                : QStringLiteral("SELECT A.IDCENTRO AS CHAVE, A.CENTRO AS NOME FROM CENTROS A WHERE A.IDCENTRO = :UM"),
            {{QStringLiteral("UM"), escolhido.codigo}});
        // The query serves only the heading: when the code has no row, the code itself is used
        // with an empty name, and the report still runs with f unchanged.
        const QString chave = nome.empty() ? escolhido.codigo : nome[0].text(QStringLiteral("CHAVE"));
        const QString texto = nome.empty() ? QString() : nome[0].text(QStringLiteral("NOME"));
        r.documentos.push_back(gera(f, selecao + SufixoGrupo(chave, texto)));
        return;
    }
    for (const Grupo& g : grupos(conn, a, f)) {
        if (g.nula) r.aviso = kAvisoSemGrupo;
        // Each group works on a fresh copy, leaving f as it was: keys 01 and 02 give two
        // documents, one filtered on each key.
        Filtros doGrupo = f;
        (loc ? doGrupo.PLOCACAO : doGrupo.PCENTRO) = g.chave;
        r.documentos.push_back(gera(doGrupo, selecao + SufixoGrupo(g.chave, g.nome)));
    }
}

}  // namespace selecao
