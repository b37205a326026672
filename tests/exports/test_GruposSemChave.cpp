// Every per-group output over employees whose cost centre or location is
// missing, deleted, without a unit or padded with blanks (GruposSemChave.h):
// each of 801 to 805 lands in exactly one group's file, or the clerk is told
// his registration, name and why before any file is written. Never a
// success over files that leave him out.
//
// One row per output (the range reports, which warn rather than name, have
// their table in reports/selection/test_ServidoresSemGrupo.cpp). Another
// output joins the table with a row of its own:
// a name and a function that runs the output for every group over the
// fixture, writing under the folder it is given, and returns a Desfecho:
//   grupos    for each employee code, the groups whose written file holds him;
//   recusas   the messages of the runs that wrote nothing;
//   escreveu  whether any run wrote a file.
// `ondeEsta` fills `grupos` from a file's bytes (the employees' names are unique).
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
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

using fixtures::kAnoSemChave;
using fixtures::kMesSemChave;
using fixtures::kServidoresSemChave;

struct Desfecho {
    std::map<QString, QStringList> grupos;
    QStringList recusas;
    bool escreveu = false;
};

// Records in `d` the employees whose name `bytes` holds as being in `grupo`.
void ondeEsta(Desfecho& d, const QString& grupo, const QByteArray& bytes) {
    d.escreveu = true;
    const QString texto = cp1252::decode(bytes) + QString::fromUtf8(bytes);
    for (const fixtures::ServidorSemChave& s : kServidoresSemChave)
        if (texto.contains(QString::fromUtf8(s.nome))) d.grupos[QString::fromLatin1(s.id)] << grupo;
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

Desfecho sefipPorUnidade(db::Connection& c, const QString& pasta) {
    Desfecho d;
    for (const QString& entrada : fixtures::kUnidadesSemChave) {
        const QString grupo = entrada.left(4);
        sefip::Pedido p;
        p.mes = kMesSemChave;
        p.ano = kAnoSemChave;
        p.escolhas.Campo1 = QStringLiteral("1 - GRF no prazo");
        p.escolhas.Campo2 = QStringLiteral("1 - No prazo");
        p.escolhas.Campo3 = QStringLiteral("1 - Declaração ao FGTS e à Previdência");
        p.filtros.unidade = entrada;
        const sefip::Resultado r = sefip::GeraSefip(c, p, sub(pasta, grupo));
        if (!r.ok) d.recusas << r.mensagem;
        arquivosEm(d, QDir(pasta).filePath(grupo), grupo);
    }
    return d;
}

Desfecho sicapPorUnidade(db::Connection& c, const QString& pasta) {
    Desfecho d;
    for (const QString& entrada : fixtures::kUnidadesSemChave) {
        const UnidadeAutonoma u = UnidadeDaLista(entrada);
        const sicap::Entrada e{u.codigo, u.cnpj, QStringLiteral("1"), kAnoSemChave, kAnoSemChave};
        const sicap::Arquivos a = sicap::Monta(sicap::Le(c, e), e, sub(pasta, u.codigo));
        if (!a) d.recusas << a.recusa;
        else if (const textfile::Outcome o = textfile::saveAll(a.arquivos); !o) d.recusas << o.error;
        // The employee files: the registries' files list everybody's job and location.
        for (const char* arquivo : {"Servidores.xml", "DetalhamentoRemuneracaoServidores.xml"})
            if (QFile::exists(QDir(pasta).filePath(u.codigo + QLatin1Char('/') + QLatin1String(arquivo))))
                ondeEsta(d, u.codigo + QLatin1Char('/') + QLatin1String(arquivo),
                         le(QDir(pasta).filePath(u.codigo + QLatin1Char('/') + QLatin1String(arquivo))));
    }
    // One employee in both files of his unit is in one group.
    for (auto& [id, grupos] : d.grupos) {
        for (QString& g : grupos) g = g.section(QLatin1Char('/'), 0, 0);
        grupos.removeDuplicates();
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
        QString recusa;
        const std::vector<contrachequeonline::Servidor> servidores = contrachequeonline::Le(c, sel, &recusa);
        if (!recusa.isEmpty()) {
            d.recusas << recusa;
            continue;
        }
        const contrachequeonline::Script s = contrachequeonline::Monta(sel, servidores);
        if (!s) {
            d.recusas << s.recusa;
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
                                       kAnoSemChave, false};
        const zavizir::Geracao g = zavizir::Gera(zavizir::LeEntrada(c, empresa), sub(pasta, u.codigo));
        if (!g.ok) d.recusas << g.mensagem;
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
        d.recusas << g.recusa;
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
};

void PrintTo(const Saida& s, std::ostream* os) { *os << s.nome; }

const Saida kSaidas[] = {
    {"SefipPorUnidade", sefipPorUnidade},
    {"SicapPorUnidade", sicapPorUnidade},
    {"ContrachequeOnlinePorUnidade",
     [](db::Connection& c, const QString& p) { return contrachequePorUnidade(c, p, contrachequeonline::Variante::Geral); }},
    {"ContrachequeHospedadoPorUnidade",
     [](db::Connection& c, const QString& p) { return contrachequePorUnidade(c, p, contrachequeonline::Variante::Hospedado); }},
    {"ConsignadosPorUnidade", consignadosPorUnidade},
    {"Manad", manad},
    {"BradescoPorLocacao", [](db::Connection& c, const QString&) { return bradescoPorGrupo(c, remessa::TipoGrupo::Locacao); }},
    {"BradescoPorCentro", [](db::Connection& c, const QString&) { return bradescoPorGrupo(c, remessa::TipoGrupo::Centro); }},
};

// One database for both tables.
class BancoSemChave : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        banco_ = new fixtures::FolhaDatabase;
        fixtures::PreencheGruposSemChave(banco_->connection());
    }
    static void TearDownTestSuite() {
        delete banco_;
        banco_ = nullptr;
    }
    static fixtures::FolhaDatabase* banco_;
};
fixtures::FolhaDatabase* BancoSemChave::banco_ = nullptr;

