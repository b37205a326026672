// Every per-group output over employees whose cost centre or location is
// missing, deleted, without a unit or padded with blanks (GruposSemChave.h):
// each of 801 to 805 lands in exactly one group's file, or the clerk is told
// his registration, name and why before any file is written. Never a
// success over files that leave him out.
//
// One row per output and case of the fixture (the range reports, which warn
// rather than name, have their table in
// reports/selection/test_ServidoresSemGrupo.cpp). Another output joins the
// table with rows of its own:
// a name and a function that runs the output for every group over the
// fixture, writing under the folder it is given, and returns a Desfecho:
//   grupos    for each employee code, the groups whose written file holds him;
//   recusas   the messages of the runs that wrote nothing;
//   pastasRecusadas  where those runs would have written;
//   escreveu  whether any run wrote a file.
// `ondeEsta` fills `grupos` from a file's bytes (the employees' names are unique).
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <ostream>

#include "bank/Favorecidos.h"
#include "exchange/ContrachequeOnline.h"
#include "exchange/GrupoZavizir.h"
#include "exports/Sicap.h"
#include "platform/text/Cp1252.h"
#include "registries/udmCentros.h"
#include "statutory/ManadArquivo.h"
#include "statutory/SelecaoSefip.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/GruposSemChave.h"

