/*
 * Runs the report selections for a year and for a range of secretariats in one month. Each checks
 * its input, returns a message in erro when it refuses, and otherwise adds the generated document
 * to the result. Nothing is displayed here; the caller acts on the returned fields.
 */
#include "reports/selection/AnoSecretaria.h"

#include "payroll/Figuras.h"
#include "platform/report/Rows.h"
#include "platform/text/ZeroFill.h"
#include "reports/forms/AnoSecretarias.h"
#include "reports/selection/MesAno.h"

namespace selecao {

Resultado ExecutaAno(db::Connection& conn, const report::Context& contexto, int tipo, const QString& mesInicial,
                     const QString& ano) {
    Resultado r;
    // Another type returns an empty result with no error, even when the month or year is wrong.
    if (tipo != kTipoResumoAno) return r;
    // Padding comes before the check, so a typed "3" is checked and reported as "03".
    const QString mes = codes::zeroFill(mesInicial, 2);
    switch (regras::Competencia::Confere(mes, ano)) {
    case regras::Competencia::Recusa::Mes:
        r.erro = kMensagemMesInicial;
        return r;
    case regras::Competencia::Recusa::Ano:
        r.erro = regras::RecusaAno(ano);
        return r;
    case regras::Competencia::Recusa::Nenhuma:
        break;
    }
    r.documentos.push_back(relatorios::GeraResumoAno(conn, contexto, mes, ano, contexto.TituloRelatorio));
    return r;
}

// An unknown code and a blank name both come back empty, and the range check below refuses either
// one.
QString NomeSecretaria(db::Connection& conn, const QString& codigo) {
    const report::Rows r = report::ReportQuery(
        conn, QStringLiteral("SELECT SECRETARIA FROM SECRETARIAS WHERE IDSECRETARIA = :CODIGO"),
        {{QStringLiteral("CODIGO"), codigo}});
    return r.empty() ? QString() : r[0].text(QStringLiteral("SECRETARIA"));
}

// Codes are padded before the lookup, and the padded forms are kept for the query and the title.
FaixaSecretarias LeSecretarias(db::Connection& conn, const QString& inicio, const QString& fim) {
    FaixaSecretarias f;
    f.inicio = codes::zeroFill(inicio, kLarguraSecretaria);
    f.fim = codes::zeroFill(fim, kLarguraSecretaria);
    f.nome1 = NomeSecretaria(conn, f.inicio);
    f.nome2 = NomeSecretaria(conn, f.fim);
    return f;
}

// With codes 01 and 05 the title ends in " | 01 - first name a 05 - second name".
QString TituloSecretarias(const QString& titulo, const FaixaSecretarias& f) {
    return titulo + QStringLiteral(" | ") + f.inicio + QStringLiteral(" - ") + f.nome1 + QStringLiteral(" a ") + f.fim +
           QStringLiteral(" - ") + f.nome2;
}

// The range is checked before the month, so when both are wrong only the secretariat message
// appears. The range is stored in the result first, so the caller receives the padded codes and
// the names found even on refusal.
ResultadoSecretarias ExecutaMesAnoSecretaria(db::Connection& conn, const report::Context& contexto, int tipo,
                                             const QString& mes, const QString& ano, const QString& inicio,
                                             const QString& fim) {
    ResultadoSecretarias r;
    r.faixa = LeSecretarias(conn, inicio, fim);
    if (r.faixa.nome1.isEmpty() || r.faixa.nome2.isEmpty()) {
        r.erro = kRecusaSecretarias;
        return r;
    }
    if (!MesValido(mes)) {
        r.erro = kMensagemMesInvalido;
        r.refocaMes = true;
        return r;
    }
    if (tipo != 1) return r;
    r.documentos.push_back(relatorios::GeraServidoresSecretarias(conn, contexto, mes, ano, r.faixa.inicio, r.faixa.fim,
                                                                 TituloSecretarias(contexto.TituloRelatorio, r.faixa)));
    folha::SelecaoForaDosGrupos fora;
    fora.chave = folha::ChaveGrupo::Secretaria;
    fora.de = r.faixa.inicio;
    fora.ate = r.faixa.fim;
    fora.filtro.PSITUACAO = QStringLiteral("ATIVO");
    // The notice accompanies the report and does not hold it back: the document is already in the
    // result when active employees are counted.
    if (folha::ContaForaDosGrupos(conn, mes, ano, fora) > 0) r.aviso = kAvisoSemSecretaria;
    return r;
}

}  // namespace selecao
