/*
 * Lays bands out from top to bottom and breaks pages between them. Each band gets its own copy of
 * the design, which its handler may change before it is measured and placed at the current height.
 * A requested page end only sets a flag; the next band in the flow then closes the old page with
 * its footer and opens a new one with its headers. Headers and footers are set first, then the
 * rows are driven through, and a single finish hands the document over.
 */
#include "platform/report/Engine.h"

#include <stdexcept>

#include "platform/report/Fonts.h"

namespace report {

// The first item of that name wins. The pointer goes stale when add() makes the item list
// reallocate.
Item* BandContext::item(const QString& name) {
    for (Item& i : items_)
        if (i.name == name) return &i;
    return nullptr;
}

void BandContext::setText(const QString& name, const QString& text) {
    if (Item* i = item(name)) i->text = text;
}

void BandContext::setEnabled(const QString& name, bool enabled) {
    if (Item* i = item(name)) i->enabled = enabled;
}

Engine::Engine(const PageSetup& setup, const QString& title) {
    doc_.setup = setup;
    doc_.title = title;
}

// Uses the footer's design height, since its handler runs only when the page closes.
double Engine::limit() const {
    return doc_.setup.printableBottom() - (pageFooter_ ? pageFooter_->height : 0.0);
}

Engine::Prepared Engine::prepare(const BandDef& def, const Row* row, int page) {
    Prepared p;
    p.def = &def;
    p.ctx.row_ = row;
    p.ctx.page_ = page;
    // Copied, so that what a handler changes lasts for this one instance and the next starts from
    // the design again.
    p.ctx.items_ = def.items;
    p.ctx.background_ = def.background;
    p.ctx.height_ = def.height;
    p.ctx.forceNewPage_ = def.forceNewPage;
    if (def.beforePrint) def.beforePrint(p.ctx);
    // Word-wrapped texts grow the band to hold all their lines.
    if (p.ctx.height_ > 0) {
        for (Item& i : p.ctx.items_) {
            if (i.kind != Item::Kind::Text || !i.wordWrap || !i.enabled) continue;
            // Three lines of 4 mm need 12 mm; in an item 1 mm down a 5 mm band, the band grows to
            // 13 mm. Items below are not moved.
            const double need = wrapText(i.font, i.text, i.rect.width()).size() * lineHeight(i.font);
            if (need > i.rect.height()) {
                i.rect.setHeight(need);
                if (i.rect.bottom() > p.ctx.height_) p.ctx.height_ = i.rect.bottom();
            }
        }
    }
    return p;
}

void Engine::place(Prepared& p, double y) {
    BandInstance b;
    b.name = p.def->name;
    b.number = ++counts_[b.name];
    const double h = std::max(0.0, p.ctx.height_);
    b.rect = QRectF(doc_.setup.left, y, doc_.setup.printableWidth(), h);
    b.background = p.ctx.background_;
    if (h > 0) {
        // The prepared items are not used again once placed.
        b.items.reserve(p.ctx.items_.size());
        for (Item& i : p.ctx.items_) {
            if (!i.enabled) continue;
            i.rect.translate(doc_.setup.left, y);
            b.items.push_back(std::move(i));
        }
    }
    doc_.pages.back().bands.push_back(std::move(b));
}

void Engine::openPage(const Row* row) {
    doc_.pages.emplace_back();
    // Counted before the headers are prepared, so their handlers see the new page's number.
    ++page_;
    pageOpen_ = true;
    endPending_ = false;
    flowOnPage_ = false;
    y_ = doc_.setup.top;
    auto header = [&](const BandDef& def) {
        Prepared p = prepare(def, row, page_);
        if (!p.ctx.printed_) return false;
        place(p, y_);
        y_ += std::max(0.0, p.ctx.height_);
        return true;
    };
    if (pageHeader_) header(*pageHeader_);
    if (titleBand_ && page_ == 1) header(*titleBand_);
    if (columnHeader_ && columnHeaderOn_) {
        // Stays off until a detail is placed, so pages holding only other bands do not repeat the
        // column header.
        if (header(*columnHeader_) && columnHeaderOnlyAfterDetail_) columnHeaderOn_ = false;
    }
}

void Engine::closePage() {
    if (!pageOpen_) return;
    if (pageFooter_) {
        Prepared p = prepare(*pageFooter_, nullptr, page_);
        // Placed by its bottom edge, so a footer whose height changed still ends at the bottom
        // margin.
        if (p.ctx.printed_) place(p, doc_.setup.printableBottom() - std::max(0.0, p.ctx.height_));
    }
    pageOpen_ = false;
}

void Engine::flow(const BandDef& def, const Row* row, bool isDetail) {
    if (finished_) throw std::logic_error("report engine: band after finish");
    // Done before the band is prepared, so its handler sees the number of the page just opened.
    if (!pageOpen_ || endPending_) {
        closePage();
        openPage(row);
    }
    Prepared p = prepare(def, row, page_);
    if (!p.ctx.printed_) return;
    const double h = std::max(0.0, p.ctx.height_);
    // The small tolerance keeps a band that fits exactly from being pushed over by rounding in the
    // summed heights.
    const bool noRoom = y_ + h > limit() + 1e-9;
    // The first flow band on a page stays there even if it is too tall or asks for a new page;
    // moving it would leave a page with headers only.
    if (flowOnPage_ && (p.ctx.forceNewPage_ || noRoom)) {
        closePage();
        // The handler is not run again: it may count or stripe.
        openPage(row);
    }
    place(p, y_);
    y_ += std::max(0.0, p.ctx.height_);
    flowOnPage_ = true;
    // Set after any page break above, so a column header on that new page still depends on the
    // details before this one.
    if (isDetail && columnHeaderOnlyAfterDetail_) columnHeaderOn_ = true;
    if (p.ctx.endPage_) endPending_ = true;
}

void Engine::detail(const BandDef& def, const Row* row) { flow(def, row, true); }

void Engine::band(const BandDef& def, const Row* row) { flow(def, row, false); }

void Engine::subDetail(const BandDef* header, const BandDef& rowBand, const BandDef* footer, const Rows& rows,
                       const std::function<void(const Row*)>& each) {
    if (header) band(*header, rows.empty() ? nullptr : &rows[0]);
    if (rows.empty()) {
        band(rowBand, nullptr);
        if (each) each(nullptr);
    }
    for (const Row& r : rows) {
        band(rowBand, &r);
        if (each) each(&r);
    }
    if (footer) band(*footer, rows.empty() ? nullptr : &rows[rows.size() - 1]);
}

void Engine::run(const Rows& rows, const BandDef& def, const std::function<void(const Row*)>& each,
                 const std::vector<Group>& groups) {
    if (rows.empty()) {
        if (!printIfEmpty_) {
            suppressed_ = true;
            return;
        }
        detail(def, nullptr);
        if (each) each(nullptr);
        return;
    }
    for (int i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        detail(def, &r);
        if (each) each(&r);
        if (i + 1 >= rows.size()) continue;
        for (const Group& g : groups) {
            // Each group is checked on its own, in list order, so inner groups should come before
            // outer ones for their footers to print first. The footer gets the last row of the
            // group that ends.
            if (g.key(r) == g.key(rows[i + 1])) continue;
            if (g.footer) band(*g.footer, &r);
            if (g.newPageAfter) endPage();
        }
    }
}

void Engine::runOnce(const BandDef& def, const std::function<void(const Row*)>& each) {
    detail(def, nullptr);
    if (each) each(nullptr);
}

void Engine::endPage() {
    if (pageOpen_) endPending_ = true;
}

Document Engine::finish() {
    if (finished_) throw std::logic_error("report engine: finished twice");
    // An empty data set drops the pages of the whole document, including bands placed by other
    // calls.
    if (suppressed_) {
        finished_ = true;
        doc_.pages.clear();
        return std::move(doc_);
    }
    // Goes through the flow, so the summary can break to a new page and opens the first one if
    // none exists. Without a summary, a report that placed nothing still gets one page.
    if (summary_) flow(*summary_, nullptr, false);
    else if (!pageOpen_ && doc_.pages.empty()) openPage(nullptr);
    closePage();
    finished_ = true;
    return std::move(doc_);
}

}  // namespace report
