#include "registries/ui/uFrm_Procura.h"

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "core/AmbienteCadastros.h"

namespace {

using dataset::FieldType;

// The shape of most dialogs: the key and the upper-cased name of every row, in key order.
ui::LookupSpec padrao(const char* caption, const char* table, const char* key, FieldType keyType, int keySize,
                      const char* name, int nameSize, QString keyTitle, int keyWidth, QString nameTitle,
                      int nameWidth, int pad) {
    ui::LookupSpec s;
    s.caption = QString::fromUtf8(caption);
    const QString k = QString::fromLatin1(key), n = QString::fromLatin1(name);
    s.sql = QStringLiteral("SELECT A.%1, UPPER(A.%2) AS %2 FROM %3 A ORDER BY A.%1").arg(k, n, QString::fromLatin1(table));
    s.fields = {{k, keyType, keySize}, {n, FieldType::String, nameSize}};
    s.columns = {{k, keyTitle, keyWidth}, {n, nameTitle, nameWidth}};
    s.keyField = k;
    s.pad = pad;
    return s;
}

db::Connection* conexao() {
    InstalaAmbienteCadastros();
    return &dmPrincipal->Conexao();
}

}  // namespace

TFrm_ProcuraLocacoes* Frm_ProcuraLocacoes = nullptr;

TFrm_ProcuraLocacoes::TFrm_ProcuraLocacoes(QWidget* owner)
    : LookupDialog(owner, conexao(), [] {
          ui::LookupSpec s = padrao("L O C A Ç Õ E S", "LOCACOES", "IDLOCACAO", FieldType::String, 4, "LOCACAO", 100,
                                    QStringLiteral("Código"), 100, QStringLiteral("Locação"), 450, 4);
          s.returns = [](const registry::ChosenRow& l) { Global().LocacaoCodigo = l[0]; Global().LocacaoNome = l[1]; };
          return s;
      }()) {
    setObjectName(QStringLiteral("TFrm_ProcuraLocacoes"));
}

TFrm_ProcuraGCentros* Frm_ProcuraGCentros = nullptr;

TFrm_ProcuraGCentros::TFrm_ProcuraGCentros(QWidget* owner)
    : LookupDialog(owner, conexao(), [] {
          ui::LookupSpec s = padrao("Grupos de Centros de Custos", "GRUPOCENTROS", "IDGRUPO", FieldType::String, 4, "GRUPO", 150,
                                    QString(), 80, QString(), 480, 4);
          s.returns = [](const registry::ChosenRow& l) { Global().GrupoCentrosCodigo = l[0]; Global().GrupoCentrosNome = l[1]; };
          return s;
      }()) {
    setObjectName(QStringLiteral("TFrm_ProcuraGCentros"));
}

TFrm_ProcuraCentros* Frm_ProcuraCentros = nullptr;

TFrm_ProcuraCentros::TFrm_ProcuraCentros(QWidget* owner)
    : LookupDialog(owner, conexao(), [] {
          ui::LookupSpec s = padrao("C E N T R O S   D E   C U S T O S", "CENTROS", "IDCENTRO", FieldType::String, 4, "CENTRO", 100,
                                    QStringLiteral("Código"), 100, QStringLiteral("Centro de Custo"), 450, 4);
          s.returns = [](const registry::ChosenRow& l) { Global().CentroCodigo = l[0]; Global().CentroNome = l[1]; };
          return s;
      }()) {
    setObjectName(QStringLiteral("TFrm_ProcuraCentros"));
}

TFrm_ProcuraPCCS* Frm_ProcuraPCCS = nullptr;

TFrm_ProcuraPCCS::TFrm_ProcuraPCCS(QWidget* owner)
    : LookupDialog(owner, conexao(), [] {
          ui::LookupSpec s = padrao("P C C S - Planos de Cargos, Carreiras e Salários", "PCCS", "IDPCCS", FieldType::String, 4, "PCCS", 100,
                                    QStringLiteral("Código"), 100, QStringLiteral("PCCS - Plano de Cargos, Carreiras e Salários"), 450, 4);
          s.returns = [](const registry::ChosenRow& l) { Global().PCCSCodigo = l[0]; Global().PCCSNome = l[1]; };
          return s;
      }()) {
    setObjectName(QStringLiteral("TFrm_ProcuraPCCS"));
}

TFrm_ProcuraSecretarias* Frm_ProcuraSecretarias = nullptr;

TFrm_ProcuraSecretarias::TFrm_ProcuraSecretarias(QWidget* owner)
    : LookupDialog(owner, conexao(), [] {
          ui::LookupSpec s = padrao("S E C R E T A R I A S", "SECRETARIAS", "IDSECRETARIA", FieldType::String, 4, "SECRETARIA", 100,
                                    QString(), 100, QString(), 450, 4);
          s.returns = [](const registry::ChosenRow& l) { Global().SecretariaCodigo = l[0]; Global().SecretariaNome = l[1]; };
          return s;
      }()) {
    setObjectName(QStringLiteral("TFrm_ProcuraSecretarias"));
}

