#include "payroll/CalculoDoRegistro.h"

#include <algorithm>
#include <functional>

#include "employees/udmServidores.h"
#include "payroll/CalculoUmServidor.h"
#include "payroll/DescontosDoLiquido.h"
#include "payroll/ExecucaoFolha.h"
#include "payroll/FolhasDeOutroModo.h"
#include "payroll/PassosDaVez.h"
#include "payroll/VezDoServidor.h"
#include "payroll/ContextoGlobalFolha.h"
#include "payroll/PeriodoTravado.h"
#include "payroll/Procedimentos.h"
#include "payroll/Reposicao.h"
#include "platform/dataset/DataSet.h"
#include "platform/text/NumberFormat.h"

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

class GravacaoDoRegistro final : public servidores::GravacaoServidor {
public:
    // `adiante`: read before his rows are written, as the run reads before it calculates.
    // `decimos`: the closed thirteenth's payrolls his save may leave owing
    // him, reckoned once it is saved (AvisoDosDecimosFechados).
    struct DecimosFechados {
        db::Connection* conexao = nullptr;
        QString mes, ano, grupo;   // its month (a complementary payroll's SEFIP month), his main bond
        regras::Competencia folha;   // the payroll saved, whose run reckons them again
    };
    // `trazido`, `retirados`: what his calculation brought back into the
    // record's rows and took out of them (by event, the instalment), which
    // the save writes; their records are written here.
    GravacaoDoRegistro(QString id, std::unique_ptr<RepoeDeixados> adiante, DecimosFechados decimos,
                       std::optional<reposicao::Plano> trazido = std::nullopt,
                       std::map<QString, qint64> retirados = {})
        : id_(std::move(id)), adiante_(std::move(adiante)), decimos_(std::move(decimos)),
          trazido_(std::move(trazido)), retirados_(std::move(retirados)) {}
    void gravado(db::Transaction& t) override {
        try {
            if (trazido_) adiante_->traz(t, id_, *trazido_, false);
            if (!retirados_.empty())
                adiante_->retira(t, id_, [&](const QString& evento, qint64 prazo) {
                    const auto r = retirados_.find(evento);
                    return r != retirados_.end() && r->second == prazo;
                });
            adiante_->depois(t, id_);
        } catch (const FolhaDoServidorEmUso& e) {
            // What another station holds is a later month's row, not the
            // record on screen: the clerk is told which.
            throw dataset::PartRefusal(e, MensagemFolhaDoServidorEmUso(e.mes, e.ano, e.id));
        }
    }
    QStringList avisos() override {
        adiante_->confirma(id_);
        const QStringList sustados = SustadosAdiante(adiante_->resultado().sustados);
        QStringList r;
        if (!sustados.isEmpty()) r << MensagemSustadosAdiante(sustados);
        // What the closed months about this one keep, or kept in its place, as the run says it.
        RelatorioFolha fechadas;
        NomeiaReposicoes(adiante_->resultado(), fechadas);
        fechadas.redige();
        r << MensagensDasFechadas(fechadas);
        // Read as the run reads, after his rows are committed.
        if (decimos_.conexao) {
            // He is saved already: a reckoning not made now (a row another
            // station holds) leaves the save as it is, and the clerk is sent
            // to this payroll's run, which reckons it too.
            OpcoesFolha o = OpcoesDoGlobal(Processamento::Atualizar);
            o.competencia = decimos_.folha;
            try {
                const QString fechados =
                    AvisoDosDecimosFechados(*decimos_.conexao, o, decimos_.mes, decimos_.ano, {decimos_.grupo});
                if (!fechados.isEmpty()) r << fechados;
            } catch (const db::DbError& e) {
                r << MensagemDecimoNaoConferido({}, RecusaDoBanco(id_, e).motivo,
                                                NomeDoPeriodo(decimos_.folha.mes(), decimos_.folha.ano()));
            }
        }
        return r;
    }

private:
    QString id_;
    std::unique_ptr<RepoeDeixados> adiante_;
    DecimosFechados decimos_;
    std::optional<reposicao::Plano> trazido_;
    std::map<QString, qint64> retirados_;
};

