// Base tables: the shape every installed database started from. Columns that
// the update list adds are left out here on purpose, so that a new database is
// built by exactly the path an old one is brought up to date by.
#include "core/schema/Schema.h"

namespace schema {

// Pairs each table name with the CREATE TABLE statement that builds it, its primary key included.
// None of the statements declares a foreign key, so they do not depend on one another's order, and
// parent rows are not enforced at this stage: REFERENCIAS repeats the keys of CLASSES, and CLASSES
// that of PCCS, by column only. Codes and periods are text, so month '1' and month '01' are
// different keys, and whoever writes MENSAL, FINANCEIRO or PARAMETROS must fill them the same way.
// The list is built once and shared by its callers.
const std::vector<BaseTable>& baseTables() {
    // The seeds depend on these names: legalTable joins a prefix and a band number, as in
    // N_INICIAL1 or N_ADEDUZIR5, so INSS, IRRF and SFAMILIA_INSS must keep that pattern and their
    // four or five bands. Seeds can run only after the update steps, because they fill EVENTOS
    // columns such as PRIORIDADE that are absent here, and SENHA is still too short for a
    // crypto_pwhash_str string. The FINANCEIRO key allows one row per employee, period and event,
    // so a second entry of the same event in a month is rejected. Its N_PERCENTUAL keeps two
    // decimals, against eight in EVENTOS_PERCENTUAL: 8.33333333 becomes 8.33.
    static const std::vector<BaseTable> tables = {
        {QStringLiteral("USUARIOS"), QStringLiteral(
            "CREATE TABLE USUARIOS ("
            " IDUSUARIO VARCHAR(4) NOT NULL,"
            " USUARIO VARCHAR(100),"
            " CPF VARCHAR(14),"
            " SENHA VARCHAR(20),"
            " CONFIRMA VARCHAR(20),"
            " NIVEL VARCHAR(50),"
            " CONSTRAINT PK_USUARIOS PRIMARY KEY (IDUSUARIO))")},
        {QStringLiteral("BANCOS"), QStringLiteral(
            "CREATE TABLE BANCOS ("
            " IDBANCO VARCHAR(5) NOT NULL,"
            " BANCO VARCHAR(100),"
            " CONSTRAINT PK_BANCOS PRIMARY KEY (IDBANCO))")},
        {QStringLiteral("VINCULO"), QStringLiteral(
            "CREATE TABLE VINCULO ("
            " IDVINCULO VARCHAR(1) NOT NULL,"
            " VINCULO VARCHAR(30),"
            " CONSTRAINT PK_VINCULO PRIMARY KEY (IDVINCULO))")},
        {QStringLiteral("ESCOLARIDADE"), QStringLiteral(
            "CREATE TABLE ESCOLARIDADE ("
            " IDESCOLARIDADE VARCHAR(1) NOT NULL,"
            " ESCOLARIDADE VARCHAR(25),"
            " CONSTRAINT PK_ESCOLARIDADE PRIMARY KEY (IDESCOLARIDADE))")},
        {QStringLiteral("CARGOS"), QStringLiteral(
            "CREATE TABLE CARGOS ("
            " IDCARGO VARCHAR(4) NOT NULL,"
            " CARGO VARCHAR(100),"
            " CBO VARCHAR(7),"
            " N_CARGA_HORARIA NUMERIC(15,2),"
            " CONSTRAINT PK_CARGOS PRIMARY KEY (IDCARGO))")},
        {QStringLiteral("CENTROS"), QStringLiteral(
            "CREATE TABLE CENTROS ("
            " IDCENTRO VARCHAR(4) NOT NULL,"
            " CENTRO VARCHAR(100),"
            " CONSTRAINT PK_CENTROS PRIMARY KEY (IDCENTRO))")},
        {QStringLiteral("ORGAO"), QStringLiteral(
            "CREATE TABLE ORGAO ("
            " IDORGAO VARCHAR(18) NOT NULL,"
            " ORGAO VARCHAR(100),"
            " B_LOGO BLOB SUB_TYPE BINARY,"
            " CONSTRAINT PK_ORGAO PRIMARY KEY (IDORGAO))")},
        {QStringLiteral("LOCACOES"), QStringLiteral(
            "CREATE TABLE LOCACOES ("
            " IDLOCACAO VARCHAR(4) NOT NULL,"
            " LOCACAO VARCHAR(100),"
            " CONSTRAINT PK_LOCACOES PRIMARY KEY (IDLOCACAO))")},
        {QStringLiteral("FUNCOES"), QStringLiteral(
            "CREATE TABLE FUNCOES ("
            " IDFUNCAO VARCHAR(4) NOT NULL,"
            " FUNCAO VARCHAR(100),"
            " CONSTRAINT PK_FUNCOES PRIMARY KEY (IDFUNCAO))")},
        {QStringLiteral("COMISSOES"), QStringLiteral(
            "CREATE TABLE COMISSOES ("
            " IDFUNCAO VARCHAR(4) NOT NULL,"
            " IDCOMISSAO VARCHAR(4) NOT NULL,"
            " COMISSAO VARCHAR(50),"
            " D_DATA DATE,"
            " N_VALOR NUMERIC(15,2),"
            " CONSTRAINT PK_COMISSOES PRIMARY KEY (IDFUNCAO, IDCOMISSAO))")},
        {QStringLiteral("PCCS"), QStringLiteral(
            "CREATE TABLE PCCS ("
            " IDPCCS VARCHAR(4) NOT NULL,"
            " PCCS VARCHAR(100),"
            " NIVEL VARCHAR(50),"
            " CONSTRAINT PK_PCCS PRIMARY KEY (IDPCCS))")},
        {QStringLiteral("CLASSES"), QStringLiteral(
            "CREATE TABLE CLASSES ("
            " IDPCCS VARCHAR(4) NOT NULL,"
            " IDCLASSE VARCHAR(4) NOT NULL,"
            " CLASSE VARCHAR(50),"
            " I_ANO_INICIAL INTEGER,"
            " I_ANO_FINAL INTEGER,"
            " CONSTRAINT PK_CLASSES PRIMARY KEY (IDPCCS, IDCLASSE))")},
        {QStringLiteral("REFERENCIAS"), QStringLiteral(
            "CREATE TABLE REFERENCIAS ("
            " IDPCCS VARCHAR(4) NOT NULL,"
            " IDCLASSE VARCHAR(4) NOT NULL,"
            " IDREFERENCIA VARCHAR(4) NOT NULL,"
            " N_VALOR NUMERIC(15,2),"
            " D_DATA DATE,"
            " CONSTRAINT PK_REFERENCIAS PRIMARY KEY (IDPCCS, IDCLASSE, IDREFERENCIA))")},
        {QStringLiteral("INSS"), QStringLiteral(
            "CREATE TABLE INSS ("
            " IDINSS VARCHAR(4) NOT NULL,"
            " N_INICIAL1 NUMERIC(15,2), N_FINAL1 NUMERIC(15,2), N_ALIQUOTA1 NUMERIC(15,2),"
            " N_INICIAL2 NUMERIC(15,2), N_FINAL2 NUMERIC(15,2), N_ALIQUOTA2 NUMERIC(15,2),"
            " N_INICIAL3 NUMERIC(15,2), N_FINAL3 NUMERIC(15,2), N_ALIQUOTA3 NUMERIC(15,2),"
            " N_INICIAL4 NUMERIC(15,2), N_FINAL4 NUMERIC(15,2), N_ALIQUOTA4 NUMERIC(15,2),"
            " N_INSS_TETO NUMERIC(15,2),"
            " N_INSS_PATRONAL NUMERIC(15,2),"
            " N_INSS_RAT NUMERIC(15,2),"
            " N_INSS_FAP NUMERIC(15,8),"
            " D_DATA DATE,"
            " CONSTRAINT PK_INSS PRIMARY KEY (IDINSS))")},
        {QStringLiteral("RPPS"), QStringLiteral(
            "CREATE TABLE RPPS ("
            " IDRPPS VARCHAR(4) NOT NULL,"
            " N_INICIAL1 NUMERIC(15,2), N_FINAL1 NUMERIC(15,2), N_ALIQUOTA1 NUMERIC(15,2),"
            " N_INICIAL2 NUMERIC(15,2), N_FINAL2 NUMERIC(15,2), N_ALIQUOTA2 NUMERIC(15,2),"
            " N_INICIAL3 NUMERIC(15,2), N_FINAL3 NUMERIC(15,2), N_ALIQUOTA3 NUMERIC(15,2),"
            " N_INICIAL4 NUMERIC(15,2), N_FINAL4 NUMERIC(15,2), N_ALIQUOTA4 NUMERIC(15,2),"
            " N_RPPS_PATRONAL NUMERIC(15,2),"
            " D_DATA DATE,"
            " CONSTRAINT PK_RPPS PRIMARY KEY (IDRPPS))")},
        {QStringLiteral("IRRF"), QStringLiteral(
            "CREATE TABLE IRRF ("
            " IDIRRF VARCHAR(4) NOT NULL,"
            " N_INICIAL1 NUMERIC(15,2), N_FINAL1 NUMERIC(15,2), N_ALIQUOTA1 NUMERIC(15,2), N_ADEDUZIR1 NUMERIC(15,2),"
            " N_INICIAL2 NUMERIC(15,2), N_FINAL2 NUMERIC(15,2), N_ALIQUOTA2 NUMERIC(15,2), N_ADEDUZIR2 NUMERIC(15,2),"
            " N_INICIAL3 NUMERIC(15,2), N_FINAL3 NUMERIC(15,2), N_ALIQUOTA3 NUMERIC(15,2), N_ADEDUZIR3 NUMERIC(15,2),"
            " N_INICIAL4 NUMERIC(15,2), N_FINAL4 NUMERIC(15,2), N_ALIQUOTA4 NUMERIC(15,2), N_ADEDUZIR4 NUMERIC(15,2),"
            " N_INICIAL5 NUMERIC(15,2), N_FINAL5 NUMERIC(15,2), N_ALIQUOTA5 NUMERIC(15,2), N_ADEDUZIR5 NUMERIC(15,2),"
            " N_DEDUCAODEPENDENTE NUMERIC(15,2),"
            " D_DATA DATE,"
            " CONSTRAINT PK_IRRF PRIMARY KEY (IDIRRF))")},
        {QStringLiteral("SFAMILIA_INSS"), QStringLiteral(
            "CREATE TABLE SFAMILIA_INSS ("
            " IDSFINSS VARCHAR(4) NOT NULL,"
            " N_INICIAL1 NUMERIC(15,2), N_FINAL1 NUMERIC(15,2), N_SF1 NUMERIC(15,2),"
            " N_INICIAL2 NUMERIC(15,2), N_FINAL2 NUMERIC(15,2), N_SF2 NUMERIC(15,2),"
            " N_INICIAL3 NUMERIC(15,2), N_FINAL3 NUMERIC(15,2), N_SF3 NUMERIC(15,2),"
            " N_INICIAL4 NUMERIC(15,2), N_FINAL4 NUMERIC(15,2), N_SF4 NUMERIC(15,2),"
            " N_SALARIO_VIGENTE NUMERIC(15,2),"
            " D_DATA DATE,"
            " CONSTRAINT PK_SFAMILIA_INSS PRIMARY KEY (IDSFINSS))")},
        {QStringLiteral("SFAMILIA_RPPS"), QStringLiteral(
            "CREATE TABLE SFAMILIA_RPPS ("
            " IDSFRPPS VARCHAR(4) NOT NULL,"
            " N_INICIAL1 NUMERIC(15,2), N_FINAL1 NUMERIC(15,2), N_SF1 NUMERIC(15,2),"
            " N_INICIAL2 NUMERIC(15,2), N_FINAL2 NUMERIC(15,2), N_SF2 NUMERIC(15,2),"
            " N_INICIAL3 NUMERIC(15,2), N_FINAL3 NUMERIC(15,2), N_SF3 NUMERIC(15,2),"
            " N_INICIAL4 NUMERIC(15,2), N_FINAL4 NUMERIC(15,2), N_SF4 NUMERIC(15,2),"
            " N_SALARIO_VIGENTE NUMERIC(15,2),"
            " D_DATA DATE,"
            " CONSTRAINT PK_SFAMILIA_RPPS PRIMARY KEY (IDSFRPPS))")},
        {QStringLiteral("PARAMETROS"), QStringLiteral(
            "CREATE TABLE PARAMETROS ("
            " MES VARCHAR(2) NOT NULL,"
            " ANO VARCHAR(4) NOT NULL,"
            " DESCRICAO VARCHAR(100),"
            " MES_INFORMACAO VARCHAR(2),"
            " ANO_INFORMACAO VARCHAR(4),"
            " MES_SEFIP VARCHAR(2),"
            " ANO_SEFIP VARCHAR(4),"
            " SITUACAO VARCHAR(10),"
            " D_SITUACAO DATE,"
            " MENSAGEM VARCHAR(150),"
            " MENSAGEM_ANIVERSARIO VARCHAR(150),"
            " CONSTRAINT PK_PARAMETROS PRIMARY KEY (MES, ANO))")},
        {QStringLiteral("BASE_FIXA"), QStringLiteral(
            "CREATE TABLE BASE_FIXA ("
            " IDBASE_FIXA VARCHAR(4) NOT NULL,"
            " BASE_FIXA VARCHAR(100),"
            " CONSTRAINT PK_BASE_FIXA PRIMARY KEY (IDBASE_FIXA))")},
        {QStringLiteral("FIXAS"), QStringLiteral(
            "CREATE TABLE FIXAS ("
            " IDBASE_FIXA VARCHAR(4) NOT NULL,"
            " IDFIXA VARCHAR(4) NOT NULL,"
            " FIXA VARCHAR(50),"
            " D_DATA DATE,"
            " N_VALOR NUMERIC(15,2),"
            " CONSTRAINT PK_FIXAS PRIMARY KEY (IDBASE_FIXA, IDFIXA))")},
        {QStringLiteral("EVENTOS"), QStringLiteral(
            "CREATE TABLE EVENTOS ("
            " IDEVENTO VARCHAR(3) NOT NULL,"
            " EVENTO VARCHAR(100),"
            " TIPO VARCHAR(1),"
            " CONSIGNADO VARCHAR(1),"
            " CONSTRAINT PK_EVENTOS PRIMARY KEY (IDEVENTO))")},
        // The link tables carry no foreign key to EVENTOS: the registry rebuild
        // and the legacy import delete every event and expect the links to wait
        // for the re-inserted codes.
        {QStringLiteral("EVENTOS_BASE"), QStringLiteral(
            "CREATE TABLE EVENTOS_BASE ("
            " IDEVENTO VARCHAR(3) NOT NULL,"
            " IDEVENTO_BASE VARCHAR(3) NOT NULL,"
            " CONSTRAINT PK_EVENTOS_BASE PRIMARY KEY (IDEVENTO, IDEVENTO_BASE))")},
        {QStringLiteral("EVENTOS_DESCONTO"), QStringLiteral(
            "CREATE TABLE EVENTOS_DESCONTO ("
            " IDEVENTO VARCHAR(3) NOT NULL,"
            " IDEVENTO_DESCONTO VARCHAR(3) NOT NULL,"
            " CONSTRAINT PK_EVENTOS_DESCONTO PRIMARY KEY (IDEVENTO, IDEVENTO_DESCONTO))")},
        {QStringLiteral("EVENTOS_BASEFIXA"), QStringLiteral(
            "CREATE TABLE EVENTOS_BASEFIXA ("
            " IDEVENTO VARCHAR(3) NOT NULL,"
            " IDBASE_FIXA VARCHAR(4) NOT NULL,"
            " CONSTRAINT PK_EVENTOS_BASEFIXA PRIMARY KEY (IDEVENTO, IDBASE_FIXA))")},
        {QStringLiteral("EVENTOS_PERCENTUAL"), QStringLiteral(
            "CREATE TABLE EVENTOS_PERCENTUAL ("
            " IDEVENTO VARCHAR(3) NOT NULL,"
            " IDPERCENTUAL VARCHAR(4) NOT NULL,"
            " D_DATA DATE,"
            " N_PERCENTUAL NUMERIC(15,8),"
            " CONSTRAINT PK_EVENTOS_PERCENTUAL PRIMARY KEY (IDEVENTO, IDPERCENTUAL))")},
        {QStringLiteral("SERVIDORES"), QStringLiteral(
            "CREATE TABLE SERVIDORES ("
            " IDSERVIDOR VARCHAR(8) NOT NULL,"
            " SERVIDOR VARCHAR(100),"
            " B_FOTO BLOB SUB_TYPE BINARY,"
            " D_ADMISSAO DATE,"
            " D_NASCIMENTO DATE,"
            " PAI VARCHAR(100),"
            " MAE VARCHAR(100),"
            " CPF VARCHAR(14),"
            " RG VARCHAR(20),"
            " RGUF VARCHAR(2),"
            " RGORGAO VARCHAR(20),"
            " D_RG DATE,"
            " PISPASEP VARCHAR(14),"
            " D_PISPASEP DATE,"
            " CEP VARCHAR(10),"
            " ENDERECO VARCHAR(100),"
            " NUMERO VARCHAR(10),"
            " COMPLEMENTO VARCHAR(100),"
            " BAIRRO VARCHAR(50),"
            " CIDADE VARCHAR(50),"
            " UF VARCHAR(2),"
            " TITULO VARCHAR(20),"
            " TITULOSECAO VARCHAR(4),"
            " TITULOZONA VARCHAR(4),"
            " NATURALIDADE VARCHAR(50),"
            " NATURALIDADEUF VARCHAR(2),"
            " DDD_FONE VARCHAR(3),"
            " FONE VARCHAR(20),"
            " DDD_CELULAR VARCHAR(3),"
            " CELULAR VARCHAR(20),"
            " EMAIL VARCHAR(100),"
            " IDBANCO VARCHAR(5),"
            " BANCO_AGENCIA VARCHAR(5),"
            " BANCO_AGENCIA_DIGITO VARCHAR(1),"
            " BANCO_CONTA VARCHAR(12),"
            " BANCO_CONTA_DIGITO VARCHAR(1),"
            " BANCO_OPERACAO VARCHAR(3),"
            " RAIS VARCHAR(1),"
            " DIRF VARCHAR(1),"
            " SEFIP VARCHAR(1),"
            " SICAP VARCHAR(1),"
            " DECIMO VARCHAR(1),"
            " IDVINCULO VARCHAR(1),"
            " IDESCOLARIDADE VARCHAR(1),"
            " CONSTRAINT PK_SERVIDORES PRIMARY KEY (IDSERVIDOR))")},
        {QStringLiteral("MENSAL"), QStringLiteral(
            "CREATE TABLE MENSAL ("
            " IDSERVIDOR VARCHAR(8) NOT NULL,"
            " MES VARCHAR(2) NOT NULL,"
            " ANO VARCHAR(4) NOT NULL,"
            " SITUACAO VARCHAR(20),"
            " D_SITUACAO DATE,"
            " IDCARGO VARCHAR(4),"
            " IDCENTRO VARCHAR(4),"
            " IDFUNCAO VARCHAR(4),"
            " IDLOCACAO VARCHAR(4),"
            " IDPCCS VARCHAR(4),"
            " DESCONTA_IRRF VARCHAR(1),"
            " DESCONTA_INSS VARCHAR(1),"
            " DESCONTA_RPPS VARCHAR(1),"
            " LANCA_ANUENIO VARCHAR(1),"
            " LANCA_TRIENIO VARCHAR(1),"
            " LANCA_QUINQUENIO VARCHAR(1),"
            " LANCA_DECENIO VARCHAR(1),"
            " LANCA_SALARIO VARCHAR(1),"
            " LANCA_FUNCAO VARCHAR(1),"
            " N_BRUTO NUMERIC(15,2),"
            " N_DESCONTOS NUMERIC(15,2),"
            " N_LIQUIDO NUMERIC(15,2),"
            " N_FALTAS NUMERIC(15,2),"
            " PREVIDENCIA VARCHAR(1),"
            " CONSTRAINT PK_MENSAL PRIMARY KEY (IDSERVIDOR, MES, ANO))")},
        {QStringLiteral("DEPENDENTES"), QStringLiteral(
            "CREATE TABLE DEPENDENTES ("
            " IDSERVIDOR VARCHAR(8) NOT NULL,"
            " IDDEPENDENTE VARCHAR(3) NOT NULL,"
            " DEPENDENTE VARCHAR(100),"
            " PERMANENTE VARCHAR(1),"
            " TIPO VARCHAR(30),"
            " D_NASCIMENTO DATE,"
            " D_INSS DATE,"
            " D_IRRF DATE,"
            " D_RPPS DATE,"
            " DOCUMENTO VARCHAR(50),"
            " CONSTRAINT PK_DEPENDENTES PRIMARY KEY (IDSERVIDOR, IDDEPENDENTE))")},
        // No foreign keys: imports write rows whose employee or event code is
        // not (yet) registered.
        {QStringLiteral("FINANCEIRO"), QStringLiteral(
            "CREATE TABLE FINANCEIRO ("
            " IDSERVIDOR VARCHAR(8) NOT NULL,"
            " MES VARCHAR(2) NOT NULL,"
            " ANO VARCHAR(4) NOT NULL,"
            " IDEVENTO VARCHAR(3) NOT NULL,"
            " AUTOMATICA VARCHAR(1),"
            " TIPO VARCHAR(1),"
            " REFERENCIA VARCHAR(10),"
            " N_VALOR NUMERIC(15,2),"
            " I_PRAZO INTEGER,"
            " I_PRAZOT INTEGER,"
            " N_BASEESPECIAL NUMERIC(15,2),"
            " N_BASE NUMERIC(15,2),"
            " N_BASEFIXA NUMERIC(15,2),"
            " N_DESCONTO NUMERIC(15,2),"
            " N_PERCENTUAL NUMERIC(15,2),"
            " N_SALDO NUMERIC(15,2),"
            " D_DATA DATE,"
            " I_ANOS INTEGER,"
            " I_DEP_IN INTEGER,"
            " I_DEP_RP INTEGER,"
            " I_DEP_IR INTEGER,"
            " CONSTRAINT PK_FINANCEIRO PRIMARY KEY (IDSERVIDOR, MES, ANO, IDEVENTO))")},
    };
    // The vector is a function-local static, filled on the first call, with that first fill
    // guarded by the language against concurrent callers. Later calls return the same object, so
    // references to its entries stay valid until the program's statics are destroyed, and callers
    // can read but not change it. A column added to a statement above reaches new databases only;
    // one that existing databases need as well belongs in an update step, and must not stand in
    // both places, since adding a column that already exists fails. Key constraints are named PK_
    // plus the table name, which gives later statements a known name to refer to.
    return tables;
}

}  // namespace schema