TFrm_ProcuraCategoriaTipo* Frm_ProcuraCategoriaTipo = nullptr;

TFrm_ProcuraCategoriaTipo::TFrm_ProcuraCategoriaTipo(QWidget* owner)
    : LookupDialog(owner, conexao(), [] {
          ui::LookupSpec s = padrao("T I P O  D E  C A T E G O R I A  -  S I O P E", "CATEGORIATIPO", "I_TIPO", FieldType::Integer, 0, "TIPO", 500,
                                    QStringLiteral("Código"), 100, QStringLiteral("Tipo"), 500, 4);
          s.fields[0].size = 0;
          s.returns = [](const registry::ChosenRow& l) { Global().CategoriaTipoCodigo = l[0]; Global().CategoriaTipoNome = l[1]; };
          return s;
      }()) {
    setObjectName(QStringLiteral("TFrm_ProcuraCategoriaTipo"));
    cdsPesquisa().field(0).setDisplayFormat(QStringLiteral("000"));
}

TFrm_ProcuraCategoriaCodigo* Frm_ProcuraCategoriaCodigo = nullptr;

TFrm_ProcuraCategoriaCodigo::TFrm_ProcuraCategoriaCodigo(QWidget* owner)
    : LookupDialog(owner, conexao(), [] {
          ui::LookupSpec s = padrao("C A T E G O R I A  -  S I O P E", "CATEGORIACODIGO", "I_CODIGO", FieldType::Integer, 0, "CATEGORIA", 500,
                                    QStringLiteral("Código"), 100, QStringLiteral("Categoria"), 500, 4);
          s.fields[0].size = 0;
          s.returns = [](const registry::ChosenRow& l) { Global().CategoriaCodigoCodigo = l[0]; Global().CategoriaCodigoNome = l[1]; };
          return s;
      }()) {
    setObjectName(QStringLiteral("TFrm_ProcuraCategoriaCodigo"));
    cdsPesquisa().field(0).setDisplayFormat(QStringLiteral("000"));
}

TFrm_ProcuraBancos* Frm_ProcuraBancos = nullptr;

TFrm_ProcuraBancos::TFrm_ProcuraBancos(QWidget* owner)
    : LookupDialog(owner, conexao(), [] {
          ui::LookupSpec s = padrao("B A N C O S", "BANCOS", "IDBANCO", FieldType::String, 5, "BANCO", 100,
                                    QStringLiteral("Código"), 100, QStringLiteral("Banco"), 450, 5);
          s.returns = [](const registry::ChosenRow& l) { Global().BancoCodigo = l[0]; Global().BancoNome = l[1]; };
          return s;
      }()) {
    setObjectName(QStringLiteral("TFrm_ProcuraBancos"));
}

TFrm_ProcuraCargos* Frm_ProcuraCargos = nullptr;

TFrm_ProcuraCargos::TFrm_ProcuraCargos(QWidget* owner)
    : LookupDialog(owner, conexao(), [] {
          ui::LookupSpec s = padrao("C A R G O S", "CARGOS", "IDCARGO", FieldType::String, 4, "CARGO", 100,
                                    QStringLiteral("Código"), 100, QStringLiteral("Cargo"), 450, 4);
          s.returns = [](const registry::ChosenRow& l) { Global().CargoCodigo = l[0]; Global().CargoNome = l[1]; };
          return s;
      }()) {
    setObjectName(QStringLiteral("TFrm_ProcuraCargos"));
}

TFrm_ProcuraFuncoes* Frm_ProcuraFuncoes = nullptr;

TFrm_ProcuraFuncoes::TFrm_ProcuraFuncoes(QWidget* owner)
    : LookupDialog(owner, conexao(), [] {
          ui::LookupSpec s = padrao("C A R G O   E M   C O M I S S Ã O", "FUNCOES", "IDFUNCAO", FieldType::String, 4, "FUNCAO", 100,
                                    QStringLiteral("Código"), 100, QStringLiteral("Cargo em Comissão"), 450, 4);
          s.returns = [](const registry::ChosenRow& l) { Global().FuncaoCodigo = l[0]; };
          return s;
      }()) {
    setObjectName(QStringLiteral("TFrm_ProcuraFuncoes"));
}

TFrm_ProcuraVinculos* Frm_ProcuraVinculos = nullptr;

TFrm_ProcuraVinculos::TFrm_ProcuraVinculos(QWidget* owner)
    : LookupDialog(owner, conexao(), [] {
          ui::LookupSpec s = padrao("V Í N C U L O S", "VINCULO", "IDVINCULO", FieldType::String, 1, "VINCULO", 30,
                                    QStringLiteral("Código"), 100, QStringLiteral("Vínculo"), 450, 0);
          s.returns = [](const registry::ChosenRow& l) { Global().VinculoCodigo = l[0]; Global().VinculoNome = l[1]; };
          return s;
      }()) {
    setObjectName(QStringLiteral("TFrm_ProcuraVinculos"));
}

