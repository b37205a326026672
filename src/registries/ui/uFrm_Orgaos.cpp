/*
 * Builds the form of the organisation from tables of controls and handles its logo. The
 * constructor fills the main page, adds the logo page and the three pages made by pagina, and ends
 * with FormCreate; the controls on them are bound to the one data set of the form. A new logo goes
 * from the file dialog through the JPEG check into the field B_LOGO, and only while the record is
 * being edited. The two image functions at the top are shared through the header and keep no state
 * of their own.
 */
#include "registries/ui/uFrm_Orgaos.h"

#include <QFile>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/uGlobal.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldRow.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/RecordSave.h"
#include "registries/udmOrgaos.h"

// The caller must make sure that the data set is in edit state, because it is not checked here.
// The function returns nothing about the outcome: the field is either given the whole file or not
// touched.
void EscolheImagemJPEG(QWidget* form, dataset::Field& campo, const QString& oQueFica) {
    const QString caminho = dialogs().openFile(form, QStringLiteral("Escolha Foto"), Global().PastaSistema,
                                               QStringLiteral("JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)"));
    // A cancelled dialog gives an empty path: nothing changes and no message is shown.
    if (caminho.isEmpty()) return;
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        ui::inform(form, QStringLiteral("Atenção, não foi possível ler o arquivo escolhido!"));
        return;
    }
    // The whole file is read before anything is decided, so the field never receives a part of it.
    const QByteArray bytes = arquivo.readAll();
    // The filter of the dialog looks only at the file name; this check looks at the contents.
    // Another kind of file renamed to .jpg can be chosen, but is refused here.
    if (LogoJPEGValido(bytes))
        campo.setAsBytes(bytes);
    else
        ui::inform(form, QStringLiteral("Atenção, o arquivo escolhido não é uma imagem JPEG válida; %1 não foi alterada!")
                             .arg(oQueFica));
}

// The file is loaded at each call and the result of load is not examined: when it fails, the
// pixmap stays null, and callers must accept that.
QPixmap ImagemVazia() {
    QPixmap limpa;
    limpa.load(Global().PastaSistema + QStringLiteral("/Limpa.JPG"));   // none: an empty picture
    return limpa;
}

