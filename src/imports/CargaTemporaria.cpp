/*
 * The staging table IMPORTANDO_SERVIDORES replaces the registries of positions, centres, locations
 * and employees and adds the period's payroll rows. Planeja reads everything in one snapshot into
 * a Plano, whose confirmacao gives the clerk the figures. Grava later takes the period lock,
 * checks that the tables still match the plan's retrato, and runs the steps Comandos lists in a
 * single transaction. A problem found while planning has one of two effects: a recusa blocks the
 * whole load, a separa leaves out one employee.
 */
#include "imports/CargaTemporaria.h"

#include <set>

#include "core/uGlobalRotinas.h"
#include "imports/CelulasPlanilha.h"
#include "imports/EmpresaNova.h"
#include "imports/Migracao.h"
#include "payroll/ExecucaoFolha.h"
#include "platform/text/ZeroFill.h"

namespace carga_temporaria {

namespace {

constexpr int kLarguraServidor = 8;
constexpr int kLarguraCodigo = 4;   // cost centres and locations
constexpr int kLarguraTexto = 100;
constexpr int kLarguraAgencia = 5;
constexpr int kLarguraConta = 12;
// The largest number that fits the eight digits of an employee code.
constexpr int kMaiorOrd = 99999999;
// Stored as IDBANCO for each employee loaded; the staging table brings no bank of its own.
const QString kBanco = QStringLiteral("00237");


// Runs a counting query. Statement parameters count from 1, the vector from 0; a query without a
// row gives 0.
int Conta(db::Transaction& t, const QString& sql, const std::vector<db::Value>& valores = {}) {
    db::Statement s(t, sql);
    for (size_t i = 0; i < valores.size(); ++i) s.bind(int(i) + 1, valores[i]);
    s.execute();
    return s.next() ? int(s.integer(1)) : 0;
}

// The first staging row that names a code gives it its name; the others only use it.
void Acrescenta(std::vector<Codigo>& lista, std::set<QString>& vistos, const QString& id, const QString& nome) {
    // The set answers whether a code was seen, the vector keeps the order of arrival. Rows
    // ('0012', 'A') and ('0012', 'B') leave one entry named 'A'; an empty code leaves none.
    if (id.isEmpty() || !vistos.insert(id).second) return;
    lista.push_back({id, nome});
}

// Only a null string becomes NULL; an empty one is stored as an empty text.
db::Value TextoOuNulo(const QString& s) { return s.isNull() ? db::Value() : db::Value(s); }

// The centres and locations the wipes keep, read in `t`.
cadastros::MantidosEmUso MantidosDoPlano(db::Transaction& t, const Plano& p) {
    const auto id = [](const Codigo& x) { return x.id; };
    return cadastros::LeMantidos(t, cadastros::CodigosTrazidos(p.centros, id), cadastros::CodigosTrazidos(p.locacoes, id));
}

}  // namespace

// Splits the digits by position: four of agency, three of operation, then the account, and the
// last one as check digit. "1234013000123456" gives agency "01234", operation "013", account
// "000000012345" and digit "6".
DadosBancarios LeDadosBancarios(const QString& texto) {
    const QString d = SomenteNumeros(texto.trimmed());
    DadosBancarios b;
    b.agencia = codes::zeroFill(d.left(4), kLarguraAgencia);
    b.operacao = d.mid(4, 3);
    // The 8 are the seven digits before the account and the one after it. A text shorter than that
    // would give a negative length, which mid takes as "to the end"; max turns it into an empty
    // account.
    b.conta = codes::zeroFill(d.mid(7, std::max<qsizetype>(0, d.size() - 8)), kLarguraConta);
    b.digito = d.right(1);
    return b;
}

QString MensagemTabelaVazia() {
    return QStringLiteral("Atenção, a tabela IMPORTANDO_SERVIDORES está vazia; nada foi alterado.");
}

QString Plano::confirmacao(const Contexto& c) const {
    migracao::Plano p;
    // Returns the table's entry by reference so that the lines below can hang the rows set aside
    // on it.
    const auto tabela = [&p](const QString& nome, size_t gravadas, int apagadas) -> migracao::TabelaPlano& {
        migracao::TabelaPlano& t = p.tabela(nome);
        t.copia = true;
        t.copiadas = qint64(gravadas);
        t.apagadas = apagadas;
        return t;
    };
    tabela(QStringLiteral("CARGOS"), cargos.size(), cargosApagados);
    tabela(QStringLiteral("CENTROS"), centros.size(), centrosApagados);
    tabela(QStringLiteral("LOCACOES"), locacoes.size(), locacoesApagadas);
    tabela(QStringLiteral("SERVIDORES"), servidores.size(), servidoresApagados).separadas = servidoresSeparados;
    // Existing payroll rows are never deleted by this load, hence 0 deleted; those already there
    // are listed as kept.
    tabela(QStringLiteral("MENSAL %1/%2").arg(c.mes, c.ano), size_t(periodos), 0).separadas = periodosMantidos;
    if (!mantidos.vazio()) p.avisos << mantidos.fraseInicial();
    return migracao::MensagemConfirmacao(p);
}

Plano Planeja(db::Connection& conn, const Contexto& c) {
    Plano p;
    // One snapshot: what the clerk confirms, and the rows Grava replaces.
    db::Transaction t(conn, db::snapshotRead());
    // retrato records the state of each table the load reads or replaces, for Grava to compare. A
    // table added to the load has to be added here, or a change to it between confirmation and
    // writing goes unnoticed.
    for (const auto& [nome, tabela] : {std::pair{"as linhas de IMPORTANDO_SERVIDORES", "IMPORTANDO_SERVIDORES"},
                                       {"os cargos", "CARGOS"}, {"os centros de custos", "CENTROS"},
                                       {"as locações", "LOCACOES"}, {"os servidores", "SERVIDORES"}})
        p.retrato.inclui(t, {QString::fromUtf8(nome), QLatin1String(tabela), {}, {}});
    // Limited to the period, so work on other months does not make the plan out of date.
    p.retrato.inclui(t, {QStringLiteral("as folhas de %1/%2").arg(c.mes, c.ano), QStringLiteral("MENSAL"),
                         QStringLiteral("MES = ? AND ANO = ?"), {c.mes, c.ano}});
    std::set<QString> periodosExistentes;
    {
        db::Statement s(t, QStringLiteral("SELECT IDSERVIDOR FROM MENSAL WHERE MES = ? AND ANO = ?"));
        s.bind(1, c.mes);
        s.bind(2, c.ano);
        s.execute();
        while (s.next()) periodosExistentes.insert(s.text(1));
    }
    // Whole-table counts for now; the centres and locations that stay are taken off after the
    // loop.
    p.cargosApagados = Conta(t, QStringLiteral("SELECT COUNT(*) FROM CARGOS"));
    p.centrosApagados = Conta(t, QStringLiteral("SELECT COUNT(*) FROM CENTROS"));
    p.locacoesApagadas = Conta(t, QStringLiteral("SELECT COUNT(*) FROM LOCACOES"));
    p.servidoresApagados = Conta(t, QStringLiteral("SELECT COUNT(*) FROM SERVIDORES"));

    db::Statement s(t, QStringLiteral(
        "SELECT ORD, NOME, IDCARGO, CARGO, IDLOCACAO, ORGAO, IDCENTRO, CENTRO, D_ADMISSAO, CPF, DADOS_BANCARIOS,"
        " NIT_PIS_PASEP FROM IMPORTANDO_SERVIDORES ORDER BY ORD"));
    s.execute();
    std::set<QString> cargos, centros, locacoes;
    std::vector<carga::Recusa> recusas;
    int linhas = 0;
    while (s.next()) {
        ++linhas;
        const qint64 ord = s.integer(1);
        const QString idservidor = codes::zeroFill(QString::number(ord), kLarguraServidor);
        // Refusals are collected and the loop goes on, so the clerk gets the faulty columns of the
        // whole table in one message.
        const auto recusa = [&](const char* coluna, const QString& porque) {
            recusas.push_back({0, {}, {}, QStringLiteral("Erro no servidor : %1, ORD %2, coluna %3: %4")
                                              .arg(idservidor, QString::number(ord), QString::fromLatin1(coluna), porque)});
        };
        // A text the period row or a registry would carry: a control
        // character in it splits the records of every bank file and return.
        const auto texto = [&](int i, const char* coluna, int largura) {
            const QString lido = s.isNull(i) ? QString() : s.text(i);
            if (const QString r = planilhas::RecusaTexto(lido, largura); !r.isEmpty()) recusa(coluna, r);
            return lido;
        };
        // A centre and a location the period row must name, filled to four as
        // the registries keep them ('12' and '0012' are one code).
        const auto codigo = [&](int i, const char* coluna, const QString& vazio) {
            // The width is checked on the text as read, before trimming and filling. An empty code
            // is refused, since the period row must name one, and comes back null so that
            // Acrescenta skips it.
            const QString lido = texto(i, coluna, kLarguraCodigo).trimmed();
            if (lido.isEmpty()) {
                recusa(coluna, vazio);
                return QString();
            }
            return codes::zeroFill(lido, kLarguraCodigo);
        };
        const QString nome = texto(2, "NOME", kLarguraTexto);
        // Unlike the centre and the location, the position code is neither trimmed nor filled and
        // may be empty. CARGOS and MENSAL both receive it as read, so the two agree.
        const QString idcargo = texto(3, "IDCARGO", kLarguraCodigo);
        const QString cargo = texto(4, "CARGO", kLarguraTexto);
        const QString idlocacao = codigo(5, "IDLOCACAO", QStringLiteral("locação vazia."));
        const QString orgao = texto(6, "ORGAO", kLarguraTexto);
        const QString idcentro = codigo(7, "IDCENTRO", QStringLiteral("centro de custo vazio."));
        const QString centro = texto(8, "CENTRO", kLarguraTexto);
        const QString cpf = texto(10, "CPF", 14);
        // Registry entries are gathered before the employee's own checks, so a row set aside below
        // still contributes its position, centre and location.
        Acrescenta(p.cargos, cargos, s.text(3), cargo);
        Acrescenta(p.centros, centros, idcentro, centro);
        Acrescenta(p.locacoes, locacoes, idlocacao, orgao);

        Servidor e;
        e.ord = int(ord);
        e.idservidor = idservidor;
        const auto separa = [&](const QString& porque) {
            p.servidoresSeparados.push_back({0, {}, {}, QStringLiteral("Erro no servidor : %1, ORD %2: %3")
                                                            .arg(e.idservidor, QString::number(ord), porque)});
        };
        // Above the limit the code would need more than eight digits. Only this employee is left
        // out; the rest of the load goes on.
        if (ord < 1 || ord > kMaiorOrd) {
            separa(QStringLiteral("o código deve ir de 1 a %1").arg(migracao::Milhar(kMaiorOrd)));
            continue;
        }
        e.nome = nome;
        e.cpf = cpf;
        e.admissao = s.date(9);
        e.banco = LeDadosBancarios(s.text(11));
        e.pispasep = migracao::MascaraPIS(SomenteNumeros(s.text(12)));
        e.idcargo = idcargo;
        e.idlocacao = idlocacao;
        e.idcentro = idcentro;
        // Twenty digits in DADOS_BANCARIOS leave 12 for the account, which fits; twenty-one leave
        // 13 and the employee is set aside.
        if (e.banco.conta.size() > kLarguraConta) {
            separa(QStringLiteral("conta bancária com mais de %1 dígitos em DADOS_BANCARIOS").arg(kLarguraConta));
            continue;
        }
        // The employee's SERVIDORES row is still replaced; only the payroll row is left alone, so
        // values already entered for the period are not lost. The match is on the eight-digit
        // code.
        if (periodosExistentes.count(e.idservidor)) {
            e.comPeriodo = false;
            p.periodosMantidos.push_back({0, e.idservidor, {}, QStringLiteral("já existe; mantida como estava")});
        } else {
            ++p.periodos;
        }
        p.servidores.push_back(std::move(e));
    }
    // Counts rows read, not employees accepted: a table whose rows were all set aside is not
    // empty.
    p.vazia = linhas == 0;
    p.mantidos = MantidosDoPlano(t, p);
    // What stays is not deleted, so the figures confirmed by the clerk must leave it out: 10
    // centres with 2 still in use count as 8 deleted.
    p.centrosApagados -= int(p.mantidos.centros.size());
    p.locacoesApagadas -= int(p.mantidos.locacoes.size());
    if (!recusas.empty())
        p.recusa = carga::MensagemRecusas(QStringLiteral("Atenção, procedimento cancelado! A tabela IMPORTANDO_SERVIDORES "
                                                         "tem linhas que não podem ser importadas; nada foi alterado."),
                                          recusas);
    return p;
}

// Builds the steps without running them, in the order they must run: a wipe before the inserts of
// its table, and an employee before that employee's period row. With 2 positions, 3 centres, 1
// location and 5 employees, one of whom has a period row already, the list is 3 + 4 + 2 + 1 + 5 +
// 4 = 19 steps.
carga::Plano Comandos(const Plano& plano, const Contexto& c, const cadastros::MantidosEmUso& mantidos) {
    carga::Plano k;
    // `limpeza`: the wipe before the rows; `mais`: the values each row takes besides its code and name.
    const auto tabela = [&k](carga::Passo limpeza, const char* insere, const std::vector<Codigo>& codigos,
                             const std::vector<db::Value>& mais = {}) {
        k.passos.push_back(std::move(limpeza));
        for (const Codigo& x : codigos) {
            // Code, name and then the shared values, in the order of the placeholders in `insere`;
            // a column added there needs its value at the same place.
            std::vector<db::Value> valores{x.id, TextoOuNulo(x.nome)};
            valores.insert(valores.end(), mais.begin(), mais.end());
            // The step's label takes the third word of the statement as the table, giving "CARGOS
            // 0012" for instance. The insert must keep the form "INSERT INTO table (".
            k.passos.push_back({QString::fromLatin1(insere), std::move(valores),
                                QStringLiteral("%1 %2").arg(QString::fromLatin1(insere).section(u' ', 2, 2), x.id)});
        }
    };
    const auto apaga = [](const char* tabela) {
        const QString sql = QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabela);
        return carga::Passo{sql, {}, sql, true};
    };
    tabela(apaga("CARGOS"), "INSERT INTO CARGOS (IDCARGO, CARGO) VALUES (?, ?)", plano.cargos);
    // The centres and locations still in use that the table does not bring
    // back stay. A centre takes the organisation's own unit, as a new one
    // typed in the registry does.
    tabela(cadastros::LimpezaCentros(mantidos.centros, QStringLiteral("DELETE FROM CENTROS")),
           "INSERT INTO CENTROS (IDCENTRO, CENTRO, CODIGO_UA, CNPJ_UA) VALUES (?, ?, ?, ?)", plano.centros,
           {TextoOuNulo(c.codigoUA), TextoOuNulo(c.cnpjUA)});
    tabela(cadastros::LimpezaLocacoes(mantidos.locacoes, QStringLiteral("DELETE FROM LOCACOES")),
           "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES (?, ?)", plano.locacoes);
    k.passos.push_back(apaga("SERVIDORES"));

