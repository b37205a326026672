#pragma once
// The thirteenth of a rescission and of the thirteenth's payroll: a
// rescission item in the INSS and income-tax bases, the thirteenth posted as
// the posting dialog posts an automatic event, dismissals, and what the
// payrolls of 2019 paid, by the run and by the employee form.
#include "payroll/CalculoUmServidor.h"
#include "payroll/FolhaFixture.h"

class DecimoFixture : public FolhaFixture {
protected:
    static QString L(const char* s) { return QString::fromUtf8(s); }
    // Readable in a failure.
    static std::string T(const QString& s) { return s.toStdString(); }
    static std::string T(const QStringList& l) { return l.join(QStringLiteral("; ")).toStdString(); }

    void SetUp() override {
        // 300: a rescission item in the INSS and income-tax bases.
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('300', 'RESCISÃO', 'C', 0)"));
        for (const char* base : {"998", "999"})
            exec(L("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES (?, '300')"), {L(base)});
    }
    // An organisation that deducts in the thirteenth's payroll what the year
    // already advanced of the thirteenth (event 205, on the year's 200).
    void adiantamento() {
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('205', 'ADIANTAMENTO DO DÉCIMO', 'D', 2)"));
        exec(L("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('205', '200')"));
    }
    // Salary 3.100,00 since 2010 (plano("3100") first), born in March with
    // the birth month's thirteenth: March pays 200 of 3.100,00, INSS 341,00
    // and income tax 64,13 apart; each month up to `ate` generated from the
    // one before and run.
    void aniversarianteAte(const char* id, int ate) {
        servidor(id, "2010-03-01", "111.111.111-11", nullptr, "1", "S", "1985-03-15");
        periodo("03", "2019");
        mensal(id, "03", "2019", "SIT");
        exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'S'"));
        ASSERT_EQ(roda("03", "2019").desfecho, folha::Desfecho::Concluido);
        for (int m = 4; m <= ate; ++m) {
            const QByteArray mes = QByteArray::number(m).rightJustified(2, '0');
            const QByteArray antes = QByteArray::number(m - 1).rightJustified(2, '0');
            periodo(mes.constData(), "2019", "ABERTA", antes.constData(), "2019");
            ASSERT_EQ(roda(mes.constData(), "2019", folha::Processamento::Mensal).desfecho, folha::Desfecho::Concluido);
        }
    }
    // A row of May 2019: "event|charged|left out".
    QString linhaDeMaio(const char* id, const char* evento) {
        return linhas(L("SELECT IDEVENTO, N_VALOR, COALESCE(N_NAOCOBRADO, 0) FROM FINANCEIRO WHERE IDSERVIDOR = ?"
                        " AND MES = '05' AND ANO = '2019' AND IDEVENTO = ?"),
                      {L(id), L(evento)})
            .value(0);
    }
    // A returned pay (121), as an organisation keeps it: a deduction off the
    // INSS and income-tax bases, as it is off the month's pay.
    void devolucao() {
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('121', 'DEVOLUÇÃO DE VENCIMENTOS',"
               " 'D', 9)"));
        for (const char* e : {"998", "999"})
            exec(L("INSERT INTO EVENTOS_DESCONTO (IDEVENTO, IDEVENTO_DESCONTO) VALUES (?, '121')"), {L(e)});
    }
    // A function with its commission since 2010.
    void funcao(const char* id, const char* comissao) {
        exec(L("INSERT INTO FUNCOES (IDFUNCAO, FUNCAO) VALUES (?, 'FUNÇÃO')"), {L(id)});
        exec(L("INSERT INTO COMISSOES (IDFUNCAO, IDCOMISSAO, COMISSAO, D_DATA, N_VALOR) VALUES (?, '0001', 'C',"
               " '2010-01-01', ?)"),
             {L(id), Decimal::parse(L(comissao)).rescaled(2)});
    }

    // The posting dialog's row of an automatic event: 0,00, 999 of 999.
    void lancaDecimo(const char* id, const char* mes, const char* ano = "2019") {
        lancamento(id, mes, ano, "200", "S", "C", "0", 999, 999, 2);
    }
    // A thirteenth typed as an amount (an advance, a difference, a
    // rescission's counted by hand): a posting of that month alone.
    void decimoDigitado(const char* id, const char* mes, const char* valor, const char* ano = "2019") {
        lancamento(id, mes, ano, "200", "N", "C", valor, 1, 1, 2);
    }
    // Dismissed on 15/12/2019, his rescission's thirteenth typed (`digitado`)
    // or posted without an amount into December.
    void rescindeEmDezembro(const char* id, const char* digitado) {
        demite(id, "2019-12-15");
        if (digitado)
            decimoDigitado(id, "12", digitado);
        else
            lancaDecimo(id, "12");
    }
    // Every employee, period and posting gone, for the next case of a table.
    void apagaTudo() {
        for (const char* t : {"FINANCEIRO", "MENSAL", "PARAMETROS", "SERVIDORES", "REFERENCIAS", "CLASSES", "PCCS",
                              "LANCAMENTOS_DEIXADOS"})
            exec(L("DELETE FROM %1").arg(L(t)));
    }
    void fecha(const char* mes) { exec(L("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = ?"), {L(mes)}); }
    // The dismissal date typed, or cleared (nullptr).
    void demite(const char* id, const char* data) {
        exec(L("UPDATE SERVIDORES SET D_DEMISSAO = ? WHERE IDSERVIDOR = ?"),
             {data ? db::Value(QDate::fromString(L(data), Qt::ISODate)) : db::Value(), L(id)});
    }

    // The sum of the events over the payrolls of 2019 given ("'05', '14'"),
    // of one employee or of all.
    QString soma(const QString& meses, const char* eventos, const char* id = nullptr) {
        const db::Value quem = id ? db::Value(L(id)) : db::Value();
        return linhas(L("SELECT COALESCE(SUM(N_VALOR), 0) FROM FINANCEIRO WHERE ANO = '2019' AND MES IN (%1)"
                        " AND IDEVENTO IN (%2) AND (CAST(? AS VARCHAR(8)) IS NULL OR IDSERVIDOR = ?)")
                          .arg(meses, L(eventos)),
                      {quem, quem})
            .value(0);
    }
    QString valor(const char* id, const char* mes, const char* evento) {
        return linhas(L("SELECT N_VALOR FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND ANO = '2019'"
                        " AND IDEVENTO = ?"),
                      {L(id), L(mes), L(evento)})
            .value(0);
    }
    QString liquido(const char* id, const char* mes) {
        return linhas(L("SELECT N_LIQUIDO FROM MENSAL WHERE IDSERVIDOR = ? AND MES = ? AND ANO = '2019'"),
                      {L(id), L(mes)})
            .value(0);
    }
    // "thirteenth|INSS|income tax" a payroll paid one employee: 200|995|996
    // outside the thirteenth's payroll, 200|998|999 in it.
    QString decimoDe(const char* id, const char* mes) {
        const bool treze = QByteArray(mes) == "13";
        const QString m = L("'%1'").arg(L(mes));
        return soma(m, "'200'", id) + L("|") + soma(m, treze ? "'998'" : "'995'", id) + L("|") +
               soma(m, treze ? "'999'" : "'996'", id);
    }

    // Runs the month of 2019, then each later month its run names, in order,
    // as the clerk is told: what the runs said.
    QString rodaESegue(const char* mes) {
        QStringList fila{L(mes)}, ditos;
        for (int voltas = 0; !fila.isEmpty() && voltas < 6; ++voltas) {
            const QString m = fila.takeFirst();
            const folha::RelatorioFolha r = roda(qPrintable(m), "2019");
            EXPECT_EQ(r.desfecho, folha::Desfecho::Concluido);
            ditos << r.avisos();
            for (const QString& x : r.posteriores)
                if (!fila.contains(x.left(2))) fila << x.left(2);
        }
        return ditos.join(L("\n"));
    }

    // The employee form's calculation of one employee as saved: his rows with
    // an amount (event|amount) and the net.
    QStringList peloFormulario(const char* id, const char* mes) {
        folha::ContextoFolha c;
        c.competencia = regras::Competencia(L(mes), L("2019"));
        c.eventosSistema = opcoes(mes, "2019").eventosSistema;
        const folha::Alteracoes a = folha::CalculaUmServidor(conexao(), c, instantaneo(L(id), mes, "2019"));
        QStringList r;
        for (const folha::Lancamento& l : a.linhas)
            if (!l.valor.isZero()) r << l.idevento + L("|") + l.valor.rescaled(2).toString();
        r.sort();
        r << L("líquido ") + a.mensal.liquido.rescaled(2).toString();
        return r;
    }
    // ... and what the run stored for him.
    QStringList pelaFolha(const char* id, const char* mes) {
        QStringList r = linhas(L("SELECT IDEVENTO, N_VALOR FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND ANO = '2019'"
                                 " AND N_VALOR <> 0 ORDER BY IDEVENTO"),
                               {L(id), L(mes)});
        r << L("líquido ") + liquido(id, mes);
        return r;
    }
};