namespace {
// The field last picked in the composite search; it outlives the form.
QString CampoPesquisaComposta;

// Runs before the body of the constructor, as an argument of the base class, so it can use Global
// and the variables of this file but nothing of the form.
ui::RegistryFormSpec especificacao() {
    ui::RegistryFormSpec s;
    s.titulo = QStringLiteral("Órgão");
    s.initialCode = Global().CNPJOrgao;
    s.searchPad = 0;   // the key is a formatted CNPJ: searched as typed
    s.searchColumns = {{QStringLiteral("IDORGAO"), QStringLiteral("CNPJ"), 0}, {QStringLiteral("ORGAO"), QString(), 400}};
    // The address is handed over, not the text, so the variable has to keep its static lifetime
    // and cannot become a local of this function.
    s.campoPesquisaComposta = &CampoPesquisaComposta;
    return s;
}

// The two lists number the same kinds differently: CEI is 3 here and 2 in the SEFIP list, CPF is 4
// here and 3 there. That is why the form has two fields, C29 and C30, and why one list cannot
// serve both.
const QStringList kTiposInscricao = {QStringLiteral("1 - CNPJ"), QStringLiteral("3 - CEI"), QStringLiteral("4 - CPF")};
const QStringList kTiposInscricaoSEFIP = {QStringLiteral("1 - CNPJ"), QStringLiteral("2 - CEI"), QStringLiteral("3 - CPF")};

// The list is built at the first call and kept until the program ends, so the reference returned
// stays valid.
const QStringList& codigosRecolhimento() {
    static const QStringList l = {
        QStringLiteral("115 - RECOLHIMENTO AO FGTS E INFORMACOES A PREVIDENCIA SOCIAL."),
        QStringLiteral("130 - RECOLHIMENTO AO FGTS E INFORMACOES A PREVIDENCIA SOCIAL RELATIVAS AO TRABALHADOR AVULSO PORTURARIO."),
        QStringLiteral("135 - RECOLHIMENTO E/OU DECLARACAO AO FGTS E INFORMACOES A PREVIDENCIA SOCIAL RELATIVAS AO TRABALHADOR AVULSO NAO PORTUARIO;"),
        QStringLiteral("145 - RECOLHIMENTO AO FGTS DE DIREFERENCAS APURADAS PELA CAIXA."),
        QStringLiteral("150 - RECOLHIMENTO AO FGTS E INFORMACOES A PREVIDENCIA SOCIAL DE EMPRESA PRESTADORA DE SERVICOS COM CESSAO DE MAO-DE-OBRA E EMPRESA DE TRABALHO TEMPORARIO LEI Nº 6.019/74, EM RELACAO AOS EMPREGADOS CEDIDOS, OU DE OBRA DE CONSTRUCAO CIVIL - EMPREITADA PARCIAL."),
        QStringLiteral("155 - RECOLHIMETNO AO FGTS E INFORMACOES A PREVIDENCIA SOCIAL DE OBRA DE CONSTRUCAO CIVIL - EMPREITADA PARCIAL."),
        QStringLiteral("211 - DECLARACAO PARA A PREVIDENCIA SOCIAL DE COOPERATIVA DE TRABALHO RELATIVA AOS CONTRIBUINTES INDIVIDUAIS COOPERADOS QUE PRESTAM SERVICOS E TOMADORES."),
        QStringLiteral("307 - RECOLHIMENTO DE PARCELAMENTO DE DEBITO COM FGTS."),
        QStringLiteral("317 - RECOLHIMENTO DE PARCELAMENTO DE DEBITO COM FGTS EDE EMPRESA COM TOMADOR DE SERVICOS."),
        QStringLiteral("327 - RECOLHIMENTO DE PARCELAMENTO DE DEBITO COM FGTS PRIORIZANDO OS VALORES DEVIDOS AOS TRABALHADORES."),
        QStringLiteral("337 - RECOLHIMENTO DE PARCELAMENTO DE DEBITO COM O FGTS DE EMPRESA COM TOMADOR DE SERVICOS, PRIORIZANDO OS VALORES DEVIDOS AOS TRABALHADORES."),
        QStringLiteral("345 - RECOLHIMENTO DE PARCELAMENTO DE DEBITO COM O FGTS RELATIVO A DIFERENCA DE RECOLHIMENTO, PRIORIZANDO OS VALORES DEVIDOS AOS TRABALHADORES."),
        QStringLiteral("418 - RECOLHIMENTO RECURSAL PARA O FGTS."),
        QStringLiteral("604 - RECOLHIMENTO AO FGTS DE ENTIDADES COM FINS FILANTROPICOS - DECRETO-LEI Nº 194, DE 24/02/1967 (COMPETENCIAS ANTERIORES A 10/1989)."),
        QStringLiteral("608 - RECOLHIMENTO AO FGTS E INFORMACOES A PREVIDENCIA SOCIAL RELATIVO A DIRIGENTE SINDICAL."),
        QStringLiteral("640 - RECOLHIMENTO AO FGTS PARA EMPREGADO NAO OPTANTE (COMPETENCIA ANTERIOR A 10/1988)."),
        QStringLiteral("650 - RECOLHIMENTO AO FGTS E INFORMACOES A PREVIDENCIA SOCIAL RELATIVO A ANISTIADOS, RECLAMATORIA TRABALHAISTAS COM RECONHECIMENTO DE VINCULO, ACORDO OU DISSIDIO OU CONVENCAO COLETIVA, COMISSAO CONCICILIACAO PREVIA OU NUCLEO INTERSINDICAL CONCILIACAO TRABALHISTA."),
        QStringLiteral("660 - RECOLHIMENTO EXCLUSIVO AO FGTS RELATIVO A ANISTIADOS, CONVERSAO LICENCA SAUDE EM ACIDENTE TRABALHO, RECLAMATORIA TRABALHISTA, ACORODO OU DISSIDIO OU CONVENCAO COLETIVA, COMISSAO CONCILIACAO PREVIA OU NUCLEO INTERSINDICAL CONCILIACAO TRABALHISTA."),
    };
    return l;
}

// One control of a tab: an edit, or a pick list when items are given.
struct Controle {
    // The three pointers are not owned and must stay valid while pagina runs; the callers pass
    // string literals. The name and the field are read as Latin-1 and the label as UTF-8, so
    // accents belong only in the label.
    const char* nome;
    const char* rotulo;
    const char* campo;
    // Left empty for an edit: this alone decides which control pagina creates.
    QStringList itens;
};

// Makes one tab with a label and a control per row, in the order of the list. Names are derived
// from the entry: "C20" gives the control C20 and the label LabelC20. The page is returned so that
// the caller can add to it, as the DIRF page does with its note.
QWidget* pagina(QTabWidget* tabs, const char* nome, const QString& titulo, dataset::DataSet* ds,
                const std::vector<Controle>& controles) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(nome));
    auto* g = new QGridLayout(page);
    int r = 0;
    for (const Controle& c : controles) {
        auto* l = new QLabel(QString::fromUtf8(c.rotulo), page);
        l->setObjectName(QStringLiteral("Label") + QString::fromLatin1(c.nome));
        QWidget* w;
        // For example, C28 has no items and becomes an edit, while C29 brings the three kinds of
        // registration and becomes a pick list.
        if (c.itens.isEmpty()) {
            w = ui::dataEdit(page, QString::fromLatin1(c.nome), ds, QString::fromLatin1(c.campo), 0);
        } else {
            auto* cb = new ui::DBComboBox(page);
            cb->setDataField(ds, QString::fromLatin1(c.campo));
            cb->setItems(c.itens);
            w = cb;
        }
        w->setObjectName(QString::fromLatin1(c.nome));
        g->addWidget(l, r, 0);
        g->addWidget(w, r, 1);
        ++r;
    }
    // After the loop r is the first unused row: three controls fill rows 0 to 2 and row 3 takes
    // the spare height, which keeps the controls together at the top.
    g->setRowStretch(r, 1);
    // The page was created without a parent; addTab makes the tab widget its owner.
    tabs->addTab(page, titulo);
    return page;
}
}  // namespace

