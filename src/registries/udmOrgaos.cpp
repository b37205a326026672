/*
 * Describes the ORGAO table to the generic registry module and adds what that description does not
 * carry: input masks, the values of a new row, a row count and a check of picture bytes.
 * Especificacao builds the column list first, because the constructor hands it to the base class;
 * masks and defaults then go on the dataset the base holds. The count runs its own query in a
 * read-only transaction, so it depends neither on the open record nor on edits not yet saved.
 */
#include "registries/udmOrgaos.h"

#include <QImage>

#include "registries/ContextoGlobalCadastros.h"
#include "core/udmPrincipal.h"

registry::ModuleSpec TdmOrgaos::Especificacao() {
    using dataset::FieldType;
    registry::ModuleSpec s;
    s.name = QStringLiteral("Orgaos");
    s.table = QStringLiteral("ORGAO");
    const struct {
        const char* nome;
        int tamanho;   // 0: BLOB; -1: DATE
    } colunas[] = {{"IDORGAO", 18}, {"ORGAO", 100}, {"B_LOGO", 0}, {"ENDERECO", 50}, {"BAIRRO", 20}, {"CIDADE", 20},
                   {"UF", 2}, {"EMAIL", 60}, {"NOME_RESPONSAVEL", 30}, {"NOME_CONTATO_RESP", 20},
                   {"ENDERECO_RESPONSAVEL", 50}, {"BAIRRO_RESPONSAVEL", 20}, {"CIDADE_RESPONSAVEL", 20},
                   {"UF_RESPONSAVEL", 2}, {"EMAIL_RESPONSAVEL", 60}, {"INSCRICAO_RESPONSAVEL", 14},
                   {"TIPO_INSC_RESPONSAVEL", 20}, {"CEP_RESPONSAVEL", 20}, {"TELEFONE_RESPONSAVEL", 20},
                   {"TIPO_INSC_EMPRESA", 20}, {"CEP_EMPRESA", 20}, {"TELEFONE_EMPRESA", 20}, {"CODIGO_FPAS", 40},
                   {"CODIGO_GPS", 40}, {"CODIGO_CNAE", 7}, {"TIPO_INSC_RESPONSAVEL_SEFIP", 20}, {"EMPRESA", 40},
                   {"CODIGO_RECOLHIMENTO", 500}, {"CPF_GESTOR", 14}, {"CREA", 12}, {"D_NASCIMENTO_RESPONSAVEL", -1},
                   {"NUMERO_RESPONSAVEL", 6}, {"NUMERO", 6}, {"CODIGO_IBGE", 7}, {"CPF_RESPONSAVEL", 11},
                   {"ASSINA1", 100}, {"FUNCAO1", 100}, {"REGISTRO1", 50}, {"DIGITADO", 100}, {"ULTIMO", 100},
                   {"DIRF_RESPONSAVEL_NOME", 60}, {"DIRF_RESPONSAVEL_CPF", 14}, {"DIRF_RESPONSAVEL_DDD", 2},
                   {"DIRF_RESPONSAVEL_TELEFONE", 9}, {"DIRF_RESPONSAVEL_RAMAL", 6}, {"DIRF_RESPONSAVEL_FAX", 9},
                   {"DIRF_RESPONSAVEL_EMAIL", 50}};
    for (const auto& c : colunas) {
        // The size doubles as a type marker. {"B_LOGO", 0} becomes a Blob,
        // {"D_NASCIMENTO_RESPONSAVEL", -1} a Date and {"UF", 2} a String of 2; the next statement
        // stores 0 as the size of the first two.
        const FieldType t = c.tamanho == 0 ? FieldType::Blob : c.tamanho < 0 ? FieldType::Date : FieldType::String;
        s.columns.push_back({QString::fromLatin1(c.nome), t, c.tamanho > 0 ? c.tamanho : 0});
    }
    s.keyField = QStringLiteral("IDORGAO");
    s.fillKey = false;   // the CNPJ stays as typed through its mask
    s.nameField = QStringLiteral("ORGAO");
    return s;
}

TdmOrgaos::TdmOrgaos(QObject* owner) : RegistryModule(Especificacao(), &ConexaoPrincipal(), owner) {
    dataset::DataSet& d = record();
    const struct {
        const char* campo;
        const char* mascara;
    } mascaras[] = {{"IDORGAO", "##.###.###/####-##"},  {"CEP_RESPONSAVEL", "#####-###"},
                    {"TELEFONE_RESPONSAVEL", "(##)####-####"}, {"CEP_EMPRESA", "#####-###"},
                    {"TELEFONE_EMPRESA", "(##)####-####"},  {"CPF_GESTOR", "###.###.###-##"},
                    {"D_NASCIMENTO_RESPONSAVEL", "##/##/####"}, {"DIRF_RESPONSAVEL_CPF", "###.###.###-##"}};
    // A mask's field must also be in the column list of Especificacao. The IDORGAO mask is 18
    // characters long, 14 digits and 4 separators, which is exactly that column's width.
    for (const auto& m : mascaras) d.fieldByName(QString::fromLatin1(m.campo)).setEditMask(QString::fromLatin1(m.mascara));
    // A new row is the profile's own organisation.
    defaults = [](dataset::DataSet& ds) {
        // The context is read at each insert, not once at construction, so a new row takes the
        // organisation current at that moment.
        const cadastros::ContextoCadastros c = cadastros::ContextoDoGlobal();
        ds.fieldByName(QStringLiteral("IDORGAO")).setAsString(c.cnpjOrgao);
        ds.fieldByName(QStringLiteral("ORGAO")).setAsString(c.nomeOrgao);
    };
}

qint64 TdmOrgaos::Quantidade() const {
    db::Transaction t(*connection(), {.readOnly = true});
    db::Statement s(t, QStringLiteral("SELECT COUNT(IDORGAO) FROM ORGAO"));
    s.execute();
    const qint64 n = s.next() ? s.integer(1) : 0;
    t.commit();
    return n;
}

bool LogoJPEGValido(const QByteArray& bytes) {
    if (bytes.isEmpty()) return false;
    // fromData gives a null image when decoding fails, so the answer is true only for bytes that
    // yield a picture.
    return !QImage::fromData(bytes, "JPG").isNull();
}
