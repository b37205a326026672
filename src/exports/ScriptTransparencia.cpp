/*
 * Turns one payroll period into a SQL script that replaces that period's rows of
 * SALARIOS_SUBSIDIOS. Competencia splits a typed period into the month and year that Le and Monta
 * take; Le runs the model's query in a read-only transaction, and Monta, which needs no database,
 * turns the rows into the script's bytes or a refusal. Both must be given the same model, since it
 * decides the place of work read and the job columns written.
 */
#include "exports/ScriptTransparencia.h"

#include <QRegularExpression>

#include "core/uGlobalRotinas.h"
#include "platform/text/SqlScript.h"
#include "reports/forms/Transparencia.h"

namespace scripttransparencia {

namespace {

const QString kTabela = QStringLiteral("SALARIOS_SUBSIDIOS");

// Monta pushes its values in exactly this order and only position ties the two, so a column added
// or moved here needs the same change there. Model II has 12 columns, the other two models 14.
QStringList colunas(bool modeloII) {
    QStringList c{"MATRICULA", "MES", "ANO", "VINCULO", "CPF", "NOME"};
    if (modeloII) c << "CARGO";
    else c << "CARGO_EFETIVO" << "CARGO_COMISSAO" << "LOTACAO";
    c << "N_REMUNERACAO" << "N_ABONO" << "N_EVENTUAIS" << "N_DESCONTOS" << "N_LIQUIDO";
    return c;
}

}  // namespace

// The three settings are built once, on the first call, and live until the program ends, so a
// caller may keep the reference.
const Configuracao& ConfiguracaoDe(Modelo m) {
    static const Configuracao locacao{
        QStringLiteral("Transparência Folha - Modelo I (Quarena) - Locação"),
        QStringLiteral("script_TransparenciaFolha_Locacao_Modelo_I_"),
        QStringLiteral("Confirma a geração da Transparência Folha - Modelo I (Quarena) - Locação?"), colunas(false)};
    static const Configuracao secretaria{
        QStringLiteral("Transparência Folha - Modelo I (Quarena) - Secretaria"),
        QStringLiteral("script_TransparenciaFolha_Secretaria_Modelo_I_"),
        QStringLiteral("Confirma a geração da Transparência Folha - Modelo I (Quarena) - Secretaria?"), colunas(false)};
    static const Configuracao ii{QStringLiteral("Transparência Folha - Modelo II"),
                                 QStringLiteral("script_TransparenciaFolha_Modelo_II_"),
                                 QStringLiteral("Confirma a geração da Transparência Folha - Modelo II?"), colunas(true)};
    switch (m) {
    case Modelo::LocacaoI: return locacao;
    case Modelo::SecretariaI: return secretaria;
    case Modelo::II: return ii;
    }
    return ii;
}

// Only the shape is checked: "13/2024" passes as ("13", "2024"), while "1/2024" gives nothing.
std::optional<std::pair<QString, QString>> Competencia(const QString& texto) {
    static const QRegularExpression forma(QStringLiteral("^([0-9]{2})/([0-9]{4})$"));
    const QRegularExpressionMatch m = forma.match(texto);
    if (!m.hasMatch()) return std::nullopt;
    return std::make_pair(m.captured(1), m.captured(2));
}

// The WHERE on D.SITUACAO drops employees with no MENSAL row for the period, despite the LEFT
// JOIN. Le reads the columns by position, so their order matters.
QString Sql(Modelo m) {
    const QString lotacao = m == Modelo::SecretariaI ? QStringLiteral("I.SECRETARIA") : QStringLiteral("E.LOCACAO");
    // The place-of-work column comes from this fixed choice, never from input.
    const QString sql = QStringLiteral(
        "SELECT A.IDSERVIDOR, A.IDVINCULO, A.CPF, A.SERVIDOR, F.CARGO, G.FUNCAO, %1, D.N_BRUTO, D.N_DESCONTOS, D.N_LIQUIDO"
        " FROM SERVIDORES A"
        " LEFT JOIN MENSAL D ON D.IDSERVIDOR = A.IDSERVIDOR AND D.MES = ? AND D.ANO = ?"
        " LEFT JOIN LOCACOES E ON E.IDLOCACAO = D.IDLOCACAO"
        " LEFT JOIN CARGOS F ON F.IDCARGO = D.IDCARGO"
        " LEFT JOIN FUNCOES G ON G.IDFUNCAO = D.IDFUNCAO"
        " LEFT JOIN SECRETARIAS I ON I.IDSECRETARIA = E.IDSECRETARIA"
        " WHERE D.SITUACAO = 'ATIVO' AND A.TRANSPARENCIA = 'S'"
        " ORDER BY A.SERVIDOR, A.IDSERVIDOR").arg(lotacao);
    return sql;
}

std::vector<Funcionario> Le(db::Connection& conn, Modelo m, const QString& mes, const QString& ano) {
    db::Transaction tr(conn, {.readOnly = true});
    db::Statement s(tr, Sql(m));
    s.bind(1, mes);
    s.bind(2, ano);
    s.execute();
    std::vector<Funcionario> v;
    while (s.next())
        v.push_back({s.text(1), s.text(2), s.text(3), s.text(4), s.text(5), s.text(6), s.text(7), s.decimal(8), s.decimal(9),
                     s.decimal(10)});
    return v;
}

Script Monta(Modelo m, const std::vector<Funcionario>& funcionarios, const QString& mes, const QString& ano) {
    using sqlscript::Value;
    Script r;
    if (funcionarios.empty()) {
        // The script would delete the period's published payroll and then
        // fail on an insert with no row.
        r.recusa = QStringLiteral("Atenção, nenhum servidor ativo marcado para Transparência no período %1/%2; "
                                  "nenhum arquivo foi gerado.")
                       .arg(mes, ano);
        return r;
    }
    const Configuracao& c = ConfiguracaoDe(m);
    sqlscript::Refusal recusa;
    // The delete takes the same month and year as the rows below, so running the script again
    // replaces the period instead of doubling it.
    const std::optional<QString> apaga =
        sqlscript::deleteLine(kTabela, {{QStringLiteral("MES"), Value::digits(mes)}, {QStringLiteral("ANO"), Value::digits(ano)}});
    sqlscript::Script s(*apaga, {QStringLiteral("INSERT INTO ") + kTabela + QLatin1Char('('), c.colunas,
                                 sqlscript::HeadLayout::RightAligned, 31});
    const Value zero = Value::money(Decimal());
    for (const Funcionario& f : funcionarios) {
        // A CPF without 11 digits is counted, not refused: the employee's row is still written.
        if (SomenteNumeros(f.cpf).size() != 11) ++r.semCpf;
        sqlscript::Values v{Value::text(f.idServidor), Value::text(mes),  Value::text(ano),
                            Value::text(f.idVinculo),  Value::text(relatorios::CpfPublicado(f.cpf)), Value::text(f.nome)};
        if (m == Modelo::II) {
            v.push_back(Value::text(f.cargo));
        } else {
            v.push_back(Value::text(f.cargo));
            v.push_back(Value::text(f.funcao));
            v.push_back(Value::text(f.lotacao));
        }
        // The two zeros fill N_ABONO and N_EVENTUAIS; gross pay goes whole into N_REMUNERACAO.
        for (const Value& x : {Value::money(f.bruto), zero, zero, Value::money(f.descontos), Value::money(f.liquido)})
            v.push_back(x);
        // The first value refused ends the build; the bytes are set after the loop, so a refused
        // script carries none.
        if (!s.add(v, f.idServidor, &recusa)) {
            r.recusa = recusa.message();
            return r;
        }
    }
    r.bytes = s.bytes();
    r.linhas = s.tuples();
    return r;
}

}  // namespace scripttransparencia
