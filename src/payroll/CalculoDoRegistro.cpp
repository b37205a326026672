#include "payroll/CalculoDoRegistro.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <functional>
#include <map>

#include "employees/udmServidores.h"
#include "payroll/BloqueioDaPessoa.h"
#include "payroll/CalculoUmServidor.h"
#include "payroll/DescontosDoLiquido.h"
#include "payroll/ExecucaoFolha.h"
#include "payroll/FolhasDeOutroModo.h"
#include "payroll/PassosDaVez.h"
#include "payroll/VezDoServidor.h"
#include "payroll/ContextoGlobalFolha.h"
#include "payroll/LeituraFolha.h"
#include "payroll/PeriodoTravado.h"
#include "payroll/Procedimentos.h"
#include "payroll/Reposicao.h"
#include "platform/dataset/DataSet.h"
#include "platform/text/NumberFormat.h"
#include "rules/Periodos.h"

namespace folha {

namespace {

using dataset::DataSet;

QString texto(const DataSet& d, const char* campo) { return d.fieldByName(QString::fromLatin1(campo)).asString(); }
QDate data(const DataSet& d, const char* campo) {
    const dataset::Field& f = d.fieldByName(QString::fromLatin1(campo));
    return f.isNull() ? QDate() : f.asDate();
}

// A row other than the current one, by field name.
struct Linha {
    const DataSet& d;
    int row;
    db::Value v(const char* campo) const {
        return d.valueAt(row, d.fieldByName(QString::fromLatin1(campo)).index());
    }
    QString texto(const char* campo) const { return db::toText(v(campo)).trimmed(); }
    QDate data(const char* campo) const { return db::toDate(v(campo)); }
    Decimal decimal(const char* campo) const { return db::toDecimal(v(campo)); }
    int inteiro(const char* campo) const { return int(db::toInt(v(campo))); }
    std::optional<int> inteiroOuVazio(const char* campo) const {
        const db::Value x = v(campo);
        return db::isNull(x) ? std::nullopt : std::optional<int>(int(db::toInt(x)));
    }
};

std::vector<Afastamento> afastamentos(const DataSet& d) {
    std::vector<Afastamento> r;
    for (int i = 0; i < d.recordCount(); ++i) {
        const Linha l{d, i};
        r.push_back({l.data("D_AFASTAMENTO"), l.data("D_RETORNO")});
    }
    return r;
}

void poeDecimal(DataSet& d, const char* campo, const Decimal& v) {
    d.fieldByName(QString::fromLatin1(campo)).setAsDecimal(v);
}

void poeTexto(DataSet& d, const char* campo, const QString& v) {
    dataset::Field& f = d.fieldByName(QString::fromLatin1(campo));
    if (v.isEmpty())
        f.clear();
    else
        f.setAsString(v);
}

void poeInteiro(DataSet& d, const char* campo, const std::optional<int>& v) {
    dataset::Field& f = d.fieldByName(QString::fromLatin1(campo));
    if (v)
        f.setAsInteger(*v);
    else
        f.clear();
}

// The calculated columns of an event row; the key and the row's date stay as the set gave them.
void escreveLancamento(DataSet& f, const Lancamento& l) {
    poeTexto(f, "AUTOMATICA", l.automatica);
    poeTexto(f, "TIPO", l.tipo);
    poeTexto(f, "REFERENCIA", l.referencia);
    poeDecimal(f, "N_VALOR", l.valor);
    poeInteiro(f, "I_PRAZO", l.prazo);
    poeInteiro(f, "I_PRAZOT", l.prazoT);
    poeDecimal(f, "N_BASEESPECIAL", l.baseEspecial);
    poeDecimal(f, "N_BASE", l.base);
    poeDecimal(f, "N_BASEFIXA", l.baseFixa);
    poeDecimal(f, "N_DESCONTO", l.desconto);
    poeDecimal(f, "N_PERCENTUAL", l.percentual);
    poeDecimal(f, "N_SALDO", l.saldo);
    poeInteiro(f, "I_ANOS", l.anos);
    poeInteiro(f, "I_DIAS", l.dias);
    poeInteiro(f, "I_DEP_IN", l.depIn);
    poeInteiro(f, "I_DEP_RP", l.depRp);
    poeInteiro(f, "I_DEP_IR", l.depIr);
    poeDecimal(f, "N_VALORPATRONAL", l.valorPatronal);
    poeInteiro(f, "PRIORIDADE", l.prioridade);
    dataset::Field& naoCobrado = f.fieldByName(QStringLiteral("N_NAOCOBRADO"));
    dataset::Field& aviso = f.fieldByName(QStringLiteral("AVISO_NAOCOBRADO"));
    if (l.naoCobrado.isZero()) {
        naoCobrado.clear();
        aviso.clear();
    } else {
        naoCobrado.setAsDecimal(l.naoCobrado);
        if (l.avisado)
            aviso.setAsString(QStringLiteral("S"));
        else
            aviso.clear();
    }
}

bool localiza(DataSet& f, const QString& idevento) {
    for (int i = 0; i < f.recordCount(); ++i)
        if (db::toText(f.valueAt(i, f.fieldByName(QStringLiteral("IDEVENTO")).index())).trimmed() == idevento) {
            f.setRecNo(i);
            return true;
        }
    return false;
}

// What the clerk typed, row by row, once the button showed the turn's
// figures (`mostradas`) over what he had typed (`digitadas`) and he went on
// typing (`naTela`): a row still as shown is what he had typed under it, or
// nothing where the button brought it back; a row changed or added since is
// his as it stands; one the button took out stays as he had typed it. The
// turn then brings back and takes out again what the button did.
std::vector<Lancamento> comoDigitadas(const std::vector<Lancamento>& digitadas,
                                      const std::vector<Lancamento>& mostradas,
                                      const std::vector<Lancamento>& naTela) {
    auto acha = [](const std::vector<Lancamento>& v, const QString& e) {
        return std::find_if(v.begin(), v.end(), [&](const Lancamento& l) { return l.idevento.trimmed() == e; });
    };
    std::vector<Lancamento> r;
    for (const Lancamento& l : naTela) {
        const QString e = l.idevento.trimmed();
        const auto mostrada = acha(mostradas, e);
        if (mostrada == mostradas.end() || !MesmaLinha(*mostrada, l)) {
            r.push_back(l);
            continue;
        }
        if (const auto digitada = acha(digitadas, e); digitada != digitadas.end()) r.push_back(*digitada);
    }
    for (const Lancamento& l : digitadas) {
        const QString e = l.idevento.trimmed();
        if (acha(mostradas, e) == mostradas.end() && acha(naTela, e) == naTela.end()) r.push_back(l);
    }
    return r;
}

// What the alimony of each bond given charges, as saved in `t`, by field
// of the event's alimony (PENSAO_TIPO, _02, _03): what the beneficiaries it
// pays are paid.
using PensaoCobrada = std::array<Decimal, 3>;
std::map<QString, PensaoCobrada> pensoesCobradas(db::Transaction& t, const OpcoesFolha& o, const QStringList& ids) {
    std::map<QString, PensaoCobrada> r;
    const std::optional<Periodo> p = PeriodoDaFolha(o.competencia, LePeriodo(t, o.competencia.mes(), o.competencia.ano()),
                                                    o.mesComercial, o.codigoCliente);
    const Decimal zero = Decimal::fromCents(0);
    if (!p) {
        for (const QString& id : ids) r[id] = {zero, zero, zero};
        return r;
    }
    FontesBanco fontes(t, *p, {}, {});
    for (const QString& id : ids) r[id] = fontes.pensoes(id);
    return r;
}

// The beneficiaries paid in the period by what the alimony of a bond of his
// person charges (an event with "02" where the payer's has "01"), where the
// save's turn changed what it charges: `antes` as saved before, `agora` after.
QStringList beneficiariosACalcular(db::Transaction& t, const OpcoesFolha& o, const std::map<QString, PensaoCobrada>& antes,
                                   const std::map<QString, PensaoCobrada>& agora) {
    // Each payer's beneficiaries first, then each one's rows through his key:
    // not a scan of the whole period's rows.
    db::Statement b(t, QStringLiteral("SELECT IDSERVIDOR FROM SERVIDORES WHERE ORIGEM_PENSAO = ? ORDER BY IDSERVIDOR"));
    db::Statement q(t, QStringLiteral(
        "SELECT F.IDSERVIDOR, E.PENSAO_TIPO, E.PENSAO_TIPO_02, E.PENSAO_TIPO_03 FROM FINANCEIRO F"
        " JOIN EVENTOS E ON E.IDEVENTO = F.IDEVENTO WHERE F.IDSERVIDOR = ? AND F.MES = ? AND F.ANO = ?"
        " AND '02' IN (E.PENSAO_TIPO, E.PENSAO_TIPO_02, E.PENSAO_TIPO_03)"));
    QStringList r;
    for (const auto& [pagador, cobra] : agora) {
        const auto cobrava = antes.find(pagador);
        if (cobrava == antes.end() || cobrava->second == cobra) continue;
        QStringList seus;
        b.bind(1, pagador);
        b.execute();
        while (b.next()) seus << b.text(1);
        for (const QString& seu : seus) {
            q.bind(1, seu);
            q.bind(2, o.competencia.mes());
            q.bind(3, o.competencia.ano());
            q.execute();
            while (q.next()) {
                const QString beneficiario = q.text(1);
                if (r.contains(beneficiario)) continue;
                for (int i = 0; i < 3; ++i)
                    if (q.text(2 + i) == QLatin1String("02") && cobrava->second[size_t(i)] != cobra[size_t(i)]) {
                        r << beneficiario;
                        break;
                    }
            }
        }
    }
    r.sort();
    return r;
}

// The employee form's save of one employee: what the clerk typed is written
// first (the record's apply), then the month's run takes his person's turn
// on the same transaction (CalculaNaGravacao): what it stores and tells the
// clerk is what the month's run would. A row another station holds, or any
// other refusal of the database, refuses the whole save.
class GravacaoDoRegistro final : public servidores::GravacaoServidor {
public:
    // `pensao`: what his alimony charged as saved before his record is written.
    // `digitadas`: his rows of the payroll as he typed them, where the
    // record wrote the figures a calculation showed over them.
    // `antes`: the main bond his record named as saved, before it is written.
    GravacaoDoRegistro(QString id, OpcoesFolha o, db::Connection* conexao, PensaoCobrada pensao,
                       std::optional<std::vector<Lancamento>> digitadas, QString antes)
        : id_(std::move(id)), o_(std::move(o)), conexao_(conexao), pensaoAntes_(pensao),
          digitadas_(std::move(digitadas)), antes_(std::move(antes)) {}
    void gravado(db::Transaction& t) override {
        try {
            if (digitadas_) voltaAoDigitado(t);
            // What the alimony of each bond the turn takes charged before it:
            // his own as saved before his record was written; the others'
            // stand as saved until the turn writes them.
            std::map<QString, PensaoCobrada> cobradas =
                pensoesCobradas(t, o_, PessoaDaGravacao(t, id_, antes_).ids);
            cobradas[id_] = pensaoAntes_;
            vez_ = CalculaNaGravacao(t, o_, id_, antes_);
            seguintes_ = SeguintesDaGravacaoNoMes(t, o_, vez_);
            beneficiarios_ = beneficiariosACalcular(t, o_, cobradas, pensoesCobradas(t, o_, vez_.pessoa.ids));
        } catch (const CalculoRecusado& e) {
            throw dataset::PartRefusal(db::DbError(db::ErrorKind::Other, e.mensagem()), e.mensagem());
        } catch (const FolhaDoServidorEmUso& e) {
            // What another station holds is a later month's row, not the
            // record on screen: the clerk is told which.
            throw dataset::PartRefusal(e, MensagemFolhaDoServidorEmUso(e.mes, e.ano, e.id));
        } catch (const db::DbError& e) {
            if (!RegistroEmUso(e) || !conexao_) throw;
            throw dataset::PartRefusal(e, bloqueio());
        } catch (const std::exception& e) {
            // A value beyond what exact arithmetic holds, or any other fault
            // of his calculation: nothing is saved, and the clerk is told why.
            const QString motivo = QStringLiteral("%1: %2").arg(MotivoDaRecusa(TipoRecusa::Calculo),
                                                                QString::fromLocal8Bit(e.what()));
            throw dataset::PartRefusal(db::DbError(db::ErrorKind::Other, motivo), motivo);
        }
    }
    // What another station holds of his person's rows, or of the person his
    // record named before, named once the save is undone.
    std::function<QString()> bloqueio() const {
        return [c = conexao_, o = o_, id = id_, antes = antes_] {
            return MensagemDoBloqueio(*c, o.competencia.mes(), o.competencia.ano(), id, {antes}, true);
        };
    }
    // His rows where the record wrote a calculation's figures, back to what
    // he typed under them; the rows it did not change stay as written.
    void voltaAoDigitado(db::Transaction& t) {
        std::vector<Lancamento> escritas;
        {
            db::Statement f(t, LeituraLancamentos(QStringLiteral("IDSERVIDOR = ? AND MES = ? AND ANO = ?")));
            f.bind(1, id_);
            f.bind(2, o_.competencia.mes());
            f.bind(3, o_.competencia.ano());
            f.execute();
            while (f.next()) escritas.push_back(LeLancamento(f));
        }
        auto acha = [](const std::vector<Lancamento>& v, const QString& e) {
            return std::find_if(v.begin(), v.end(), [&](const Lancamento& l) { return l.idevento.trimmed() == e; });
        };
        QSet<QString> eventos;
        for (const auto* v : {&escritas, &*digitadas_})
            for (const Lancamento& l : *v) eventos.insert(l.idevento.trimmed());
        db::Statement apaga(t, QStringLiteral(
            "DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ? AND IDEVENTO = ?"));
        std::vector<Lancamento> poe;
        for (const QString& e : eventos) {
            const auto escrita = acha(escritas, e), digitada = acha(*digitadas_, e);
            if (escrita != escritas.end() && digitada != digitadas_->end() && MesmaLinha(*escrita, *digitada)) continue;
            if (escrita != escritas.end()) {
                apaga.bind(1, id_);
                apaga.bind(2, o_.competencia.mes());
                apaga.bind(3, o_.competencia.ano());
                apaga.bind(4, e);
                apaga.execute();
            }
            if (digitada != digitadas_->end()) poe.push_back(*digitada);
        }
        AcrescentaLancamentos(t, o_.competencia, id_, poe);
    }
    // Told once the save landed.
    std::function<void()> gravou;
    QStringList avisos() override {
        if (gravou) gravou();
        const QString folha = NomeDoPeriodo(o_.competencia.mes(), o_.competencia.ano());
        // A closed thirteenth's payroll of the year his save weighs on: read
        // as the run reads it, after his rows are committed, and before what
        // his turn said is told, which it may correct as the run's does.
        QString fechados;
        if (seguintes_.decimoFechado && conexao_ && !vez_.calculados.isEmpty()) {
            const auto [mes, ano] = mesDasFolhas();
            // He is saved already: a reckoning not made now (a row another
            // station holds) leaves the save as it is, and the clerk is sent
            // to this payroll's run, which reckons it too.
            try {
                fechados = AvisoDosDecimosFechados(*conexao_, o_, mes, ano, vez_.calculados, &vez_.r);
            } catch (const db::DbError& e) {
                fechados = MensagemDecimoNaoConferido({}, RecusaDoBanco(id_, e).motivo, folha);
            }
        }
        vez_.r.redige();
        QStringList r = vez_.r.avisosDaGravacao();
        // What his save leaves to the clerk to run, which the month's run
        // calculates itself after him.
        if (!seguintes_.complementares.isEmpty())
            r << MensagemComplementaresACalcular(o_.competencia, seguintes_.complementares);
        if (!seguintes_.decimos.isEmpty())
            r << QStringLiteral("Atenção, o que a folha do décimo terceiro %1 paga a este servidor depende do que a folha"
                                " %2 lhe paga: depois de gravá-lo, calcule-a outra vez.")
                     .arg(seguintes_.decimos.join(QStringLiteral(", ")), folha);
        if (!seguintes_.folhasQueAguardavam.isEmpty())
            r << MensagemFolhasQueOAguardavam(seguintes_.folhasQueAguardavam);
        if (!beneficiarios_.isEmpty()) r << MensagemBeneficiariosACalcular(folha, beneficiarios_);
        if (!fechados.isEmpty()) r << fechados;
        return r;
    }

private:
    // The month a complementary payroll stands for: where the thirteenth's
    // payrolls of its year are looked for.
    std::pair<QString, QString> mesDasFolhas() const {
        if (!conexao_) return {o_.competencia.mes(), o_.competencia.ano()};
        db::Transaction t(*conexao_, {.readOnly = true});
        const PeriodoTravado x = LePeriodo(t, o_.competencia.mes(), o_.competencia.ano());
        t.commit();
        if (o_.competencia.mes() > QLatin1String("13")) return {x.mesSefip, x.anoSefip};
        return {o_.competencia.mes(), o_.competencia.ano()};
    }

