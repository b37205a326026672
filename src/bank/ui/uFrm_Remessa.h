#pragma once
// The remittance forms: the clerk chooses the paying agreement, types the
// payment date, picks the payees with a filter and writes the bank file or
// previews the authorisation letter. TFrm_BancoDoBrasil writes the Banco do
// Brasil file; TFrm_GerarCNAB240 writes it or the Bradesco file, as the menu
// item that opened it says, keeps the file number (NSA) of the agreement and
// writes one Bradesco file per location or cost centre. The three Caixa forms
// (CNAB 240 NSGD, SIACC 150, SIACC 240) filter by cost centre, location or
// employee only, and a complete date alone lets them generate.
#include <QDialog>
#include <QHash>
#include <optional>
#include <vector>

#include "bank/Favorecidos.h"
#include "bank/Quadro.h"
#include "platform/text/TextFile.h"
#include "platform/ui/NamedForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFrm_Remessa : public QDialog {
    Q_OBJECT
public:
    TFrm_Remessa(QWidget* owner, const char* className);

    enum class Tipo { BancoDoBrasil, GerarCNAB240, CaixaNSGD, CaixaSIACC150, CaixaSIACC240 };
    Tipo tipo() const { return tipo_; }

    // The handlers, by the names the form's controls call them.
    void bConvenioClick();
    void bCentroClick();
    void bLocacaoClick();
    void bMatriculaClick();
    void bGrupoSClick();
    void Botao_GerarClick();
    void Botao_AutorizacaoClick();
    void Botao_Gerar_LocacoesClick();
    void Botao_Gerar_CentrosClick();
    void BitBtn1Click();
    void DiaChange(QLineEdit* edit);
    void DiaExit();
    void MesExit();
    void AnoExit();
    void ED_NSAExit();

    // What the form holds now.
    const std::optional<remessa::Convenio>& convenio() const { return convenio_; }
    const std::vector<remessa::Favorecido>& favorecidos() const { return favorecidos_; }
    bool listaAberta() const { return listaAberta_; }
    // Chooses the agreement as the lookup would (tests and the lookup's answer).
    void escolheConvenio(const QString& codigo);
    // Opens the payee list with a filter as a filter button would.
    void aplicaFiltro(remessa::TipoFiltro tipo, const QString& codigo, const QString& nome);
    // Where the Caixa files are written; tests put in one that fails.
    textfile::FileSink* destino = &textfile::systemSink();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool bradesco() const;
    bool caixa() const;
    void fechaLista();
    void abreLista(remessa::TipoFiltro tipo, const QString& codigo, const QString& nome);
    // Shows a list read already (a group of a per-group run) as abreLista does.
    void poeLista(remessa::TipoFiltro tipo, const QString& codigo, const QString& nome, std::vector<remessa::Favorecido> lista);
    void mostraLista();
    void filtro(remessa::TipoFiltro tipo);
    void porGrupo(remessa::TipoGrupo tipo);
    remessa::Entrada entrada() const;
    QString pagamento() const;
    void aviso(const QString& texto);
    void geraBancoDoBrasil();
    void geraBradesco();
    void geraCaixa();

    Tipo tipo_;
    bool comNSA_;   // TFrm_GerarCNAB240
    std::optional<remessa::Convenio> convenio_;
    std::vector<remessa::Favorecido> favorecidos_;
    bool listaAberta_ = false;
    QHash<int, QString> codigos_;   // the code each filter kind last chose

public:
    QLabel* PagamentoReferente;
    QLineEdit *Dia, *Mes, *Ano;
    QLabel* Label23;
    QLineEdit* ED_NSA;
    QLineEdit *Campo1, *Campo2, *DBEdit1, *Campo4, *Campo5, *Campo6, *Campo7, *Campo8, *Campo9, *Campo10, *Campo11,
        *Campo12, *Campo13, *Campo14, *Campo15, *Campo16;
    QComboBox* Campo3;
    QPushButton *bConvenio, *bCentro, *bLocacao, *bMatricula;
    QPushButton* bGrupoS = nullptr;   // not on the Caixa forms
    QLabel* L_Filtro;
    QTableWidget* DBGrid1;
    QPushButton *Botao_Gerar, *Botao_Autorizacao;
    // TFrm_GerarCNAB240 only.
    QPushButton* Botao_Gerar_Locacoes = nullptr;
    QPushButton* Botao_Gerar_Centros = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QCheckBox* CBRemessaNome = nullptr;
};

using TFrm_BancoDoBrasil = ui::Named<TFrm_Remessa, "TFrm_BancoDoBrasil">;
using TFrm_GerarCNAB240 = ui::Named<TFrm_Remessa, "TFrm_GerarCNAB240">;
using TFrm_GerarCNAB240_NSGD = ui::Named<TFrm_Remessa, "TFrm_GerarCNAB240_NSGD">;
using TFrm_GerarSIACC150_NSGD = ui::Named<TFrm_Remessa, "TFrm_GerarSIACC150_NSGD">;
using TFrm_GerarCNABSIAC240 = ui::Named<TFrm_Remessa, "TFrm_GerarCNABSIAC240">;

// A date part after its edit was left: the completed text in the edit, the
// message shown, the focus back when the part says so.
void AplicaParteData(QWidget* form, QLineEdit* edit, const remessa::ParteData& parte);

// Registers the remittance forms and the online payslip form (and the lookups they open) with the form catalog.
void RegistraFormulariosRemessa();
