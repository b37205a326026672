#pragma once
// The modal preview of a prepared report (or of several as one): page
// navigation, zoom, print and save. It renders the document it was given;
// nothing is prepared again.
#include <QDialog>

#include "platform/report/Document.h"

class QLabel;
class QScrollArea;
class QToolButton;

namespace report {

class PageView;

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(Composite doc, QWidget* parent = nullptr);
    ~ReportPreview() override;

    int pageCount() const { return int(pages_.size()); }
    int currentPage() const { return current_; }       // 0-based over the whole composite
    double zoom() const { return zoom_; }               // 1.0 = 100 %
    const Composite& document() const { return doc_; }

    void showPage(int index);
    void setZoom(double z);
    void fitWidth();
    void wholePage();
    void print();                                        // through the Dialogs printer dialog
    void save();                                         // through the Dialogs save dialog

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void refresh();
    Composite doc_;
    struct Ref {
        const Document* doc;
        const Page* page;
    };
    std::vector<Ref> pages_;
    int current_ = 0;
    double zoom_ = 1.2;
    enum class Ajuste { Nenhum, Largura, Pagina } ajuste_ = Ajuste::Nenhum;
    QScrollArea* area_ = nullptr;
    PageView* view_ = nullptr;
    QLabel* pagina_ = nullptr;
};

// The file name the save dialog proposes for a report of this title: the
// title, without the characters a file name cannot hold, and ".pdf".
QString proposedFileName(const QString& title);

// Shows the preview modally, maximised.
void previewModal(Composite doc, QWidget* parent);

}  // namespace report
