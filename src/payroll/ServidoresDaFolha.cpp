#include "payroll/ServidoresDaFolha.h"

#include <algorithm>

#include "payroll/DecimoDoVinculo.h"
#include "payroll/LeituraFolha.h"
#include "platform/db/Database.h"

namespace folha {

namespace {

// The persons of `grupos` (main bonds), and those with a bond paid alimony
// by one of theirs, whose pay follows what that alimony charges, and so on.
QSet<QString> comSeusBeneficiarios(const std::vector<Quem>& todos, QSet<QString> grupos) {
    QHash<QString, QString> grupo;
    for (const Quem& q : todos) grupo.insert(q.id, GrupoDe(q));
    for (bool mais = true; mais;) {
        mais = false;
        for (const Quem& q : todos)
            if (!q.origemPensao.isEmpty() && !grupos.contains(GrupoDe(q)) &&
                grupos.contains(grupo.value(q.origemPensao))) {
                grupos.insert(GrupoDe(q));
                mais = true;
            }
    }
    return grupos;
}

// The pass of the run each person is calculated in, by main bond (none: the
// first): a beneficiary of alimony is paid what his payer's rows charged,
// once his payer is calculated and the move of the payer's taxes between
// his bonds has cut what his net cannot bear, so his person comes in a pass
// after his payer's. A chain that comes back on itself (two persons paying
// each other) stops after as many passes as there are links.
QHash<QString, int> etapasDaPensao(const std::vector<Quem>& servidores) {
    QHash<QString, QString> grupo;
    for (const Quem& q : servidores) grupo.insert(q.id, GrupoDe(q));
    std::vector<std::pair<QString, QString>> pagos;   // beneficiary's person, payer's person
    for (const Quem& q : servidores) {
        const auto pagador = grupo.constFind(q.origemPensao);
        if (!q.origemPensao.isEmpty() && pagador != grupo.constEnd() && *pagador != GrupoDe(q))
            pagos.emplace_back(GrupoDe(q), *pagador);
    }
    QHash<QString, int> etapa;
    // Each turn follows the chains one link further: no chain is longer than there are links.
    for (size_t volta = 0; volta < pagos.size(); ++volta) {
        bool mudou = false;
        for (const auto& [beneficiario, pagador] : pagos)
            if (const int depois = etapa.value(pagador) + 1; depois > etapa.value(beneficiario)) {
                etapa.insert(beneficiario, depois);
                mudou = true;
            }
        if (!mudou) break;
    }
    return etapa;
}

// As SQL compares a VARCHAR key: blanks at the end do not count.
QString chave(QString id) {
    while (id.endsWith(QLatin1Char(' '))) id.chop(1);
    return id;
}

// Of `pessoa`'s bonds alone when given: a save reads its person, not the body.
// The main bond each names is looked up among the rows read, the body or
// the person read whole, rather than by a subquery for every row, most of
// which name none; one outside the person read is read by key (the body
// read whole holds every bond there is).
std::vector<Quem> leServidores(db::Transaction& t, const OpcoesFolha& o, const VinculosDaPessoa* pessoa) {
    struct Linha {
        Quem q;
        QString vinculo, cpf;
    };
    std::vector<Linha> linhas;
    QHash<QString, servidores::Nomeado> lidos;
    db::Statement s(t, QStringLiteral(
        "SELECT S.IDSERVIDOR, M.IDSERVIDOR, S.ORIGEM_PENSAO, S.VINCULO_PRINCIPAL, S.CPF FROM SERVIDORES S"
        " LEFT JOIN MENSAL M ON M.IDSERVIDOR = S.IDSERVIDOR AND M.MES = :MES AND M.ANO = :ANO"
        " WHERE 1 = 1") + FiltroDaPessoa(pessoa, "S.IDSERVIDOR"));
    s.bind(QStringLiteral("MES"), o.competencia.mes());
    s.bind(QStringLiteral("ANO"), o.competencia.ano());
    VinculaPessoa(s, pessoa);
    s.execute();
    while (s.next()) {
        Linha l{{s.text(1), {}, s.text(3).trimmed(), {}, {}, !s.isNull(2)}, {}, s.text(5)};
        if (!s.isNull(4)) l.vinculo = s.text(4);
        linhas.push_back(std::move(l));
    }
    // Most bodies name few main bonds, or none: the lookup is built for them alone.
    if (std::any_of(linhas.begin(), linhas.end(), [](const Linha& l) { return !l.vinculo.trimmed().isEmpty(); }))
        for (const Linha& l : linhas) lidos.insert(chave(l.q.id), {l.cpf, l.vinculo});
    std::vector<Quem> servidores;
    servidores.reserve(linhas.size());
    for (Linha& l : linhas) {
        // A bond naming itself names no main bond: he is his person's.
        const QString nomeado = l.vinculo.trimmed();
        if (!nomeado.isEmpty() && nomeado != l.q.id.trimmed()) {
            std::optional<servidores::Nomeado> doNomeado;
            if (const auto x = lidos.constFind(chave(l.vinculo)); x != lidos.constEnd())
                doNomeado = *x;
            else if (pessoa)
                doNomeado = LeNomeado(t, l.vinculo);
            const servidores::AParte aParte = servidores::VinculoAParte(l.vinculo, l.cpf, doNomeado);
            l.q.vinculoPrincipal = servidores::PrincipalDaPessoa(l.vinculo, l.cpf, doNomeado);
            if (aParte == servidores::AParte::DeOutroCpf) l.q.deOutroCpf = nomeado;
            if (aParte == servidores::AParte::DeSecundario) l.q.deSecundario = nomeado;
        }
        servidores.push_back(std::move(l.q));
    }
    return servidores;
}

// Who withholds in the place of a main bond, and which bonds of a person the
// payroll pays a thirteenth.
void leSubstitutos(db::Transaction& t, const Periodo& p, ComumDaFolha& c, const VinculosDaPessoa* pessoa) {
    const QHash<QString, Substitutos> substitutos = SubstitutosDosPrincipais(t, p, c.vinculosDaPessoa, pessoa);
    for (auto x = substitutos.cbegin(); x != substitutos.cend(); ++x) {
        const QString& principal = x.key();
        if (x->inss != principal) {
            c.naoRetemInss.insert(principal);
            if (!x->inss.isEmpty()) c.substitutoInss.insert(x->inss);
        }
        if (x->irrf != principal) {
            c.naoRetemIrrf.insert(principal);
            if (!x->irrf.isEmpty()) c.substitutoIrrf.insert(x->irrf);
        }
        if (!x->comDecimo.isEmpty()) c.comDecimo.insert(principal, x->comDecimo);
        if (!x->comRescisao.isEmpty()) c.comRescisao.insert(principal, x->comRescisao);
    }
}

// By pass (etapasDaPensao), and within a pass by person, by his main
// bond's registration number: a person's bonds come one after the other,
// so that they are saved together with the move of his taxes between them,
// in one transaction over his bonds. Of a person, second bonds first, so
// that his main bond's INSS and income tax find what they earned; a second
// bond in the place of a main bond not calculated comes after his other
// second bonds, for the same reason, and the one in its place for the
// income tax last of them, since the tax comes off the pay less the INSS
// another of them withholds; then the main bond.
void ordena(ComumDaFolha& c) {
    auto substituto = [&](const Quem& q) {
        return c.substitutoIrrf.contains(q.id) ? 2 : c.substitutoInss.contains(q.id) ? 1 : 0;
    };
    c.etapas = etapasDaPensao(c.servidores);
    auto etapa = [&](const Quem& q) { return c.etapa(q); };
    std::stable_sort(c.servidores.begin(), c.servidores.end(), [&](const Quem& a, const Quem& b) {
        if (etapa(a) != etapa(b)) return etapa(a) < etapa(b);
        if (GrupoDe(a) != GrupoDe(b)) return GrupoDe(a) < GrupoDe(b);
        const bool sa = !a.vinculoPrincipal.isEmpty(), sb = !b.vinculoPrincipal.isEmpty();
        if (sa != sb) return sa;
        if (sa && substituto(a) != substituto(b)) return substituto(a) < substituto(b);
        return a.id < b.id;
    });
}

}  // namespace

QString GrupoDe(const Quem& q) { return q.vinculoPrincipal.isEmpty() ? q.id : q.vinculoPrincipal; }

namespace {

// LeComumDaFolha's reads, in `t`: of the persons of `grupos` when given (with
// the beneficiaries of their alimony but for `pessoa`'s), of the bonds of
// `pessoa` alone when given.
ComumDaFolha leComum(db::Transaction& t, const OpcoesFolha& o, const Periodo& p, const QSet<QString>* grupos,
                     bool decimoParcial, const VinculosDaPessoa* pessoa) {
    ComumDaFolha c;
    c.cadastro = LeCadastro(t, o.eventosSistema);
    c.servidores = leServidores(t, o, pessoa);
    if (!pessoa && grupos) {
        // What the persons calculated again charge of alimony, their
        // beneficiaries are paid: they are calculated again too.
        const QSet<QString> comBeneficiarios = comSeusBeneficiarios(c.servidores, *grupos);
        std::erase_if(c.servidores, [&](const Quem& q) { return !comBeneficiarios.contains(GrupoDe(q)); });
    }
    // The thirteenth's year, its holds and its substitutes: of the few
    // persons calculated again (a follow-up of another payroll, the employee
    // form's reckoning of a closed one, its save) their own rows alone, so
    // that it does not grow with the payroll; of the whole payroll, in one read.
    const bool poucos = pessoa || (p.decimo() && grupos && c.servidores.size() <= 16);
    VinculosDaPessoa deles;   // their bonds, when few
    if (pessoa) deles = *pessoa;
    else if (poucos)
        for (const Quem& q : c.servidores) deles.ids << q.id;
    if (p.decimo() && poucos) {
        for (const QString& id : deles.ids)
            for (auto [x, linhas] : LeAnoDoDecimo(t, AnoDoDecimo(p), id).asKeyValueRange())
                c.ano.insert(x, std::move(linhas));
    } else if (p.decimo()) {
        c.ano = LeAnoDoDecimo(t, AnoDoDecimo(p));
    }
    if (decimoParcial) {
        if (pessoa)
            for (const QString& id : pessoa->ids) c.decimoParcial |= DecimoParcialDoAno(t, p, id);
        else
            c.decimoParcial = DecimoParcialDoAno(t, p);
    }
    QHash<QString, QString> principais;
    for (const Quem& q : c.servidores) principais.insert(q.id, q.vinculoPrincipal);
    c.vinculosDaPessoa = PessoasDeVarios(principais);
    for (auto it = c.vinculosDaPessoa.cbegin(); it != c.vinculosDaPessoa.cend(); ++it)
        c.comSegundoVinculo.insert(it.key());
    // A monthly payroll brings back what its generation left behind. Not
    // the run that ends the generation itself: its records agree with the
    // source month just read, and no later month can have been generated
    // from it yet.
    if (!p.acimaDoMensal() && o.tipo != Processamento::Mensal) {
        c.repoe = std::make_unique<RepoeDeixados>(t, o.competencia.mes(), o.competencia.ano(), o.eventosSistema,
                                                  o.mesComercial, false, pessoa);
        c.seguinteSemRegistro = LeSeguinteSemRegistro(t, o.competencia.mes(), o.competencia.ano(), pessoa);
    }
    if (p.complementar())
        c.seguintes = SeguintesDaComplementar(t, p.competencia.mesSefip(), p.competencia.anoSefip(),
                                              o.eventosSistema, o.mesComercial, pessoa);
    c.aguardamNoDecimo = AguardamNoDecimo(t, p, o.mesComercial, poucos ? &deles : nullptr);
    leSubstitutos(t, p, c, poucos ? &deles : nullptr);
    ordena(c);
    return c;
}

}  // namespace

ComumDaFolha LeComumDaFolha(db::Connection& conexao, const OpcoesFolha& o, const Periodo& p,
                            const QSet<QString>* grupos, bool decimoParcial) {
    db::Transaction t(conexao, {.readOnly = true});
    ComumDaFolha c = leComum(t, o, p, grupos, decimoParcial, nullptr);
    t.commit();
    return c;
}

ComumDaFolha LeComumDaPessoaNaFolha(db::Transaction& t, const OpcoesFolha& o, const Periodo& p,
                                    const VinculosDaPessoa& pessoa) {
    return leComum(t, o, p, nullptr, true, &pessoa);
}

void ComumDaFolha::daPessoa(db::Transaction& t, const Quem& q, Instantaneo& s) const {
    // Named of another CPF or a second bond, his main bond gathers him not: he is calculated as one.
    s.servidor.vinculoPrincipal = q.vinculoPrincipal;
    s.noLugarDoPrincipal.inss = substitutoInss.contains(q.id);
    s.noLugarDoPrincipal.irrf = substitutoIrrf.contains(q.id);
    if (s.noLugarDoPrincipal.irrf) s.dependentesDoPrincipal = LeDependentes(t, q.vinculoPrincipal);
    s.principalNaoRetem.inss = naoRetemInss.contains(q.id);
    s.principalNaoRetem.irrf = naoRetemIrrf.contains(q.id);
    s.repasseEntreVinculos = comSegundoVinculo.contains(q.vinculoPrincipal.isEmpty() ? q.id : q.vinculoPrincipal);
    const QStringList decimos = comDecimo.value(q.vinculoPrincipal.isEmpty() ? q.id : q.vinculoPrincipal);
    s.decimoNosOutrosVinculos =
        std::any_of(decimos.begin(), decimos.end(), [&](const QString& id) { return id != q.id; });
    const QStringList rescisoes = comRescisao.value(q.vinculoPrincipal.isEmpty() ? q.id : q.vinculoPrincipal);
    s.rescisaoNosOutrosVinculos =
        std::any_of(rescisoes.begin(), rescisoes.end(), [&](const QString& id) { return id != q.id; });
}

}  // namespace folha
