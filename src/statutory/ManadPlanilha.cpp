/*
 * Reads one period's pay for the employees of the registry and writes it as a CSV text. LePlanilha
 * runs the statement of ConsultaPlanilha and keeps gross pay and deductions apart; EscrevePlanilha
 * subtracts them as it writes each line. GravaPlanilha joins the writing and the saving, and a
 * refused value stops it before a folder or a file is made.
 */
#include "statutory/ManadPlanilha.h"

#include <QDir>

#include "platform/db/Database.h"
#include "platform/text/DelimitedText.h"
#include "platform/text/NumberFormat.h"

namespace manad {

// The left joins keep an employee without a period row, with null in the columns of B. The
// deductions are a subquery so that several events do not multiply his line. An event without a
// registry entry has a null MANAD and is not summed.
QString SqlPlanilha() {
    // A month not worked has no gross pay, and its rows typed by hand take
    // nothing off it either.
    return QStringLiteral(
        "SELECT A.IDSERVIDOR, A.SERVIDOR, A.PISPASEP, C.VINCULO, D.CARGO, A.D_ADMISSAO, B.N_BRUTO,"
        " (SELECT SUM(F.N_VALOR) FROM FINANCEIRO F LEFT JOIN EVENTOS E ON E.IDEVENTO = F.IDEVENTO"
        "   WHERE F.IDSERVIDOR = A.IDSERVIDOR AND F.MES = :MES AND F.ANO = :ANO"
        "   AND (B.SITUACAO IS NULL OR B.SITUACAO = 'ATIVO')"
        "   AND (E.MANAD STARTING WITH 'F' OR E.MANAD STARTING WITH 'I')) AS N_DEDUCOES"
        " FROM SERVIDORES A"
        " LEFT JOIN MENSAL B ON B.IDSERVIDOR = A.IDSERVIDOR AND B.MES = :MES AND B.ANO = :ANO"
        " LEFT JOIN VINCULO C ON C.IDVINCULO = A.IDVINCULO"
        " LEFT JOIN CARGOS D ON D.IDCARGO = B.IDCARGO"
        " ORDER BY A.SERVIDOR, A.IDSERVIDOR");
}

db::Consulta ConsultaPlanilha(const QString& mes, const QString& ano) {
    return {SqlPlanilha(), {{QStringLiteral("MES"), mes}, {QStringLiteral("ANO"), ano}}};
}

Planilha LePlanilha(db::Connection& conexao, const QString& mes, const QString& ano, const QString& cnpj) {
    Planilha p{mes, ano, cnpj, {}};
    const db::Consulta c = ConsultaPlanilha(mes, ano);
    db::Transaction t(conexao, {.readOnly = true});
    db::Statement s(t, c.sql);
    c.vincula(s);
    s.execute();
    while (s.next()) {
        LinhaPlanilha l;
        l.IDSERVIDOR = s.text(1);
        l.NOME = s.text(2);
        l.PISPASEP = s.text(3);
        l.VINCULO = s.text(4);
        l.CARGO = s.text(5);
        l.D_ADMISSAO = s.date(6);
        // Null means no period row or nothing to sum; the field then keeps its initial zero, so
        // the subtraction in EscrevePlanilha has both operands.
        if (!s.isNull(7)) l.REMUNERACAO = s.decimal(7).rescaled(2);
        if (!s.isNull(8)) l.deducoes = s.decimal(8).rescaled(2);
        p.linhas.push_back(std::move(l));
    }
    t.commit();
    return p;
}

Gerado EscrevePlanilha(const Planilha& p, const std::function<void(int, int)>& progresso) {
    delimited::Writer w({QLatin1Char(';'), delimited::Shape::Terminated, delimited::Policy::Quote});
    delimited::Refusal r;
    delimited::Fields cabecalho;
    for (const char* c : {"COMPETENCIA", "IDSERVIDOR", "NOME", "PISPASEP", "VINCULO", "CARGO", "D_ADMISSAO",
                          "AFASTAMENTO", "CODAFASTAMENTO", "REMUNERACAO", "DECIMO", "CNPJ"})
        cabecalho.push_back(delimited::value(QString::fromLatin1(c)));
    w.add(cabecalho);
    // Year before month: month "03" of "2018" gives "201803", the same order as in the file's
    // name.
    const QString competencia = p.ano + p.mes;
    const int total = int(p.linhas.size());
    int feitos = 0;
    using F = delimited::Field;
    for (const LinhaPlanilha& l : p.linhas) {
        // Twelve values in the order of the twelve headings above; a column added to one list has
        // to go into the other. The pay is net here: 2500.00 gross with 300.00 of deductions is
        // written as 2200.00.
        const delimited::Fields f{
            delimited::value(competencia),
            F(l.IDSERVIDOR, QStringLiteral("IDSERVIDOR")),
            F(l.NOME, QStringLiteral("NOME")),
            F(l.PISPASEP, QStringLiteral("PISPASEP")),
            F(l.VINCULO, QStringLiteral("VINCULO")),
            F(l.CARGO, QStringLiteral("CARGO")),
            delimited::value(l.D_ADMISSAO.isValid() ? l.D_ADMISSAO.toString(QStringLiteral("dd/MM/yyyy")) : QString()),
            delimited::value({}),
            delimited::value({}),
            delimited::value(numfmt::formatPlain(l.REMUNERACAO - l.deducoes)),
            delimited::value(QStringLiteral("0")),
            F(p.cnpj, QStringLiteral("CNPJ")),
        };
        if (!w.add(f, QStringLiteral("Servidor : ") + l.IDSERVIDOR, &r)) return {{}, r.message()};
        if (progresso) progresso(++feitos, total);
    }
    return {w.bytes(), {}};
}

QString CaminhoPlanilha(const QString& pasta, const QString& mes, const QString& ano) {
    return QDir(pasta).filePath(QStringLiteral("Exportar_MANAD/MANAD_") + ano + mes + QStringLiteral(".csv"));
}

Gerado GravaPlanilha(const Planilha& p, const QString& pasta, textfile::FileSink& sink,
                     const std::function<void(int, int)>& progresso) {
    Gerado g = EscrevePlanilha(p, progresso);
    if (!g) return g;
    // Made only after the text was accepted. mkpath also succeeds when the folder is already
    // there.
    QDir(pasta).mkpath(QStringLiteral("Exportar_MANAD"));   // a failure shows as the save's own error
    if (const textfile::Outcome o = textfile::save(CaminhoPlanilha(pasta, p.mes, p.ano), g.bytes, sink); !o)
        return {{}, o.error};
    return g;
}

}  // namespace manad