TFrm_Orgaos::TFrm_Orgaos(QWidget* owner) : RegistryForm(owner, new TdmOrgaos(nullptr), especificacao()) {
    setObjectName(QStringLiteral("TFrm_Orgaos"));
    addEdit(QStringLiteral("Label1"), QStringLiteral("CNPJ"), QStringLiteral("K1"), QStringLiteral("IDORGAO"), 160);
    // A second view of the key. It shows the same field as K1 but cannot be typed in or reached
    // with the Tab key, and its silver colour says so.
    auto* fixo = addEdit(QStringLiteral("Label0"), QStringLiteral("CNPJ [ 18 ]"), QStringLiteral("FDSFDS"),
                         QStringLiteral("IDORGAO"), 160);
    fixo->setReadOnly(true);
    fixo->setFocusPolicy(Qt::NoFocus);
    ui::setControlColor(fixo, ui::silver());
    // The rows appear on the page in the order of this table. The labels get names such as
    // LabelC1, which do not clash with the Label1 of the key.
    const struct {
        const char* nome;
        const char* rotulo;
        const char* campo;
        int largura;
    } cadastro[] = {{"C1", "Órgão", "ORGAO", 577},           {"C2", "Endereço [ 50 ]", "ENDERECO", 400},
                    {"C3", "Número", "NUMERO", 80},          {"C4", "Bairro [ 20 ]", "BAIRRO", 200},
                    {"C5", "Cidade [ 20 ]", "CIDADE", 200},  {"C6", "UF [ 02 ]", "UF", 40},
                    {"C7", "CEP  [ 20 ]", "CEP_EMPRESA", 100}, {"C8", "Telefone Empresa [ 20 ]", "TELEFONE_EMPRESA", 120},
                    {"C9", "Email [ 60 ]", "EMAIL", 400},    {"C10", "Empresa [ 40 ]", "EMPRESA", 320},
                    {"C11", "CPF GESTOR [ 14 ]", "CPF_GESTOR", 120}, {"C12", "Código IBGE", "CODIGO_IBGE", 80}};
    for (const auto& c : cadastro)
        addEdit(QStringLiteral("Label") + QString::fromLatin1(c.nome), QString::fromUtf8(c.rotulo),
                QString::fromLatin1(c.nome), QString::fromLatin1(c.campo), c.largura);
    // addEdit makes only edits, so these four pick lists are created and placed by hand on the
    // same page, whose widget is reached as the parent of fixo.
    const struct {
        const char* nome;
        const char* rotulo;
        const char* campo;
        QStringList itens;
    } listas[] = {{"C13", "Código FPAS", "CODIGO_FPAS", {QStringLiteral("582 - PADRÃO P/ORGÃOS PÚBLICOS")}},
                  {"C14", "Código GPS", "CODIGO_GPS", {QStringLiteral("2402 - PADRÃO")}},
                  {"C15", "Código CNAE", "CODIGO_CNAE", {QStringLiteral("8411600"), QStringLiteral("9700500")}},
                  {"C16", "Código de Recolhimento", "CODIGO_RECOLHIMENTO", codigosRecolhimento()}};
    for (const auto& l : listas) {
        // The row count is the index of the next free row. It is read again in each pass because
        // the list just added has made the grid one row longer.
        const int r = cadastroLayout()->rowCount();
        auto* lab = new QLabel(QString::fromUtf8(l.rotulo), fixo->parentWidget());
        lab->setObjectName(QStringLiteral("Label") + QString::fromLatin1(l.nome));
        auto* cb = new ui::DBComboBox(fixo->parentWidget());
        cb->setObjectName(QString::fromLatin1(l.nome));
        cb->setDataField(&dados(), QString::fromLatin1(l.campo));
        cb->setItems(l.itens);
        cb->setFixedWidth(577);
        cadastroLayout()->addWidget(lab, r, 0);
        cadastroLayout()->addWidget(cb, r, 1, Qt::AlignLeft);
    }

    // "Logomarca"
    auto* logo = new QWidget;
    logo->setObjectName(QStringLiteral("TabSheet1"));
    auto* v = new QVBoxLayout(logo);
    Image1 = new ui::DBImage(logo);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setDataField(&dados(), QStringLiteral("B_LOGO"));
    Image1->setMinimumSize(200, 150);
    v->addWidget(Image1, 1);
    Botao_Inserir_Foto = new QPushButton(QStringLiteral(" Escolha Foto     "), logo);
    Botao_Inserir_Foto->setObjectName(QStringLiteral("Botao_Inserir_Foto"));
    Botao_WebCam = new QPushButton(QStringLiteral("Fotografar com Webcam"), logo);
    Botao_WebCam->setObjectName(QStringLiteral("Botao_WebCam"));
    // The button stays hidden, but its handler is in use: the other logo methods call it to set
    // the substitute picture.
    auto* ver = new QPushButton(QStringLiteral("Ver Foto"), logo);
    ver->setObjectName(QStringLiteral("Botao_Ver_FOTO"));
    ver->hide();
    v->addWidget(Botao_Inserir_Foto);
    v->addWidget(Botao_WebCam);
    connect(Botao_Inserir_Foto, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [&] { Botao_Inserir_FotoClick(); }); });
    connect(ver, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [&] { Botao_Ver_FOTOClick(); }); });
    pageControl()->addTab(logo, QStringLiteral("Logomarca"));
    // The page is compared and not its index, so the handler keeps working when tabs are added or
    // moved.
    connect(pageControl(), &QTabWidget::currentChanged, this, [this, logo](int i) {
        if (pageControl()->widget(i) == logo) ui::runGuarded(this, [&] { TabSheet1Show(); });
    });

    pagina(pageControl(), "TabSheet2", QStringLiteral("Responsável SEFIP"), &dados(),
           {{"C20", "Nome [ 30 ]", "NOME_RESPONSAVEL", {}},
            {"C21", "Contato [ 20 ]", "NOME_CONTATO_RESP", {}},
            {"C22", "Endereço [ 50 ]", "ENDERECO_RESPONSAVEL", {}},
            {"C23", "Número", "NUMERO_RESPONSAVEL", {}},
            {"C24", "Bairro  [ 20 ]", "BAIRRO_RESPONSAVEL", {}},
            {"C25", "Cidade [ 20 ]", "CIDADE_RESPONSAVEL", {}},
            {"C26", "UF [ 02 ]", "UF_RESPONSAVEL", {}},
            {"C27", "Email  [ 60 ]", "EMAIL_RESPONSAVEL", {}},
            {"C28", "CPF/CEI/CNPJ [ 14 ]", "INSCRICAO_RESPONSAVEL", {}},
            {"C29", "Tipo Inscrição Resp. [ 20 ]", "TIPO_INSC_RESPONSAVEL", kTiposInscricao},
            {"C30", "Tipo Inscrição Resp. [ 20 ] - SEFIP", "TIPO_INSC_RESPONSAVEL_SEFIP", kTiposInscricaoSEFIP},
            {"C31", "CEP  [ 20 ]", "CEP_RESPONSAVEL", {}},
            {"C32", "Telefone Responsável [ 20 ]", "TELEFONE_RESPONSAVEL", {}},
            {"C33", "CREA", "CREA", {}},
            {"C34", "Nascimento Responsável", "D_NASCIMENTO_RESPONSAVEL", {}},
            {"C35", "CPF Responsável RAIS", "CPF_RESPONSAVEL", {}}});
    // CPF_GESTOR is also on the main page as C11. C207 is bound to the same field, so both edit
    // one value and not two.
    QWidget* dirf = pagina(pageControl(), "TabSheet3", QStringLiteral("Responsável DIRF"), &dados(),
                           {{"C200", "Nome [ 60 ] *", "DIRF_RESPONSAVEL_NOME", {}},
                            {"C201", "CPF [ 14 ] *", "DIRF_RESPONSAVEL_CPF", {}},
                            {"C202", "DDD [ 2 ] *", "DIRF_RESPONSAVEL_DDD", {}},
                            {"C203", "Telefone [ 9 ] *", "DIRF_RESPONSAVEL_TELEFONE", {}},
                            {"C204", "Ramal [ 6 ]", "DIRF_RESPONSAVEL_RAMAL", {}},
                            {"C205", "Fax [ 9 ]", "DIRF_RESPONSAVEL_FAX", {}},
                            {"C206", "E-Mail [ 50 ]", "DIRF_RESPONSAVEL_EMAIL", {}},
                            {"C207", "CPF Gestor [ 14 ] *", "CPF_GESTOR", {}}});
    auto* nota = new QLabel(QStringLiteral("* campos obrigatórios para transmissão da DIRF"), dirf);
    nota->setObjectName(QStringLiteral("LabelNotaDIRF"));
    // The cast relies on pagina giving the page a QGridLayout. The eight controls fill rows 0 to 7
    // and row 8 stretches, so a note in row 20 lands at the bottom, across both columns. A page
    // grown to 21 controls would reach that row.
    static_cast<QGridLayout*>(dirf->layout())->addWidget(nota, 20, 0, 1, 2);
    pagina(pageControl(), "TabSheet4", QStringLiteral("Assinaturas"), &dados(),
           {{"C40", "Nome", "ASSINA1", {}}, {"C41", "Função", "FUNCAO1", {}}, {"C42", "Registro Profissional", "REGISTRO1", {}}});
    // Comes last, when the pages and their controls exist and when virtual calls already reach the
    // overrides of this class.
    FormCreate();
}