    // Ten placeholders for twelve columns: the agency digit is fixed at '0' and HOLERITE at 'S',
    // so the values below skip them.
    const QString servidor = QStringLiteral(
        "INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, D_ADMISSAO, CPF, IDBANCO, BANCO_AGENCIA, BANCO_AGENCIA_DIGITO,"
        " BANCO_OPERACAO, BANCO_CONTA, BANCO_CONTA_DIGITO, PISPASEP, HOLERITE)"
        " VALUES (?, ?, ?, ?, ?, ?, '0', ?, ?, ?, ?, 'S')");
    // The period row's defaults of this load: no deduction switched on, the
    // employee "TRABALHANDO"; the situation is left for the clerk.
    const QString mensal = QStringLiteral(
        "INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, IDCARGO, IDLOCACAO, IDCENTRO, DESCONTA_IRRF, DESCONTA_INSS,"
        " DESCONTA_RPPS, PREVIDENCIA, LANCA_ANUENIO, LANCA_TRIENIO, LANCA_QUINQUENIO, LANCA_DECENIO, LANCA_SALARIO,"
        " LANCA_FUNCAO, FGTS, N_BRUTO, N_DESCONTOS, N_LIQUIDO, N_FALTAS, I_DIASMATERNIDADE, N_VLRMATERNIDADE,"
        " TIPOBENEFICIO, SITUACAOFUNCIONAL, DECIMO_ANIV)"
        " VALUES (?, ?, ?, ?, ?, ?, 'N', 'N', 'N', '2', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 0, 0, 0, 0, 0, 0, '',"
        " 'TRABALHANDO', ?)");
    // Fills the last placeholder of the period row, DECIMO_ANIV, with the same value for the whole
    // load.
    const QString decimo = c.decimoAniversario ? QStringLiteral("S") : QStringLiteral("N");
    for (const Servidor& e : plano.servidores) {
        const QString origem = QStringLiteral("SERVIDORES %1 (ORD %2)").arg(e.idservidor).arg(e.ord);
        // An invalid admission date is stored as NULL. The label carries ORD so that a failed step
        // can be traced to its staging row.
        k.passos.push_back({servidor,
                            {e.idservidor, TextoOuNulo(e.nome), e.admissao.isValid() ? db::Value(e.admissao) : db::Value(),
                             TextoOuNulo(e.cpf), kBanco, e.banco.agencia, e.banco.operacao, e.banco.conta,
                             e.banco.digito, e.pispasep},
                            origem});
        // The period row found by Planeja stays, and a second one is not inserted.
        if (!e.comPeriodo) continue;
        k.passos.push_back({mensal,
                            {e.idservidor, c.mes, c.ano, TextoOuNulo(e.idcargo), TextoOuNulo(e.idlocacao),
                             TextoOuNulo(e.idcentro), decimo},
                            QStringLiteral("MENSAL %1 %2/%3").arg(e.idservidor, c.mes, c.ano)});
    }
    return k;
}