// A save with no calculation of this record before it (one tried again
// from the same screen once another station let go; one that changed no
// period row): what the screen already holds of what this month's
// generation left of him, brought back or taken out by the calculation of
// an earlier try, read before his rows are written, for its records to be
// written with them. Nothing while a row stands on screen as saved.
void jaNaTela(db::Transaction& t, RepoeDeixados& adiante, const QString& id, const regras::Competencia& folha,
              const std::vector<Lancamento>& tela, LidoParaAGravacao& x) {
    if (std::optional<reposicao::Plano> pl = adiante.planoAntes(t, id)) {
        const std::optional<QSet<QString>> trazidas = TrazidasNaTela(*pl, tela);
        QSet<QString> mudadas;
        for (const reposicao::Plano::Mudanca& m : pl->mudancas) mudadas.insert(m.evento);
        if (trazidas && *trazidas == mudadas) x.trazido = std::move(pl);
    }
    if (!adiante.pagosAdiante(id)) return;
    const reposicao::Linhas salvas = reposicao::leLinhas(t, id, folha.mes(), folha.ano());
    for (const auto& [e, prazo] : adiante.aRetirar(id)) {
        if (x.retirados.count(e)) continue;
        const auto salva = salvas.find(e);
        const bool naTela = std::any_of(tela.begin(), tela.end(), [&](const Lancamento& l) {
            return l.idevento.trimmed() == e && l.prazo && *l.prazo == prazo;
        });
        if (salva != salvas.end() && salva->second.prazo == prazo && !naTela) x.retirados[e] = prazo;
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
    lido_.reset();
    if (!dm.cdsMensal().isEditing()) return {};
    ContextoFolha c = ContextoDoGlobal();
    c.competencia = regras::Competencia(dm.Mes(), dm.Ano());  // the period the record was opened on
    // Complete before the sets are touched: a calculation that fails leaves the record as it was.
    const Instantaneo s = InstantaneoDoRegistro(dm);
    LidoParaAGravacao lido;
    const Alteracoes a = CalculaUmServidor(*dm.connection(), c, s, Modo::Cadastro, &lido);
    lido_ = LidoNoCalculo{&dm, s.servidor.id.trimmed(), s.servidor.vinculoPrincipal, std::move(lido)};
    if (!a.aguardaAnterior.isEmpty()) {
        // Left as it was, as the run of the month leaves him.
        if (dm.aviso) {
            if (!a.mensaisACalcular.isEmpty()) dm.aviso(MensagemMensaisACalcular(a.mensaisACalcular));
            dm.aviso(MensagemAguardaAnterior(c.competencia, a.aguardaAnterior));
        }
        return {};
    }
    GravaNoRegistro(dm, a);
    if (!a.sustadoAte.isEmpty()) {
        if (dm.aviso) dm.aviso(MensagemSustadoAte(c.competencia, a.sustadoAte));
        return {};
    }
    if (dm.aviso)
        for (const QString& m : AvisosDoCalculo(c.competencia, s.servidor.id, s.servidor.demissao, a)) dm.aviso(m);
    return a.eventosAusentes;
}

QStringList AvisosDoCalculo(const regras::Competencia& competencia, const QString& id, const QDate& demissao,
                            const Alteracoes& a) {
    const QString folha = competencia.mes() + QLatin1Char('/') + competencia.ano();
    // What the run would name of him, the form names at once: the notes the
    // run takes of his calculation, each list in the run's message.
    RelatorioFolha r;
    AnotacoesDaFolha anotacoes;
    AnotaCalculo(r, id, a, anotacoes);
    NomeiaAnotacoes(anotacoes, r);
    // What a month not worked leaves, where it goes, as the run names it: a
    // posting a complementary payroll pays too is not put to him again.
    QStringList naoPagos = a.destinoDoMes.naoPagos;
    for (const QString& x : a.pagosEmComplementar)
        for (const QString& item : AnotaNoMesDaEntrada(r, ListaDosPagosNaComplementar(a), id, x))
            naoPagos.removeAll(item);
    AnotaDestinoDosNaoPagos(r, id, naoPagos, a.destinoDoMes.levados, a.destinoDoMes.naoCobrados,
                            a.destinoDoMes.outroValor, a.destinoDoMes.decimos);
    r.mesLevados = a.mesQueCobra.isEmpty() ? a.mesDosAdiados : a.mesQueCobra;
    r.mesNaoCobrados = folha;
    r.redige();
    QStringList avisos;
    auto diz = [&](const QStringList& lista, const std::function<QString(const QStringList&)>& mensagem) {
        if (!lista.isEmpty()) avisos << mensagem(lista);
    };
    // What his save asks of the payrolls about this one, the form alone tells.
    diz(a.trazido.isEmpty() ? QStringList{} : QStringList{a.trazido}, MensagemTrazidos);
    diz(a.complementaresACalcular, [&](const QStringList& x) { return MensagemComplementaresACalcular(competencia, x); });
    diz(r.decimosNaoCalculados, MensagemDecimoNaoCalculado);
    diz(a.decimosACalcular, [&](const QStringList& x) {
        return QStringLiteral("Atenção, o que a folha do décimo terceiro %1 paga a este servidor depende da sua demissão e"
                              " do décimo terceiro que a folha %2 lhe paga: depois de gravá-lo, calcule-a outra vez.")
            .arg(x.join(QStringLiteral(", ")), folha);
    });
    diz(a.mensaisACalcular, MensagemMensaisACalcular);
    diz(r.rescisoesACalcular, MensagemRescisoesACalcular);
    diz(a.folhasQueAguardavam, MensagemFolhasQueOAguardavam);
    diz(a.vinculosARepassar, [&](const QStringList& x) { return MensagemVinculosARepassar(folha, x); });
    diz(a.vinculosQueRetem, [&](const QStringList& x) { return MensagemVinculosQueRetem(folha, x); });
    diz(a.vinculosATrazer, [&](const QStringList& x) { return MensagemVinculosATrazer(folha, x); });
    diz(a.beneficiariosACalcular, [&](const QStringList& x) { return MensagemBeneficiariosACalcular(folha, x); });
    diz(r.pagosEmComplementar, MensagemPagosEmComplementar);
    diz(r.naoPagosNaComplementar, MensagemNaoPagosNaComplementar);
    diz(r.naoRetidos, MensagemNaoRetidos);
    diz(r.decimosAMaior, MensagemDecimoAMaior);
    diz(r.retidosAMaior, MensagemRetidoAMaior);
    diz(r.decimosAMenor, MensagemDecimoAMenor);
    diz(r.decimosPagosAMaior, MensagemDecimoPagoAMaior);
    diz(r.decimosNaoLancados, [&](const QStringList& x) {
        return MensagemDecimoNaoLancado(demissao.toString(QStringLiteral("MM/yyyy")), x);
    });
    diz(r.parcelasNaoCobradas, [&](const QStringList& x) { return MensagemParcelasNaoCobradas(r.mesLevados, x); });
    diz(r.descontosNaoCobrados, MensagemDescontosNaoCobrados);
    diz(r.descontosJaNomeados, MensagemDescontosJaNomeados);
    diz(r.pensoesNaoCobradas, MensagemPensoesNaoCobradas);
    diz(r.descontosAgoraCobrados, MensagemDescontosAgoraCobrados);
    diz(r.descontosAgoraLevados, [&](const QStringList& x) { return MensagemDescontosAgoraLevados({}, x); });
    diz(r.automaticosNaoCalculados, MensagemAutomaticosNaoCalculados);
    avisos << MensagensDoMesNaoTrabalhado(r);
    return avisos;
}

std::unique_ptr<servidores::GravacaoServidor> CalculoDoRegistro::grava(TdmServidores& dm, db::Transaction& t) {
    const QString id = texto(dm.cdsServidores(), "IDSERVIDOR").trimmed();
    const regras::Competencia folha(dm.Mes(), dm.Ano());
    if (id.isEmpty() || folha.decimo()) return nullptr;
    const ContextoFolha c = ContextoDoGlobal();
    // What concerns him alone: his person's rows, not the whole payroll's;
    // his bonds as his calculation read them, when it read them for this record.
    std::optional<LidoNoCalculo> lido = std::move(lido_);
    lido_.reset();
    const QString principal = texto(dm.cdsServidores(), "VINCULO_PRINCIPAL").trimmed();
    const bool doCalculo = lido && lido->dm == &dm && lido->id == id && lido->principal == principal;
    LidoParaAGravacao doRegistro;
    if (doCalculo) doRegistro = std::move(lido->lido);
    const VinculosDaPessoa pessoa = doCalculo ? std::move(doRegistro.pessoa) : LeVinculosDaPessoa(t, id, principal);
    // A closed thirteenth's payroll of the year is reckoned for him where the
    // month's run would reckon it: his calculation weighs on it.
    GravacaoDoRegistro::DecimosFechados decimos{doRegistro.pesaNoDecimo ? dm.connection() : nullptr, folha.mes(),
                                                folha.ano(), principal.isEmpty() ? id : principal, folha};
    if (!folha.acimaDoMensal()) {
        // Read with his calculation, before his rows are written, as the run reads it.
        std::unique_ptr<RepoeDeixados> adiante =
            doRegistro.repoe ? std::move(doRegistro.repoe)
                             : std::make_unique<RepoeDeixados>(t, folha.mes(), folha.ano(), c.eventosSistema,
                                                               c.mesComercial, false, &pessoa);
        if (!doCalculo) jaNaTela(t, *adiante, id, folha, InstantaneoDoRegistro(dm).lancamentos, doRegistro);
        return std::make_unique<GravacaoDoRegistro>(id, std::move(adiante), std::move(decimos),
                                                    std::move(doRegistro.trazido), std::move(doRegistro.retirados));
    }
    // A complementary payroll's save changes what the months after its SEFIP
    // month carry as its run does.
    const PeriodoTravado x = LePeriodo(t, folha.mes(), folha.ano());
    std::unique_ptr<RepoeDeixados> seguintes =
        SeguintesDaComplementar(t, x.mesSefip, x.anoSefip, c.eventosSistema, c.mesComercial, &pessoa);
    if (!seguintes) return nullptr;
    decimos.mes = x.mesSefip;
    decimos.ano = x.anoSefip;
    return std::make_unique<GravacaoDoRegistro>(id, std::move(seguintes), std::move(decimos));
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

QString MensagemVinculosARepassar(const QString& folha, const QStringList& vinculos) {
    return QStringLiteral("Atenção, o INSS e o IRRF da pessoa que este vínculo não comporta mudam nos seus outros"
                          " vínculos (%1), que esta gravação não altera: depois de gravá-lo, calcule a folha %2.")
        .arg(procedimentos::ListaCodigos(vinculos, 20), folha);
}

QString MensagemVinculosQueRetem(const QString& folha, const QStringList& vinculos) {
    return QStringLiteral("Atenção, o INSS e o IRRF da pessoa mudam nos seus outros vínculos (%1) com o que esta"
                          " gravação muda neste, e ela não os altera: depois de gravá-lo, calcule a folha %2.")
        .arg(procedimentos::ListaCodigos(vinculos, 20), folha);
}

QString MensagemVinculosATrazer(const QString& folha, const QStringList& vinculos) {
    return QStringLiteral("Atenção, lançamentos dos outros vínculos desta pessoa (%1) que a geração desta folha deixou"
                          " para trás, e que esta gravação não traz de volta: depois de gravá-lo, calcule a folha %2.")
        .arg(procedimentos::ListaCodigos(vinculos, 20), folha);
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
