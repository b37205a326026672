/*
 * Finds the employees whose cost centre would keep them out of an output, with the reason, and
 * words the list for the user. The Le overloads and LeSemGrupo supply SQL fragments saying who is
 * selected, what leaves a row out and which reason applies, and the shared le() runs them as one
 * statement. Mensagem and PerguntaSemGrupo turn its result into text through lista(). Julga
 * applies the unit rules to a single centre without a query, so a change of those rules has to be
 * made both there and in Le.
 */
#include "registries/CentrosSemUnidade.h"

#include <algorithm>

#include "platform/dataset/CargaValidada.h"
#include "registries/udmCentros.h"

namespace semunidade {

namespace centrossemunidade {
namespace {

// The whole-organisation selections, as each output's own statement reads them.
const char* condicao(Selecao s) {
    // These fragments end up inside the EXISTS of le(), where M is the MENSAL row and S the
    // employee's SERVIDORES row. Each name after a colon needs its value in the valores passed
    // along.
    switch (s) {
    case Selecao::Sicap:
        // An employee with rows in both months is still listed once, as le() keeps only his first.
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
    // A value outside the enum selects nobody, where an empty text would break the statement.
    return "1 = 0";
}

QString motivo(const Servidor& s) {
    switch (s.motivo) {
    case Motivo::SemCentro: return QStringLiteral("sem centro de custo");
    case Motivo::CentroNaoCadastrado: return QStringLiteral("centro de custo %1 não cadastrado").arg(s.centro);
    case Motivo::CentroSemUnidade: return QStringLiteral("centro de custo %1 sem unidade autônoma").arg(s.centro);
    case Motivo::UnidadeForaDoOrgao:
        return QStringLiteral("centro de custo %1 da unidade %2, que não está entre as unidades do órgão").arg(s.centro, s.unidade);
    case Motivo::CentroSemGrupo: return QStringLiteral("centro de custo %1 em nenhum grupo de centros de custo").arg(s.centro);
    }
    return {};
}

// The reasons as the statement numbers them.
const Motivo kMotivos[] = {Motivo::CentroNaoCadastrado, Motivo::CentroSemUnidade, Motivo::UnidadeForaDoOrgao,
                           Motivo::CentroSemGrupo};

// The employees of `condicao` whose row `fora` leaves out, with `porque`
// numbering the reason of a registered centre (after 0, not registered, as
// kMotivos). One row per employee: his first period row. The centre is
// judged first, on the period row and its centre alone; the employee's row
// is read only for the few rows left out.
std::vector<Servidor> le(db::Transaction& t, const QString& condicao, const QString& fora, const QString& porque,
                         const QHash<QString, db::Value>& valores) {
    // The LEFT JOIN keeps period rows whose centre is not in CENTROS; C.IDCENTRO is then null and
    // the reason is 0. fora stands within parentheses and may be a chain of ORs. condicao follows
    // an AND without any, so a condition with an OR at its top level must bring its own
    // parentheses.
    db::Statement s(t, QStringLiteral(
        "SELECT M.IDSERVIDOR, (SELECT S.SERVIDOR FROM SERVIDORES S WHERE S.IDSERVIDOR = M.IDSERVIDOR),"
        " COALESCE(M.IDCENTRO, ''), COALESCE(C.CODIGO_UA, ''),"
        " CASE WHEN C.IDCENTRO IS NULL THEN 0 ELSE %3 END"
        " FROM MENSAL M LEFT JOIN CENTROS C ON C.IDCENTRO = M.IDCENTRO"
        " WHERE (C.IDCENTRO IS NULL OR %2)"
        " AND EXISTS (SELECT 1 FROM SERVIDORES S WHERE S.IDSERVIDOR = M.IDSERVIDOR AND %1)"
        " ORDER BY M.IDSERVIDOR, M.ANO, M.MES").arg(condicao, fora, porque));
    // Only the names the statement uses are bound, so valores may hold others; a name it lacks
    // gets a default db::Value.
    for (const QString& nome : s.paramNames()) s.bind(nome, valores.value(nome));
    s.execute();
    std::vector<Servidor> v;
    while (s.next()) {
        // The rows come sorted by employee, so comparing with the last one kept is enough. Someone
        // left out in months 03 and 05 of the same year is listed with the centre of month 03.
        if (!v.empty() && v.back().idservidor == s.text(1)) continue;
        Servidor x{s.text(1), s.text(2), s.text(3).trimmed()};
        // An empty centre is tested first, since the number 0 does not tell it from a centre that
        // is filled in but not registered. The clamp keeps the index within the four entries of
        // kMotivos.
        x.motivo = x.centro.isEmpty() ? Motivo::SemCentro : kMotivos[std::clamp<qint64>(s.integer(5), 0, 3)];
        x.unidade = s.text(4);
        v.push_back(std::move(x));
    }
    return v;
}

QString lista(const QString& cabecalho, const std::vector<Servidor>& servidores) {
    std::vector<carga::Recusa> linhas;
    linhas.reserve(servidores.size());
    for (const Servidor& s : servidores) linhas.push_back({0, s.idservidor, {}, s.nome + QStringLiteral(", ") + motivo(s) + QLatin1Char('.')});
    return carga::MensagemRecusas(cabecalho, linhas);
}

}  // namespace
}  // namespace centrossemunidade

std::vector<Servidor> Le(db::Transaction& t, Selecao selecao, const QHash<QString, db::Value>& valores,
                         const QStringList& unidades) {
    // The text converts to QString and so picks the overload below, which does the work.
    return Le(t, QLatin1String(centrossemunidade::condicao(selecao)), valores, unidades);
}

std::vector<Servidor> Le(db::Transaction& t, const QString& condicao, const QHash<QString, db::Value>& valores,
                         const QStringList& unidades) {
    // A centre without a unit is one the unit condition can never match:
    // either column empty. A unit of the profile is a code and a CNPJ
    // together, each pair bound under a name of its own.
    QString sem = QStringLiteral("COALESCE(C.CODIGO_UA, '') = '' OR COALESCE(C.CNPJ_UA, '') = ''");
    QStringList doPerfil;
    QHash<QString, db::Value> v = valores;
    for (qsizetype i = 0; i < unidades.size(); ++i) {
        const UnidadeAutonoma u = UnidadeDaLista(unidades[i]);
        // The index makes the names unique. Two units give a condition on PERFIL_UA_0 with
        // PERFIL_CNPJ_0, or PERFIL_UA_1 with PERFIL_CNPJ_1, so a code never pairs with the CNPJ of
        // another unit.
        const QString codigo = QStringLiteral("PERFIL_UA_%1").arg(i), cnpj = QStringLiteral("PERFIL_CNPJ_%1").arg(i);
        v.insert(codigo, u.codigo);
        v.insert(cnpj, u.cnpj);
        doPerfil << QStringLiteral("(C.CODIGO_UA = :%1 AND C.CNPJ_UA = :%2)").arg(codigo, cnpj);
    }
    // With no units given, none counts as foreign, and a registered centre is reported only for an
    // empty code or CNPJ.
    const QString fora = doPerfil.isEmpty() ? QString() : QStringLiteral("NOT (%1)").arg(doPerfil.join(QStringLiteral(" OR ")));
    // The test for an empty unit serves twice, to let the row in and to number it 1. A registered
    // row that fails it can only have come in through the list of units, which is why ELSE may say
    // 2.
    return centrossemunidade::le(t, condicao, fora.isEmpty() ? sem : sem + QStringLiteral(" OR ") + fora,
                                 QStringLiteral("CASE WHEN %1 THEN 1 ELSE 2 END").arg(sem), v);
}

// Tests the reasons in the order the statement does, so a centre with more than one gets the same
// answer from both. An empty optional means there is nothing to report.
std::optional<Motivo> Julga(const QString& centro, bool registrado, const QString& codigoUA, const QString& cnpjUA,
                            const QStringList& unidades) {
    // As the statement above compares them: trailing blanks do not count.
    if (centro.trimmed().isEmpty()) return Motivo::SemCentro;
    if (!registrado) return Motivo::CentroNaoCadastrado;
    const QString codigo = codigoUA.trimmed(), cnpj = cnpjUA.trimmed();
    if (codigo.isEmpty() || cnpj.isEmpty()) return Motivo::CentroSemUnidade;
    // An empty list accepts any complete unit, as Le does when it adds no unit condition.
    if (unidades.isEmpty()) return std::nullopt;
    for (const QString& texto : unidades) {
        const UnidadeAutonoma u = UnidadeDaLista(texto);
        // Code and CNPJ must match in the same entry; the code of one unit with the CNPJ of
        // another is not enough.
        if (u.codigo.trimmed() == codigo && u.cnpj.trimmed() == cnpj) return std::nullopt;
    }
    return Motivo::UnidadeForaDoOrgao;
}

std::vector<Servidor> LeSemGrupo(db::Transaction& t, const QString& condicao, const QHash<QString, db::Value>& valores) {
    // The constant 3 is the place of CentroSemGrupo in kMotivos. Period rows with an empty or
    // unregistered centre are listed as well, with their own reasons, because le() lets them in
    // before it looks at this condition.
    return centrossemunidade::le(t, condicao,
                                 QStringLiteral("NOT EXISTS (SELECT 1 FROM GCENTROS G WHERE G.IDCENTRO = M.IDCENTRO)"),
                                 QStringLiteral("3"), valores);
}

QString Mensagem(const std::vector<Servidor>& servidores) {
    // No employees gives an empty text instead of a heading with nothing below it.
    if (servidores.empty()) return {};
    return centrossemunidade::lista(
        QStringLiteral("Atenção, há servidores pagos no período sem unidade autônoma; nenhum arquivo foi gerado. "
                       "Corrija em Centros de Custos:"),
        servidores);
}

QString PerguntaSemGrupo(const std::vector<Servidor>& servidores) {
    if (servidores.empty()) return {};
    // The question is added after the whole list, set apart by two carriage returns.
    return centrossemunidade::lista(
               QStringLiteral("Atenção, há servidores do período em nenhum grupo de centros de custo; "
                              "não constarão do arquivo SEFIP de nenhum grupo:"),
               servidores) +
           QStringLiteral("\r\rDeseja gerar o arquivo SEFIP do grupo assim mesmo?");
}

}  // namespace semunidade