Resultado Grava(db::Connection& conn, const Plano& plano, const Contexto& c,
                const std::function<void(int, int)>& progresso) {
    // Both answers come from the plan alone, before a transaction is opened.
    if (plano.vazia) return {Desfecho::Vazia, MensagemTabelaVazia()};
    if (!plano.recusa.isEmpty()) return {Desfecho::Recusado, plano.recusa};
    // Held until the load ends: a payroll run of the period cannot mix with it.
    db::Transaction trava(conn, {.wait = false});
    if (!folha::TravaPeriodo(trava, c.mes, c.ano)) return {Desfecho::EmUso, folha::MensagemFolhaEmUso(c.mes, c.ano)};
    // Opened after the lock is held. The comparison, the reading of what stays and the writing
    // share this one snapshot, so they judge the same rows.
    db::Transaction t(conn, {.snapshot = true});
    if (const QStringList alterados = plano.retrato.alterados(t); !alterados.isEmpty())
        return {Desfecho::Alterado, MensagemCargaAlterada(alterados)};
    Resultado r;
    // Read where the wipe runs: a code named since the confirmation stays too.
    r.mantidos = MantidosDoPlano(t, plano);
    const carga::ResultadoPlano feito = carga::ExecutaPlano(t, Comandos(plano, c, r.mantidos), progresso);
    if (!feito.ok) {
        // The wipes ran in this same transaction, so the rollback brings the deleted registries
        // back along with undoing the inserts.
        t.rollback();
        return {Desfecho::Falha, feito.mensagem()};
    }
    t.commit();
    r.servidores = int(plano.servidores.size());
    return r;
}

QString MensagemCargaAlterada(const QStringList& quais) {
    return carga::MensagemAlterados(quais, QStringLiteral("da importação; importe novamente"));
}

QString MensagemFinal(const Resultado& r) {
    // Empty unless the load finished and some centre or location was kept; a failure has its
    // message in the Resultado itself.
    if (r.desfecho != Desfecho::Concluido || r.mantidos.vazio()) return {};
    return QStringLiteral("Importação concluída: %1 servidores.\r").arg(r.servidores) + r.mantidos.fraseInicial();
}

}  // namespace carga_temporaria
