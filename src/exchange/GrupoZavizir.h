#pragma once
// The three files the consignment manager receives for a period: the company
// (EMPRESAS), its active employees (SERVIDORES) and their payroll lines
// (FPDTM: F employee, P credits, D debits, T totals, M), ";" between fields,
// for one autonomous unit or the whole organisation.
//
// The manager's program reads the files without quoting, so a value holding
// ";" or a line break refuses the export, naming the employee and the field.
// The writers are pure functions of the rows read (Entrada); the files are
// committed together, owner-only (they carry CPF, RG, PIS and accounts).
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/db/Database.h"
#include "platform/text/Decimal.h"
#include "platform/text/DelimitedText.h"
#include "platform/text/TextFile.h"
#include "registries/CentrosSemUnidade.h"

namespace zavizir {

// What the form gathers: U, C, N, K, MM, YYYY.
struct Empresa {
    QString codigoUA;     // U: the unit's code (the whole organisation: CodigoUAPadrao)
    QString cnpj;         // C
    QString nome;         // N
    QString codigo;       // K: "00" + the unit's kind, or CodigoOrgao filled to 4
    QString mes, ano;     // MM, YYYY
    bool todaOrganizacao = false;   // every active employee, whatever the unit
    // A unit's export: the profile's units (ListaUnidades); an employee whose
    // centre is in none of them is in no unit's files.
    QStringList unidades;
    QString idEmpresa() const;      // K read as an integer: "0002" gives "2"
};

struct Lancamento {
    QString idevento, evento;
    Decimal valor = Decimal::fromCents(0);
};

struct Servidor {
    QString idservidor, servidor, cpf, rg, pispasep;
    QString endereco, numero, complemento, bairro, cidade, uf, cep;
    QString dddFone, fone, dddCelular, celular, email;
    QDate nascimento, admissao;
    QString idvinculo, vinculo, cargo, cbo, idlocacao, locacao;
    QString idbanco, agencia, agenciaDigito, conta, contaDigito;
    std::vector<Lancamento> creditos, debitos;   // in IDEVENTO order
    // The period row (T and M lines): MENSAL of MM/YYYY.
    QString idlocacaoPeriodo;
    Decimal bruto = Decimal::fromCents(0), descontos = Decimal::fromCents(0), liquido = Decimal::fromCents(0);
    Decimal salarioBase = Decimal::fromCents(0);   // the first posting whose event's TRANSPARENCIA begins "01"
};

struct Entrada {
    Empresa empresa;
    std::vector<Servidor> servidores;   // the active employees of the selection, by IDSERVIDOR
    // A unit's export: the period's active employees whose centre has no unit
    // (none, not registered, or without one); Gera refuses them.
    std::vector<semunidade::Servidor> semUnidade;
};

// One statement per table for the whole selection, values bound.
Entrada LeEntrada(db::Connection& conn, const Empresa& empresa);

// The format of the three files.
delimited::Format Formato();

// "1234.50", "-12.50", "0.00".
QString Dinheiro(const Decimal& v);

// Each writer appends its lines; false with *recusa naming the employee and
// the field when a value would shift the columns.
bool GeraEmpresas(const Entrada& e, delimited::Writer& w, delimited::Refusal* recusa = nullptr);
bool GeraServidores(const Entrada& e, delimited::Writer& w, delimited::Refusal* recusa = nullptr);
bool GeraFPDTM(const Entrada& e, delimited::Writer& w, delimited::Refusal* recusa = nullptr,
               const std::function<void()>& porServidor = {});

enum class Tipo { Empresas, Servidores, FPDTM };
// "GrupoZavizir_EMPRESAS_MMYYYY_K_N.txt", K and N made safe for a file name
// (K is the profile's CodigoOrgao as typed in whole-organisation mode).
QString NomeArquivo(Tipo tipo, const Empresa& empresa);

// Checks of what the clerk typed, in the form's order; empty when it passes.
QString ConfereMes(const QString& mes);          // "Mês inválido!"
QString ConfereAno(const QString& ano);          // "Exercício inválido!"
QString ConfereUnidade(const Empresa& empresa);  // no unit, or a name or code no file name can hold

// The three files in `pasta`, written together; the outcome names a failure.
// Nothing is built for employees without a unit, nor for a selection without
// anybody: the manager's files would replace the last ones with fewer.
struct Geracao {
    bool ok = true;
    QString mensagem;   // why nothing was written
    std::vector<textfile::Pending> arquivos;
};
Geracao Gera(const Entrada& e, const QString& pasta, const std::function<void(Tipo, int)>& inicio = {},
             const std::function<void()>& avanca = {});

}  // namespace zavizir
