// The files the clerks open in a spreadsheet (the transparency files,
// Cadastro.csv, the MANAD spreadsheet, Funcoes.csv) and a control character
// in a text: a line break or a tab goes inside the quoted cell, as these
// files already carried a line break; any other control character has no
// reading in a cell and refuses the file naming the employee and the field.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "exports/Cadastro.h"
#include "exports/ExportadorGenerico.h"
#include "exports/Transparencia.h"
#include "platform/dataset/DataSet.h"
#include "platform/text/Cp1252.h"
#include "statutory/ManadPlanilha.h"
#include "support/Controles.h"

namespace test_PlanilhasControles {

namespace {

using dataset::DataSet;
using dataset::FieldType;

QString u8(const char* s) { return QString::fromUtf8(s); }

// One row whose text columns hold `texto` in `alvo` and "X" elsewhere; the
// amounts are zero.
void umaLinha(DataSet& d, const QStringList& colunas, const QString& alvo, const QString& texto) {
    for (const QString& c : colunas) {
        if (c.startsWith(QLatin1String("N_"))) d.addField(c, FieldType::Decimal, 18, 2);
        else d.addField(c, FieldType::String, 200);
    }
    d.createDataSet();
    d.append();
    for (int i = 0; i < colunas.size(); ++i) {
        const QString& c = colunas[i];
        if (c.startsWith(QLatin1String("N_"))) d.field(i).setAsDecimal(Decimal::fromCents(0));
        else d.field(i).setAsString(c == alvo ? texto : c == QLatin1String("IDSERVIDOR") || c == QLatin1String("MATRICULA")
                                                            ? QStringLiteral("000123")
                                                            : QStringLiteral("X"));
    }
    d.post();
}

struct Saida {
    QByteArray bytes;
    QString recusa;
};

struct Escritor {
    const char* nome;
    const char* campo;   // as the refusal names it
    std::function<Saida(const QString&)> escreve;
};

const std::vector<Escritor>& escritores() {
    static const std::vector<Escritor> e = {
        {"monthly transparency", "2",
         [](const QString& t) {
             DataSet d;
             umaLinha(d, {"IDSERVIDOR", "SERVIDOR", "CPF", "IDCARGO", "CARGO", "N_LIQUIDO"}, "SERVIDOR", t);
             const transparencia::Arquivo a = transparencia::MontaMensal(d);
             return Saida{a.bytes, a.recusa};
         }},
        {"yearly transparency", "NOME",
         [](const QString& t) {
             DataSet d;
             umaLinha(d, transparencia::ColunasAnual(), "NOME", t);
             const transparencia::Arquivo a = transparencia::MontaAnual(d);
             return Saida{a.bytes, a.recusa};
         }},
        {"Cadastro.csv", "NOME",
         [](const QString& t) {
             DataSet d;
             umaLinha(d, cadastro::Colunas(), "NOME", t);
             const cadastro::Arquivo a = cadastro::Monta(d);
             return Saida{a.bytes, a.recusa};
         }},
        {"Funcoes.csv", "2",
         [](const QString& t) {
             DataSet d;
             umaLinha(d, {"IDSERVIDOR", "FUNCAO", "TRANSPARENCIA"}, "FUNCAO", t);
             const exportador::Arquivo a = exportador::MontaTexto(d);
             return Saida{a.bytes, a.recusa};
         }},
        {"MANAD spreadsheet", "NOME",
         [](const QString& t) {
             manad::Planilha p{"12", "2018", "12.345.678/0001-95", {}};
             manad::LinhaPlanilha l;
             l.IDSERVIDOR = "000123";
             l.NOME = t;
             p.linhas.push_back(l);
             const manad::Gerado g = manad::EscrevePlanilha(p);
             return Saida{g.bytes, g.recusa};
         }},
    };
    return e;
}

}  // namespace

TEST(PlanilhasControles, ABreakOrATabIsQuotedAnyOtherControlCharacterRefusesTheFile) {
    for (const Escritor& e : escritores()) {
        for (const testsupport::Controle& k : testsupport::Controles()) {
            const QString nome = k.entre("ANA", "LIMA");
            const Saida s = e.escreve(nome);
            const bool quebra = k.c == QLatin1Char('\r') || k.c == QLatin1Char('\n') || k.c == QLatin1Char('\t');
            if (quebra) {
                EXPECT_TRUE(s.recusa.isEmpty()) << e.nome << " " << k.nome << ": " << s.recusa.toStdString();
                EXPECT_TRUE(s.bytes.contains("\"" + nome.toLatin1() + "\"")) << e.nome << " " << k.nome;
                continue;
            }
            EXPECT_TRUE(s.bytes.isEmpty()) << e.nome << " " << k.nome;
            // The row by its employee (Funcoes.csv by its line and code), then the field.
            EXPECT_TRUE(s.recusa.contains(u8("000123")) &&
                        s.recusa.endsWith(u8(", campo %1: %2").arg(QLatin1String(e.campo), u8(k.motivo))))
                << e.nome << " " << k.nome << ": " << s.recusa.toStdString();
            EXPECT_FALSE(s.recusa.contains(QChar(k.c))) << e.nome << " " << k.nome;
        }
        // A formula behind a tab or a carriage return is guarded too.
        for (const char* formula : {"\t=1+1", "\r=1+1", "\t@SOMA(A1)"}) {
            const Saida s = e.escreve(QString::fromLatin1(formula));
            EXPECT_TRUE(s.recusa.isEmpty()) << e.nome << ": " << s.recusa.toStdString();
            EXPECT_TRUE(s.bytes.contains("\"'" + QByteArray(formula) + "\"")) << e.nome << " " << formula << ": "
                                                                              << s.bytes.toStdString();
        }
    }
}

}  // namespace test_PlanilhasControles