// Keeps the registry at one organisation: with a count of 0 a new record may be started, with 1 or
// more the clerk is told why not. The cast holds because the constructor gave the base a
// TdmOrgaos.
bool TFrm_Orgaos::allowsNovo() {
    if (static_cast<TdmOrgaos&>(module()).Quantidade() == 0) return true;
    ui::inform(this, QStringLiteral("Atenção, Órgão já cadastrado!"));
    return false;
}

// Runs each time the logo page becomes the current tab. The buttons take the edit state of that
// moment, which is why Botao_Inserir_FotoClick asks for the state again.
void TFrm_Orgaos::TabSheet1Show() {
    const bool editando = dados().isEditing();
    Botao_Inserir_Foto->setEnabled(editando);
    Botao_WebCam->setEnabled(editando);
    Botao_Ver_FOTOClick();
}

// Sets only the substitute for a missing logo. The logo itself comes from the binding of Image1 to
// B_LOGO, and the record is not changed.
void TFrm_Orgaos::Botao_Ver_FOTOClick() { Image1->setEmptyPicture(ImagemVazia()); }

void TFrm_Orgaos::Botao_Inserir_FotoClick() {
    // Checked before the file dialog opens, so the clerk does not choose a file that could not be
    // stored.
    if (!dados().isEditing()) {
        ui::inform(this, QStringLiteral("Primeiro clique em Alterar !"));
        Botao_Ver_FOTOClick();
        return;
    }
    EscolheImagemJPEG(this, dados().fieldByName(QStringLiteral("B_LOGO")), QStringLiteral("a logomarca"));
    // Reached after a stored, a refused and a cancelled choice alike, since EscolheImagemJPEG does
    // not report which it was.
    Botao_Ver_FOTOClick();
}
