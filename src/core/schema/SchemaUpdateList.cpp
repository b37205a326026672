// The schema update, one step per statement, in the order it has always run.
// Steps 1 to 195 are the historical list; the steps after them are this
// version's additions (password hashes, missing keys and columns, OPCOES).
#include "core/schema/Schema.h"

namespace schema {

namespace {

// The SQL keeps the column name as written, but names holds it in upper case, because the server
// stores an unquoted name that way and columnExists compares exactly. IDCENTROcomissao is sent as
// it stands and looked up as IDCENTROCOMISSAO; without the conversion, a second run would not find
// the column and would report the step as failed.
UpdateStep add(int n, const char* table, const char* column, const char* type) {
    UpdateStep s;
    s.number = n;
    s.kind = StepKind::AddColumns;
    s.object = QString::fromLatin1(table);
    s.names = {QString::fromLatin1(column).toUpper()};
    s.sql = QStringLiteral("ALTER TABLE %1 ADD %2 %3")
                .arg(QString::fromLatin1(table), QString::fromLatin1(column), QString::fromLatin1(type));
    return s;
}

// Two columns in one statement (steps 130 and 131 were written that way).
UpdateStep add2(int n, const char* table, const char* c1, const char* t1, const char* c2, const char* t2) {
    UpdateStep s;
    s.number = n;
    s.kind = StepKind::AddColumns;
    s.object = QString::fromLatin1(table);
    // Unlike add, this keeps the names as given, so callers must pass them in upper case for the
    // catalog look-up to match. Both go into names, and the step counts as already done only when
    // both columns exist.
    s.names = {QString::fromLatin1(c1), QString::fromLatin1(c2)};
    s.sql = QStringLiteral("ALTER TABLE %1 ADD %2 %3, ADD %4 %5")
                .arg(QString::fromLatin1(table), QString::fromLatin1(c1), QString::fromLatin1(t1),
                     QString::fromLatin1(c2), QString::fromLatin1(t2));
    return s;
}

// Only the table name is kept for the catalog look-up. A table that exists with other columns
// therefore counts as done, and a column written into this text later never reaches a database
// that already has the table: it needs an add step of its own.
UpdateStep create(int n, const char* table, const char* columns) {
    UpdateStep s;
    s.number = n;
    s.kind = StepKind::CreateTable;
    s.object = QString::fromLatin1(table);
    s.sql = QStringLiteral("CREATE TABLE %1 (%2)").arg(QString::fromLatin1(table), QString::fromLatin1(columns));
    return s;
}

// columns goes into the SQL as it stands, so a key over several columns is one string, such as
// "IDGRUPO, IDCENTRO". Those columns must be NOT NULL for the server to accept the key, which is
// why the create steps declare them so.
UpdateStep pk(int n, const char* table, const char* name, const char* columns) {
    UpdateStep s;
    s.number = n;
    s.kind = StepKind::PrimaryKey;
    s.object = QString::fromLatin1(table);
    s.names = {QString::fromLatin1(name)};
    s.sql = QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 PRIMARY KEY (%3)")
                .arg(QString::fromLatin1(table), QString::fromLatin1(name), QString::fromLatin1(columns));
    return s;
}

// The third placeholder is used twice, so the column must bear the same name in both tables, and
// the target needs a primary or unique key on it. Deleting a target row deletes the rows that name
// it, and a changed key is carried over to them. The constraint name goes into names, because that
// is what alreadyDone looks up.
UpdateStep fk(int n, const char* table, const char* name, const char* column, const char* target) {
    UpdateStep s;
    s.number = n;
    s.kind = StepKind::ForeignKey;
    s.object = QString::fromLatin1(table);
    s.names = {QString::fromLatin1(name)};
    s.sql = QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 FOREIGN KEY (%3) REFERENCES %4 (%3)"
                           " ON DELETE CASCADE ON UPDATE CASCADE")
                .arg(QString::fromLatin1(table), QString::fromLatin1(name), QString::fromLatin1(column),
                     QString::fromLatin1(target));
    return s;
}

// The drops follow a reconnection, so that nothing prepared on the caller's
// attachment (an open report, say) still holds the procedure being dropped.
UpdateStep dropProcedure(int n, const char* name) {
    UpdateStep s;
    s.number = n;
    s.kind = StepKind::DropProcedure;
    // Here object is the procedure's own name, not a table, and names stays empty. A drop that
    // finds no such procedure is counted as already done.
    s.object = QString::fromLatin1(name);
    s.sql = QStringLiteral("DROP PROCEDURE %1").arg(QString::fromLatin1(name));
    s.reconnectBefore = true;
    return s;
}

// The index name comes first in the SQL and the table second, the reverse of the parameters. An
// index of this name on the table counts as done whatever columns it covers, so changing the
// columns calls for a new name.
UpdateStep index(int n, const char* table, const char* name, const char* columns) {
    UpdateStep s;
    s.number = n;
    s.kind = StepKind::CreateIndex;
    s.object = QString::fromLatin1(table);
    s.names = {QString::fromLatin1(name)};
    s.sql = QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                .arg(QString::fromLatin1(name), QString::fromLatin1(table), QString::fromLatin1(columns));
    return s;
}

// The SQL comes whole from the caller and must create the same name as the one given here, since
// nothing compares the two and reports show only the latter. This kind is never taken as already
// done: a statement to be run repeatedly needs a drop step before it or CREATE OR ALTER.
UpdateStep createProcedure(int n, const char* name, const QString& sql) {
    UpdateStep s;
    s.number = n;
    s.kind = StepKind::CreateProcedure;
    s.object = QString::fromLatin1(name);
    s.sql = sql;
    return s;
}

// width is kept beside the SQL for the look-up after a failure. A column that is already wider
// makes the server refuse to shorten it, and columnAtLeast then finds the step done, so the wider
// column stays as it is.
UpdateStep widen(int n, const char* table, const char* column, int width) {
    UpdateStep s;
    s.number = n;
    s.kind = StepKind::WidenColumn;
    s.object = QString::fromLatin1(table);
    s.names = {QString::fromLatin1(column)};
    s.width = width;
    s.sql = QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE VARCHAR(%3)")
                .arg(QString::fromLatin1(table), QString::fromLatin1(column))
                .arg(width);
    return s;
}

// A primary key on a table that has lived without one: added only when no
// key value occurs twice, otherwise the duplicates are reported.
UpdateStep pkWhenUnique(int n, const char* table, const char* name, const char* column) {
    // For a key of one column only: the query selects it once and duplicates() reads only the
    // first value of each row. With IDTIPO values 001, 001 and 002 it returns 001, and runUpdate
    // reports that value instead of trying the key.
    UpdateStep s = pk(n, table, name, column);
    s.duplicatesQuery = QStringLiteral("SELECT %2 FROM %1 GROUP BY %2 HAVING COUNT(*) > 1 ORDER BY %2")
                            .arg(QString::fromLatin1(table), QString::fromLatin1(column));
    return s;
}

// Builds the steps in the order they run, number n at index n - 1. The order carries dependencies:
// a table comes before its key and its added columns, a key before the foreign key that refers to
// it, a drop before the procedure it makes way for. The numbers appear in failure reports, and
// kFirstPayrollStep points at one of them, so new steps belong at the end and existing ones keep
// their number.
std::vector<UpdateStep> buildList() {
    std::vector<UpdateStep> v;
    v.reserve(210);
    // FINANCEIRO, like MENSAL, EVENTOS, SERVIDORES and others below, has no create step in this
    // list and must exist beforehand. Where such a table is missing, the ALTER fails, the column
    // is not found in the catalog either, and the step is reported.
    v.push_back(add(1, "FINANCEIRO", "I_DIAS", "INTEGER"));
    v.push_back(add(2, "MENSAL", "DECIMO_ANIV", "VARCHAR(1)"));
    v.push_back(add(3, "EVENTOS", "CONSIGNAVEL", "VARCHAR(1)"));
    v.push_back(add(4, "EVENTOS", "DEDUZCONSIG", "VARCHAR(1)"));
    v.push_back(add(5, "FINANCEIRO", "N_VALORPATRONAL", "NUMERIC(15,2)"));
    v.push_back(add(6, "MENSAL", "TIPOBENEFICIO", "VARCHAR(25)"));
    v.push_back(add(7, "MENSAL", "SITUACAOFUNCIONAL", "VARCHAR(25)"));
    v.push_back(add(8, "EVENTOS", "AUTOMATICO", "VARCHAR(1)"));
    v.push_back(add(9, "SERVIDORES", "CATEGORIA_SEFIP", "VARCHAR(60)"));
    v.push_back(add(10, "SERVIDORES", "OCORRENCIA", "VARCHAR(2)"));
    v.push_back(add(11, "SERVIDORES", "CARTEIRA_PROFISSIONAL", "VARCHAR(7)"));
    v.push_back(add(12, "SERVIDORES", "CARTEIRA_SERIE", "VARCHAR(5)"));
    v.push_back(add(13, "SERVIDORES", "CARTEIRA_UF", "VARCHAR(2)"));
    v.push_back(add(14, "SERVIDORES", "D_CARTEIRA", "DATE"));
    v.push_back(create(15, "TESTE",
                       "CODIGO VARCHAR(2) NOT NULL, DESCRICAO VARCHAR(150), B_LOGO BLOB,"
                       " N_VALOR NUMERIC(15,2), I_QUANTIDADE INTEGER, D_DATA DATE"));
    // The key is a step apart from its table, so a database that got the table but not the key
    // still receives the key on the next run.
    v.push_back(pk(16, "TESTE", "PK_TESTE", "CODIGO"));
    v.push_back(add(17, "ORGAO", "ENDERECO", "VARCHAR(50)"));
    v.push_back(add(18, "ORGAO", "BAIRRO", "VARCHAR(20)"));
    v.push_back(add(19, "ORGAO", "CIDADE", "VARCHAR(20)"));
    v.push_back(add(20, "ORGAO", "UF", "VARCHAR(2)"));
    v.push_back(add(21, "ORGAO", "EMAIL", "VARCHAR(60)"));
    v.push_back(add(22, "ORGAO", "NOME_RESPONSAVEL", "VARCHAR(30)"));
    v.push_back(add(23, "ORGAO", "NOME_CONTATO_RESP", "VARCHAR(20)"));
    v.push_back(add(24, "ORGAO", "ENDERECO_RESPONSAVEL", "VARCHAR(50)"));
    v.push_back(add(25, "ORGAO", "BAIRRO_RESPONSAVEL", "VARCHAR(20)"));
    v.push_back(add(26, "ORGAO", "CIDADE_RESPONSAVEL", "VARCHAR(20)"));
    v.push_back(add(27, "ORGAO", "UF_RESPONSAVEL", "VARCHAR(2)"));
    v.push_back(add(28, "ORGAO", "EMAIL_RESPONSAVEL", "VARCHAR(60)"));
    v.push_back(add(29, "ORGAO", "INSCRICAO_RESPONSAVEL", "VARCHAR(14)"));
    v.push_back(add(30, "ORGAO", "TIPO_INSC_RESPONSAVEL", "VARCHAR(20)"));
    v.push_back(add(31, "ORGAO", "CEP_RESPONSAVEL", "VARCHAR(20)"));
    v.push_back(add(32, "ORGAO", "TELEFONE_RESPONSAVEL", "VARCHAR(20)"));
    v.push_back(add(33, "ORGAO", "TIPO_INSC_EMPRESA", "VARCHAR(20)"));
    v.push_back(add(34, "ORGAO", "CEP_EMPRESA", "VARCHAR(20)"));
    v.push_back(add(35, "ORGAO", "TELEFONE_EMPRESA", "VARCHAR(20)"));
    v.push_back(add(36, "ORGAO", "CODIGO_FPAS", "VARCHAR(40)"));
    v.push_back(add(37, "ORGAO", "CODIGO_GPS", "VARCHAR(40)"));
    v.push_back(add(38, "ORGAO", "CODIGO_CNAE", "VARCHAR(7)"));
    v.push_back(add(39, "ORGAO", "EMPRESA", "VARCHAR(40)"));
    v.push_back(add(40, "ORGAO", "CODIGO_RECOLHIMENTO", "VARCHAR(500)"));
    v.push_back(add(41, "ORGAO", "CPF_GESTOR", "VARCHAR(14)"));
    v.push_back(add(42, "ORGAO", "CREA", "VARCHAR(12)"));
    v.push_back(add(43, "ORGAO", "D_NASCIMENTO_RESPONSAVEL", "DATE"));
    v.push_back(add(44, "ORGAO", "NUMERO_RESPONSAVEL", "VARCHAR(6)"));
    v.push_back(add(45, "ORGAO", "NUMERO", "VARCHAR(6)"));
    v.push_back(add(46, "ORGAO", "CODIGO_IBGE", "VARCHAR(7)"));
    v.push_back(add(47, "ORGAO", "CPF_RESPONSAVEL", "VARCHAR(11)"));
    v.push_back(add(48, "CENTROS", "CODIGO_UA", "VARCHAR(4)"));
    v.push_back(add(49, "CENTROS", "CNPJ_UA", "VARCHAR(18)"));
    v.push_back(create(50, "CONVENIOS",
                       "COD_CONVENIO VARCHAR(3) NOT NULL, CONVENIO VARCHAR(100), AGENCIA VARCHAR(5),"
                       " AGENCIA_DIGITO VARCHAR(1), CONTACORRENTE VARCHAR(12), CONTACORRENTE_DIGITO VARCHAR(1),"
                       " EMPRESA VARCHAR(30), EMPRESA_CIDADE VARCHAR(20), EMPRESA_BANCO VARCHAR(30),"
                       " EMPRESA_BANCO_CODIGO VARCHAR(3), EMPRESA_ENDERECO VARCHAR(30), EMPRESA_NUMERO VARCHAR(5),"
                       " EMPRESA_BAIRRO VARCHAR(15), EMPRESA_CEP1 VARCHAR(5), EMPRESA_CEP2 VARCHAR(3),"
                       " EMPRESA_NUMEROCONVENIO VARCHAR(6), EMPRESA_CNPJ VARCHAR(14)"));
    v.push_back(pk(51, "CONVENIOS", "PK_CONVENIOS", "COD_CONVENIO"));
    // From here to step 89 each table gets its two columns in separate statements. A table that
    // already has DIGITADO still receives ULTIMO, which one statement adding both would not give
    // it, as the server would refuse it whole.
    v.push_back(add(52, "CENTROS", "DIGITADO", "VARCHAR(100)"));
    v.push_back(add(53, "CENTROS", "ULTIMO", "VARCHAR(100)"));
    v.push_back(add(54, "BANCOS", "DIGITADO", "VARCHAR(100)"));
    v.push_back(add(55, "BANCOS", "ULTIMO", "VARCHAR(100)"));
    v.push_back(add(56, "SERVIDORES", "DIGITADO", "VARCHAR(100)"));
    v.push_back(add(57, "SERVIDORES", "ULTIMO", "VARCHAR(100)"));
    v.push_back(add(58, "PARAMETROS", "DIGITADO", "VARCHAR(100)"));
    v.push_back(add(59, "PARAMETROS", "ULTIMO", "VARCHAR(100)"));
    v.push_back(add(60, "INSS", "DIGITADO", "VARCHAR(100)"));
    v.push_back(add(61, "INSS", "ULTIMO", "VARCHAR(100)"));
    v.push_back(add(62, "RPPS", "DIGITADO", "VARCHAR(100)"));
    v.push_back(add(63, "RPPS", "ULTIMO", "VARCHAR(100)"));
    v.push_back(add(64, "IRRF", "DIGITADO", "VARCHAR(100)"));
    v.push_back(add(65, "IRRF", "ULTIMO", "VARCHAR(100)"));
    v.push_back(add(66, "SFAMILIA_INSS", "DIGITADO", "VARCHAR(100)"));
    v.push_back(add(67, "SFAMILIA_INSS", "ULTIMO", "VARCHAR(100)"));
    v.push_back(add(68, "SFAMILIA_RPPS", "DIGITADO", "VARCHAR(100)"));
    v.push_back(add(69, "SFAMILIA_RPPS", "ULTIMO", "VARCHAR(100)"));
    v.push_back(add(70, "BASE_FIXA", "DIGITADO", "VARCHAR(100)"));
    v.push_back(add(71, "BASE_FIXA", "ULTIMO", "VARCHAR(100)"));
    v.push_back(add(72, "LOCACOES", "DIGITADO", "VARCHAR(100)"));
    v.push_back(add(73, "LOCACOES", "ULTIMO", "VARCHAR(100)"));
    v.push_back(add(74, "VINCULO", "DIGITADO", "VARCHAR(100)"));
    v.push_back(add(75, "VINCULO", "ULTIMO", "VARCHAR(100)"));
    v.push_back(add(76, "ESCOLARIDADE", "DIGITADO", "VARCHAR(100)"));
    v.push_back(add(77, "ESCOLARIDADE", "ULTIMO", "VARCHAR(100)"));
    v.push_back(add(78, "CARGOS", "DIGITADO", "VARCHAR(100)"));
    v.push_back(add(79, "CARGOS", "ULTIMO", "VARCHAR(100)"));
    v.push_back(add(80, "PCCS", "DIGITADO", "VARCHAR(100)"));
    v.push_back(add(81, "PCCS", "ULTIMO", "VARCHAR(100)"));
    v.push_back(add(82, "FUNCOES", "DIGITADO", "VARCHAR(100)"));
    v.push_back(add(83, "FUNCOES", "ULTIMO", "VARCHAR(100)"));
    v.push_back(add(84, "EVENTOS", "DIGITADO", "VARCHAR(100)"));
    v.push_back(add(85, "EVENTOS", "ULTIMO", "VARCHAR(100)"));
    v.push_back(add(86, "USUARIOS", "DIGITADO", "VARCHAR(100)"));
    v.push_back(add(87, "USUARIOS", "ULTIMO", "VARCHAR(100)"));
    v.push_back(add(88, "ORGAO", "DIGITADO", "VARCHAR(100)"));
    v.push_back(add(89, "ORGAO", "ULTIMO", "VARCHAR(100)"));
    v.push_back(create(90, "USUARIOS_ACESSOS",
                       "IDUSUARIO VARCHAR(4) NOT NULL, ACESSO VARCHAR(100) NOT NULL, TITULO VARCHAR(200)"));
    // The key is the pair: a user can have many rows, but only one for each ACESSO.
    v.push_back(pk(91, "USUARIOS_ACESSOS", "PK_USUARIOS_ACESSOS", "IDUSUARIO, ACESSO"));
    v.push_back(add(92, "ORGAO", "ASSINA1", "VARCHAR(100)"));
    v.push_back(add(93, "ORGAO", "FUNCAO1", "VARCHAR(100)"));
    v.push_back(add(94, "ORGAO", "REGISTRO1", "VARCHAR(50)"));
    v.push_back(add(95, "EVENTOS", "PRAZADO", "VARCHAR(1)"));
    v.push_back(add(96, "EVENTOS", "PRIORIDADE", "INTEGER"));
    v.push_back(add(97, "FINANCEIRO", "PRIORIDADE", "INTEGER"));
    v.push_back(add(98, "CARGOS", "IDPCCS", "VARCHAR(4)"));
    v.push_back(add(99, "LOCACOES", "IDCENTRO", "VARCHAR(4)"));
    // Unquoted, so stored in upper case as every reader names them.
    v.push_back(add(100, "LOCACOES", "IDCENTROcontrato", "VARCHAR(4)"));
    // Mixed case as in the step above, and looked up as IDCENTROCOMISSAO.
    v.push_back(add(101, "LOCACOES", "IDCENTROcomissao", "VARCHAR(4)"));
    v.push_back(add(102, "SERVIDORES", "SEXO", "VARCHAR(1)"));
    v.push_back(add(103, "SERVIDORES", "ESTADOCIVIL", "VARCHAR(1)"));
    v.push_back(add(104, "SERVIDORES", "ESCOLARIDADERAIS", "VARCHAR(2)"));
    v.push_back(create(105, "MATERNIDADE",
                       "IDSERVIDOR VARCHAR(8) NOT NULL, MOVIMENTO VARCHAR(2) NOT NULL,"
                       " D_AFASTAMENTO DATE, D_RETORNO DATE"));
    // MOVIMENTO is part of the key, so an employee can have several leaves on record, each under
    // its own value.
    v.push_back(pk(106, "MATERNIDADE", "PK_MATERNIDADE", "IDSERVIDOR, MOVIMENTO"));
    // Stored as I_DIASMATERNIDADE, since the name is not quoted; code that compares catalog names
    // must use that form. The next step follows the same rule.
    v.push_back(add(107, "MENSAL", "I_DiasMaternidade", "INTEGER"));
    v.push_back(add(108, "MENSAL", "N_VlrMaternidade", "NUMERIC(15,2)"));
    v.push_back(add(109, "SERVIDORES", "VINCULO_PRINCIPAL", "VARCHAR(8)"));
    v.push_back(create(110, "GRUPOCENTROS", "IDGRUPO VARCHAR(4) NOT NULL, GRUPO VARCHAR(150)"));
    v.push_back(pk(111, "GRUPOCENTROS", "PK_GRUPOCENTROS", "IDGRUPO"));
    v.push_back(create(112, "GCENTROS", "IDGRUPO VARCHAR(4) NOT NULL, IDCENTRO VARCHAR(4) NOT NULL"));
    v.push_back(pk(113, "GCENTROS", "PK_GCENTROS", "IDGRUPO, IDCENTRO"));
    // Needs the key of step 111 on GRUPOCENTROS. Deleting a group there removes its rows here;
    // IDCENTRO has no such tie, so deleting a cost centre leaves its rows behind.
    v.push_back(fk(114, "GCENTROS", "FK_GCENTROS", "IDGRUPO", "GRUPOCENTROS"));
    v.push_back(create(115, "SECRETARIAS",
                       "IDSECRETARIA VARCHAR(4) NOT NULL, SECRETARIA VARCHAR(100),"
                       " DIGITADO VARCHAR(100), ULTIMO VARCHAR(100)"));
    v.push_back(pk(116, "SECRETARIAS", "PK_SECRETARIAS", "IDSECRETARIA"));
    // As wide as the key of SECRETARIAS, but no step ties the two with a foreign key, so the
    // server accepts a value that has no row there.
    v.push_back(add(117, "LOCACOES", "IDSECRETARIA", "VARCHAR(4)"));
    v.push_back(add(118, "EVENTOS", "VINCULACAO_DIRF", "VARCHAR(5)"));
    v.push_back(add(119, "SERVIDORES", "RACA", "VARCHAR(1)"));
    v.push_back(add(120, "EVENTOS", "TIRASEFIP", "VARCHAR(1)"));
    v.push_back(add(121, "EVENTOS", "TRANSPARENCIA", "VARCHAR(50)"));
    v.push_back(add(122, "EVENTOS", "RESUMO", "VARCHAR(50)"));
    v.push_back(add(123, "DEPENDENTES", "PENSIONISTA", "VARCHAR(1)"));
    v.push_back(add(124, "DEPENDENTES", "CPF_DEP", "VARCHAR(14)"));
    v.push_back(add(125, "SERVIDORES", "REGIME", "VARCHAR(2)"));
    // IDGRUPO is three characters here and four in GRUPOCENTROS: two separate sets of groups,
    // whose codes must not be mixed.
    v.push_back(create(126, "GRUPOS", "IDGRUPO VARCHAR(3) NOT NULL, GRUPO VARCHAR(100)"));
    v.push_back(pk(127, "GRUPOS", "PK_GRUPOS", "IDGRUPO"));
    v.push_back(create(128, "GRUPOSSERVIDORES", "IDGRUPO VARCHAR(3) NOT NULL, IDSERVIDOR VARCHAR(8) NOT NULL"));
    // An employee can belong to several groups, but only once to each. No foreign key is added to
    // this table, so deleting a group or an employee does not clear the rows here.
    v.push_back(pk(129, "GRUPOSSERVIDORES", "PK_GRUPOSSERVIDORES", "IDGRUPO, IDSERVIDOR"));
    // If only one of the two columns exists, the server refuses the whole statement and the other
    // is not added. alreadyDone then answers no, and the step appears among the failures.
    v.push_back(add2(130, "GRUPOS", "DIGITADO", "VARCHAR(100)", "ALTERADO", "VARCHAR(100)"));
    v.push_back(add2(131, "GRUPOSSERVIDORES", "DIGITADO", "VARCHAR(100)", "ALTERADO", "VARCHAR(100)"));
    // Dropped and created again on every run, so the database ends with the body this program
    // carries. When the drop fails because the procedure is in use, the create that follows fails
    // as well, and both are reported.
    v.push_back(dropProcedure(132, "SP_AUDITORIA01"));
    // If this fails after a successful drop, the database is without the procedure until a later
    // run creates it, because each step is committed by itself.
    v.push_back(createProcedure(133, "SP_AUDITORIA01", auditProcedure01()));
    v.push_back(dropProcedure(134, "SP_AUDITORIA02"));
    v.push_back(createProcedure(135, "SP_AUDITORIA02", auditProcedure02()));
    v.push_back(add(136, "SERVIDORES", "HOLERITE", "VARCHAR(1)"));
    // Created without a key; step 198 adds it once no IDTIPO occurs twice.
    v.push_back(create(137, "TIPOCOMPROVANTE",
                       "IDTIPO VARCHAR(3) NOT NULL, TIPO VARCHAR(100), DIGITADO VARCHAR(100), ALTERADO VARCHAR(100)"));
    // Also without a key until step 199. IDTIPO has the width of the key of TIPOCOMPROVANTE, with
    // no foreign key between them.
    v.push_back(create(138, "LOTESHOLERITES",
                       "IDLOTE VARCHAR(9) NOT NULL, DESCRICAO VARCHAR(100), IDTIPO VARCHAR(3),"
                       " DIGITADO VARCHAR(100), ALTERADO VARCHAR(100)"));
    // MES and ANO are added apart from the create step above, so that a database which already has
    // the table receives them too.
    v.push_back(add(139, "LOTESHOLERITES", "MES", "VARCHAR(2)"));
    v.push_back(add(140, "LOTESHOLERITES", "ANO", "VARCHAR(4)"));
    v.push_back(add(141, "PCCS", "SIOPE_TIPOCATEGORIA", "VARCHAR(200)"));
    v.push_back(add(142, "PCCS", "SIOPE_CATEGORIAPROFISSIONAL", "VARCHAR(200)"));
    v.push_back(create(143, "SIOPE_LOCALEXERCICIO",
                       "CODIGO VARCHAR(8) NOT NULL, DESCRICAO VARCHAR(200), DIGITADO VARCHAR(100),"
                       " ALTERADO VARCHAR(100)"));
    v.push_back(pk(144, "SIOPE_LOCALEXERCICIO", "PK_SIOPE_LOCALEXERCICIO", "CODIGO"));
    // Same type and width as CODIGO in SIOPE_LOCALEXERCICIO, so its codes fit without being cut;
    // no constraint checks that the code exists.
    v.push_back(add(145, "SERVIDORES", "SIOPE_CODIGOLOCAL", "VARCHAR(8)"));
    v.push_back(add(146, "LOTESHOLERITES", "D_TRANSMISSAO", "DATE"));
    v.push_back(create(147, "CATEGORIATIPO",
                       "I_TIPO INTEGER NOT NULL, TIPO VARCHAR(500), DIGITADO VARCHAR(100), ALTERADO VARCHAR(100)"));
    v.push_back(pk(148, "CATEGORIATIPO", "PK_CATEGORIATIPO", "I_TIPO"));
    v.push_back(create(149, "CATEGORIACODIGO",
                       "I_CODIGO INTEGER NOT NULL, CATEGORIA VARCHAR(500), DIGITADO VARCHAR(100),"
                       " ALTERADO VARCHAR(100)"));
    v.push_back(pk(150, "CATEGORIACODIGO", "PK_CATEGORIACODIGO", "I_CODIGO"));
    // An integer, as I_TIPO in CATEGORIATIPO is. The same pair of columns goes into PCCS in steps
    // 153 and 154, and all four accept null, so rows from before the step stay valid.
    v.push_back(add(151, "SERVIDORES", "I_TIPOCATEGORIA", "INTEGER"));
    v.push_back(add(152, "SERVIDORES", "I_CODIGOCATEGORIA", "INTEGER"));
    v.push_back(add(153, "PCCS", "I_TIPOCATEGORIA", "INTEGER"));
    v.push_back(add(154, "PCCS", "I_CODIGOCATEGORIA", "INTEGER"));
    v.push_back(add(155, "PCCS", "SIOPE", "VARCHAR(1)"));
    // Two characters here, against one for the column of the same name in PCCS and EVENTOS: a
    // value written for this table may not fit in the others.
    v.push_back(add(156, "CENTROS", "SIOPE", "VARCHAR(2)"));
    v.push_back(add(157, "EVENTOS", "SIOPE", "VARCHAR(1)"));
    // The server refuses this key while a row names a user that USUARIOS does not hold. Such a
    // step is reported and can succeed on a later run, once those rows are gone. With the key in
    // place, deleting a user deletes his access rows.
    v.push_back(fk(158, "USUARIOS_ACESSOS", "FK_USUARIOS_ACESSOS_1", "IDUSUARIO", "USUARIOS"));
    v.push_back(add(159, "SERVIDORES", "D_DEMISSAO", "DATE"));
    v.push_back(add(160, "EVENTOS", "DEDUZSEFIP", "VARCHAR(1)"));
    v.push_back(add(161, "CONVENIOS", "TIPO_COMPROMISSO", "VARCHAR(2)"));
    v.push_back(add(162, "CONVENIOS", "CODIGO_COMPROMISSO", "VARCHAR(4)"));
    v.push_back(add(163, "MENSAL", "FGTS", "VARCHAR(1)"));
    v.push_back(add(164, "MENSAL", "D_OPCAOFGTS", "DATE"));
    v.push_back(create(165, "SUSTADO",
                       "IDSERVIDOR VARCHAR(8) NOT NULL, MOVIMENTO VARCHAR(2) NOT NULL,"
                       " D_AFASTAMENTO DATE, D_RETORNO DATE"));
    v.push_back(pk(166, "SUSTADO", "PK_SUSTADO", "IDSERVIDOR, MOVIMENTO"));
    // A column of its own beside MOVIMENTO, which belongs to the key: changing this one does not
    // change which row it is.
    v.push_back(add(167, "SUSTADO", "MOVIMENTO_SEFIP", "VARCHAR(2)"));
    v.push_back(create(168, "IMPORTANDO_SERVIDORES",
                       "ORD INTEGER NOT NULL, MAT INTEGER, NOME VARCHAR(100), IDCARGO VARCHAR(4),"
                       " CARGO VARCHAR(100), IDLOCACAO VARCHAR(4), ORGAO VARCHAR(50), IDCENTRO VARCHAR(4),"
                       " N_VENCIMENTOS NUMERIC(15,2), N_HORAS_EXTRAS NUMERIC(15,2), N_TERCO_FERIAS NUMERIC(15,2),"
                       " N_DECIMO_PROPORCIONAL NUMERIC(15,2), N_FALTAS NUMERIC(15,2), N_REMUNERACAO NUMERIC(15,2),"
                       " N_REEMB_DESC_FALTA NUMERIC(15,2), N_TOTAL_REMUNERACAO NUMERIC(15,2), N_PENSAO NUMERIC(15,2),"
                       " N_IRRF NUMERIC(15,2), N_INSS NUMERIC(15,2), N_PAG_INDEV NUMERIC(15,2),"
                       " N_SAL_LIQUIDO NUMERIC(15,2), QF VARCHAR(1), PORCENTAGEM VARCHAR(100), D_ADMISSAO DATE,"
                       " OBSERVACOES VARCHAR(255), QHE VARCHAR(3), CPF VARCHAR(14), DADOS_BANCARIOS VARCHAR(30),"
                       " NIT_PIS_PASEP VARCHAR(20), D_NASCIMENTO DATE"));
    // The key is ORD and not MAT, which may be null or occur twice: a row can be held here before
    // it is matched to an employee.
    v.push_back(pk(169, "IMPORTANDO_SERVIDORES", "PK_IMPORTANDO_SERVIDORES", "ORD"));
    v.push_back(add(170, "MENSAL", "N_INSS_ALIQUOTA", "NUMERIC(15,2)"));
    v.push_back(add(171, "MENSAL", "N_RPPS_ALIQUOTA", "NUMERIC(15,2)"));
    // Six decimals, where the two columns before it have two: 1234.567891 is kept whole here and
    // would be rounded to 1234.57 there. Reducing the scale would change amounts calculated from
    // it.
    v.push_back(add(172, "MENSAL", "N_RPPS_ACIMA", "NUMERIC(15,6)"));
    v.push_back(add(173, "MENSAL", "N_INSS_ACIMA", "NUMERIC(15,6)"));
    v.push_back(add(174, "ORGAO", "DIRF_RESPONSAVEL_NOME", "VARCHAR(60)"));
    v.push_back(add(175, "ORGAO", "DIRF_RESPONSAVEL_CPF", "VARCHAR(14)"));
    v.push_back(add(176, "ORGAO", "DIRF_RESPONSAVEL_DDD", "VARCHAR(2)"));
    v.push_back(add(177, "ORGAO", "DIRF_RESPONSAVEL_TELEFONE", "VARCHAR(9)"));
    v.push_back(add(178, "ORGAO", "DIRF_RESPONSAVEL_RAMAL", "VARCHAR(6)"));
    v.push_back(add(179, "ORGAO", "DIRF_RESPONSAVEL_FAX", "VARCHAR(9)"));
    v.push_back(add(180, "ORGAO", "DIRF_RESPONSAVEL_EMAIL", "VARCHAR(50)"));
    v.push_back(create(181, "RUBRI_CONSIGNADOS",
                       "I_IDSERVIDOR INTEGER NOT NULL, I_MES INTEGER NOT NULL, I_ANO INTEGER NOT NULL,"
                       " I_IDEVENTO INTEGER NOT NULL, N_VALOR NUMERIC(15,2), CPF VARCHAR(14), I_PRAZO INTEGER,"
                       " I_PRAZO_TOTAL INTEGER"));
    // One row for each employee, month, year and event. All four are integers here, while
    // LANCAMENTOS_DEIXADOS keeps them as text, so a comparison between the two must convert: the
    // text 007 and the integer 7 match as numbers, not as text.
    v.push_back(pk(182, "RUBRI_CONSIGNADOS", "PK_RUBRI_CONSIGNADOS", "I_IDSERVIDOR, I_MES, I_ANO, I_IDEVENTO"));
    v.push_back(add(183, "EVENTOS", "BASEHORAEXTRA", "VARCHAR(1)"));
    v.push_back(add(184, "IMPORTANDO_SERVIDORES", "LOCACAO", "VARCHAR(100)"));
    v.push_back(add(185, "IMPORTANDO_SERVIDORES", "CENTRO", "VARCHAR(100)"));
    v.push_back(add(186, "SERVIDORES", "ORIGEM_PENSAO", "VARCHAR(8)"));
    v.push_back(add(187, "EVENTOS", "PENSAO_TIPO", "VARCHAR(2)"));
    v.push_back(add(188, "EVENTOS", "PENSAO_TIPO_02", "VARCHAR(2)"));
    v.push_back(add(189, "EVENTOS", "PENSAO_TIPO_03", "VARCHAR(2)"));
    v.push_back(add(190, "CONVENIOS", "REMESSA", "INTEGER"));
    v.push_back(add(191, "EVENTOS", "MANAD", "VARCHAR(20)"));
    v.push_back(add(192, "SERVIDORES", "TRANSPARENCIA", "VARCHAR(1)"));
    v.push_back(create(193, "USUARIOS_CENTROS", "IDUSUARIO VARCHAR(4) NOT NULL, IDCENTRO VARCHAR(4) NOT NULL"));
    // A user can be given several cost centres, each of them once.
    v.push_back(pk(194, "USUARIOS_CENTROS", "PK_USUARIOS_CENTROS", "IDUSUARIO, IDCENTRO"));
    // Deleting a user takes his cost-centre rows with him. IDCENTRO has no foreign key, so rows
    // for a deleted cost centre remain.
    v.push_back(fk(195, "USUARIOS_CENTROS", "FK_USUARIOS_CENTROS_1", "IDUSUARIO", "USUARIOS"));

    // This version's steps.
    // Passwords are kept as crypto_pwhash_str strings (up to 127 characters);
    // the confirmation column holds the same hash.
    v.push_back(widen(196, "USUARIOS", "SENHA", 128));
    // Must stay as wide as SENHA: a hash that fits there would be refused by a narrower column
    // here.
    v.push_back(widen(197, "USUARIOS", "CONFIRMA", 128));
    // Without a key, a change sent "where key only" also changes a duplicate row.
    v.push_back(pkWhenUnique(198, "TIPOCOMPROVANTE", "PK_TIPOCOMPROVANTE", "IDTIPO"));
    // While an IDLOTE is repeated, the step fails on each run and names the values in the report;
    // once they are corrected, the next run adds the key.
    v.push_back(pkWhenUnique(199, "LOTESHOLERITES", "PK_LOTESHOLERITES", "IDLOTE"));
    // Read by the SEFIP and DIRF returns and kept by the organisation form.
    v.push_back(add(200, "ORGAO", "TIPO_INSC_RESPONSAVEL_SEFIP", "VARCHAR(20)"));
    // Read by the hosted payslip script: "S" leaves the cost-centre name out.
    v.push_back(create(201, "OPCOES", "TIRACCUSTO VARCHAR(1)"));
    {
        // Built by hand, as no helper makes steps of this kind. A failure is always reported,
        // since alreadyDone has nothing to look up for a row.
        UpdateStep s;
        s.number = 202;
        s.kind = StepKind::InsertRow;
        s.object = QStringLiteral("OPCOES");
        // RDB$DATABASE holds a single row, so the SELECT yields one row or, when OPCOES already
        // has any, none. A second run therefore adds nothing and leaves a stored "S" alone. The
        // CAST gives the parameter a type, which the server cannot work out for a bare question
        // mark in a select list.
        s.sql = QStringLiteral(
            "INSERT INTO OPCOES (TIRACCUSTO) SELECT CAST(? AS VARCHAR(1)) FROM RDB$DATABASE"
            " WHERE NOT EXISTS (SELECT 1 FROM OPCOES)");
        // Only the starting value for a table without rows; it is bound to the single question
        // mark above.
        s.params = {QStringLiteral("N")};
        v.push_back(std::move(s));
    }
    // What a monthly generation did with an employee's rows (every row left
    // behind, with IDEVENTO empty; an instalment carried at I_PRAZO; one not
    // carried, its last instalment charged, with I_PRAZO empty; one the
    // clerk changed or deleted since, with I_PRAZO -1; and one of no employee,
    // IDSERVIDOR and IDEVENTO empty, for the month itself), for the month's
    // next run to follow a correction of its source month.
    v.push_back(create(203, "LANCAMENTOS_DEIXADOS",
                       "IDSERVIDOR VARCHAR(8) NOT NULL, MES VARCHAR(2) NOT NULL, ANO VARCHAR(4) NOT NULL,"
                       " IDEVENTO VARCHAR(3) NOT NULL, MES_INFORMACAO VARCHAR(2), ANO_INFORMACAO VARCHAR(4),"
                       " I_PRAZO INTEGER"));
    // All four columns are NOT NULL, so a row without an employee or an event holds an empty text
    // there, not a null. The key allows one such row for each month, and one for each employee in
    // a month.
    v.push_back(pk(204, "LANCAMENTOS_DEIXADOS", "PK_LANCAMENTOS_DEIXADOS", "IDSERVIDOR, MES, ANO, IDEVENTO"));
    // A deduction the payroll's net could not bear, not charged: N_VALOR 0
    // and the amount posted here, for the row to be charged when the net
    // bears it and the next month's generation to carry it at its step.
    v.push_back(add(205, "FINANCEIRO", "N_NAOCOBRADO", "NUMERIC(15,2)"));
    // The worked days a monthly payroll's last calculation counted, for a
    // later run to tell a month the record now pays otherwise from one that
    // holds him as that calculation left him. Empty where no calculation of
    // a monthly payroll wrote it (a complementary or the thirteenth's
    // payroll, an employee without an admission date, a month generated and
    // not yet calculated).
    v.push_back(add(206, "MENSAL", "I_DIASTRABALHADOS", "INTEGER"));
    // "S": what N_NAOCOBRADO keeps was named for the clerk to settle (to
    // charge once elsewhere, or with the beneficiary), not left for the next
    // month to charge, nor left out of a month not worked; a later
    // calculation that charges it says so.
    v.push_back(add(207, "FINANCEIRO", "AVISO_NAOCOBRADO", "VARCHAR(1)"));
    // A person's bonds are found by the main bond they name: each person
    // looked up by key, not by reading the registry.
    v.push_back(index(208, "SERVIDORES", "IX_SERVIDORES_VINCULO_PRINCIPAL", "VINCULO_PRINCIPAL"));
    // The main bond a bond names is a key every reading of the person
    // compares as it is stored, in SQL and in C++: a blank, a tab or a
    // no-break space around it (an older registry, a sheet pasted in) would
    // gather the bond into his person in one reading and leave it apart in
    // another. Whatever writes it, it is stored without them.
    v.push_back(createProcedure(209, "TR_SERVIDORES_VINCULO_PRINCIPAL", QStringLiteral(
        "CREATE OR ALTER TRIGGER TR_SERVIDORES_VINCULO_PRINCIPAL FOR SERVIDORES"
        " ACTIVE BEFORE INSERT OR UPDATE POSITION 0 AS"
        " DECLARE V TYPE OF COLUMN SERVIDORES.VINCULO_PRINCIPAL;"
        " BEGIN"
        "   IF (NEW.VINCULO_PRINCIPAL IS NOT NULL) THEN"
        "   BEGIN"
        "     V = NEW.VINCULO_PRINCIPAL;"
        "     WHILE (CHAR_LENGTH(V) > 0 AND LEFT(V, 1) IN (' ', ASCII_CHAR(9), ASCII_CHAR(10), ASCII_CHAR(11),"
        "       ASCII_CHAR(12), ASCII_CHAR(13), ASCII_CHAR(160))) DO V = SUBSTRING(V FROM 2);"
        "     WHILE (CHAR_LENGTH(V) > 0 AND RIGHT(V, 1) IN (' ', ASCII_CHAR(9), ASCII_CHAR(10), ASCII_CHAR(11),"
        "       ASCII_CHAR(12), ASCII_CHAR(13), ASCII_CHAR(160))) DO V = LEFT(V, CHAR_LENGTH(V) - 1);"
        "     NEW.VINCULO_PRINCIPAL = V;"
        "   END"
        " END")));
    // ... and what an older registry stored, through the trigger.
    {
        // Must come after step 209, because it is the trigger that does the work. It has the kind
        // InsertRow though it updates, which means that a failure is reported without a look at
        // the catalog.
        UpdateStep s;
        s.number = 210;
        s.kind = StepKind::InsertRow;
        s.object = QStringLiteral("SERVIDORES");
        // Setting the column to itself still fires the BEFORE UPDATE trigger, which stores the
        // value without the surrounding blanks: "0000012 " becomes "0000012". Values that have
        // none come out unchanged, so repeating the step on every run does no harm.
        s.sql = QStringLiteral("UPDATE SERVIDORES SET VINCULO_PRINCIPAL = VINCULO_PRINCIPAL WHERE VINCULO_PRINCIPAL IS NOT NULL");
        v.push_back(std::move(s));
    }
    return v;
}

}  // namespace

// The list is built on the first call and kept until the program ends, so references to its steps
// stay valid. runUpdate and lacksLastSteps read the same list, which keeps the check in agreement
// with what the update does.
const std::vector<UpdateStep>& updateStatements() {
    static const std::vector<UpdateStep> list = buildList();
    return list;
}

// A procedure is shown by name alone, as its body would fill the line. Other statements have their
// runs of white space reduced to single blanks first, so the result stays on one line in a report.
QString UpdateStep::summary() const {
    if (kind == StepKind::CreateProcedure) return QStringLiteral("CREATE PROCEDURE ") + object;
    QString s = sql.simplified();
    const int limit = 120;
    // The three dots count towards the limit: a statement of 300 characters keeps its first 117
    // and comes out at exactly 120, while one of 120 is left whole.
    if (s.size() > limit) s = s.left(limit - 3) + QStringLiteral("...");
    return s;
}

}  // namespace schema
