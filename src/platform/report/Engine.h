#pragma once
// The band engine: report code defines its bands and drives the engine row by
// row (detail, sub-detail rows, group footers, child bands, end of page); the
// engine places the bands top-down on pages, keeps each band whole, repeats
// the page header and the column header, puts the page footer at the foot of
// every page (the last one too) and numbers the pages. The result is a
// Document; nothing is drawn here.
#include <QColor>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/report/Document.h"
#include "platform/report/Rows.h"

namespace report {

class Engine;

// What a band's handler sees and may change before the band is placed.
class BandContext {
public:
    const Row* row() const { return row_; }          // nullptr: no current row
    QString text(const QString& column) const { return report::text(row_, column); }
    int pageNumber() const { return page_; }          // the page current when the handler runs

    Item* item(const QString& name);                  // the band's item of that name, nullptr if none
    void setText(const QString& name, const QString& text);
    void setEnabled(const QString& name, bool enabled);
    void add(const Item& item) { items_.push_back(item); }
    std::vector<Item>& items() { return items_; }

    void setBackground(const QColor& c) { background_ = c; }
    void setHeight(double mm) { height_ = mm; }
    double height() const { return height_; }
    void hide() { printed_ = false; }                 // the band does not print this time
    void forceNewPage() { forceNewPage_ = true; }     // start a new page before this band
    void endPage() { endPage_ = true; }               // the page ends after this band

private:
    friend class Engine;
    const Row* row_ = nullptr;
    int page_ = 0;
    std::vector<Item> items_;
    QColor background_;
    double height_ = 0;
    bool printed_ = true;
    bool forceNewPage_ = false;
    bool endPage_ = false;
};

struct BandDef {
    QString name;
    double height = 0;                                // mm; 0 takes no room (its handler still runs)
    QColor background;
    std::vector<Item> items;                          // design: positions within the band, design captions
    std::function<void(BandContext&)> beforePrint;
    bool forceNewPage = false;
};

class Engine {
public:
    explicit Engine(const PageSetup& setup, const QString& title = {});

    void setPageHeader(BandDef b) { pageHeader_ = std::move(b); }
    void setTitleBand(BandDef b) { titleBand_ = std::move(b); }          // first page only
    // Repeated at the top of every page; with onlyAfterDetail, only when a
    // detail printed since it last printed.
    void setColumnHeader(BandDef b, bool onlyAfterDetail = false) {
        columnHeader_ = std::move(b);
        columnHeaderOnlyAfterDetail_ = onlyAfterDetail;
    }
    void setPageFooter(BandDef b) { pageFooter_ = std::move(b); }
    void setSummary(BandDef b) { summary_ = std::move(b); }
    // On (the default): an empty data set prints the headers, the detail once
    // without a row and the summary. Off: an empty data set gives no pages.
    void setPrintIfEmpty(bool on) { printIfEmpty_ = on; }

    // A detail band for one row (or none).
    void detail(const BandDef& def, const Row* row);
    // Any other band in the flow: a sub-detail row, a sub-detail's header or
    // footer, a group footer, a child band.
    void band(const BandDef& def, const Row* row);
    // A sub-detail: its header, a row band per row (one without a row when there
    // are none), its footer. `each` runs after each row band (nested sub-details).
    void subDetail(const BandDef* header, const BandDef& rowBand, const BandDef* footer, const Rows& rows,
                   const std::function<void(const Row*)>& each = {});

    // Group footer: printed after a row when the next row's key differs,
    // never after the last row (the summary closes the last group).
    struct Group {
        std::function<QString(const Row&)> key;
        const BandDef* footer = nullptr;
        bool newPageAfter = false;
    };
    // The detail band for every row, with `each` after each one (sub-details,
    // child bands) and the groups' footers; an empty set as print-if-empty says.
    void run(const Rows& rows, const BandDef& detail, const std::function<void(const Row*)>& each = {},
             const std::vector<Group>& groups = {});
    // A report without a data set of its own: the detail prints exactly once.
    void runOnce(const BandDef& detail, const std::function<void(const Row*)>& each = {});

    void endPage();                                   // the next band starts a new page
    int pageNumber() const { return page_; }

    // The summary, the last page footer, and the document.
    Document finish();

private:
    struct Prepared {
        BandContext ctx;
        const BandDef* def = nullptr;
    };
    Prepared prepare(const BandDef& def, const Row* row, int page);
    void place(Prepared& p, double y);
    void flow(const BandDef& def, const Row* row, bool isDetail);
    void openPage(const Row* row);
    void closePage();
    double limit() const;

    Document doc_;
    std::optional<BandDef> pageHeader_, titleBand_, columnHeader_, pageFooter_, summary_;
    bool columnHeaderOnlyAfterDetail_ = false;
    bool printIfEmpty_ = true;
    bool suppressed_ = false;
    bool finished_ = false;

    bool pageOpen_ = false;
    bool endPending_ = false;
    bool flowOnPage_ = false;
    bool columnHeaderOn_ = true;
    int page_ = 0;
    double y_ = 0;
    QHash<QString, int> counts_;
};

}  // namespace report
