#include "payroll/VezDoServidor.h"

#include <QElapsedTimer>
#include <algorithm>

#include "payroll/CodigosDaFolha.h"
#include "payroll/DecimoDoVinculo.h"
#include "payroll/DescontosDoLiquido.h"
#include "payroll/PassosDaVez.h"
#include "payroll/PeriodoTravado.h"
#include "payroll/Reposicao.h"
#include "platform/db/Database.h"
#include "platform/db/Retaining.h"
#include "platform/text/NumberFormat.h"

namespace folha {

namespace {

// The start of a turn. In a person's transaction, the point it goes back
// to when undone: his bonds saved before it stay.
void comecaVez(FolhaEmCalculo& f) {
    if (!f.pessoa) return;
    if (!f.marcaVez) {
        f.marcaVez = std::make_unique<db::Statement>(f.t, QStringLiteral("SAVEPOINT VEZ"));
        f.voltaAVez = std::make_unique<db::Statement>(f.t, QStringLiteral("ROLLBACK TO SAVEPOINT VEZ"));
    }
    f.marcaVez->execute();
}

// What the turns so far wrote, kept: committed; in a reckoning that writes
// nothing, kept past the point the next undo goes back to (a savepoint named
// again replaces the one before).
void mantemOFeito(FolhaEmCalculo& f) {
    if (!f.alcance.avaliacao && !f.alcance.naGravacao) {
        db::commitRetaining(f.t);
        return;
    }
    if (!f.marcaFeito) f.marcaFeito = std::make_unique<db::Statement>(f.t, QStringLiteral("SAVEPOINT FEITO"));
    f.marcaFeito->execute();
}

// ... and what the turn under way wrote, undone.
void desfazOFeito(FolhaEmCalculo& f) {
    if (!f.alcance.avaliacao && !f.alcance.naGravacao) {
        db::rollbackRetaining(f.t);
        return;
    }
    if (!f.voltaAoFeito)
        f.voltaAoFeito = std::make_unique<db::Statement>(f.t, QStringLiteral("ROLLBACK TO SAVEPOINT FEITO"));
    f.voltaAoFeito->execute();
}

// His turn saved: committed, and counted where the months after this
// payroll look; in a person's transaction, both at the person's end.
void gravaVez(FolhaEmCalculo& f, const QString& id) {
    if (f.pessoa) {
        if (!f.pessoa->salvos.contains(id)) f.pessoa->salvos << id;
        return;
    }
    mantemOFeito(f);
    if (RepoeDeixados* adiante = f.comum.adiante()) adiante->confirma(id);
}

// His turn undone, and what it found for the months after this payroll forgotten.
void desfazVez(FolhaEmCalculo& f, const QString& id) {
    if (f.pessoa)
        f.voltaAVez->execute();
    else
        desfazOFeito(f);
    if (RepoeDeixados* adiante = f.comum.adiante()) adiante->descarta(id);
}

// His rows as his turn read them, and what they hold that a later month or
// a complementary payroll of the month holds too.
struct LidoNaVez {
    Instantaneo s;
    // A posting of one month a complementary payroll of the month pays too.
    QStringList pagosNaComplementar;
    // ... or the next month, generated before the records existed, holds too.
    QString tambemNoSeguinte;
};

// A bond this month pays under his record as it stands waits for the
// earlier open month; one it does not pay brings nothing back and charges
// nothing, whatever that month pays, and is calculated as usual. Whether
// he was left to wait.
bool aguardaAnterior(FolhaEmCalculo& f, const Quem& q) {
    const QString pessoa = q.vinculoPrincipal.isEmpty() ? q.id : q.vinculoPrincipal;
    const auto aguarda = f.anotacoes.aguardaAnterior.constFind(pessoa);
    if (aguarda == f.anotacoes.aguardaAnterior.constEnd()) return false;
    Instantaneo x;
    const bool paga = f.leitura.le(q.id, x) && PagaOMes(x, f.p);
    if (!paga) return false;
    desfazVez(f, q.id);
    f.anotacoes.aguardando[*aguarda] << q.id;
    f.anotacoes.retidas.insert(pessoa);
    return true;
}

// The thirteenth's payroll, or a complementary payroll that pays or takes
// back a thirteenth, holds his person until the month of the year that holds
// him otherwise is run (AguardamNoDecimo): nothing paid, his rows kept, and
// what that changes for the months after a complementary payroll's, looked
// at as his save would. Whether he was held.
bool sustaAteAnterior(FolhaEmCalculo& f, const Quem& q) {
    const QString pessoa = GrupoDe(q);
    const auto aguarda = f.comum.aguardamNoDecimo.constFind(pessoa);
    if (aguarda == f.comum.aguardamNoDecimo.constEnd()) return false;
    SustaAteOCalculo(f.t, q.id, f.o.competencia.mes(), f.o.competencia.ano(), false);
    if (RepoeDeixados* adiante = f.comum.adiante()) adiante->depois(f.t, q.id);
    gravaVez(f, q.id);
    f.r.anotaNoMes(Lista::SustadosAteAnteriores, *aguarda, q.id);
    f.anotacoes.retidas.insert(pessoa);
    if (f.alcance.calculados) f.alcance.calculados->insert(pessoa);
    return true;
}

// The thirteenth's payroll holds a bond the year paid part of the
// thirteenth while no 205 is registered to take it back (decimoSem205), or
// paid it by events 205's base, or the base a tax of his thirteenth reads,
// leaves out (foraDo205): nothing paid, his rows kept, as a held month
// leaves him; named with what the year paid, or by what, and "Parâmetros"
// does not close it meanwhile.
void sustaSem205(FolhaEmCalculo& f, const Quem& q, const Alteracoes& a) {
    SustaAteOCalculo(f.t, q.id, f.o.competencia.mes(), f.o.competencia.ano(), false);
    gravaVez(f, q.id);
    const auto valor = [](const Decimal& v) { return numfmt::formatMask(v, u"###,###,###,##0.00"); };
    if (a.foraDo205.empty()) {
        f.r.anota(Lista::DecimosSem205, q.id, {valor(a.decimoSem205)});
    } else {
        QStringList eventos;
        for (const auto& [e, v] : a.foraDo205) eventos << e + QLatin1Char(' ') + valor(v);
        f.r.anota(Lista::DecimosForaDo205, q.id, eventos);
    }
    f.anotacoes.retidas.insert(GrupoDe(q));
    if (f.alcance.calculados) f.alcance.calculados->insert(GrupoDe(q));
}

// What his rows hold besides his calculation, read before it.
void lePendencias(FolhaEmCalculo& f, const Quem& q, LidoNaVez& l) {
    RepoeDeixados* repoe = f.comum.repoe.get();
    Instantaneo& s = l.s;
    // Worked after all, this month pays no row that a later
    // closed month already paid or charged in its place.
    if (repoe && repoe->pagosAdiante(q.id) && PagaOMes(s, f.p)) {
        const QStringList fora = repoe->retira(f.t, q.id);
        std::erase_if(s.lancamentos,
                      [&](const Lancamento& x) { return fora.contains(x.idevento.trimmed()); });
    }
    // A posting of one month a complementary payroll of the
    // month pays too: the clerk is told, in either case.
    l.pagosNaComplementar = PagosNaComplementar(f.t, f.p, q.id, s.lancamentos);
    // ... or the next month, generated before the records existed, holds too.
    if (repoe && PagaOMes(s, f.p))
        l.tambemNoSeguinte = TambemNoSeguinte(f.t, q.id, f.comum.seguinteSemRegistro, s.lancamentos);
}

// What his rows hold that a later month or a complementary payroll of the
// month holds too, and where what a month not worked left goes.
void nomeiaOMes(FolhaEmCalculo& f, const Quem& q, const LidoNaVez& l, const Alteracoes& a,
                DestinoDosNaoPagos destino) {
    RelatorioFolha& r = f.r;
    if (!l.tambemNoSeguinte.isEmpty()) {
        AnotaNoMesDaEntrada(r, Lista::TambemNoSeguinte, q.id, l.tambemNoSeguinte);
        r.seguinteFechado = f.comum.seguinteSemRegistro.fechada;
    }
    // Paid or not by the month, what a complementary payroll of it pays too.
    for (const QString& x : l.pagosNaComplementar)
        // Not put to the clerk again as one for a complementary payroll to pay.
        for (const QString& item : AnotaNoMesDaEntrada(r, ListaDosPagosNaComplementar(a), q.id, x))
            destino.naoPagos.removeAll(item);
    AnotaDestinoDosNaoPagos(r, q.id, destino.naoPagos, destino.levados, destino.naoCobrados, destino.outroValor,
                            destino.decimos);
}

// His calculation saved: named in the report, and counted where the run's
// caller and the move of his person's taxes look for it.
void anotaVez(FolhaEmCalculo& f, const Quem& q, const LidoNaVez& l, const Alteracoes& a,
              const DestinoDosNaoPagos& destino) {
    RelatorioFolha& r = f.r;
    for (const QString& e : a.eventosAusentes) r.anotaNoMes(Lista::EventosAusentes, {}, {}, {e});
    nomeiaOMes(f, q, l, a, destino);
    const QString grupo = q.vinculoPrincipal.isEmpty() ? q.id : q.vinculoPrincipal;
    if (f.alcance.calculados) f.alcance.calculados->insert(grupo);
    if (f.alcance.rescindidos && (PesaNoDecimoDoAno(l.s, a, f.p, f.comum.cadastro) || f.comum.decimoParcial.contains(q.id)))
        f.alcance.rescindidos->insert(grupo);
    if (f.alcance.sustados && l.s.mensal.situacao == kSustado) f.alcance.sustados->insert(grupo);
    if (f.comum.comSegundoVinculo.contains(grupo)) f.anotacoes.comSegundoVinculoCalculados.insert(grupo);
    AnotaCalculo(r, q.id, a, f.anotacoes);
    ++r.calculados;
}

// His turn: read, calculated, saved and named; or left as he is.
void vez(FolhaEmCalculo& f, const Quem& q) {
    RepoeDeixados* repoe = f.comum.repoe.get();
    RepoeDeixados* adiante = f.comum.adiante();
    db::Transaction& t = f.t;
    comecaVez(f);
    if (aguardaAnterior(f, q)) return;
    LidoNaVez l;
    Instantaneo& s = l.s;
    if (repoe) repoe->antes(t, q.id);
    if (!f.leitura.le(q.id, s)) {
        desfazVez(f, q.id);
        ++f.r.semPeriodo;
        return;
    }
    if (sustaAteAnterior(f, q)) return;
    lePendencias(f, q, l);
    f.comum.daPessoa(t, q, s);
    if (s.repasseEntreVinculos) f.anotacoes.lidos[q.id] = s.lancamentos;
    // What the month withholds is not known while its
    // payroll holds what its generation copied: he waits.
    const QString mesNaoCalculado = MesNaoCalculado(t, f.p, s.servidor);
    if (!mesNaoCalculado.isEmpty()) {
        desfazVez(f, q.id);
        if (f.alcance.naGravacao) throw CalculoRecusado(MensagemMesNaoCalculado(mesNaoCalculado));
        f.r.recusados.push_back({q.id, TipoRecusa::MesNaoCalculado,
                                 MotivoDaRecusa(TipoRecusa::MesNaoCalculado, mesNaoCalculado), {}});
        return;
    }
    if (f.pessoa)
        for (const auto& [vinculo, eventos] : f.pessoa->contribuicaoAMaior)
            if (vinculo != q.id)
                for (const auto& [e, v] : eventos) s.contribuicaoAMaiorNosOutros[e] += v;
    Alteracoes a = CalculaServidor(s, f.p, f.comum.cadastro, f.fontes);
    if (a.decimoSem205 > Decimal::fromCents(0)) {
        sustaSem205(f, q, a);
        return;
    }
    if (f.pessoa) f.pessoa->contribuicaoAMaior[q.id] = a.contribuicaoAMaior;
    NomeiaOQueUmMesCobra(t, f.p, f.comum.cadastro, s.servidor, a);
    NomeiaMesQueCobra(f, a.mesDosAdiados);
    f.leitura.grava(q.id, a);
    if (f.alcance.calculos) (*f.alcance.calculos)[q.id] = a;
    if (adiante) adiante->depois(t, q.id);
    // Where what a month not worked left goes, read against the next month as he is saved.
    DestinoDosNaoPagos destino;
    if (!a.naoPagos.empty() || !a.levados.empty())
        destino = DestinoDosNaoPagosDoMes(t, q.id, f.p, f.r.mesLevados, a.naoPagos, a.levados,
                                          f.o.eventosSistema);
    // Left for the clerk to charge elsewhere: marked so, and named with his calculation's.
    if (!destino.descontos.empty()) {
        DeixaOsDescontos(a, destino.descontos);
        f.leitura.deixa(q.id, destino.descontos);
    }
    gravaVez(f, q.id);
    anotaVez(f, q, l, a, destino);
}

// One try of his turn; false when a change another station committed while
// he waited is to be read again and calculated once more.
bool tentaVez(FolhaEmCalculo& f, const Quem& q, int tentativa) {
    QElapsedTimer relogio;
    relogio.start();
    try {
        vez(f, q);
    } catch (const db::DbError& e) {
        desfazVez(f, q.id);
        if (f.alcance.naGravacao) throw;
        // The engine's lock timeout is coarse; three quarters of it is a wait
        // that ran out, not a change that came in meanwhile.
        const bool esperouTudo = relogio.elapsed() * 4 >= qint64(f.espera) * 3000;
        if (RegistroEmUso(e) && !esperouTudo && tentativa < 3) return false;
        Recusa x = RecusaDoBanco(q.id, e);
        if (RegistroEmUso(e) && !esperouTudo) {
            x.tipo = TipoRecusa::Alterado;
            x.motivo = MotivoDaRecusa(TipoRecusa::Alterado);
        }
        f.r.recusados.push_back(x);
    } catch (const std::exception& e) {
        // A value beyond what exact arithmetic holds, or any other
        // fault of this one employee's calculation.
        desfazVez(f, q.id);
        if (f.alcance.naGravacao) throw;
        f.r.recusados.push_back({q.id, TipoRecusa::Calculo, MotivoDaRecusa(TipoRecusa::Calculo),
                                 QString::fromLocal8Bit(e.what())});
    }
    return true;
}

}  // namespace

void CalculaUm(FolhaEmCalculo& f, const Quem& q) {
    if (f.o.interromper && f.o.interromper()) {
        f.r.desfecho = Desfecho::Interrompido;
        return;
    }
    ++f.feito;
    if (!q.temPeriodo) {
        ++f.r.semPeriodo;
    } else {
        // A change another station commits while he waits for his rows is
        // read again and calculated once more; rows it holds past the lock
        // timeout refuse him at once.
        for (int tentativa = 1; !tentaVez(f, q, tentativa); ++tentativa) {
        }
    }
    if (f.o.progresso) f.o.progresso(Etapa::Calculo, f.feito, f.r.servidores);
}

void ComecaAvaliacao(FolhaEmCalculo& f) {
    if (f.alcance.avaliacao || f.alcance.naGravacao) mantemOFeito(f);
}

void AnotaDestinoDosNaoPagos(RelatorioFolha& r, const QString& id, const QStringList& naoPagos,
                             const QStringList& levados, const QStringList& naoCobrados, const QStringList& outroValor,
                             const QStringList& decimos) {
    auto nomeia = [&](Lista lista, const QStringList& itens) {
        if (!itens.isEmpty()) r.anota(lista, id, itens);
    };
    nomeia(Lista::NaoPagos, naoPagos);
    nomeia(Lista::DecimosDaFolhaDoDecimo, decimos);
    nomeia(Lista::Levados, levados);
    nomeia(Lista::NaoCobrados, naoCobrados);
    nomeia(Lista::OutroValor, outroValor);
}

void NomeiaMesQueCobra(FolhaEmCalculo& f, const QString& mes) {
    if (f.r.mesLevados.isEmpty()) f.r.mesLevados = mes;
}

void ComecaPessoa(FolhaEmCalculo& f, const QString& principal) {
    PessoaEmCalculo& x = f.pessoa.emplace();
    x.principal = principal;
    x.antes = f.r.marca();
    x.calculado = f.alcance.calculados && f.alcance.calculados->contains(principal);
    x.rescindido = f.alcance.rescindidos && f.alcance.rescindidos->contains(principal);
    x.sustado = f.alcance.sustados && f.alcance.sustados->contains(principal);
}

void TerminaPessoa(FolhaEmCalculo& f, bool desfaz) {
    if (!f.pessoa) return;
    RepoeDeixados* adiante = f.comum.adiante();
    if (!desfaz) {
        // Committed first: a commit refused leaves him to be undone.
        mantemOFeito(f);
        const PessoaEmCalculo x = std::move(*f.pessoa);
        f.pessoa.reset();
        if (adiante)
            for (const QString& id : x.salvos) adiante->confirma(id);
        return;
    }
    PessoaEmCalculo x = std::move(*f.pessoa);
    f.pessoa.reset();
    desfazOFeito(f);
    AnotacoesDaFolha& anotacoes = f.anotacoes;
    for (const QString& id : x.salvos) {
        if (adiante) adiante->descarta(id);
        anotacoes.decimosAMaior.erase(id);
        anotacoes.devidosNomeadosNoAno.erase(id);
        anotacoes.lidos.erase(id);
        std::erase_if(anotacoes.agora, [&](const JaNomeados& j) { return j.id == id; });
    }
    anotacoes.comSegundoVinculoCalculados.remove(x.principal);
    if (f.alcance.calculados && !x.calculado) f.alcance.calculados->remove(x.principal);
    if (f.alcance.rescindidos && !x.rescindido) f.alcance.rescindidos->remove(x.principal);
    if (f.alcance.sustados && !x.sustado) f.alcance.sustados->remove(x.principal);
    f.r.volta(x.antes);
}

void AnotaCalculo(RelatorioFolha& r, const QString& id, const Alteracoes& a, AnotacoesDaFolha& anotacoes) {
    std::map<QString, Decimal>& decimosAMaior = anotacoes.decimosAMaior;
    PorVinculo& devidosNomeadosNoAno = anotacoes.devidosNomeadosNoAno;
    ItensPorVinculo& agora = anotacoes.agora;
    const Decimal zero = Decimal::fromCents(0);
    const auto valor = [](const Decimal& v) { return numfmt::formatMask(v, u"###,###,###,##0.00"); };
    auto nomeia = [&](Lista lista, const QStringList& itens) {
        if (!itens.isEmpty()) r.anota(lista, id, itens);
    };
    auto nomeiaLinhas = [&](Lista lista, const std::vector<Lancamento>& linhas) {
        QStringList itens;
        for (const Lancamento& l : linhas) itens << ItemNaoCobrado(l);
        nomeia(lista, itens);
    };
    if (a.salarioSemReferencia) r.anota(Lista::SemReferencia, id);
    if (a.decimoNaoCalculado) r.anota(Lista::DecimosNaoCalculados, id);
    nomeia(Lista::NaoRetidos, ItensPorEvento(a.naoRetido, a.devidoNomeadoNoAno));
    if (!a.devidoNomeadoNoAno.empty()) devidosNomeadosNoAno[id] = a.devidoNomeadoNoAno;
    if (a.decimoAMaior > zero) decimosAMaior[id] = a.decimoAMaior;
    nomeia(Lista::RetidosAMaior, ItensPorEvento(a.retidoAMaior));
    if (a.decimoAMenor > zero) nomeia(Lista::DecimosAMenor, {valor(a.decimoAMenor)});
    if (a.decimoPagoAMaior > zero) nomeia(Lista::DecimosPagosAMaior, {valor(a.decimoPagoAMaior)});
    if (a.decimoNaoLancado) r.anota(Lista::DecimosNaoLancados, id);
    if (!a.rescisaoACalcular.isEmpty()) r.anotaNoMes(Lista::RescisoesACalcular, a.rescisaoACalcular, id);
    if (!a.retidosNaFolhaSeguinte.isEmpty())
        r.anotaNoMes(Lista::RetidosNaFolhaSeguinte, a.retidosNaFolhaSeguinte, id);
    nomeia(Lista::AutomaticosNaoCalculados, a.automaticosNaoCalculados);
    nomeiaLinhas(Lista::ParcelasNaoCobradas, a.adiados);
    nomeiaLinhas(Lista::DescontosNaoCobrados, a.naoCobrados);
    nomeiaLinhas(Lista::DescontosJaNomeados, a.jaNomeados);
    nomeiaLinhas(Lista::PensoesNaoCobradas, a.pensoes);
    if (!a.nomeadosAntes.empty()) agora.push_back({id, a.nomeadosAntes, a.agoraCobrados, a.agoraLevados});
    if (a.decimoDaRescisao > zero) nomeia(Lista::DecimosDaRescisao, {valor(a.decimoDaRescisao)});
}

void NomeiaAnotacoes(const AnotacoesDaFolha& anotacoes, RelatorioFolha& r) {
    for (const JaNomeados& j : anotacoes.agora) {
        if (!j.cobrados.isEmpty()) r.anota(Lista::DescontosAgoraCobrados, j.id, j.cobrados);
        if (!j.levados.isEmpty()) r.anota(Lista::DescontosAgoraLevados, j.id, j.levados);
    }
    for (const auto& [id, valor] : anotacoes.decimosAMaior)
        r.anota(Lista::DecimosAMaior, id, {numfmt::formatMask(valor, u"###,###,###,##0.00")});
}

void EsqueceCalculo(RelatorioFolha& r, const QString& id, AnotacoesDaFolha& anotacoes) {
    r.esquece(id, {Lista::SemReferencia, Lista::DecimosNaoCalculados, Lista::NaoRetidos, Lista::RetidosAMaior,
                   Lista::DecimosAMenor, Lista::DecimosPagosAMaior, Lista::DecimosNaoLancados,
                   Lista::AutomaticosNaoCalculados, Lista::ParcelasNaoCobradas, Lista::DescontosNaoCobrados,
                   Lista::DescontosJaNomeados, Lista::PensoesNaoCobradas, Lista::DecimosDaRescisao,
                   Lista::RetidosNaFolhaSeguinte, Lista::DecimosSem205, Lista::DecimosForaDo205});
    anotacoes.decimosAMaior.erase(id);
    anotacoes.devidosNomeadosNoAno.erase(id);
    std::erase_if(anotacoes.agora, [&](const JaNomeados& x) { return x.id == id; });
}

}  // namespace folha