TFrm_ProcuraEscolaridades* Frm_ProcuraEscolaridades = nullptr;

TFrm_ProcuraEscolaridades::TFrm_ProcuraEscolaridades(QWidget* owner)
    : LookupDialog(owner, conexao(), [] {
          ui::LookupSpec s = padrao("E S C O L A R I D A D E S", "ESCOLARIDADE", "IDESCOLARIDADE", FieldType::String, 1, "ESCOLARIDADE", 25,
                                    QStringLiteral("Código"), 100, QStringLiteral("Escolaridade"), 450, 0);
          s.returns = [](const registry::ChosenRow& l) { Global().EscolaridadeCodigo = l[0]; };
          return s;
      }()) {
    setObjectName(QStringLiteral("TFrm_ProcuraEscolaridades"));
}

TFrm_ProcuraSIOPELOCAL* Frm_ProcuraSIOPELOCAL = nullptr;

TFrm_ProcuraSIOPELOCAL::TFrm_ProcuraSIOPELOCAL(QWidget* owner)
    : LookupDialog(owner, conexao(), [] {
          ui::LookupSpec s = padrao("SIOPE Local Exercício da Função", "SIOPE_LOCALEXERCICIO", "CODIGO", FieldType::String, 8, "DESCRICAO", 200,
                                    QStringLiteral("Código"), 100, QStringLiteral("Descrição"), 400, 0);
          s.returns = [](const registry::ChosenRow& l) { Global().EscolaridadeCodigo = l[0]; };
          return s;
      }()) {
    setObjectName(QStringLiteral("TFrm_ProcuraSIOPELOCAL"));
}

TFrm_ProcuraTipoComprovante* Frm_ProcuraTipoComprovante = nullptr;

TFrm_ProcuraTipoComprovante::TFrm_ProcuraTipoComprovante(QWidget* owner)
    : LookupDialog(owner, conexao(), [] {
          ui::LookupSpec s = padrao("Tipo Comprovante", "TIPOCOMPROVANTE", "IDTIPO", FieldType::String, 3, "TIPO", 100,
                                    QStringLiteral("Código"), 60, QStringLiteral("Tipo Comprovante"), 500, 3);
          s.returns = [](const registry::ChosenRow& l) { Global().TipoComprovanteCodigo = l[0]; Global().TipoComprovanteNome = l[1]; };
          return s;
      }()) {
    setObjectName(QStringLiteral("TFrm_ProcuraTipoComprovante"));
}

TFrm_ProcuraLotesHolerites* Frm_ProcuraLotesHolerites = nullptr;

TFrm_ProcuraLotesHolerites::TFrm_ProcuraLotesHolerites(QWidget* owner)
    : LookupDialog(owner, conexao(), [] {
          ui::LookupSpec s;
          s.caption = QStringLiteral("LOTES HOLERITES");
          s.clientSize = QSize(919, 330);
          s.sql = QStringLiteral(
              "SELECT A.IDLOTE, A.DESCRICAO, A.IDTIPO, B.TIPO, A.MES, A.ANO, A.D_TRANSMISSAO FROM LOTESHOLERITES A"
              " LEFT JOIN TIPOCOMPROVANTE B ON A.IDTIPO = B.IDTIPO");
          s.fields = {{QStringLiteral("IDLOTE"), FieldType::String, 9},  {QStringLiteral("DESCRICAO"), FieldType::String, 100},
                      {QStringLiteral("IDTIPO"), FieldType::String, 3},  {QStringLiteral("TIPO"), FieldType::String, 100},
                      {QStringLiteral("MES"), FieldType::String, 2},     {QStringLiteral("ANO"), FieldType::String, 4},
                      {QStringLiteral("D_TRANSMISSAO"), FieldType::Date, 0}};
          s.columns = {{QStringLiteral("IDLOTE"), QStringLiteral("Lote"), 80},
                       {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 350},
                       {QStringLiteral("IDTIPO"), QStringLiteral("Cód.Tipo"), 60},
                       {QStringLiteral("TIPO"), QStringLiteral("Tipo Comprovante"), 300},
                       {QStringLiteral("MES"), QStringLiteral("Mês"), 40},
                       {QStringLiteral("ANO"), QStringLiteral("Ano"), 40},
                       {QStringLiteral("D_TRANSMISSAO"), QStringLiteral("Dt.Transmissao"), 120}};
          s.keyField = QStringLiteral("IDLOTE");
          s.pad = 9;
          s.returns = [](const registry::ChosenRow& l) {
              TGlobal& g = Global();
              g.LoteCodigo = l[0];
              g.LoteDescricao = l[1];
              g.LoteTipoCodigo = l[2];
              g.LoteTipoNome = l[3];
              g.LoteMesFolha = l[4];
              g.LoteAnoFolha = l[5];
              g.LoteDataTransmissao = l[6];
          };
          return s;
      }()) {
    setObjectName(QStringLiteral("TFrm_ProcuraLotesHolerites"));
}