// Salary 3.100,00 since 2010, born in March with the birth month's
// thirteenth: March paid 200 of 3.100,00, INSS 341,00 (11 %) and income tax
// 64,13 apart. March to October run; November (from October) and 15/2019
// (standing for November) open, not generated; dismissed on 20/11/2019.
// 11/12 is due, 2.841,67: the year paid 258,33 over it.
class DemitidoEmNovembro : public DecimoFixture {
protected:
    static constexpr const char* kId = "00000010";
    void SetUp() override {
        DecimoFixture::SetUp();
        plano("3100");
        aniversarianteAte(kId, 10);
        periodo("11", "2019", "ABERTA", "10", "2019");
        periodo("15", "2019", "ABERTA", "10", "2019", "11", "2019");
        demite(kId, "2019-11-20");
    }
};

// Salary 3.100,00 since 2010 and a quinquênio of 5 % (155,00): a colleague
// who stays gets 3.255,00 in 13/2019. January to April run; May (from
// April) and 14/2019 (standing for May) open, not generated; dismissed on
// 20/05/2019.
class DemitidoEmMaio : public DecimoFixture {
protected:
    static constexpr const char* kId = "00000007";
    void SetUp() override {
        DecimoFixture::SetUp();
        plano("3100");
        servidor(kId, "2010-03-01", "111.111.111-11", nullptr, "1", "S");
        periodo("01", "2019");
        mensal(kId, "01", "2019", "SIT");
        exec(L("UPDATE MENSAL SET LANCA_QUINQUENIO = 'S'"));
        ASSERT_EQ(roda("01", "2019").desfecho, folha::Desfecho::Concluido);
        for (const char* m : {"02", "03", "04"}) {
            const QByteArray antes = QByteArray::number(QByteArray(m).toInt() - 1).rightJustified(2, '0');
            periodo(m, "2019", "ABERTA", antes.constData(), "2019");
            ASSERT_EQ(roda(m, "2019", folha::Processamento::Mensal).desfecho, folha::Desfecho::Concluido);
        }
        periodo("05", "2019", "ABERTA", "04", "2019");
        periodo("14", "2019", "ABERTA", "04", "2019", "05", "2019");
        demite(kId, "2019-05-20");
    }
};

// Salary 3.000,00 since 2010 for the employee given to novembro(): November
// run, December generated from it, and the thirteenth's payroll 13/2019
// (SEFIP month 12/2019) open, not generated yet.
class NovembroEDezembro : public DecimoFixture {
protected:
    void novembro(const char* id) {
        plano("3000");
        servidor(id, "2010-03-01", "111.111.111-11", nullptr, "1", "S");
        periodo("11", "2019");
        periodo("12", "2019", "ABERTA", "11", "2019");
        periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
        mensal(id, "11", "2019", "SIT");
        ASSERT_EQ(roda("11", "2019").desfecho, folha::Desfecho::Concluido);
        ASSERT_EQ(roda("12", "2019", folha::Processamento::Mensal).desfecho, folha::Desfecho::Concluido);
    }
};