class GruposSemChave : public BancoSemChave, public ::testing::WithParamInterface<Saida> {};

// Each employee: in exactly one group; or named (registration and name) by a
// refusal of a run that wrote nothing; or, when the output wrote no file at
// all, spared by a refusal that names another of the five (nobody is left out
// of a file that does not exist).
TEST_P(GruposSemChave, EveryEmployeeInOneGroupOrNamedBeforeAnyFile) {
    QTemporaryDir pasta;
    const Desfecho d = GetParam().roda(banco_->connection(), pasta.path());
    const auto nomeia = [&](const fixtures::ServidorSemChave& s) {
        for (const QString& r : d.recusas)
            if (r.contains(QString::fromLatin1(s.id)) && r.contains(QString::fromUtf8(s.nome))) return true;
        return false;
    };
    bool algumNomeado = false;
    for (const fixtures::ServidorSemChave& s : kServidoresSemChave) algumNomeado = algumNomeado || nomeia(s);
    for (const fixtures::ServidorSemChave& s : kServidoresSemChave) {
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
    // A refusal comes before any file: a run that refused wrote nothing, and
    // here every run refuses alike or none does.
    if (!d.recusas.isEmpty()) {
        EXPECT_FALSE(d.escreveu) << d.recusas.join(QStringLiteral(" / ")).toStdString();
        EXPECT_TRUE(algumNomeado) << d.recusas.join(QStringLiteral(" / ")).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Saidas, GruposSemChave, ::testing::ValuesIn(kSaidas),
                         [](const ::testing::TestParamInfo<Saida>& i) { return std::string(i.param.nome); });

// A period the payroll never reached: the audit-court and consignment files
// say there is nobody, and the last run's files stay as they were.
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

const Vazio kVazios[] = {
    {"Sicap",
     [](const QString& pasta) {
         return QStringList{QDir(pasta).filePath(QStringLiteral("Servidores.xml")),
                            QDir(pasta).filePath(QStringLiteral("DetalhamentoRemuneracaoServidores.xml"))};
     },
     [](db::Connection& c, const QString& pasta) {
         const UnidadeAutonoma u = primeira();
         const sicap::Entrada e{u.codigo, u.cnpj, QStringLiteral("3"), kAnoSemChave, kAnoSemChave};
         const sicap::Arquivos a = sicap::Monta(sicap::Le(c, e), e, pasta);
         if (!a) return a.recusa;
         const textfile::Outcome o = textfile::saveAll(a.arquivos);
         return o ? QString() : o.error;
     },
     "Atenção, nenhum servidor ativo marcado para o SICAP nesta unidade no período 05 e 06/2019; nenhum arquivo foi gerado."},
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
    EXPECT_EQ(GetParam().roda(banco_->connection(), pasta.path()).toStdString(), std::string(GetParam().recusa));
    for (const QString& a : arquivos) EXPECT_EQ(le(a), QByteArray("arquivo anterior")) << a.toStdString();
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), arquivos.size());
}

INSTANTIATE_TEST_SUITE_P(Saidas, SemServidores, ::testing::ValuesIn(kVazios),
                         [](const ::testing::TestParamInfo<Vazio>& i) { return std::string(i.param.nome); });

}  // namespace
}  // namespace test_GruposSemChave
