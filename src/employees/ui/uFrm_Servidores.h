#pragma once
// The employee registry: the employee of the working period with his period
// row, events, dependants, leaves and maternity leaves on one form, written by
// one save. The working period may be changed here only while it is open and
// generated; a clerk saves, alters and deletes only employees of his own cost
// centres.
#include <QStringList>
#include <vector>

#include "employees/RegrasServidores.h"
#include "platform/ui/RegistryForm.h"

class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class TdmServidores;

namespace lancamento {
enum class Tipo;
}

namespace ui {
class DBComboBox;
class DBEdit;
class DBImage;
}  // namespace ui

class TFrm_Servidores : public ui::RegistryForm {
    Q_OBJECT
public:
    explicit TFrm_Servidores(QWidget* owner);
    ~TFrm_Servidores() override;

    TdmServidores& dm() const;

    // Record operations of this form (they replace the frame's).
    void Botao_NovoClick();
    void Botao_SalvarClick();
    void Botao_AlterarClick();
    void Botao_CancelarClick();
    void Botao_ExcluirClick();
    // The single-employee calculation on the record in memory (disabled while none is registered).
    void BCalculoClick();

    // Dependants block.
    void TabSheet3Show();
    void Botao_Novo2Click();
    void Botao_Salvar2Click();
    void Botao_Alterar2Click();
    void Botao_Cancelar2Click();
    void Botao_Excluir2Click();
    void Botao_AtivaDesativa2Click();

    // Leaves and suspensions; maternity leaves.
    void BitBtn9Click();
    void BitBtn10Click();
    void BitBtn11Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn7Click();

    // Photo.
    void Botao_Ver_FOTOClick();
    void Botao_Inserir_FotoClick();

    // Linked bonds and the alimony help.
    void SpeedButton17Click();
    void SpeedButton25Click();
    void SpeedButton18Click();

    // Postings on "Financeiro".
    void Evento_CreditoClick();
    void Evento_DebitoClick();
    void BitBtn12Click();
    void BitBtn13Click();
    void Evento_ExcluirClick();

    // Printouts (their report forms take the request) and the copy from another period.
    void Holerite1Click();
    void CTDCertidodeTempodeServio1Click();
    void FichaFinanceira1Click();
    void FichaFinanceiraB1Click();
    void ResumoGeral1Click();
    void Buscadadosdedeterminadafolha1Click();
    // A new employee filled from an existing one, then saved.
    void ClonardadosdeServidorAntigo1Click();

    // The required-field check the save runs (sets CamposOk false at the first empty field).
    void Botao_ObrigatoriosClick();

    // The form's own dependants, filled by the legacy employee import.
    dataset::DataSet& dependentesImportacao() const { return *cdsDependentes; }

    // Whether the working period may be changed through the form (decided at creation).
    bool folhaAberta() const;

protected:
    void afterStateRoutine() override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool& camposOk() override;

private:
    void build();
    void buildCadastro();
    void buildFinanceiro();
    void lanca(lancamento::Tipo tipo);
    bool recusaFolhaNaoAberta();
    void buildMenus();
    void imprime(int item);
    void buildInstitucional();
    void buildDependentes();
    void buildBancarios();
    void buildSefip();
    void buildImportacao();
    void buildSiope();
    void buildDependentesImportacao();
    void decideFolha();
    void travaPeriodoAcimaDoMensal();

    QWidget* novaPagina(const char* nome, const QString& titulo, int headerIndex);
    void ligaBotao(const char* nome, void (TFrm_Servidores::*handler)());
    void substituiClique(const char* botao, void (TFrm_Servidores::*handler)());
    void ativaCombosCodigo(bool on);
    bool centroPermitido(bool permitido);
    bool empregadoEditando() const;
    void pesquisaCodigo(int linha);
    void abreCadastro(const QString& classe);
    void vinculo(const char* campo, bool mesmoCPF);
    bool salvaAfastamento(dataset::DataSet& set, const char* nomeChave);
    void excluiAfastamento(dataset::DataSet& set);
    void novoAfastamento(dataset::DataSet& set, const QString& semServidor, const char* foco);
    bool dependenteAberto();
    bool afastamentosAbertos();
    void focaBotao(const char* nome);

    ui::DBImage* Image1 = nullptr;
    QLabel* L_FolhaFechada = nullptr;
    servidores::EstadoFolha estadoFolha_;
    QPushButton* BCalculo = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    std::vector<ui::DBComboBox*> combosCodigo_;   // CDB_Categoria, CDB_EscolaridadeRAIS, CDB_RACARAIS, CDB_Regime
    dataset::DataSet* cdsDependentes = nullptr;
};

extern TFrm_Servidores* Frm_Servidores;

