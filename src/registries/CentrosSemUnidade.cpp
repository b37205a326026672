#include "registries/CentrosSemUnidade.h"

#include "platform/dataset/CargaValidada.h"

namespace semunidade {

namespace centrossemunidade {
namespace {

// The whole-organisation selections, as each output's own statement reads them.
const char* condicao(Selecao s) {
    switch (s) {
    case Selecao::Sicap:
        return "M.SITUACAO = 'ATIVO' AND S.SICAP = 'S' AND (M.MES = :MES1 OR M.MES = :MES2) AND M.ANO = :ANO";
    case Selecao::SicapFimDeAno:
        return "M.SITUACAO = 'ATIVO' AND S.SICAP = 'S' AND M.MES = '12' AND M.ANO = :ANO";
    case Selecao::Contracheque:
        return "M.SITUACAO = 'ATIVO' AND S.HOLERITE = 'S' AND M.MES = :MES AND M.ANO = :ANO";
    case Selecao::ContrachequeHospedado:
        return "M.SITUACAO = 'ATIVO' AND S.HOLERITE = 'S' AND M.MES = :MES AND M.ANO = :ANO"
               " AND EXISTS (SELECT 1 FROM FINANCEIRO X WHERE X.IDSERVIDOR = M.IDSERVIDOR AND X.MES = M.MES"
               " AND X.ANO = M.ANO AND X.N_SALDO > 0)";
    case Selecao::Consignados:
        return "M.SITUACAO = 'ATIVO' AND M.MES = :MES AND M.ANO = :ANO";
    }
    return "1 = 0";
}

QString motivo(const Servidor& s) {
    switch (s.motivo) {
    case Motivo::SemCentro: return QStringLiteral("sem centro de custo");
    case Motivo::CentroNaoCadastrado: return QStringLiteral("centro de custo %1 não cadastrado").arg(s.centro);
    case Motivo::CentroSemUnidade: return QStringLiteral("centro de custo %1 sem unidade autônoma").arg(s.centro);
    }
    return {};
}

}  // namespace
}  // namespace centrossemunidade

std::vector<Servidor> Le(db::Transaction& t, Selecao selecao, const QHash<QString, db::Value>& valores) {
    return Le(t, QLatin1String(centrossemunidade::condicao(selecao)), valores);
}

std::vector<Servidor> Le(db::Transaction& t, const QString& condicao, const QHash<QString, db::Value>& valores) {
    // A centre without a unit is one the unit condition can never match:
    // either column empty. One row per employee, the first period row's centre.
    db::Statement s(t, QStringLiteral(
        "SELECT M.IDSERVIDOR, MIN(S.SERVIDOR), MIN(COALESCE(M.IDCENTRO, '')), MIN(CASE WHEN C.IDCENTRO IS NULL THEN 1 ELSE 0 END)"
        " FROM MENSAL M JOIN SERVIDORES S ON S.IDSERVIDOR = M.IDSERVIDOR"
        " LEFT JOIN CENTROS C ON C.IDCENTRO = M.IDCENTRO"
        " WHERE (%1) AND (C.IDCENTRO IS NULL OR COALESCE(C.CODIGO_UA, '') = '' OR COALESCE(C.CNPJ_UA, '') = '')"
        " GROUP BY M.IDSERVIDOR ORDER BY M.IDSERVIDOR").arg(condicao));
    for (const QString& nome : s.paramNames()) s.bind(nome, valores.value(nome));
    s.execute();
    std::vector<Servidor> v;
    while (s.next()) {
        Servidor x{s.text(1), s.text(2), s.text(3).trimmed()};
        x.motivo = x.centro.isEmpty() ? Motivo::SemCentro
                   : s.integer(4) == 1 ? Motivo::CentroNaoCadastrado : Motivo::CentroSemUnidade;
        v.push_back(std::move(x));
    }
    return v;
}

QString Mensagem(const std::vector<Servidor>& servidores) {
    using namespace centrossemunidade;
    if (servidores.empty()) return {};
    std::vector<carga::Recusa> linhas;
    linhas.reserve(servidores.size());
    for (const Servidor& s : servidores) linhas.push_back({0, s.idservidor, {}, s.nome + QStringLiteral(", ") + motivo(s) + QLatin1Char('.')});
    return carga::MensagemRecusas(
        QStringLiteral("Atenção, há servidores pagos no período sem unidade autônoma; nenhum arquivo foi gerado. "
                       "Corrija em Centros de Custos:"),
        linhas);
}

}  // namespace semunidade
