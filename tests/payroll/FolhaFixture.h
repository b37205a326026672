/*
 * Types rows into the payroll tables by plain SQL, calculates them, and reads the outcome back as
 * text a test can compare. Everything goes through the one connection of `banco`, so what a helper
 * inserts is what the next run reads. A test usually sets up a plan, periods, an employee and his
 * period row, adds postings, and only then runs the month; a later change needs another run to
 * show in the amounts. `instantaneo` serves the other path: it gathers one saved employee into
 * memory, for a calculation that is handed its data instead of running the whole month.
 */
#pragma once
// A full-structure database (seeded events, 2019 tables and links) with
// helpers to type in periods, employees and their rows, and to run the
// payroll the way the run form does.
#include <gtest/gtest.h>

#include "core/schema/Schema.h"
#include "payroll/Calculo.h"
#include "payroll/ExecucaoFolha.h"
#include "payroll/LeituraFolha.h"
#include "support/fixtures/FolhaDatabase.h"

class FolhaFixture : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so each test starts with its own
    // `banco` and nothing typed in one reaches the next.
    fixtures::FolhaDatabase banco;
    db::Connection& conexao() { return banco.connection(); }

    void exec(const QString& sql, const std::vector<db::Value>& params = {}) { conexao().execute(sql, params); }
    // One string per row, its columns joined by "|"; callers split on that mark or compare the
    // whole string.
    QStringList linhas(const QString& sql, const std::vector<db::Value>& params = {}) {
        return fixtures::linhas(conexao(), sql, params);
    }

    // `mesInf` and `anoInf` name the month this one is generated from, `mesSefip` and `anoSefip`
    // the month a payroll stands for. Period 14 with "04" and then "05" is generated from April
    // and stands for May.
    void periodo(const char* mes, const char* ano, const char* situacao = "ABERTA", const char* mesInf = nullptr,
                 const char* anoInf = nullptr, const char* mesSefip = nullptr, const char* anoSefip = nullptr) {
        // A null pointer becomes SQL NULL, not an empty string, so a period without an earlier
        // month has none stored.
        auto t = [](const char* s) { return s ? db::Value(QString::fromLatin1(s)) : db::Value(); };
        // SITUACAO is third among the arguments but last among the columns; the values below
        // follow the columns.
        exec(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, DESCRICAO, MES_INFORMACAO, ANO_INFORMACAO, MES_SEFIP,"
                            " ANO_SEFIP, SITUACAO) VALUES (?, ?, 'FOLHA', ?, ?, ?, ?, ?)"),
             {t(mes), t(ano), t(mesInf), t(anoInf), t(mesSefip), t(anoSefip), t(situacao)});
    }

    // An employee; `principal` names the main bond of a second one.
    void servidor(const char* id, const char* admissao, const char* cpf = "111.111.111-11", const char* principal = nullptr,
                  const char* vinculo = "1", const char* decimo = "N", const char* nascimento = "1980-01-10") {
        // D_DEMISSAO is left out, so the employee starts without a dismissal; a test that needs
        // one updates the row afterwards.
        exec(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, D_ADMISSAO, D_NASCIMENTO, CPF, IDVINCULO,"
                            " VINCULO_PRINCIPAL, DECIMO) VALUES (?, 'SERVIDOR', ?, ?, ?, ?, ?, ?)"),
             {QString::fromLatin1(id), admissao ? db::Value(QDate::fromString(QString::fromLatin1(admissao), Qt::ISODate)) : db::Value(),
              QDate::fromString(QString::fromLatin1(nascimento), Qt::ISODate), QString::fromLatin1(cpf),
              QString::fromLatin1(vinculo), principal ? db::Value(QString::fromLatin1(principal)) : db::Value(),
              QString::fromLatin1(decimo)});
    }

    // The period row; switches: S salary, F function, I INSS, R RPPS, T IRRF.
    void mensal(const char* id, const char* mes, const char* ano, const char* switches, const char* pccs = "0001",
                const char* faltas = "0") {
        const QString sw = QString::fromLatin1(switches);
        auto liga = [&](char c) { return sw.contains(QLatin1Char(c)) ? QStringLiteral("S") : QStringLiteral("N"); };
        // "SIT" gives S, N, S, N, S for the five switches from LANCA_SALARIO to DESCONTA_IRRF.
        // DECIMO_ANIV and the four LANCA_ switches after it start as 'N'; a test that wants one
        // updates MENSAL after this call and before the run.
        exec(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDPCCS, LANCA_SALARIO, LANCA_FUNCAO,"
                            " DESCONTA_INSS, DESCONTA_RPPS, DESCONTA_IRRF, N_FALTAS, DECIMO_ANIV, LANCA_ANUENIO,"
                            " LANCA_TRIENIO, LANCA_QUINQUENIO, LANCA_DECENIO)"
                            " VALUES (?, ?, ?, 'ATIVO', ?, ?, ?, ?, ?, ?, ?, 'N', 'N', 'N', 'N', 'N')"),
             {QString::fromLatin1(id), QString::fromLatin1(mes), QString::fromLatin1(ano), QString::fromLatin1(pccs),
              liga('S'), liga('F'), liga('I'), liga('R'), liga('T'), Decimal::parse(QString::fromLatin1(faltas)).rescaled(2)});
    }

    // `prazo` and `prazoT` are the instalment and the total: 2 and 10 post a loan at 2/10, 1 and 1
    // a posting of that month alone.
    void lancamento(const char* id, const char* mes, const char* ano, const char* evento, const char* automatica,
                    const char* tipo, const char* valor, std::optional<int> prazo = 999, std::optional<int> prazoT = 999,
                    std::optional<int> prioridade = 0) {
        // An empty optional is stored as NULL, while 0 stays a real 0.
        auto i = [](std::optional<int> v) { return v ? db::Value(qint64(*v)) : db::Value(); };
        // A posting takes the place of a row of the same event the run
        // posted itself (the 205 of period 13 that takes back what the year
        // paid), as the clerk's own row is then his.
        exec(QStringLiteral("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ? AND IDEVENTO = ?"
                            " AND AUTOMATICA = 'S'"),
             {QString::fromLatin1(id), QString::fromLatin1(mes), QString::fromLatin1(ano), QString::fromLatin1(evento)});
        // D_DATA is the same fixed day whatever the month, so the row's month is told by MES and
        // ANO alone.
        exec(QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, AUTOMATICA, TIPO, N_VALOR, I_PRAZO,"
                            " I_PRAZOT, PRIORIDADE, D_DATA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {QString::fromLatin1(id), QString::fromLatin1(mes), QString::fromLatin1(ano), QString::fromLatin1(evento),
              QString::fromLatin1(automatica), QString::fromLatin1(tipo), Decimal::parse(QString::fromLatin1(valor)).rescaled(2),
              i(prazo), i(prazoT), i(prioridade), QDate(2019, 1, 31)});
    }

    // A career plan with one class of every length of service.
    void plano(const char* valor, const char* pccs = "0001") {
        // The three inserts share `pccs`, which must be the plan given to `mensal`; both default
        // to "0001".
        exec(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES (?, 'PLANO')"), {QString::fromLatin1(pccs)});
        exec(QStringLiteral("INSERT INTO CLASSES (IDPCCS, IDCLASSE, CLASSE, I_ANO_INICIAL, I_ANO_FINAL) VALUES (?, '0001', 'A', 0, 99)"),
             {QString::fromLatin1(pccs)});
        // Dated 2010, so the value is already in force in the 2019 months the tests run.
        exec(QStringLiteral("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, N_VALOR, D_DATA) VALUES (?, '0001', '0001', ?, ?)"),
             {QString::fromLatin1(pccs), Decimal::parse(QString::fromLatin1(valor)).rescaled(2), QDate(2010, 1, 1)});
    }

    static QStringList eventosSistema() {
        QStringList r;
        for (const schema::SystemEvent& e : schema::systemEvents()) r << QString::fromLatin1(e.code);
        return r;
    }
    // The default type recalculates a month as it stands; callers pass Mensal to generate a month
    // from the one before it.
    folha::OpcoesFolha opcoes(const char* mes, const char* ano, folha::Processamento tipo = folha::Processamento::Atualizar) {
        folha::OpcoesFolha o;
        o.competencia = regras::Competencia(QString::fromLatin1(mes), QString::fromLatin1(ano));
        o.tipo = tipo;
        o.esperaBloqueioSegundos = 1;
        o.eventosSistema = eventosSistema();
        return o;
    }
    // The report comes back unchecked: a run that did not conclude fails no test by itself, so the
    // caller must compare `desfecho`.
    folha::RelatorioFolha roda(const char* mes, const char* ano, folha::Processamento tipo = folha::Processamento::Atualizar) {
        return folha::ExecutaFolha(conexao(), opcoes(mes, ano, tipo));
    }

    // The employee's rows: event|amount|reference.
    QStringList eventos(const char* id, const char* mes, const char* ano) {
        // Rows of 0,00 are listed too, since no amount is filtered out.
        return linhas(QStringLiteral("SELECT IDEVENTO, N_VALOR, REFERENCIA FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ?"
                                     " AND ANO = ? ORDER BY IDEVENTO"),
                      {QString::fromLatin1(id), QString::fromLatin1(mes), QString::fromLatin1(ano)});
    }
    // Gross, deductions, net and situation of the period row.
    QString totais(const char* id, const char* mes, const char* ano) {
        const QStringList l = linhas(QStringLiteral("SELECT N_BRUTO, N_DESCONTOS, N_LIQUIDO, SITUACAO FROM MENSAL WHERE"
                                                    " IDSERVIDOR = ? AND MES = ? AND ANO = ?"),
                                     {QString::fromLatin1(id), QString::fromLatin1(mes), QString::fromLatin1(ano)});
        // Without a period row this is an empty string, not an error.
        return l.value(0);
    }
    // The employee as saved, as the employee form holds him when opened.
    folha::Instantaneo instantaneo(const QString& id, const char* mes, const char* ano) {
        folha::Instantaneo s;
        db::Transaction t(conexao(), {.readOnly = true});
        db::Statement q(t, QStringLiteral("SELECT D_ADMISSAO, D_NASCIMENTO, D_DEMISSAO, CPF, DECIMO, IDVINCULO, VINCULO_PRINCIPAL,"
                             " ORIGEM_PENSAO FROM SERVIDORES WHERE IDSERVIDOR = ?"));
        q.bind(1, id);
        q.execute();
        // EXPECT, because ASSERT returns without a value and cannot be used in a function that
        // returns one. A missing employee is therefore reported, but the reading goes on.
        EXPECT_TRUE(q.next());
        s.servidor.id = id;
        // A NULL date becomes an invalid QDate, which is how a missing dismissal is told apart
        // below.
        s.servidor.admissao = q.isNull(1) ? QDate() : q.date(1);
        s.servidor.nascimento = q.isNull(2) ? QDate() : q.date(2);
        s.servidor.demissao = q.isNull(3) ? QDate() : q.date(3);
        s.servidor.cpf = q.text(4);
        s.servidor.decimo = q.text(5);
        s.servidor.idvinculo = q.text(6);
        s.servidor.vinculoPrincipal = q.isNull(7) ? QString() : q.text(7).trimmed();
        s.servidor.origemPensao = q.isNull(8) ? QString() : q.text(8).trimmed();
        // The reads below go by position in this list, counted from 1. Its order differs from the
        // insert in `mensal` (IRRF comes first here), so a column added in the middle shifts every
        // number after it.
        db::Statement m(t, QStringLiteral("SELECT SITUACAO, IDPCCS, DESCONTA_IRRF, DESCONTA_INSS, DESCONTA_RPPS, LANCA_SALARIO,"
                             " LANCA_FUNCAO, DECIMO_ANIV, LANCA_ANUENIO, LANCA_TRIENIO, LANCA_QUINQUENIO, LANCA_DECENIO,"
                             " N_FALTAS FROM MENSAL WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?"));
        m.bind(1, id);
        m.bind(2, QString::fromLatin1(mes));
        m.bind(3, QString::fromLatin1(ano));
        m.execute();
        EXPECT_TRUE(m.next());
        folha::Mensal& x = s.mensal;
        x.situacao = m.text(1);
        x.idpccs = m.text(2).trimmed();
        x.descontaIrrf = m.text(3);
        x.descontaInss = m.text(4);
        x.descontaRpps = m.text(5);
        x.lancaSalario = m.text(6);
        x.lancaFuncao = m.text(7);
        x.decimoAniv = m.text(8);
        x.lancaAnuenio = m.text(9);
        x.lancaTrienio = m.text(10);
        x.lancaQuinquenio = m.text(11);
        x.lancaDecenio = m.text(12);
        if (!m.isNull(13)) x.faltas = m.decimal(13);
        // Every leave of the employee is taken, not just those touching the month.
        db::Statement a(t, QStringLiteral("SELECT D_AFASTAMENTO, D_RETORNO FROM SUSTADO WHERE IDSERVIDOR = ?"));
        a.bind(1, id);
        a.execute();
        while (a.next()) s.sustados.push_back({a.date(1), a.date(2)});
        // `LeituraLancamentos` builds the query around this condition and `LeLancamento` reads its
        // rows, so the two must be used together.
        db::Statement f(t, folha::LeituraLancamentos(QStringLiteral("IDSERVIDOR = ? AND MES = ? AND ANO = ?")));
        f.bind(1, id);
        f.bind(2, QString::fromLatin1(mes));
        f.bind(3, QString::fromLatin1(ano));
        f.execute();
        while (f.next()) s.lancamentos.push_back(folha::LeLancamento(f));
        // A stable sort leaves postings that tie in `AntesNaOrdem` in the order they were read.
        std::stable_sort(s.lancamentos.begin(), s.lancamentos.end(), folha::AntesNaOrdem);
        t.commit();
        return s;
    }
};