namespace test_GruposSemChave {
namespace {

using fixtures::CasoSemChave;
using fixtures::kAnoSemChave;
using fixtures::kMesSemChave;

const CasoSemChave kCasos[] = {CasoSemChave::ChavesAusentes, CasoSemChave::UnidadeForaDoOrgao,
                               CasoSemChave::LocacaoSemCadastro, CasoSemChave::CentroSemGrupo};

// Every case's employees: a file is searched for all of them.
const std::vector<fixtures::ServidorSemChave>& todos() {
    static const std::vector<fixtures::ServidorSemChave> v = [] {
        std::vector<fixtures::ServidorSemChave> r;
        for (CasoSemChave c : kCasos)
            for (const fixtures::ServidorSemChave& s : fixtures::ServidoresDoCaso(c)) r.push_back(s);
        return r;
    }();
    return v;
}

struct Desfecho {
    std::map<QString, QStringList> grupos;
    QStringList pastasRecusadas;   // the folder of each run that refused
    QStringList recusas;
    bool escreveu = false;
};

// Records in `d` the employees whose name `bytes` holds as being in `grupo`.
void ondeEsta(Desfecho& d, const QString& grupo, const QByteArray& bytes) {
    d.escreveu = true;
    const QString texto = cp1252::decode(bytes) + QString::fromUtf8(bytes);
    for (const fixtures::ServidorSemChave& s : todos())
        if (texto.contains(QString::fromUtf8(s.nome))) d.grupos[QString::fromLatin1(s.id)] << grupo;
}

void recusou(Desfecho& d, const QString& mensagem, const QString& pasta) {
    d.recusas << mensagem;
    d.pastasRecusadas << pasta;
}

QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file under `pasta`, read into the group named by its subfolder.
void arquivosEm(Desfecho& d, const QString& pasta, const QString& grupo) {
    QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) ondeEsta(d, grupo, le(it.next()));
}

QString sub(const QString& pasta, const QString& grupo) {
    const QString p = QDir(pasta).filePath(grupo);
    QDir().mkpath(p);
    return p;
}

sefip::Pedido pedidoSefip() {
    sefip::Pedido p;
    p.mes = kMesSemChave;
    p.ano = kAnoSemChave;
    p.escolhas.Campo1 = QStringLiteral("1 - GRF no prazo");
    p.escolhas.Campo2 = QStringLiteral("1 - No prazo");
    p.escolhas.Campo3 = QStringLiteral("1 - Declaração ao FGTS e à Previdência");
    p.filtros.unidades = fixtures::kUnidadesSemChave;
    return p;
}

Desfecho sefipPorUnidade(db::Connection& c, const QString& pasta) {
    Desfecho d;
    for (const QString& entrada : fixtures::kUnidadesSemChave) {
        const QString grupo = entrada.left(4);
        sefip::Pedido p = pedidoSefip();
        p.filtros.unidade = entrada;
        const sefip::Resultado r = sefip::GeraSefip(c, p, sub(pasta, grupo));
        if (!r.ok) recusou(d, r.mensagem, QDir(pasta).filePath(grupo));
        arquivosEm(d, QDir(pasta).filePath(grupo), grupo);
    }
    return d;
}

// By group of cost centres: told who no group holds, the clerk does not go on.
Desfecho sefipPorGrupo(db::Connection& c, const QString& pasta) {
    Desfecho d;
    for (const QString& grupo : fixtures::kGruposSemChave) {
        sefip::Pedido p = pedidoSefip();
        p.filtros.grupo = grupo;
        p.confirma = [&](const QString& pergunta) {
            recusou(d, pergunta, QDir(pasta).filePath(grupo));
            return false;
        };
        const sefip::Resultado r = sefip::GeraSefip(c, p, sub(pasta, grupo));
        if (!r.ok && !r.mensagem.isEmpty()) recusou(d, r.mensagem, QDir(pasta).filePath(grupo));
        arquivosEm(d, QDir(pasta).filePath(grupo), grupo);
    }
    return d;
}

// An employee is in his unit's files when a record of Servidores.xml carries
// him under a location that LotacoesServidores.xml declares (the court
// places him by it); the other files carry no names.
Desfecho sicapPorUnidade(db::Connection& c, const QString& pasta) {
    Desfecho d;
    static const QRegularExpression registro(QStringLiteral("<Servidores>(.*?)</Servidores>"),
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression lotacao(QStringLiteral("<CodLotacao>([^<]*)</CodLotacao>"));
    for (const QString& entrada : fixtures::kUnidadesSemChave) {
        const UnidadeAutonoma u = UnidadeDaLista(entrada);
        sicap::Entrada e{u.codigo, u.cnpj, QStringLiteral("1"), kAnoSemChave, kAnoSemChave};
        e.unidades = fixtures::kUnidadesSemChave;
        const QDir onde(sub(pasta, u.codigo));
        const sicap::Arquivos a = sicap::Monta(sicap::Le(c, e), e, onde.path());
        if (!a) recusou(d, a.recusa, onde.path());
        else if (const textfile::Outcome o = textfile::saveAll(a.arquivos); !o) d.recusas << o.error;
        if (!QFile::exists(onde.filePath(QStringLiteral("Servidores.xml")))) continue;
        d.escreveu = true;
        QSet<QString> declaradas;
        for (const QRegularExpressionMatch& m : lotacao.globalMatch(
                 cp1252::decode(le(onde.filePath(QStringLiteral("LotacoesServidores.xml"))))))
            declaradas.insert(m.captured(1));
        for (const QRegularExpressionMatch& m : registro.globalMatch(cp1252::decode(le(onde.filePath(QStringLiteral("Servidores.xml")))))) {
            const QString r = m.captured(1);
            if (declaradas.contains(lotacao.match(r).captured(1))) ondeEsta(d, u.codigo, r.toLatin1());
        }
    }
    return d;
}

Desfecho contrachequePorUnidade(db::Connection& c, const QString& pasta, contrachequeonline::Variante v) {
    Desfecho d;
    for (const QString& entrada : fixtures::kUnidadesSemChave) {
        const UnidadeAutonoma u = UnidadeDaLista(entrada);
        contrachequeonline::Selecao sel;
        sel.variante = v;
        sel.mes = kMesSemChave;
        sel.ano = kAnoSemChave;
        sel.unidade = {u.tipo, u.nome, u.codigo, u.cnpj};
        sel.unidades = fixtures::kUnidadesSemChave;
        QString recusa;
        const std::vector<contrachequeonline::Servidor> servidores = contrachequeonline::Le(c, sel, &recusa);
        if (!recusa.isEmpty()) {
            recusou(d, recusa, QDir(pasta).filePath(u.codigo));
            continue;
        }
        const contrachequeonline::Script s = contrachequeonline::Monta(sel, servidores);
        if (!s) {
            recusou(d, s.recusa, QDir(pasta).filePath(u.codigo));
            continue;
        }
        QFile f(QDir(sub(pasta, u.codigo)).filePath(QStringLiteral("script.sql")));
        if (f.open(QIODevice::WriteOnly)) f.write(s.bytes);
        f.close();
        ondeEsta(d, u.codigo, s.bytes);
    }
    return d;
}

Desfecho consignadosPorUnidade(db::Connection& c, const QString& pasta) {
    Desfecho d;
    for (const QString& entrada : fixtures::kUnidadesSemChave) {
        const UnidadeAutonoma u = UnidadeDaLista(entrada);
        const zavizir::Empresa empresa{u.codigo, u.cnpj, u.nome, QStringLiteral("00") + u.tipo, kMesSemChave,
                                       kAnoSemChave, false, fixtures::kUnidadesSemChave};
        const zavizir::Geracao g = zavizir::Gera(zavizir::LeEntrada(c, empresa), sub(pasta, u.codigo));
        if (!g.ok) recusou(d, g.mensagem, QDir(pasta).filePath(u.codigo));
        else if (const textfile::Outcome o = textfile::saveAll(g.arquivos); !o) d.recusas << o.error;
        arquivosEm(d, QDir(pasta).filePath(u.codigo), u.codigo);
    }
    return d;
}

// The MANAD's groups are its declared locations: an employee is in the
// location of a K100 line when a K250 line of his carries that code.
Desfecho manad(db::Connection& c, const QString& pasta) {
    manad::Cabecalho k;
    k.Data_01 = QStringLiteral("01/01/2019");
    k.Data_02 = QStringLiteral("31/12/2019");
    k.LNomeArquivo = QStringLiteral("MANAD_2019");
    k.LCNPJ = QStringLiteral("12.345.678/0001-90");
    k.LOrgao = QStringLiteral("PREFEITURA");
    k.LCodigoIBGE = QStringLiteral("2704302");
    k.LResponsavel = QStringLiteral("FULANO");
    k.LResponsavelCPFCNPJ = QStringLiteral("11122233344");
    k.Campo1 = QStringLiteral("90 - Dados Internos UF");
    k.analista = {QStringLiteral("ANA"), QStringLiteral("ANALISTA"), {}, QStringLiteral("555.666.777-88"), {}, {}, {}};
    Desfecho d;
    const QString caminho = QDir(pasta).filePath(QStringLiteral("MANAD_2019.txt"));
    const manad::Gerado g = manad::GravaArquivo(k, manad::LeDados(c, 2019, 2019), caminho);
    if (!g) {
        recusou(d, g.recusa, pasta);
        return d;
    }
    d.escreveu = true;
    QSet<QString> declaradas;
    std::vector<QStringList> k250;
    for (const QByteArray& linha : le(caminho).split('\n')) {
        const QStringList f = QString::fromLatin1(linha).chopped(linha.endsWith('\r') ? 1 : 0).split(QLatin1Char('|'));
        if (f[0] == QLatin1String("K100")) declaradas.insert(f.value(2));
        if (f[0] == QLatin1String("K250")) k250.push_back(f);
    }
    for (const QStringList& f : k250) {
        QStringList& grupos = d.grupos[f.value(4)];
        if (declaradas.contains(f.value(3)) && !grupos.contains(f.value(3))) grupos << f.value(3);
    }
    return d;
}

// The Bradesco files of a per-group run: one per location or cost centre of
// the period, each paying the payees its group reads (the form names the file
// after the group's code and name).
Desfecho bradescoPorGrupo(db::Connection& c, remessa::TipoGrupo tipo) {
    Desfecho d;
    for (const remessa::PagamentoGrupo& g : remessa::LeFavorecidosPorGrupo(c, kMesSemChave, kAnoSemChave, QStringLiteral("237"), tipo)) {
        d.escreveu = true;
        const QString grupo = g.grupo.codigo + QStringLiteral(" - ") + g.grupo.nome;
        for (const remessa::Favorecido& f : g.favorecidos) d.grupos[f.COD_FUNCIONARIO] << grupo;
    }
    return d;
}

struct Saida {
    const char* nome;
    std::function<Desfecho(db::Connection&, const QString& pasta)> roda;
    CasoSemChave caso = CasoSemChave::ChavesAusentes;
};

void PrintTo(const Saida& s, std::ostream* os) { *os << s.nome; }

const auto kContrachequeOnline = [](db::Connection& c, const QString& p) {
    return contrachequePorUnidade(c, p, contrachequeonline::Variante::Geral);
};
const auto kContrachequeHospedado = [](db::Connection& c, const QString& p) {
    return contrachequePorUnidade(c, p, contrachequeonline::Variante::Hospedado);
};

const Saida kSaidas[] = {
    {"SefipPorUnidade", sefipPorUnidade},
    {"SefipPorGrupo", sefipPorGrupo},
    {"SicapPorUnidade", sicapPorUnidade},
    {"ContrachequeOnlinePorUnidade", kContrachequeOnline},
    {"ContrachequeHospedadoPorUnidade", kContrachequeHospedado},
    {"ConsignadosPorUnidade", consignadosPorUnidade},
    {"Manad", manad},
    {"BradescoPorLocacao", [](db::Connection& c, const QString&) { return bradescoPorGrupo(c, remessa::TipoGrupo::Locacao); }},
    {"BradescoPorCentro", [](db::Connection& c, const QString&) { return bradescoPorGrupo(c, remessa::TipoGrupo::Centro); }},
    {"SefipPorUnidade_UnidadeForaDoOrgao", sefipPorUnidade, CasoSemChave::UnidadeForaDoOrgao},
    {"SicapPorUnidade_UnidadeForaDoOrgao", sicapPorUnidade, CasoSemChave::UnidadeForaDoOrgao},
    {"ContrachequeOnlinePorUnidade_UnidadeForaDoOrgao", kContrachequeOnline, CasoSemChave::UnidadeForaDoOrgao},
    {"ContrachequeHospedadoPorUnidade_UnidadeForaDoOrgao", kContrachequeHospedado, CasoSemChave::UnidadeForaDoOrgao},
    {"ConsignadosPorUnidade_UnidadeForaDoOrgao", consignadosPorUnidade, CasoSemChave::UnidadeForaDoOrgao},
    {"SefipPorGrupo_CentroSemGrupo", sefipPorGrupo, CasoSemChave::CentroSemGrupo},
    {"SicapPorUnidade_LocacaoSemCadastro", sicapPorUnidade, CasoSemChave::LocacaoSemCadastro},
};

// One database a case, kept for every table of the program's run.
class BancoSemChave : public ::testing::Test {
protected:
    static void TearDownTestSuite() {
        for (auto& [caso, banco] : bancos_) delete banco;
        bancos_.clear();
    }
    static db::Connection& banco(CasoSemChave caso = CasoSemChave::ChavesAusentes) {
        fixtures::FolhaDatabase*& b = bancos_[caso];
        if (!b) {
            b = new fixtures::FolhaDatabase;
            fixtures::PreencheGruposSemChave(b->connection(), caso);
        }
        return b->connection();
    }
    static inline std::map<CasoSemChave, fixtures::FolhaDatabase*> bancos_;
};

class GruposSemChave : public BancoSemChave, public ::testing::WithParamInterface<Saida> {};

// Each employee: in exactly one group; or named (registration and name) by a
// refusal of a run that wrote nothing; or, when the output wrote no file at
// all, spared by a refusal that names another of the five (nobody is left out
// of a file that does not exist).
TEST_P(GruposSemChave, EveryEmployeeInOneGroupOrNamedBeforeAnyFile) {
    QTemporaryDir pasta;
    const Desfecho d = GetParam().roda(banco(GetParam().caso), pasta.path());
    const std::vector<fixtures::ServidorSemChave> servidores = fixtures::ServidoresDoCaso(GetParam().caso);
    const auto nomeia = [&](const fixtures::ServidorSemChave& s) {
        for (const QString& r : d.recusas)
            if (r.contains(QString::fromLatin1(s.id)) && r.contains(QString::fromUtf8(s.nome))) return true;
        return false;
    };
    bool algumNomeado = false;
    for (const fixtures::ServidorSemChave& s : servidores) algumNomeado = algumNomeado || nomeia(s);
    for (const fixtures::ServidorSemChave& s : servidores) {
        SCOPED_TRACE(s.id);
        const auto it = d.grupos.find(QString::fromLatin1(s.id));
        const QStringList grupos = it == d.grupos.end() ? QStringList() : it->second;
        EXPECT_LE(grupos.size(), 1) << grupos.join(QStringLiteral(", ")).toStdString();
        if (nomeia(s)) {
            EXPECT_TRUE(grupos.isEmpty()) << "named as left out, yet written in " << grupos.join(QStringLiteral(", ")).toStdString();
            continue;
        }
        if (!d.escreveu && algumNomeado) continue;
        EXPECT_EQ(grupos.size(), 1) << "in no group and named in no message: " << d.recusas.join(QStringLiteral(" / ")).toStdString();
    }
    // A refusal comes before any file: a run that refused wrote nothing
    // where it writes, and it names someone.
    for (const QString& p : d.pastasRecusadas)
        EXPECT_TRUE(QDir(p).entryList(QDir::Files).isEmpty()) << p.toStdString();
    if (!d.recusas.isEmpty()) EXPECT_TRUE(algumNomeado) << d.recusas.join(QStringLiteral(" / ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Saidas, GruposSemChave, ::testing::ValuesIn(kSaidas),
                         [](const ::testing::TestParamInfo<Saida>& i) { return std::string(i.param.nome); });

// A period the payroll never reached, or a selection with nobody in it: the
// audit-court and consignment files say so, and the last run's files stay as
// they were.
struct Vazio {
    const char* nome;
    // The files a run would write for the first unit, under `pasta`.
    std::function<QStringList(const QString& pasta)> arquivos;
    // Runs it, saving what it built; the refusal, or empty.
    std::function<QString(db::Connection&, const QString& pasta)> roda;
    const char* recusa;
};

void PrintTo(const Vazio& v, std::ostream* os) { *os << v.nome; }

UnidadeAutonoma primeira() { return UnidadeDaLista(fixtures::kUnidadesSemChave[0]); }

zavizir::Empresa empresaDeMaio() {
    const UnidadeAutonoma u = primeira();
    return {u.codigo, u.cnpj, u.nome, QStringLiteral("00") + u.tipo, QStringLiteral("05"), kAnoSemChave, false};
}

QStringList arquivosSicap(const QString& pasta) {
    return QStringList{QDir(pasta).filePath(QStringLiteral("Servidores.xml")),
                       QDir(pasta).filePath(QStringLiteral("DetalhamentoRemuneracaoServidores.xml"))};
}

QString rodaSicap(db::Connection& c, const sicap::Entrada& e, const QString& pasta) {
    const sicap::Arquivos a = sicap::Monta(sicap::Le(c, e), e, pasta);
    if (!a) return a.recusa;
    const textfile::Outcome o = textfile::saveAll(a.arquivos);
    return o ? QString() : o.error;
}

const Vazio kVazios[] = {
    // The bimester of March and April while April is still to be paid.
    {"Sicap", arquivosSicap,
     [](db::Connection& c, const QString& pasta) {
         const UnidadeAutonoma u = primeira();
         return rodaSicap(c, {u.codigo, u.cnpj, QStringLiteral("2"), kAnoSemChave, kAnoSemChave}, pasta);
     },
     "Atenção, a folha de 04/2019, último mês do bimestre, ainda não foi gerada; nenhum arquivo foi gerado."},
    // February is paid, but nobody in centre 0006.
    {"SicapCentroSemServidores", arquivosSicap,
     [](db::Connection& c, const QString& pasta) {
         const UnidadeAutonoma u = primeira();
         return rodaSicap(c, {u.codigo, u.cnpj, QStringLiteral("1"), kAnoSemChave, kAnoSemChave, QStringLiteral("0006")},
                          pasta);
     },
     "Atenção, nenhum servidor ativo marcado para o SICAP no centro de custo 0006 no período 01 e 02/2019; "
     "nenhum arquivo foi gerado."},
    {"Consignados",
     [](const QString& pasta) {
         QStringList l;
         for (zavizir::Tipo t : {zavizir::Tipo::Empresas, zavizir::Tipo::Servidores, zavizir::Tipo::FPDTM})
             l << QDir(pasta).filePath(zavizir::NomeArquivo(t, empresaDeMaio()));
         return l;
     },
     [](db::Connection& c, const QString& pasta) {
         const zavizir::Geracao g = zavizir::Gera(zavizir::LeEntrada(c, empresaDeMaio()), pasta);
         if (!g.ok) return g.mensagem;
         const textfile::Outcome o = textfile::saveAll(g.arquivos);
         return o ? QString() : o.error;
     },
     "Atenção, nenhum servidor ativo nesta unidade no período 05/2019; nenhum arquivo foi gerado."},
};

class SemServidores : public BancoSemChave, public ::testing::WithParamInterface<Vazio> {};

TEST_P(SemServidores, SaysSoAndKeepsTheOlderFiles) {
    QTemporaryDir pasta;
    const QStringList arquivos = GetParam().arquivos(pasta.path());
    for (const QString& a : arquivos) {
        QFile f(a);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("arquivo anterior");
    }
    EXPECT_EQ(GetParam().roda(banco(), pasta.path()).toStdString(), std::string(GetParam().recusa));
    for (const QString& a : arquivos) EXPECT_EQ(le(a), QByteArray("arquivo anterior")) << a.toStdString();
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), arquivos.size());
}

INSTANTIATE_TEST_SUITE_P(Saidas, SemServidores, ::testing::ValuesIn(kVazios),
                         [](const ::testing::TestParamInfo<Vazio>& i) { return std::string(i.param.nome); });

}  // namespace
}  // namespace test_GruposSemChave
