#include "payroll/CalculoUmServidor.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "payroll/LeituraFolha.h"
#include "payroll/Reposicao.h"
#include "platform/db/Database.h"
#include "rules/Periodos.h"

namespace folha {

namespace {

// The taxes the move leaves on the bond on screen come before its other
// deductions: what its net no longer bears of them is left out, as the run
// leaves it where its calculation, with them reserved, still could not.
void deixaOQueNaoCabe(Alteracoes& a, const Instantaneo& s, const Periodo& p, const Cadastro& cadastro) {
    if (!a.mensal.liquido.isNegative()) return;
    std::vector<const Lancamento*> linhas;
    for (const Lancamento& l : a.linhas) linhas.push_back(&l);
    for (const NaoCobrado& n : NaoCobrados(linhas, cadastro, p, a.mensal.liquido)) {
        Lancamento& l = a.linhas[n.linha];
        const bool devolucao = DeixaDeCobrar(l, n);
        const std::optional<DestinoDoNaoCobrado> destino =
            devolucao ? std::nullopt : std::optional(DestinoNaoCobrado(l, s.servidor, p, cadastro));
        a.mensal.descontos = a.mensal.descontos - n.valor;
        a.mensal.liquido = a.mensal.liquido + n.valor;
        bool escrito = false;
        for (std::vector<Lancamento>* lista : {&a.incluir, &a.alterar})
            for (Lancamento& x : *lista)
                if (x.idevento == l.idevento) x = l, escrito = true;
        if (!escrito) a.alterar.push_back(l);
        if (!destino) {
            a.decimoAMaior = a.decimoAMaior + n.valor;
            continue;
        }
        bool levada = false;
        switch (*destino) {
        case DestinoDoNaoCobrado::Pensao: {
            Lancamento parte = l;
            parte.naoCobrado = n.valor;
            a.pensoes.push_back(parte);
            break;
        }
        case DestinoDoNaoCobrado::Seguinte:
            a.adiados.push_back(l);
            levada = true;
            break;
        case DestinoDoNaoCobrado::Funcionario: a.naoCobrados.push_back(l); break;
        }
        // Left out after all, it is not charged here: what was named before
        // is decided again, as the row now stands.
        a.agoraCobrados.removeIf([&](const QString& x) { return x.startsWith(l.idevento + QLatin1Char(' ')); });
        if (const auto antes = a.nomeadosAntes.find(l.idevento); antes != a.nomeadosAntes.end())
            NomeiaJaNomeado(antes->second, l, levada, a.agoraCobrados, a.agoraLevados);
    }
}

// The run puts what the withholding bond's net cannot cover on the person's
// other bonds (RepartePorLiquido) once all of them are calculated: the bond
// on screen, calculated alone, takes the share the run would give it, the
// other bonds as saved, each as its own calculation would leave it before
// that move.
struct Repasse {
    std::vector<LiquidoDoVinculo> antes;   // the bonds before the move, he in his place
    size_t pos = 0;                        // his place
    std::vector<std::map<QString, Decimal>> repartido, naoRetido;
    LiquidoDoVinculo x;                    // he, before the move
    bool pago = false;                     // the payroll pays him: he takes part
    // What the move puts on him beyond what he withholds himself.
    Decimal acrescimo() const {
        Decimal r = Decimal::fromCents(0);
        if (!pago) return r;
        for (const auto& [e, valor] : repartido[pos]) {
            const auto agora = x.retido.find(e);
            r = r + (valor - (agora == x.retido.end() ? Decimal::fromCents(0) : agora->second));
        }
        return r;
    }
};
Repasse repasse(const Alteracoes& a, const Instantaneo& s, const Periodo& p, const Cadastro& cadastro,
                const std::vector<LiquidoDoVinculo>& salvos) {
    const QString& id = s.servidor.id;
    auto ehRepassado = [](const QString& e) { return EventosQueRepassam().contains(e); };
    Repasse r;
    std::vector<LiquidoDoVinculo>& antes = r.antes;
    LiquidoDoVinculo& x = r.x;
    x = LiquidoDoVinculo{id, a.mensal.liquido, {}, {}, s.mensal.descontaInss == QLatin1String("S")};
    for (const Lancamento& l : a.linhas) {
        if (ehRepassado(l.idevento) && l.valor > Decimal::fromCents(0)) x.retido[l.idevento] = l.valor;
        if (l.tipo == QLatin1String("D") && !cadastro.eSistema(l.idevento) &&
            !(p.decimo() && l.idevento == QLatin1String("205")))
            x.outrosDescontos = x.outrosDescontos + l.valor;
    }
    for (const LiquidoDoVinculo& v : salvos) {
        if (v.id == id) continue;
        // Before the move, every amount it received is off its net, and the
        // withholder holds them back.
        LiquidoDoVinculo f{v.id, v.liquido, {}, {}, v.inss, v.outrosDescontos};
        for (const auto& [e, valor] : v.recebido) f.liquido = f.liquido + valor;
        for (const auto& [e, valor] : v.retido) {
            if (v.recebido.count(e)) continue;
            Decimal inteiro = valor;
            for (const LiquidoDoVinculo& outro : salvos)
                if (outro.id != v.id && outro.recebido.count(e)) inteiro = inteiro + outro.recebido.at(e);
            f.liquido = f.liquido - (inteiro - valor);
            f.retido[e] = inteiro;
        }
        antes.push_back(f);
    }
    // Paid, he takes his place among them: the main bond first, then by registration.
    if (a.mensal.situacao != QLatin1String("ATIVO")) return r;
    r.pago = true;
    const bool principal = s.servidor.vinculoPrincipalDoServidor();
    auto lugar = std::find_if(antes.begin(), antes.end(), [&](const LiquidoDoVinculo& v) {
        return principal || (v.id != s.servidor.vinculoPrincipal && v.id > id);
    });
    const auto inserido = antes.insert(lugar, x);
    r.pos = size_t(inserido - antes.begin());
    r.repartido = RepartePorLiquido(antes, &r.naoRetido);
    return r;
}

void repasseDaPessoa(Alteracoes& a, const Instantaneo& s, const Periodo& p, const Cadastro& cadastro,
                     const std::vector<LiquidoDoVinculo>& salvos) {
    const Decimal zero = Decimal::fromCents(0);
    const Repasse r = repasse(a, s, p, cadastro, salvos);
    if (!r.pago) return;
    const std::vector<LiquidoDoVinculo>& antes = r.antes;
    const size_t pos = r.pos;
    const std::vector<std::map<QString, Decimal>>& repartido = r.repartido;
    const std::vector<std::map<QString, Decimal>>& naoRetido = r.naoRetido;
    const LiquidoDoVinculo& x = r.x;
    const std::map<QString, Decimal>& fica = repartido[pos];
    for (const auto& [e, valor] : naoRetido[pos])
        a.naoRetido[e] = a.naoRetido.count(e) ? a.naoRetido[e] + valor : valor;
    // What the move now puts on another bond, or takes off it, is not
    // written here: that bond's rows, and what its net then bears, are the run's.
    for (size_t k = 0; k < antes.size(); ++k) {
        if (k == pos) continue;
        const auto salvo = std::find_if(salvos.begin(), salvos.end(),
                                        [&](const LiquidoDoVinculo& v) { return v.id == antes[k].id; });
        for (const QString& e : EventosQueRepassam()) {
            const auto agora = salvo->retido.find(e);
            const auto depois = repartido[k].find(e);
            const Decimal antesValor = agora == salvo->retido.end() ? zero : agora->second;
            const Decimal depoisValor = depois == repartido[k].end() ? zero : depois->second;
            if (antesValor == depoisValor) continue;
            a.vinculosARepassar << antes[k].id;
            break;
        }
    }

    Decimal acrescimo = zero;
    for (const QString& e : EventosQueRepassam()) {
        const Decimal agora = x.retido.count(e) ? x.retido.at(e) : zero;
        const Decimal depois = fica.count(e) ? fica.at(e) : zero;
        if (depois == agora) continue;
        acrescimo = acrescimo + (depois - agora);
        auto linha = std::find_if(a.linhas.begin(), a.linhas.end(), [&](const Lancamento& l) { return l.idevento == e; });
        if (linha != a.linhas.end()) {
            linha->valor = depois;
            bool novo = false;
            for (Lancamento& l : a.incluir)
                if (l.idevento == e) l.valor = depois, novo = true;
            bool alterado = false;
            for (Lancamento& l : a.alterar)
                if (l.idevento == e) l.valor = depois, alterado = true;
            if (!novo && !alterado) a.alterar.push_back(*linha);
            continue;
        }
        // A row with no base of its own, as the run writes it.
        Lancamento l;
        l.idevento = e;
        l.automatica = QStringLiteral("S");
        l.tipo = QStringLiteral("D");
        l.valor = depois;
        l.prazo = l.prazoT = 999;
        l.percentual = Decimal::fromCents(10000);
        l.data = p.dataLancamento;
        l.prioridade = cadastro.eventos.value(e).prioridade;
        const bool salvo = std::any_of(s.lancamentos.begin(), s.lancamentos.end(),
                                       [&](const Lancamento& o) { return o.idevento == e; });
        if (salvo) {
            a.apagar.removeAll(e);
            a.alterar.push_back(l);
        } else {
            a.incluir.push_back(l);
        }
        a.linhas.push_back(l);
    }
    std::stable_sort(a.linhas.begin(), a.linhas.end(), AntesNaOrdem);
    a.mensal.descontos = a.mensal.descontos + acrescimo;
    a.mensal.liquido = a.mensal.liquido - acrescimo;
    deixaOQueNaoCabe(a, s, p, cadastro);
}

// The beneficiaries paid in the period by what his alimony charges (an
// event with "02" where his has "01"), when his calculation `a` charges
// other than his rows as saved: nothing where the period does not pay him.
QStringList beneficiariosACalcular(FontesBanco& fontes, const Alteracoes& a, const Cadastro& cadastro,
                                   const QString& id, const Periodo& p) {
    db::Statement q(fontes.transacao(), QStringLiteral(
        "SELECT F.IDSERVIDOR, E.PENSAO_TIPO, E.PENSAO_TIPO_02, E.PENSAO_TIPO_03 FROM FINANCEIRO F"
        " JOIN SERVIDORES S ON S.IDSERVIDOR = F.IDSERVIDOR JOIN EVENTOS E ON E.IDEVENTO = F.IDEVENTO"
        " WHERE S.ORIGEM_PENSAO = ? AND F.MES = ? AND F.ANO = ?"
        " AND '02' IN (E.PENSAO_TIPO, E.PENSAO_TIPO_02, E.PENSAO_TIPO_03) ORDER BY F.IDSERVIDOR"));
    q.bind(1, id);
    q.bind(2, p.competencia.mes());
    q.bind(3, p.competencia.ano());
    q.execute();
    std::array<std::optional<bool>, 3> muda;
    auto mudaO = [&](int i) {
        if (!muda[size_t(i)]) {
            Decimal agora = Decimal::fromCents(0);
            if (MesPago(a.mensal.situacao))
                for (const Lancamento& l : a.linhas)
                    if (const auto ev = cadastro.eventos.constFind(l.idevento);
                        ev != cadastro.eventos.constEnd() && ev->pensao[size_t(i)] == QLatin1String("01"))
                        agora = agora + l.valor;
            muda[size_t(i)] = agora != fontes.pensao(id, i);
        }
        return *muda[size_t(i)];
    };
    QStringList r;
    while (q.next()) {
        const QString beneficiario = q.text(1);
        if (r.contains(beneficiario)) continue;
        for (int i = 0; i < 3; ++i)
            if (q.text(2 + i) == QLatin1String("02") && mudaO(i)) {
                r << beneficiario;
                break;
            }
    }
    return r;
}

}  // namespace

Alteracoes CalculaUmServidor(db::Connection& conexao, const ContextoFolha& c, const Instantaneo& instantaneo,
                             const Modo& modo) {
    Instantaneo s = instantaneo;
    s.lancamentosSefip.clear();
    const QString& id = s.servidor.id;
    Periodo p;
    Cadastro cadastro;
    std::vector<LiquidoDoVinculo> salvos;   // a person with several bonds: his bonds as saved
    std::map<QString, Decimal> descontosSalvos;   // ... and this bond's deductions as saved, by event
    QStringList complementaresACalcular, decimosACalcular, mensaisACalcular;
    bool decimoParcial = false;   // an open thirteenth's payroll of the year holds him other than whole
    QHash<QString, std::vector<Lancamento>> ano;
    {
        db::Transaction t(conexao, {.readOnly = true});
        db::Statement q(t, QStringLiteral("SELECT MES_SEFIP, ANO_SEFIP, ANO_INFORMACAO FROM PARAMETROS WHERE MES = ? AND ANO = ?"));
        q.bind(1, c.competencia.mes());
        q.bind(2, c.competencia.ano());
        q.execute();
        regras::Competencia competencia(c.competencia.mes(), c.competencia.ano());
        QString anoInformacao;
        if (q.next()) {
            competencia = regras::Competencia(c.competencia.mes(), c.competencia.ano(), q.text(1), q.text(2));
            anoInformacao = q.text(3);
        }
        const std::optional<Periodo> periodo = Periodo::De(competencia, anoInformacao, c.mesComercial, c.codigoCliente);
        if (!periodo) throw CalculoRecusado(regras::MensagemCompetenciaSefip());
        p = *periodo;

        cadastro = LeCadastro(t, c.eventosSistema);
        ChavesDoMesSefip(t, p, id, s.mensal);
        s.mensal.diasTrabalhados = DiasTrabalhadosDaFolha(s, p);
        // The SEFIP month is another period: its rows count as saved.
        if (p.acimaDoMensal()) {
            db::Statement sefip(t, LeituraMesSefip(p));
            sefip.bind(1, id);
            sefip.bind(2, p.competencia.mesSefip());
            sefip.bind(3, p.competencia.anoSefip());
            sefip.execute();
            while (sefip.next()) s.lancamentosSefip.push_back(LeLancamento(sefip));
            std::stable_sort(s.lancamentosSefip.begin(), s.lancamentosSefip.end(), AntesNaOrdem);
        }
        if (p.decimo() && modo.passeDoDecimo) ano = LeAnoDoDecimo(t, p.anoInformacao, id);
        // Which of the person's bonds withholds his taxes: his record as on
        // screen, the others as saved.
        const QString grupo = s.servidor.vinculoPrincipalDoServidor() ? id : s.servidor.vinculoPrincipal;
        bool outrosVinculos = !s.servidor.vinculoPrincipalDoServidor();
        if (!outrosVinculos) {
            db::Statement q2(t, QStringLiteral("SELECT FIRST 1 1 FROM SERVIDORES WHERE VINCULO_PRINCIPAL = ?"));
            q2.bind(1, id);
            q2.execute();
            outrosVinculos = q2.next();
        }
        // Without a decision, a main bond withholds by its own switches and a second bond nothing.
        const Substitutos sozinho = s.servidor.vinculoPrincipalDoServidor() ? Substitutos{id, id, {}} : Substitutos{};
        const Substitutos x = outrosVinculos ? SubstitutosDosPrincipais(t, p, {grupo}, &s).value(grupo, sozinho) : sozinho;
        if (outrosVinculos) {
            salvos = RetencaoDaPessoa(t, p, grupo);
            db::Statement q2(t, QStringLiteral("SELECT IDEVENTO, N_VALOR FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ?"
                                               " AND ANO = ? AND TIPO = 'D'"));
            q2.bind(1, id);
            q2.bind(2, c.competencia.mes());
            q2.bind(3, c.competencia.ano());
            q2.execute();
            while (q2.next()) descontosSalvos[q2.text(1).trimmed()] = q2.decimal(2);
        }
        s.repasseEntreVinculos = outrosVinculos;
        if (s.servidor.vinculoPrincipalDoServidor()) {
            s.principalNaoRetem.inss = x.inss != id;
            s.principalNaoRetem.irrf = x.irrf != id;
        } else {
            s.noLugarDoPrincipal.inss = x.inss == id;
            s.noLugarDoPrincipal.irrf = x.irrf == id;
            if (s.noLugarDoPrincipal.irrf) s.dependentesDoPrincipal = LeDependentes(t, grupo);
        }
        s.decimoNosOutrosVinculos = x.comDecimo.size() > x.comDecimo.count(id);
        s.rescisaoNosOutrosVinculos = x.comRescisao.size() > x.comRescisao.count(id);
        // Once he is saved, the complementary payrolls after this one that pay
        // him take off what it withholds: the clerk is told to run them.
        QStringList complementares;
        {
            db::Statement q2(t, QStringLiteral(
                "SELECT FIRST 1 1 FROM FINANCEIRO F JOIN SERVIDORES S ON S.IDSERVIDOR = F.IDSERVIDOR WHERE F.MES = :MES"
                " AND F.ANO = :ANO AND F.N_VALOR <> 0 AND (S.IDSERVIDOR = :P OR S.VINCULO_PRINCIPAL = :P)"));
            for (const auto& [m, a] : ComplementaresSeguintes(t, p)) {
                q2.bind(QStringLiteral("MES"), m);
                q2.bind(QStringLiteral("ANO"), a);
                q2.bind(QStringLiteral("P"), grupo);
                q2.execute();
                if (q2.next()) complementares << m + QLatin1Char('/') + a;
                while (q2.next()) {}
            }
        }
        complementaresACalcular = complementares;
        // The thirteenth's payroll of the year weighs on what this one pays
        // him (PesaNoDecimoDoAno, once calculated).
        if (!p.decimo()) {
            db::Statement q2(t, QStringLiteral(
                "SELECT X.MES, X.ANO FROM PARAMETROS X WHERE X.MES = '13' AND X.MES_SEFIP >= ? AND X.ANO_SEFIP = ?"
                " AND X.SITUACAO = 'ABERTA' AND EXISTS (SELECT 1 FROM MENSAL M WHERE M.MES = X.MES AND M.ANO = X.ANO"
                " AND M.IDSERVIDOR = ?) ORDER BY X.ANO"));
            q2.bind(1, QStringLiteral("%1").arg(p.dataLancamento.month(), 2, 10, QLatin1Char('0')));
            q2.bind(2, QString::number(p.dataLancamento.year()));
            q2.bind(3, id);
            q2.execute();
            while (q2.next()) decimosACalcular << q2.text(1) + QLatin1Char('/') + q2.text(2);
            decimoParcial = !DecimoParcialDoAno(t, p, id).isEmpty();
        }
        // A dismissal or a leave changed in the record may leave other
        // months holding him otherwise: the clerk is told which to run.
        FolhasDeOutroModo outras;
        outras.abertas[id] = AbertasDeOutroModo(t, c.competencia.mes(), c.competencia.ano(), c.mesComercial, s);
        for (const QString& m : outras.abertas[id]) mensaisACalcular << m.mid(4) + QLatin1Char('/') + m.left(4);
        // ... and, until the first earlier one is run, this month leaves the
        // person as he is, as its run does: his other bonds as saved. Not a
        // bond this month does not pay under his record: it brings nothing
        // back and charges nothing.
        if (!p.acimaDoMensal() && PagaOMes(s, p)) {
            QStringList vinculos{id};
            if (outrosVinculos) {
                const FolhasDeOutroModo salvas = LeFolhasDeOutroModo(t, c.competencia.mes(), c.competencia.ano(),
                                                                     c.mesComercial);
                db::Statement q2(t, QStringLiteral("SELECT IDSERVIDOR FROM SERVIDORES WHERE (IDSERVIDOR = ?"
                                                   " OR VINCULO_PRINCIPAL = ?) AND IDSERVIDOR <> ?"));
                q2.bind(1, grupo);
                q2.bind(2, grupo);
                q2.bind(3, id);
                q2.execute();
                while (q2.next()) {
                    vinculos << q2.text(1);
                    outras.abertas[q2.text(1)] = salvas.abertas.value(q2.text(1));
                }
            }
            const QString m = PrimeiraAnteriorDeOutroModo(outras, vinculos, c.competencia.mes(), c.competencia.ano());
            if (!m.isEmpty()) {
                t.commit();
                Alteracoes a;
                a.mensaisACalcular = mensaisACalcular;
                a.aguardaAnterior = m.mid(4) + QLatin1Char('/') + m.left(4);
                return a;
            }
        }
        // What the month withholds is not known while its payroll holds what
        // its generation copied.
        const QString mes = MesNaoCalculado(t, p, s.servidor);
        if (!mes.isEmpty())
            throw CalculoRecusado(QStringLiteral("Atenção, a folha %1 foi gerada e ainda não calculada; calcule-a antes"
                                                 " desta folha complementar.").arg(mes));
        t.commit();
    }
    // Other bonds' credits and an alimony payer's rows are read as saved, as the run reads them.
    const QString grupo = s.servidor.vinculoPrincipalDoServidor() ? id : s.servidor.vinculoPrincipal;
    FontesBanco fontes(conexao, p, std::move(ano), {grupo});
    fontes.carregaVigentes(p.dataLancamento, s.mensal.idfuncao, s.mensal.idpccs);
    Alteracoes a = CalculaServidor(s, p, cadastro, fontes, modo);
    if (s.repasseEntreVinculos) {
        // What the move of his person's taxes puts on him comes before his
        // other deductions: he is calculated again with it reserved, as the
        // run calculates him, until it is what he reserved.
        for (int volta = 0; volta < 10; ++volta) {
            const Decimal acrescimo = repasse(a, s, p, cadastro, salvos).acrescimo();
            const Decimal quer = acrescimo > Decimal::fromCents(0) &&
                                         ((a.mensal.liquido - acrescimo).isNegative() || s.reservaDoRepasse > Decimal::fromCents(0))
                                     ? acrescimo
                                     : Decimal::fromCents(0);
            if (quer == s.reservaDoRepasse) break;
            s.reservaDoRepasse = quer;
            a = CalculaServidor(s, p, cadastro, fontes, modo);
        }
        repasseDaPessoa(a, s, p, cadastro, salvos);
        // A deduction he now charges otherwise than as saved that takes down
        // the base of another bond's taxes (a returned pay) changes them:
        // the run reckons them again.
        for (const Lancamento& l : a.linhas) {
            const auto salvo = descontosSalvos.find(l.idevento);
            if (l.tipo == QLatin1String("C") ||
                (salvo == descontosSalvos.end() ? l.valor.isZero() : salvo->second == l.valor))
                continue;
            for (const LiquidoDoVinculo& v : salvos) {
                if (v.id == id || a.vinculosARepassar.contains(v.id)) continue;
                for (const auto& [e, valor] : v.retido)
                    if (!v.recebido.count(e) && cadastro.eDesconto(e, l.idevento)) {
                        a.vinculosARepassar << v.id;
                        break;
                    }
            }
        }
    }
    a.beneficiariosACalcular = beneficiariosACalcular(fontes, a, cadastro, id, p);
    a.complementaresACalcular = complementaresACalcular;
    a.mensaisACalcular = mensaisACalcular;
    if (PesaNoDecimoDoAno(s, a, p) || decimoParcial) a.decimosACalcular = decimosACalcular;
    if (!p.acimaDoMensal() && a.mensal.situacao == QLatin1String("ATIVO")) {
        db::Transaction t(conexao, {.readOnly = true});
        a.pagosEmComplementar = PagosTambemEmComplementar(t, id, p.competencia.mes(), p.competencia.ano(), a.linhas);
        t.commit();
    }
    return a;
}

}  // namespace folha
