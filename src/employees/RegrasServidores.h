#pragma once
// The rules of the employee registry that need neither a database nor a
// window: the code widths, the dependants' end dates, the social-security
// scheme kept by the two deduction switches, the values of new rows, the next
// registration number, whether the working period may be changed, and the
// checks a save, a leave and the required fields go through. The data module
// and the form apply them; tests read them as tables.
#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "platform/text/Decimal.h"

namespace servidores {

// ---- messages, as the clerk reads them
QString MensagemCPF();            // "CPF incorreto!"
QString MensagemPIS();            // "PIS/PASEP incorreto!"
QString MensagemCentro();         // the cost-centre refusal of save, change and delete
QString MensagemMatricula();      // "Atenção, matricula inválida!"
QString MensagemSituacao();       // "Atenção, informe Situação do Servidor!\r Ativo / Sustado / Demitido"
QString MensagemInformePIS();     // "Atenção, informe PISPASEP!"
QString MensagemAdmissao();       // "Atenção, informe Dt. Admissão!"
QString MensagemRegistroExiste(); // "Atenção, esse registro já existe, confirme informações!"
QString MensagemObrigatorio(const QString& campo);   // "Campo " + campo + " com preenchimento obrigatório!"
                                                    // ("Campo com ..." without one)

// ---- codes filled with "0" to their width on every change
struct CampoZerado {
    const char* conjunto;   // "cdsServidores", "cdsMensal", "cdsFinanceiro", "cdsDependentes", "cdsSustado", "cdsMaternidade"
    const char* campo;
    int largura;
};
const std::vector<CampoZerado>& CamposZerados();

// ---- a dependant's end dates, derived from the birth date
struct PrazosDependente {
    QDate inss;   // birth + 14 years
    QDate rpps;   // birth + 14 years
    QDate irrf;   // birth + 21 years
};
// All three null when the birth date is null. 29 February gives 28 February
// of a target year that has no 29th.
PrazosDependente PrazosDoDependente(const QDate& nascimento);
QDate SomaAnos(const QDate& data, int anos);

// ---- PREVIDENCIA kept by the deduction switches (the later change wins)
QString PrevidenciaPorINSS(const QString& descontaInss);   // "S" -> "2", else "1"
QString PrevidenciaPorRPPS(const QString& descontaRpps);   // "S" -> "1", else "2"

// ---- values of new rows, as (field, value) in the order they are set
// A number is stored in the field's own type (0 of an amount is 0,00).
struct ValorPadrao {
    QString campo;
    std::variant<QString, qint64, QDate> valor;
    bool operator==(const ValorPadrao&) const = default;
};
std::vector<ValorPadrao> PadroesServidor();                        // after DIGITADO
std::vector<ValorPadrao> PadroesMensal(bool decimoAniversario);
// dataLancamento: the period's date (regras::DataDoLancamento); nullopt leaves D_DATA empty.
std::vector<ValorPadrao> PadroesFinanceiro(const std::optional<QDate>& dataLancamento);
std::vector<ValorPadrao> PadroesDependente();
std::vector<ValorPadrao> PadroesSustado();
// New employees store the bare SEFIP category code.
QString CategoriaSefipInicial();   // "12"
// The two-digit code a stored category shows as ("12 - DEMAIS ..." shows as "12").
QString CodigoCategoriaSefip(const QString& armazenado);

// ---- the next registration number after the highest stored one
// ("" or "00000000" gives "00000001"; "00000041" gives "00000042"); nullopt
// when no eight-digit number is left or the stored text is no number.
std::optional<QString> ProximaMatricula(const QString& maior);

// ---- whether the working period may be changed through the employee form
struct EstadoFolha {
    bool aberta = false;
    QString palavra;   // "Aberta" or "Fechada", for the caption
    QString rotulo;    // the text of L_FolhaFechada; empty when open
    bool gerada = true;   // false: open, but its rows are still to be generated
};
// periodoAberto: PARAMETROS says "ABERTA"; linhasPeriodo: MENSAL rows of the
// period; linhasTotal: MENSAL rows of every period.
EstadoFolha DecideFolhaAberta(bool periodoAberto, qint64 linhasPeriodo, qint64 linhasTotal);
// What a change asked on the form answers while the period may not be
// changed, where "Alterar" is disabled and pointing to it would not help:
// "Atenção, procedimento cancelado! Folha MM/AAAA fechada." or "... Folha
// MM/AAAA ainda não foi gerada."
QString RecusaFolhaNaoAberta(const EstadoFolha& estado, const QString& mes, const QString& ano);
// NomeOrgao + " | Folha : " + MM/AAAA + " Aberta | " (or " Fechada | ") + titulo
QString TituloFormulario(const QString& nomeOrgao, const QString& mes, const QString& ano, const EstadoFolha& estado,
                         const QString& titulo);

// ---- checks
struct Recusa {
    QString mensagem;
    QString foco;   // the control that gets the focus; empty: none
};

// A data-aware edit as the required-field walk sees it.
struct CampoObrigatorio {
    QString controle;   // object name; only names ending in J (either case) take part
    QString campo;      // the field's caption on the form
    QString texto;      // what the edit shows
    QString mascara;    // its edit mask ('#' a digit to type); a text of only its literals and blanks is empty
};
// Whether an edit's text counts as empty (a mask alone counts as empty).
bool TextoVazio(const QString& texto, const QString& mascara = {});
// The first required edit that is empty, in the order given (creation order).
std::optional<Recusa> VerificaObrigatorios(const std::vector<CampoObrigatorio>& campos);

// A code of the period row that must name a registered row: the cost centre
// and the location, which every per-group output and report selects by.
struct ChaveCadastrada {
    const char* campo;      // "IDLOCACAO"
    const char* tabela;     // the registry's table, whose key column has the field's name
    const char* legenda;    // the field's caption on the employee form
    const char* controle;   // its edit, which gets the focus
};
const std::vector<ChaveCadastrada>& ChavesCadastradas();

// One of them as the save found it.
struct ChaveDoPeriodo {
    const ChaveCadastrada* chave = nullptr;
    QString codigo;           // as stored ("0099")
    bool cadastrado = false;  // a row of its registry has this code
};
// "Atenção, o campo Cód.Locação está vazio (0000); nada foi gravado." (without
// the code in brackets when the field holds nothing at all)
QString MensagemChaveVazia(const QString& legenda, const QString& codigo);
// "Atenção, o campo Cód.Locação tem o código 0099, que não está cadastrado; nada foi gravado."
QString MensagemChaveNaoCadastrada(const QString& legenda, const QString& codigo);
// The first code that is empty (blank or all zeros, which no registry
// accepts as a code) or names no registered row.
std::optional<Recusa> VerificaChavesDoPeriodo(const std::vector<ChaveDoPeriodo>& chaves);

// What the save of an employee checks, read from the record.
struct DadosSalvar {
    bool centroPermitido = false;   // TdmServidores::DireitoDeGravar()
    QString idServidor;
    QString situacao;               // the period row's SITUACAO
    QString pispasep;
    bool admissaoInformada = false;
    std::vector<CampoObrigatorio> obrigatorios;
    Decimal faltas = Decimal::fromCents(0);   // the period row's N_FALTAS
    int diasPeriodo = 0;                      // the period's days; 0 when unknown (no check)
    std::vector<ChaveDoPeriodo> chavesDoPeriodo;   // none when there is no period row
};
// "Atenção, Faltas deve ficar entre 0 e 30, os dias do período."
QString MensagemFaltas(int diasPeriodo);
// The checks in the save's order: centre, registration number (digits only,
// not "00000000"), situation, absences (0 up to the period's days),
// then the calculation (when given), then PIS/PASEP, admission date and the
// required fields, and last the period row's centre and location, which must
// be registered. The first refusal ends it; the calculation has run when a
// later check refuses.
std::optional<Recusa> VerificaSalvar(const DadosSalvar& dados, const std::function<void()>& calculo = {});
std::optional<Recusa> VerificaAntesDoCalculo(const DadosSalvar& dados);
std::optional<Recusa> VerificaDepoisDoCalculo(const DadosSalvar& dados);

// The dates of a leave or maternity leave before it is posted; the messages
// in the order of the checks (the employee browsing, no leave date, no return
// date, a return not after the leave).
std::optional<QString> VerificaDatasAfastamento(bool servidorEditando, const QDate& afastamento, const QDate& retorno);

// CPF (masked) and PIS/PASEP as the handlers take them: an empty text passes;
// anything else must be a valid number (blanks among the digits fail).
bool CPFAceito(const QString& cpf);
bool PISAceito(const QString& pis);

// The main bond a bond names (VINCULO_PRINCIPAL), as the registry holds it:
// its CPF and the main bond it names in turn.
struct Nomeado {
    QString cpf, principal;
};

// Why a bond that names a main bond is a person of his own: it names a bond
// of another CPF, or a bond that names a main bond of its own (a second
// bond: the chain would leave the person's bonds to be guessed).
enum class AParte : quint8 { Nao, DeOutroCpf, DeSecundario };
AParte VinculoAParte(const QString& nomeado, const QString& cpf, const std::optional<Nomeado>& doNomeado);

// The main bond that gathers a bond's person: the one it names
// (VINCULO_PRINCIPAL, `nomeado`) when that one holds its CPF (its digits:
// "111.111.111-11" and "11111111111" are one CPF) and names no
// main bond itself. Empty when it names none, or VinculoAParte() says it is
// a person of his own. A main bond named but not in the registry
// (`doNomeado` without a value) still gathers it: nothing says whose it is.
// The run gathers the person by it, and the form refuses a record that
// breaks it.
QString PrincipalDaPessoa(const QString& nomeado, const QString& cpf, const std::optional<Nomeado>& doNomeado);

// "Atenção, Vínculo Principal de outro CPF: 00000005 (00000006). …; nada foi
// gravado." Each entry a bond and the main bond it names, of another CPF.
QString MensagemVinculoDeOutroCpf(const QStringList& vinculos);
// "Atenção, o Vínculo Principal de 00000017, 00000005, é vínculo secundário
// de 00000006. …; nada foi gravado." The bond, the main bond it names and
// the one that one names, which it should name instead.
QString MensagemVinculoPrincipalSecundario(const QString& id, const QString& nomeado, const QString& principal);
// "Atenção, vínculos que têm 00000005 como Vínculo Principal: 00000017. …;
// nada foi gravado." A bond given a main bond while others name it.
QString MensagemVinculoPrincipalDeOutros(const QString& id, const QStringList& vinculos);
// "Atenção, vínculos que têm 00000006 como Vínculo Principal: 00000005,
// 00000017. …; nada foi excluído." A main bond deleted while others name it:
// they would name a bond no longer in the registry, which gathers them into
// one person whatever their CPFs.
QString MensagemExclusaoDeVinculoPrincipal(const QString& id, const QStringList& vinculos);

}  // namespace servidores