    QString id_;
    OpcoesFolha o_;
    db::Connection* conexao_;
    PensaoCobrada pensaoAntes_;
    std::optional<std::vector<Lancamento>> digitadas_;
    QString antes_;   // the main bond his record named as saved
    VezNaGravacao vez_;
    SeguintesDaGravacao seguintes_;
    QStringList beneficiarios_;
};

// Before the save writes anything: the payroll's row held in its
// transaction, as a run holds it, so that no run of the month reads him
// while he is saved, nor he is saved while a run of the month is under way
// or into a payroll closed since the form was opened; then his own rows, so
// that another station holding one is named. Each refusal writes nothing.
// The open payrolls besides `mes`/`ano`: each reads his registry too.
std::vector<std::pair<QString, QString>> outrasFolhasAbertas(db::Transaction& t, const QString& mes,
                                                             const QString& ano) {
    std::vector<std::pair<QString, QString>> r;
    db::Statement q(t, QStringLiteral("SELECT MES, ANO FROM PARAMETROS WHERE SITUACAO = ?"));
    q.bind(1, QString::fromUtf16(regras::kSituacaoAberta));
    q.execute();
    while (q.next())
        if (q.text(1) != mes || q.text(2) != ano) r.emplace_back(q.text(1), q.text(2));
    return r;
}

// Whether the save writes what every payroll of his reads, not its own
// period's rows alone: his registry row (but for who typed it, stamped on
// every save), his dependants, his leaves.
bool mudaOCadastro(TdmServidores& dm) {
    for (DataSet* d : {&dm.cdsDependentes(), &dm.cdsSustado(), &dm.cdsMaternidade()})
        if (d->isActive() && d->changeCount() > 0) return true;
    bool muda = false;
    dm.cdsServidores().forEachChangedValue([&](const DataSet& d, const dataset::Field& f, const db::Value&) {
        muda = &d != &dm.cdsMensal() && &d != &dm.cdsFinanceiro() &&
               !(&d == &dm.cdsServidores() && (f.name() == u"ULTIMO" || f.name() == u"DIGITADO"));
        return !muda;
    });
    return muda;
}

void travaAGravacao(db::Transaction& t, db::Connection* conexao, const QString& mes, const QString& ano,
                    const QString& id, bool cadastro) {
    // A run of another month reads his registry once before it reaches him,
    // and his rows as they stand when it does: a change of it is refused
    // while such a run is under way, and once taken holds off its start.
    // So is any save while a later month runs: the save may hold him there
    // (RepoeDeixados: the later months of 01 to 12), which that run, having
    // read this month's rows before, would pay over.
    // Locked in the payrolls' order, so that two saves never wait on each other.
    const auto adiante = [&](const std::pair<QString, QString>& f) {
        return f.first >= QLatin1String("01") && f.first <= QLatin1String("12") &&
               std::pair(f.second, f.first) > std::pair(ano, mes);
    };
    std::vector<std::pair<QString, QString>> folhas{{mes, ano}};
    for (auto& f : outrasFolhasAbertas(t, mes, ano))
        if (cadastro || adiante(f)) folhas.push_back(std::move(f));
    std::sort(folhas.begin(), folhas.end(),
              [](const auto& a, const auto& b) { return std::pair(a.second, a.first) < std::pair(b.second, b.first); });
    for (const auto& [m, a] : folhas) switch (TravaPeriodoNaGravacao(t, m, a)) {
        case PeriodoNaGravacao::Aberto: break;
        case PeriodoNaGravacao::EmUso:
            throw dataset::PartRefusal(db::DbError(db::ErrorKind::LockConflict, MensagemGravacaoEmUso(m, a)),
                                       MensagemGravacaoEmUso(m, a));
        case PeriodoNaGravacao::Fechado:
            // Another payroll closed meanwhile reads nothing of him any more.
            if (m != mes || a != ano) break;
            throw dataset::PartRefusal(db::DbError(db::ErrorKind::Other, MensagemGravacaoFechada(mes, ano)),
                                       MensagemGravacaoFechada(mes, ano));
        }
    try {
        for (const QString& sql : {QStringLiteral("SELECT 1 FROM SERVIDORES WHERE IDSERVIDOR = ? WITH LOCK"),
                                   QStringLiteral("SELECT 1 FROM MENSAL WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?"
                                                  " WITH LOCK")}) {
            db::Statement s(t, sql);
            s.bind(1, id);
            if (s.paramCount() > 1) {
                s.bind(2, mes);
                s.bind(3, ano);
            }
            s.execute();
            while (s.next()) {}
        }
    } catch (const db::DbError& e) {
        if (!RegistroEmUso(e) || !conexao) throw;
        throw dataset::PartRefusal(e, std::function<QString()>([c = conexao, mes, ano, id] {
                                       return MensagemDoBloqueio(*c, mes, ano, id, {}, true);
                                   }));
    }
}

}  // namespace

Instantaneo InstantaneoDoRegistro(TdmServidores& dm) {
    Instantaneo s;
    const DataSet& sv = dm.cdsServidores();
    s.servidor.id = texto(sv, "IDSERVIDOR");
    s.servidor.admissao = data(sv, "D_ADMISSAO");
    s.servidor.nascimento = data(sv, "D_NASCIMENTO");
    s.servidor.demissao = data(sv, "D_DEMISSAO");
    s.servidor.cpf = texto(sv, "CPF");
    s.servidor.decimo = texto(sv, "DECIMO");
    s.servidor.idvinculo = texto(sv, "IDVINCULO");
    s.servidor.vinculoPrincipal = texto(sv, "VINCULO_PRINCIPAL").trimmed();
    s.servidor.origemPensao = texto(sv, "ORIGEM_PENSAO").trimmed();

    const DataSet& m = dm.cdsMensal();
    Mensal& x = s.mensal;
    x.situacao = texto(m, "SITUACAO");
    x.idfuncao = texto(m, "IDFUNCAO").trimmed();
    x.idpccs = texto(m, "IDPCCS").trimmed();
    x.descontaIrrf = texto(m, "DESCONTA_IRRF");
    x.descontaInss = texto(m, "DESCONTA_INSS");
    x.descontaRpps = texto(m, "DESCONTA_RPPS");
    x.lancaAnuenio = texto(m, "LANCA_ANUENIO");
    x.lancaTrienio = texto(m, "LANCA_TRIENIO");
    x.lancaQuinquenio = texto(m, "LANCA_QUINQUENIO");
    x.lancaDecenio = texto(m, "LANCA_DECENIO");
    x.lancaSalario = texto(m, "LANCA_SALARIO");
    x.lancaFuncao = texto(m, "LANCA_FUNCAO");
    x.decimoAniv = texto(m, "DECIMO_ANIV");
    x.faltas = m.fieldByName(QStringLiteral("N_FALTAS")).asDecimal();

    const DataSet& d = dm.cdsDependentes();
    for (int i = 0; i < d.recordCount(); ++i) {
        const Linha l{d, i};
        s.dependentes.push_back({l.texto("PERMANENTE") == QLatin1String("S"), l.data("D_INSS"), l.data("D_RPPS"),
                                 l.data("D_IRRF")});
    }
    s.sustados = afastamentos(dm.cdsSustado());
    s.maternidades = afastamentos(dm.cdsMaternidade());

    const DataSet& f = dm.cdsFinanceiro();
    for (int i = 0; i < f.recordCount(); ++i) {
        const Linha l{f, i};
        Lancamento r;
        r.idevento = l.texto("IDEVENTO");
        r.automatica = l.texto("AUTOMATICA");
        r.tipo = l.texto("TIPO");
        r.referencia = l.texto("REFERENCIA");
        r.valor = l.decimal("N_VALOR");
        r.prazo = l.inteiroOuVazio("I_PRAZO");
        r.prazoT = l.inteiroOuVazio("I_PRAZOT");
        r.baseEspecial = l.decimal("N_BASEESPECIAL");
        r.base = l.decimal("N_BASE");
        r.baseFixa = l.decimal("N_BASEFIXA");
        r.desconto = l.decimal("N_DESCONTO");
        r.percentual = l.decimal("N_PERCENTUAL");
        r.saldo = l.decimal("N_SALDO");
        r.data = l.data("D_DATA");
        r.anos = l.inteiro("I_ANOS");
        r.dias = l.inteiro("I_DIAS");
        r.depIn = l.inteiro("I_DEP_IN");
        r.depRp = l.inteiro("I_DEP_RP");
        r.depIr = l.inteiro("I_DEP_IR");
        r.valorPatronal = l.decimal("N_VALORPATRONAL");
        r.prioridade = l.inteiroOuVazio("PRIORIDADE");
        r.naoCobrado = l.decimal("N_NAOCOBRADO");
        r.avisado = l.texto("AVISO_NAOCOBRADO") == QLatin1String("S");
        s.lancamentos.push_back(r);
    }
    // Rows typed since the record was read sit at the end of the set.
    std::stable_sort(s.lancamentos.begin(), s.lancamentos.end(), AntesNaOrdem);
    return s;
}

void GravaNoRegistro(TdmServidores& dm, const Alteracoes& a) {
    DataSet& f = dm.cdsFinanceiro();
    // A hand posting still open goes in first, as a move of the cursor would take it.
    f.checkBrowseMode();
    for (const QString& e : a.apagar)
        if (localiza(f, e)) f.remove();
    for (const Lancamento& l : a.alterar)
        if (localiza(f, l.idevento)) {
            f.edit();
            escreveLancamento(f, l);
            f.post();
        }
    for (const Lancamento& l : a.incluir) {
        f.append();
        f.fieldByName(QStringLiteral("IDEVENTO")).setAsString(l.idevento);
        // Dated as the run writes it: a row brought back keeps the date of the
        // month it was carried from.
        if (l.data.isValid()) f.fieldByName(QStringLiteral("D_DATA")).setAsDate(l.data);
        escreveLancamento(f, l);
        try {
            f.post();
        } catch (const dataset::DataSetError&) {
            f.cancel();   // a row the set refuses is dropped, and the rest goes on
        }
    }

    DataSet& m = dm.cdsMensal();
    const Mensal& x = a.mensal;
    if (a.situacaoAlterada) poeTexto(m, "SITUACAO", x.situacao);
    if (a.chavesDoMesSefip) {
        poeTexto(m, "DESCONTA_INSS", x.descontaInss);
        poeTexto(m, "DESCONTA_RPPS", x.descontaRpps);
        poeTexto(m, "DESCONTA_IRRF", x.descontaIrrf);
    }
    poeDecimal(m, "N_INSS_ALIQUOTA", x.inssAliquota);
    poeDecimal(m, "N_RPPS_ALIQUOTA", x.rppsAliquota);
    poeDecimal(m, "N_INSS_ACIMA", x.inssAcima.rescaled(6));
    poeDecimal(m, "N_RPPS_ACIMA", x.rppsAcima.rescaled(6));
    poeDecimal(m, "N_BRUTO", x.bruto);
    poeDecimal(m, "N_DESCONTOS", x.descontos);
    poeDecimal(m, "N_LIQUIDO", x.liquido);
    poeInteiro(m, "I_DIASMATERNIDADE", x.diasMaternidade);
    poeDecimal(m, "N_VLRMATERNIDADE", x.vlrMaternidade);
    poeInteiro(m, "I_DIASTRABALHADOS", x.diasTrabalhados);
}

QStringList CalculoDoRegistro::calcula(TdmServidores& dm) {
    if (!dm.cdsMensal().isEditing()) return {};
    ContextoFolha c = ContextoDoGlobal();
    c.competencia = regras::Competencia(dm.Mes(), dm.Ano());  // the period the record was opened on
    // Complete before the sets are touched: a calculation that fails leaves the record as it was.
    const Instantaneo s = InstantaneoDoRegistro(dm);
    Alteracoes a;
    try {
        a = CalculaUmServidor(*dm.connection(), c, s);
    } catch (const db::DbError& e) {
        // Its transaction undone, what another station holds is read.
        if (!RegistroEmUso(e)) throw;
        throw servidores::CalculoNaoObtido(MensagemDoBloqueio(*dm.connection(), dm.Mes(), dm.Ano(),
                                                              s.servidor.id.trimmed(), {s.servidor.vinculoPrincipal},
                                                              false));
    }
    // What the clerk typed, kept: shown over it are the turn's figures.
    std::vector<Lancamento> digitadas =
        previa_ && previa_->dm == &dm && previa_->id == s.servidor.id.trimmed() && previa_->mes == dm.Mes() &&
                previa_->ano == dm.Ano()
            ? comoDigitadas(previa_->digitadas, previa_->mostradas, s.lancamentos)
            : s.lancamentos;
    GravaNoRegistro(dm, a);
    previa_ = Previa{&dm, s.servidor.id.trimmed(), dm.Mes(), dm.Ano(), std::move(digitadas),
                     InstantaneoDoRegistro(dm).lancamentos};
    return a.eventosAusentes;
}

std::unique_ptr<servidores::GravacaoServidor> CalculoDoRegistro::grava(TdmServidores& dm, db::Transaction& t) {
    const QString id = texto(dm.cdsServidores(), "IDSERVIDOR").trimmed();
    if (id.isEmpty()) return nullptr;
    OpcoesFolha o = OpcoesDoGlobal(Processamento::Atualizar);
    o.competencia = regras::Competencia(dm.Mes(), dm.Ano());
    travaAGravacao(t, dm.connection(), dm.Mes(), dm.Ano(), id, mudaOCadastro(dm));
    // Before his record is written: what his alimony charged as saved.
    const PensaoCobrada pensao = pensoesCobradas(t, o, {id})[id];
    // Where the button's figures are on screen, what the clerk typed under
    // them, and since, is what the save writes (comoDigitadas). Kept while
    // the save may yet be refused and tried again from the same screen;
    // forgotten once it lands, or once the record is cancelled or opened
    // again (esquece): a later save then writes what the screen holds.
    std::optional<std::vector<Lancamento>> digitadas;
    if (previa_ && previa_->dm == &dm && previa_->id == id && previa_->mes == dm.Mes() && previa_->ano == dm.Ano())
        digitadas = comoDigitadas(previa_->digitadas, previa_->mostradas, InstantaneoDoRegistro(dm).lancamentos);
    else
        previa_.reset();
    auto g = std::make_unique<GravacaoDoRegistro>(id, std::move(o), dm.connection(), pensao, std::move(digitadas),
                                                  PrincipalDoVinculo(t, id));
    g->gravou = [this] { previa_.reset(); };
    return g;
}

void CalculoDoRegistro::esquece(TdmServidores& dm) {
    if (previa_ && previa_->dm == &dm) previa_.reset();
}

QString MensagemComplementaresACalcular(const regras::Competencia& folha, const QStringList& complementares) {
    const QString mes = folha.mes() + QLatin1Char('/') + folha.ano();
    if (complementares.size() == 1)
        return QStringLiteral("Atenção, a folha complementar %1, da mesma competência, desconta o que a folha %2 retém"
                              " deste servidor: depois de gravá-lo, calcule-a outra vez.")
            .arg(complementares.front(), mes);
    return QStringLiteral("Atenção, as folhas complementares %1, da mesma competência, descontam o que a folha %2 retém"
                          " deste servidor: depois de gravá-lo, calcule-as outra vez, na ordem das folhas.")
        .arg(complementares.join(QStringLiteral(", ")), mes);
}

QString MensagemBeneficiariosACalcular(const QString& folha, const QStringList& beneficiarios) {
    if (beneficiarios.size() == 1)
        return QStringLiteral("Atenção, a pensão alimentícia deste servidor muda o que recebe o beneficiário %1: depois"
                              " de gravá-lo, calcule a folha %2.")
            .arg(beneficiarios.front(), folha);
    return QStringLiteral("Atenção, a pensão alimentícia deste servidor muda o que recebem os beneficiários %1: depois"
                          " de gravá-lo, calcule a folha %2.")
        .arg(procedimentos::ListaCodigos(beneficiarios, 20), folha);
}

void RegistraCalculoDoRegistro() { servidores::RegistraCalculoServidor(std::make_shared<CalculoDoRegistro>()); }

}  // namespace folha
