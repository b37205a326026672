#include "payroll/ExecucaoFolha.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <memory>

#include "employees/CalculoServidor.h"
#include "payroll/Calculo.h"
#include "payroll/LeituraFolha.h"
#include "platform/db/Database.h"
#include "rules/Periodos.h"
#include "rules/TabelaVigente.h"

namespace folha {

namespace {

db::Value valorInteiro(const std::optional<int>& v) {
    return v ? db::Value(qint64(*v)) : db::Value();
}

db::Value valorData(const QDate& d) { return d.isValid() ? db::Value(d) : db::Value(); }

// ---------------------------------------------------------------- saving

const char* const kInsereLancamento =
    "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, AUTOMATICA, TIPO, REFERENCIA, N_VALOR, I_PRAZO, I_PRAZOT,"
    " N_BASEESPECIAL, N_BASE, N_BASEFIXA, N_DESCONTO, N_PERCENTUAL, N_SALDO, D_DATA, I_ANOS, I_DIAS, I_DEP_IN,"
    " I_DEP_RP, I_DEP_IR, N_VALORPATRONAL, PRIORIDADE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
    " ?, ?, ?, ?, ?, ?)";

void gravaServidor(db::Connection& conexao, const OpcoesFolha& o, const QString& id, const Alteracoes& a) {
    db::Transaction t(conexao, {.wait = true, .lockTimeoutSeconds = std::max(1, o.esperaBloqueioSegundos)});
    {
        db::Statement s(t, QStringLiteral(
            "UPDATE MENSAL SET SITUACAO = ?, N_INSS_ALIQUOTA = ?, N_RPPS_ALIQUOTA = ?, N_INSS_ACIMA = ?,"
            " N_RPPS_ACIMA = ?, N_BRUTO = ?, N_DESCONTOS = ?, N_LIQUIDO = ?, I_DIASMATERNIDADE = ?,"
            " N_VLRMATERNIDADE = ? WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?"));
        const Mensal& m = a.mensal;
        int i = 0;
        s.bind(++i, m.situacao.isEmpty() ? db::Value() : db::Value(m.situacao));
        for (const Decimal& d : {m.inssAliquota, m.rppsAliquota, m.inssAcima.rescaled(6), m.rppsAcima.rescaled(6),
                                 m.bruto, m.descontos, m.liquido})
            s.bind(++i, d);
        s.bind(++i, qint64(m.diasMaternidade));
        s.bind(++i, m.vlrMaternidade);
        s.bind(++i, id);
        s.bind(++i, o.mes);
        s.bind(++i, o.ano);
        s.execute();
    }
    if (!a.apagar.isEmpty()) {
        db::Statement s(t, QStringLiteral("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ? AND IDEVENTO = ?"));
        s.bind(1, id);
        s.bind(2, o.mes);
        s.bind(3, o.ano);
        for (const QString& e : a.apagar) {
            s.bind(4, e);
            s.execute();
        }
    }
    if (!a.alterar.empty()) {
        db::Statement s(t, QStringLiteral(
            "UPDATE FINANCEIRO SET N_BASEESPECIAL = ?, N_BASE = ?, N_BASEFIXA = ?, N_DESCONTO = ?, N_PERCENTUAL = ?,"
            " N_SALDO = ?, I_ANOS = ?, I_DIAS = ?, I_DEP_IN = ?, I_DEP_RP = ?, I_DEP_IR = ?, N_VALOR = ?,"
            " REFERENCIA = ?, N_VALORPATRONAL = ? WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ? AND IDEVENTO = ?"));
        for (const Lancamento& l : a.alterar) {
            int i = 0;
            for (const Decimal& d : {l.baseEspecial, l.base, l.baseFixa, l.desconto, l.percentual, l.saldo})
                s.bind(++i, d);
            for (int v : {l.anos, l.dias, l.depIn, l.depRp, l.depIr}) s.bind(++i, qint64(v));
            s.bind(++i, l.valor);
            s.bind(++i, l.referencia.isEmpty() ? db::Value() : db::Value(l.referencia));
            s.bind(++i, l.valorPatronal);
            s.bind(++i, id);
            s.bind(++i, o.mes);
            s.bind(++i, o.ano);
            s.bind(++i, l.idevento);
            s.execute();
        }
    }
    if (!a.incluir.empty()) {
        db::Statement s(t, QString::fromLatin1(kInsereLancamento));
        for (const Lancamento& l : a.incluir) {
            int i = 0;
            s.bind(++i, id);
            s.bind(++i, o.mes);
            s.bind(++i, o.ano);
            s.bind(++i, l.idevento);
            s.bind(++i, l.automatica);
            s.bind(++i, l.tipo.isEmpty() ? db::Value() : db::Value(l.tipo));
            s.bind(++i, l.referencia.isEmpty() ? db::Value() : db::Value(l.referencia));
            s.bind(++i, l.valor);
            s.bind(++i, valorInteiro(l.prazo));
            s.bind(++i, valorInteiro(l.prazoT));
            for (const Decimal& d : {l.baseEspecial, l.base, l.baseFixa, l.desconto, l.percentual, l.saldo})
                s.bind(++i, d);
            s.bind(++i, valorData(l.data));
            for (int v : {l.anos, l.dias, l.depIn, l.depRp, l.depIr}) s.bind(++i, qint64(v));
            s.bind(++i, l.valorPatronal);
            s.bind(++i, valorInteiro(l.prioridade));
            s.execute();
        }
    }
    t.commit();
}

// ---------------------------------------------------------------- generation

// The MENSAL columns a generation carries; N_FALTAS and the switches are reset
// by the kind of payroll.
const char* const kColunasMensal[] = {
    "IDSERVIDOR", "MES", "ANO", "SITUACAO", "D_SITUACAO", "IDCARGO", "IDCENTRO", "IDFUNCAO", "IDLOCACAO", "IDPCCS",
    "DESCONTA_IRRF", "DESCONTA_INSS", "DESCONTA_RPPS", "LANCA_ANUENIO", "LANCA_TRIENIO", "LANCA_QUINQUENIO",
    "LANCA_DECENIO", "LANCA_SALARIO", "LANCA_FUNCAO", "N_BRUTO", "N_DESCONTOS", "N_LIQUIDO", "N_FALTAS",
    "PREVIDENCIA", "DECIMO_ANIV", "FGTS", "TIPOBENEFICIO", "SITUACAOFUNCIONAL", "D_OPCAOFGTS"};
const char* const kColunasFinanceiro[] = {
    "IDSERVIDOR", "MES", "ANO", "IDEVENTO", "AUTOMATICA", "TIPO", "REFERENCIA", "N_VALOR", "I_PRAZO", "I_PRAZOT",
    "N_BASEESPECIAL", "N_BASE", "N_BASEFIXA", "N_DESCONTO", "N_PERCENTUAL", "N_SALDO", "D_DATA", "I_ANOS", "I_DIAS",
    "I_DEP_IN", "I_DEP_RP", "I_DEP_IR", "N_VALORPATRONAL", "PRIORIDADE"};

QStringList lista(const char* const* nomes, size_t n) {
    QStringList l;
    for (size_t i = 0; i < n; ++i) l << QLatin1String(nomes[i]);
    return l;
}

QString insercao(const QString& tabela, const QStringList& colunas) {
    QStringList marcas;
    for (qsizetype i = 0; i < colunas.size(); ++i) marcas << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

// A copied value by the first characters of its column's name: amounts and
// counts read empty as 0; dates and texts stay as they are.
db::Value copia(const QString& coluna, const db::Value& v) {
    if (db::isNull(v)) {
        if (coluna.startsWith(QLatin1String("N_"))) return Decimal::fromCents(0);
        if (coluna.startsWith(QLatin1String("I_"))) return qint64(0);
    }
    return v;
}

int contaMensal(db::Transaction& t, const QString& mes, const QString& ano) {
    db::Statement s(t, QStringLiteral("SELECT COUNT(*) FROM MENSAL WHERE MES = ? AND ANO = ?"));
    s.bind(1, mes);
    s.bind(2, ano);
    s.execute();
    return s.next() ? int(s.integer(1)) : 0;
}

struct Interrompido {};

// The whole generation in one transaction: all of it lands or none of it.
void gera(db::Connection& conexao, const OpcoesFolha& o, const QString& mesOrigem, const QString& anoOrigem,
          RelatorioFolha& r) {
    db::Transaction t(conexao);
    if (contaMensal(t, mesOrigem, anoOrigem) == 0) {
        r.desfecho = Desfecho::OrigemInexistente;
        r.mensagem = MensagemOrigemInexistente();
        return;
    }
    if (contaMensal(t, o.mes, o.ano) > 0) {
        r.desfecho = Desfecho::DestinoExistente;
        r.mensagem = MensagemDestinoExistente();
        return;
    }
    const bool mensal = o.tipo == Processamento::Mensal;
    const QStringList colM = lista(kColunasMensal, std::size(kColunasMensal));
    const QStringList colF = lista(kColunasFinanceiro, std::size(kColunasFinanceiro));

    auto le = [&](const QString& tabela, const QStringList& colunas) {
        db::Statement s(t, QStringLiteral("SELECT %1 FROM %2 WHERE MES = ? AND ANO = ?")
                               .arg(colunas.join(QStringLiteral(", ")), tabela));
        s.bind(1, mesOrigem);
        s.bind(2, anoOrigem);
        s.execute();
        std::vector<std::vector<db::Value>> linhas;
        while (s.next()) {
            std::vector<db::Value> v;
            v.reserve(size_t(colunas.size()));
            for (int i = 1; i <= colunas.size(); ++i) v.push_back(s.value(i));
            linhas.push_back(std::move(v));
        }
        return linhas;
    };
    const auto origemM = le(QStringLiteral("MENSAL"), colM);
    std::vector<std::vector<db::Value>> origemF;
    QSet<QString> jaExistem;
    if (mensal) {
        origemF = le(QStringLiteral("FINANCEIRO"), colF);
        db::Statement s(t, QStringLiteral("SELECT IDSERVIDOR, IDEVENTO FROM FINANCEIRO WHERE MES = ? AND ANO = ?"));
        s.bind(1, o.mes);
        s.bind(2, o.ano);
        s.execute();
        while (s.next()) jaExistem.insert(s.text(1) + QLatin1Char('|') + s.text(2));
    }
    const int total = int(origemM.size() + origemF.size());
    int feito = 0;
    auto avanca = [&] {
        ++feito;
        if (o.progresso) o.progresso(Etapa::Geracao, feito, total);
        if (o.interromper && o.interromper()) throw Interrompido{};
    };
    if (o.progresso) o.progresso(Etapa::Geracao, 0, total);

    {
        db::Statement ins(t, insercao(QStringLiteral("MENSAL"), colM));
        const QString nao = QStringLiteral("N");
        for (const auto& linha : origemM) {
            for (int i = 0; i < colM.size(); ++i) {
                const QString& c = colM[i];
                db::Value v = copia(c, linha[size_t(i)]);
                if (c == QLatin1String("MES")) v = o.mes;
                else if (c == QLatin1String("ANO")) v = o.ano;
                else if (c == QLatin1String("N_FALTAS")) v = Decimal::fromCents(0);
                else if (o.tipo != Processamento::Mensal &&
                         (c == QLatin1String("LANCA_SALARIO") || c == QLatin1String("LANCA_FUNCAO") ||
                          c == QLatin1String("DECIMO_ANIV")))
                    v = nao;
                else if (o.tipo == Processamento::Complementar &&
                         (c.startsWith(QLatin1String("DESCONTA_")) || c.startsWith(QLatin1String("LANCA_"))))
                    v = nao;
                ins.bind(i + 1, v);
            }
            ins.execute();
            ++r.periodosGerados;
            avanca();
        }
    }
    if (mensal) {
        db::Statement ins(t, insercao(QStringLiteral("FINANCEIRO"), colF));
        const int iPrazo = int(colF.indexOf(QStringLiteral("I_PRAZO")));
        const int iPrazoT = int(colF.indexOf(QStringLiteral("I_PRAZOT")));
        for (const auto& linha : origemF) {
            const qint64 prazo = db::toInt(linha[size_t(iPrazo)]);
            const qint64 prazoT = db::toInt(linha[size_t(iPrazoT)]);
            const QString chave = db::toText(linha[0]) + QLatin1Char('|') + db::toText(linha[3]);
            if (prazo != 999 && prazo == prazoT) {
                avanca();   // its last instalment was paid
                continue;
            }
            if (jaExistem.contains(chave)) {
                ++r.lancamentosExistentes;
                avanca();
                continue;
            }
            for (int i = 0; i < colF.size(); ++i) {
                const QString& c = colF[i];
                db::Value v = copia(c, linha[size_t(i)]);
                if (c == QLatin1String("MES")) v = o.mes;
                else if (c == QLatin1String("ANO")) v = o.ano;
                else if (i == iPrazo) v = prazo == prazoT ? prazo : prazo + 1;
                ins.bind(i + 1, v);
            }
            ins.execute();
            ++r.lancamentosGerados;
            avanca();
        }
    }
    t.commit();
}

// ---------------------------------------------------------------- the run

void calcula(db::Connection& conexao, const OpcoesFolha& o, const Periodo& p, RelatorioFolha& r) {
    Cadastro cadastro;
    std::vector<Servidor> servidores;
    QHash<QString, Mensal> mensais;
    QHash<QString, std::vector<Dependente>> dependentes;
    QHash<QString, std::vector<Afastamento>> sustados, maternidades;
    QHash<QString, std::vector<Lancamento>> lancamentos, sefip, ano;
    {
        db::Transaction t(conexao, {.readOnly = true});
        cadastro = LeCadastro(t, o.eventosSistema);
        {
            db::Statement s(t, QStringLiteral(
                "SELECT IDSERVIDOR, D_ADMISSAO, D_NASCIMENTO, CPF, DECIMO, IDVINCULO, VINCULO_PRINCIPAL, D_DEMISSAO,"
                " ORIGEM_PENSAO FROM SERVIDORES"));
            s.execute();
            while (s.next()) {
                Servidor v;
                v.id = s.text(1);
                v.admissao = s.date(2);
                v.nascimento = s.date(3);
                v.cpf = s.text(4);
                v.decimo = s.text(5);
                v.idvinculo = s.text(6);
                v.vinculoPrincipal = s.text(7).trimmed();
                v.demissao = s.date(8);
                v.origemPensao = s.text(9).trimmed();
                servidores.push_back(v);
            }
        }
        {
            db::Statement s(t, QStringLiteral(
                "SELECT IDSERVIDOR, SITUACAO, IDFUNCAO, IDPCCS, DESCONTA_IRRF, DESCONTA_INSS, DESCONTA_RPPS,"
                " LANCA_ANUENIO, LANCA_TRIENIO, LANCA_QUINQUENIO, LANCA_DECENIO, LANCA_SALARIO, LANCA_FUNCAO,"
                " DECIMO_ANIV, N_FALTAS FROM MENSAL WHERE MES = ? AND ANO = ?"));
            s.bind(1, o.mes);
            s.bind(2, o.ano);
            s.execute();
            while (s.next()) {
                Mensal m;
                m.situacao = s.text(2);
                m.idfuncao = s.text(3).trimmed();
                m.idpccs = s.text(4).trimmed();
                m.descontaIrrf = s.text(5);
                m.descontaInss = s.text(6);
                m.descontaRpps = s.text(7);
                m.lancaAnuenio = s.text(8);
                m.lancaTrienio = s.text(9);
                m.lancaQuinquenio = s.text(10);
                m.lancaDecenio = s.text(11);
                m.lancaSalario = s.text(12);
                m.lancaFuncao = s.text(13);
                m.decimoAniv = s.text(14);
                m.faltas = s.decimal(15);
                mensais.insert(s.text(1), m);
            }
        }
        {
            db::Statement s(t, QStringLiteral("SELECT IDSERVIDOR, PERMANENTE, D_INSS, D_RPPS, D_IRRF FROM DEPENDENTES"));
            s.execute();
            while (s.next())
                dependentes[s.text(1)].push_back({s.text(2) == QLatin1String("S"), s.date(3), s.date(4), s.date(5)});
        }
        for (auto [tabela, destino] : {std::pair{"SUSTADO", &sustados}, std::pair{"MATERNIDADE", &maternidades}}) {
            db::Statement s(t, QStringLiteral("SELECT IDSERVIDOR, D_AFASTAMENTO, D_RETORNO FROM %1").arg(QLatin1String(tabela)));
            s.execute();
            while (s.next()) (*destino)[s.text(1)].push_back({s.date(2), s.date(3)});
        }
        lancamentos = LeLancamentos(t, QStringLiteral("MES = ? AND ANO = ?"), {o.mes, o.ano});
        if (p.acimaDoMensal())
            sefip = LeLancamentos(t, QStringLiteral("MES = ? AND ANO = ?"), {p.mesSefip, p.anoSefip});
        if (p.decimo()) {
            ano = LeLancamentos(t, QStringLiteral("ANO = ? AND MES <> '13'"), {p.anoInformacao});
            // The newest month first, as text.
            for (auto& v : ano)
                std::stable_sort(v.begin(), v.end(), [](const Lancamento& a, const Lancamento& b) { return a.mes > b.mes; });
        }
        t.commit();
    }
    for (auto& v : lancamentos) std::stable_sort(v.begin(), v.end(), AntesNaOrdem);
    for (auto& v : sefip) std::stable_sort(v.begin(), v.end(), AntesNaOrdem);

    // Second bonds first, so that their main bond's INSS and income tax find
    // what they earned; then the main bonds, by registration number.
    std::stable_sort(servidores.begin(), servidores.end(), [](const Servidor& a, const Servidor& b) {
        const bool sa = !a.vinculoPrincipal.isEmpty(), sb = !b.vinculoPrincipal.isEmpty();
        if (sa != sb) return sa;
        if (sa && a.vinculoPrincipal != b.vinculoPrincipal) return a.vinculoPrincipal > b.vinculoPrincipal;
        return a.id < b.id;
    });
    QSet<QString> comSegundoVinculo;
    for (const Servidor& s : servidores)
        if (!s.vinculoPrincipal.isEmpty()) comSegundoVinculo.insert(s.vinculoPrincipal);

    r.servidores = int(servidores.size());
    FontesBanco fontes(conexao, p, std::move(ano), std::move(comSegundoVinculo));
    if (o.progresso) o.progresso(Etapa::Calculo, 0, r.servidores);
    int feito = 0;
    for (const Servidor& sv : servidores) {
        if (o.interromper && o.interromper()) {
            r.desfecho = Desfecho::Interrompido;
            return;
        }
        ++feito;
        const auto m = mensais.constFind(sv.id);
        if (m == mensais.constEnd()) {
            ++r.semPeriodo;
        } else {
            Instantaneo s;
            s.servidor = sv;
            s.mensal = *m;
            s.dependentes = dependentes.value(sv.id);
            s.sustados = sustados.value(sv.id);
            s.maternidades = maternidades.value(sv.id);
            s.lancamentos = lancamentos.value(sv.id);
            s.lancamentosSefip = sefip.value(sv.id);
            const Alteracoes a = CalculaServidor(s, p, cadastro, fontes);
            for (const QString& e : a.eventosAusentes)
                if (!r.eventosAusentes.contains(e)) r.eventosAusentes << e;
            try {
                gravaServidor(conexao, o, sv.id, a);
                ++r.calculados;
            } catch (const db::DbError& e) {
                r.recusados.push_back({sv.id, e.message()});
            }
        }
        if (o.progresso) o.progresso(Etapa::Calculo, feito, r.servidores);
    }
}

}  // namespace

// ---------------------------------------------------------------- report

bool RelatorioFolha::temAvisos() const {
    return semPeriodo > 0 || !recusados.empty() || !eventosAusentes.isEmpty() || lancamentosExistentes > 0;
}

QString RelatorioFolha::avisos() const {
    QStringList partes;
    partes << QStringLiteral("Servidores calculados: %1.").arg(calculados);
    if (semPeriodo > 0) partes << QStringLiteral("Servidores sem folha no período, não calculados: %1.").arg(semPeriodo);
    if (!recusados.empty()) {
        QStringList codigos;
        for (size_t i = 0; i < recusados.size() && i < 20; ++i) codigos << recusados[i].idservidor;
        QString s = QStringLiteral("Servidores recusados pelo banco de dados: %1 (%2")
                        .arg(recusados.size())
                        .arg(codigos.join(QStringLiteral(", ")));
        if (recusados.size() > 20) s += QStringLiteral(" e mais %1").arg(recusados.size() - 20);
        s += QStringLiteral(").\rMotivo: ") + recusados.front().motivo;
        partes << s;
    }
    if (!eventosAusentes.isEmpty())
        partes << servidores::MensagemEventosAusentes(eventosAusentes);
    if (lancamentosExistentes > 0)
        partes << QStringLiteral("Eventos que a folha atual já tinha, não copiados: %1.").arg(lancamentosExistentes);
    return partes.join(QLatin1Char('\r'));
}

QString MensagemFolhaEmUso(const QString& mes, const QString& ano) {
    return QStringLiteral("Atenção, a folha %1/%2 está sendo processada em outra estação. Tente novamente quando terminar.")
        .arg(mes, ano);
}
QString MensagemFolhaFechada() { return QStringLiteral("Atenção, procedimento cancelado, Folha Fechada!"); }
QString MensagemOrigemInexistente() {
    return QStringLiteral("Atenção, procedimento cancelado! Folha Informação não existe!");
}
QString MensagemDestinoExistente() { return QStringLiteral("Atenção, procedimento cancelado! Folha Atual já existe!"); }

std::optional<PeriodoTravado> TravaPeriodo(db::Transaction& trava, const QString& mes, const QString& ano) {
    PeriodoTravado p;
    try {
        db::Statement s(trava, QStringLiteral(
            "SELECT SITUACAO, MES_SEFIP, ANO_SEFIP, MES_INFORMACAO, ANO_INFORMACAO FROM PARAMETROS"
            " WHERE MES = ? AND ANO = ? WITH LOCK"));
        s.bind(1, mes);
        s.bind(2, ano);
        s.execute();
        if (s.next()) {
            p.existe = true;
            p.situacao = s.text(1);
            p.mesSefip = s.text(2);
            p.anoSefip = s.text(3);
            p.mesInformacao = s.text(4);
            p.anoInformacao = s.text(5);
        }
    } catch (const db::DbError& e) {
        if (e.kind() != db::ErrorKind::LockConflict && e.kind() != db::ErrorKind::LockTimeout) throw;
        return std::nullopt;
    }
    return p;
}

RelatorioFolha ExecutaFolha(db::Connection& conexao, const OpcoesFolha& o) {
    RelatorioFolha r;
    // The period's row stays locked until the run ends: a second station's
    // run of the same period is refused at once instead of mixing with this one.
    db::Transaction trava(conexao, {.wait = false});
    const std::optional<PeriodoTravado> periodo = TravaPeriodo(trava, o.mes, o.ano);
    if (!periodo) {
        r.desfecho = Desfecho::EmUso;
        r.mensagem = MensagemFolhaEmUso(o.mes, o.ano);
        return r;
    }
    const bool existe = periodo->existe;
    const QString& situacao = periodo->situacao;
    const QString& mesSefip = periodo->mesSefip;
    const QString& anoSefip = periodo->anoSefip;
    const QString& mesInformacao = periodo->mesInformacao;
    const QString& anoInformacao = periodo->anoInformacao;
    if (!existe || situacao != QStringView(regras::kSituacaoAberta)) {
        r.desfecho = Desfecho::Fechada;
        r.mensagem = MensagemFolhaFechada();
        return r;
    }

    Periodo p;
    p.mes = o.mes;
    p.ano = o.ano;
    p.mesSefip = mesSefip;
    p.anoSefip = anoSefip;
    p.anoInformacao = anoInformacao;
    p.mesComercial = o.mesComercial;
    p.codigoCliente = o.codigoCliente;
    const std::optional<QDate> data = regras::DataDoLancamento(conexao, o.mes, o.ano);
    p.dias = DiasDoPeriodo(o.mes, o.ano, mesSefip, anoSefip, o.mesComercial);
    if (!data || p.dias == 0) {
        r.desfecho = Desfecho::SemCompetenciaSefip;
        r.mensagem = regras::MensagemCompetenciaSefip();
        return r;
    }
    p.dataLancamento = *data;

    try {
        if (o.tipo != Processamento::Atualizar) {
            try {
                gera(conexao, o, mesInformacao, anoInformacao, r);
            } catch (const db::DbError& e) {
                r.desfecho = Desfecho::Falha;
                r.mensagem = e.message();
            }
            if (r.desfecho != Desfecho::Concluido) return r;
        }
        calcula(conexao, o, p, r);
    } catch (const Interrompido&) {
        r.desfecho = Desfecho::Interrompido;
    }
    trava.rollback();
    return r;
}

}  // namespace folha
