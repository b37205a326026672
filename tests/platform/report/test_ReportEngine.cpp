/*
 * Runs small reports through report::Engine and checks which bands land on which page, in what
 * order and with what content. A test sets the page-wide bands first, then feeds rows or single
 * bands, and calls finish() to get the Document. That document is read back as text lines from
 * dumpLines, either compared whole or reduced to page and band names by the helpers. Band heights
 * are chosen against the printable height of the page, so changing one can move a page break and
 * the expected lines with it.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/report/Engine.h"
#include "platform/report/Fonts.h"

namespace test_ReportEngine {

using namespace report;

namespace {

// A4 on its side is 210 mm high. With 10 mm margins above and below, 190 mm are left for bands,
// which is the figure the landscape tests are built on.
PageSetup paisagem() {
    PageSetup s;
    s.orientation = Orientation::Landscape;
    return s;
}

BandDef band(const QString& name, double h, std::function<void(BandContext&)> f = {}) {
    BandDef b;
    b.name = name;
    b.height = h;
    b.beforePrint = std::move(f);
    return b;
}

// V numbers the rows from 1, so a test can add it up or take its parity without supplying values.
// An empty key list gives a row set that has columns but no rows.
Rows rowsOf(const QStringList& keys) {
    Rows r({QStringLiteral("K"), QStringLiteral("V")});
    int n = 0;
    for (const QString& k : keys) r.append({db::Value(k), db::Value(qint64(++n))});
    return r;
}

// "page 2/3 | ChildBand1#1 ..." -> {page, band#n}, the band lines of a document in order.
std::vector<std::pair<int, QString>> bands(const Document& d) {
    std::vector<std::pair<int, QString>> v;
    // The name ends at the first blank, so "DetailBand1#1 | K=..." yields only "DetailBand1#1".
    // Lines that don't match are skipped.
    const QRegularExpression re(QStringLiteral("^page (\\d+)/\\d+ \\| (\\S+)"));
    for (const QString& l : dumpLines(d)) {
        const auto m = re.match(l);
        if (m.hasMatch()) v.push_back({m.captured(1).toInt(), m.captured(2)});
    }
    return v;
}

// A page that doesn't exist gives an empty list, so a comparison with expected names fails instead
// of reading out of range.
std::vector<QString> namesOn(const Document& d, int page) {
    std::vector<QString> v;
    for (const auto& [p, n] : bands(d))
        if (p == page) v.push_back(n);
    return v;
}

TEST(ReportEngine, FullPageThenChildBandsRepeatColumnHeaderOnlyAfterADetail) {
    Engine e(paisagem());
    e.setPageHeader(band("PageHeaderBand1", 30));
    // With true, the column header returns on a new page only if the break comes right after a
    // detail. Page 2 follows DetailBand1#30 and gets one; page 3 follows ChildBand1 and doesn't.
    e.setColumnHeader(band("ColumnHeaderBand1", 8), true);
    const BandDef det = band("DetailBand1", 5);
    const BandDef child1 = band("ChildBand1", 100), child2 = band("ChildBand2", 100);
    QStringList keys;
    // Page 1 takes 30 + 8 + 30 * 5 = 188 of 190 mm, so all thirty rows fit and the next band
    // can't. On page 2, 30 + 8 + 100 = 138 leaves 52 mm, too little for the second child band.
    for (int i = 0; i < 30; ++i) keys << QStringLiteral("A");
    e.run(rowsOf(keys), det);
    e.band(child1, nullptr);
    e.band(child2, nullptr);
    const Document d = e.finish();

    ASSERT_EQ(d.pages.size(), 3u);
    const auto p1 = namesOn(d, 1);
    // Two headers and thirty details. The assertion stops the test here because the lines below
    // index into the list.
    ASSERT_EQ(p1.size(), 32u);
    EXPECT_EQ(p1[0], "PageHeaderBand1#1");
    EXPECT_EQ(p1[1], "ColumnHeaderBand1#1");
    EXPECT_EQ(p1.back(), "DetailBand1#30");
    EXPECT_EQ(namesOn(d, 2), (std::vector<QString>{"PageHeaderBand1#2", "ColumnHeaderBand1#2", "ChildBand1#1"}));
    EXPECT_EQ(namesOn(d, 3), (std::vector<QString>{"PageHeaderBand1#3", "ChildBand2#1"}));
}

TEST(ReportEngine, ColumnHeaderWithoutTheOptionRepeatsOnEveryPage) {
    Engine e(paisagem());
    e.setPageHeader(band("PageHeaderBand1", 30));
    e.setColumnHeader(band("ColumnHeaderBand1", 8));
    // 30 + 8 + 150 = 188 mm fill the first page, so the second band needs a new one. The band
    // before the break is no detail, yet the column header comes back, unlike in the test above.
    e.band(band("ChildBand1", 150), nullptr);
    e.band(band("ChildBand2", 150), nullptr);
    const Document d = e.finish();
    EXPECT_EQ(namesOn(d, 2), (std::vector<QString>{"PageHeaderBand1#2", "ColumnHeaderBand1#2", "ChildBand2#1"}));
}

TEST(ReportEngine, PrintIfEmptyPrintsHeadersOneRowlessDetailAndSummaryOrNothing) {
    for (const bool on : {true, false}) {
        Engine e(paisagem());
        e.setPrintIfEmpty(on);
        e.setPageHeader(band("PageHeaderBand1", 20));
        e.setColumnHeader(band("ColumnHeaderBand1", 6));
        e.setSummary(band("SummaryBand1", 8));
        int calls = 0;
        bool sawRow = false;
        // With no rows and the option on, the detail's callback still runs once, with a null row.
        // A callback used in such a report must check row() before reading from it.
        e.run(rowsOf({}), band("DetailBand1", 5, [&](BandContext& c) {
                  ++calls;
                  sawRow = c.row() != nullptr;
              }));
        const Document d = e.finish();
        if (on) {
            EXPECT_EQ(namesOn(d, 1), (std::vector<QString>{"PageHeaderBand1#1", "ColumnHeaderBand1#1", "DetailBand1#1",
                                                           "SummaryBand1#1"}));
            EXPECT_EQ(calls, 1);
            EXPECT_FALSE(sawRow);
        } else {
            // Not even the page header opens a page when the option is off: the document has no
            // pages at all.
            EXPECT_TRUE(d.pages.empty());
            EXPECT_EQ(calls, 0);
        }
    }
}

TEST(ReportEngine, ReportWithoutDataPrintsItsDetailOnce) {
    Engine e(PageSetup{});
    int calls = 0;
    // runOnce takes no rows, so the callback gets a null row, and the band is still printed
    // without setPrintIfEmpty.
    e.runOnce(band("DetailBand1", 50, [&](BandContext& c) {
        ++calls;
        EXPECT_EQ(c.row(), nullptr);
    }));
    const Document d = e.finish();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(namesOn(d, 1), (std::vector<QString>{"DetailBand1#1"}));
}

TEST(ReportEngine, GroupFooterShowsTotalsOfTheGroupJustEndedAndForcesANewPage) {
    Engine e(paisagem());
    e.setPageHeader(band("PageHeaderBand1", 20));
    qint64 total = 0;
    // The totals live in the test and not in the engine, so the result depends on the order of
    // callbacks. The footer has to run before the first row of the next group is added, or it
    // would show 6 instead of 3.
    BandDef det = band("DetailBand1", 5, [&](BandContext& c) {
        total += c.row()->integer(QStringLiteral("V"));
        c.add(Item::label(QStringLiteral("K"), QRectF(0, 0, 20, 4), c.text(QStringLiteral("K"))));
    });
    auto totals = [&](BandContext& c) {
        c.add(Item::label(QStringLiteral("Total"), QRectF(0, 0, 20, 4), QString::number(total)));
        // Clearing the sum after printing starts the next group at zero. Rows A and A give 1 + 2 =
        // 3, and row B alone gives 3 again.
        total = 0;
    };
    const BandDef footer = band("GroupFooterBand1", 6, totals);
    e.setSummary(band("SummaryBand1", 6, totals));
    // The group keeps the address of footer, so footer must live until run() returns. The last
    // argument asks for a new page after the group.
    Engine::Group g{[](const Row& r) { return r.text(QStringLiteral("K")); }, &footer, true};
    e.run(rowsOf({"A", "A", "B"}), det, {}, {g});
    const Document d = e.finish();

    const QStringList lines = dumpLines(d);
    // The last group prints no footer of its own: after row B comes the summary, which shows what
    // is left in total.
    const QStringList expected = {
        "page 1/2 | PageHeaderBand1#1",          "page 1/2 | DetailBand1#1 | K=\"A\"",
        "page 1/2 | DetailBand1#2 | K=\"A\"",    "page 1/2 | GroupFooterBand1#1 | Total=\"3\"",
        "page 2/2 | PageHeaderBand1#2",          "page 2/2 | DetailBand1#3 | K=\"B\"",
        "page 2/2 | SummaryBand1#1 | Total=\"3\"",
    };
    EXPECT_EQ(lines, expected);
}

TEST(ReportEngine, BandTallerThanTheRoomLeftMovesWholeAndHeightZeroTakesNoRoom) {
    Engine e(PageSetup{});   // A4 portrait: 277 mm printable
    bool zeroRan = false;
    e.band(band("A", 200), nullptr);
    // The callback of a band without height still runs, so it can be used for its side effects,
    // but the item it adds doesn't reach the dump.
    e.band(band("Zero", 0, [&](BandContext& c) {
        zeroRan = true;
        c.add(Item::label(QStringLiteral("Invisivel"), QRectF(0, 0, 20, 4), QStringLiteral("x")));
    }), nullptr);
    // The band starts at 10 + 200 = 210 mm and ends at 287, exactly the bottom margin. A band that
    // fits to the last millimetre stays, and the 10 mm one after it moves.
    e.band(band("B", 77), nullptr);    // exactly fills the page
    e.band(band("C", 10), nullptr);
    const Document d = e.finish();
    EXPECT_TRUE(zeroRan);
    const QStringList lines = dumpLines(d, {true});
    EXPECT_EQ(lines, (QStringList{"page 1/2 | A#1 y=10.0 h=200.0", "page 1/2 | Zero#1 y=210.0 h=0.0",
                                  "page 1/2 | B#1 y=210.0 h=77.0", "page 2/2 | C#1 y=10.0 h=10.0"}));
}

TEST(ReportEngine, EndPageAfterTheSummaryAddsNoPageAndTheFooterSitsOnTheSummarysPage) {
    Engine e(PageSetup{});
    e.setPageHeader(band("PageHeaderBand1", 20));
    e.setPageFooter(band("PageFooterBand1", 6, [](BandContext& c) {
        c.add(Item::label(QStringLiteral("QRSysData4"), QRectF(0, 0, 40, 4), QString::number(c.pageNumber())));
    }));
    // endPage() marks the page as finished, but a new page is opened only when another band needs
    // it. Nothing follows the summary, so the document stays at one page.
    e.setSummary(band("SummaryBand1", 10, [](BandContext& c) { c.endPage(); }));
    e.run(rowsOf({"A", "B"}), band("DetailBand1", 5));
    const Document d = e.finish();
    ASSERT_EQ(d.pages.size(), 1u);
    const QStringList lines = dumpLines(d, {true});
    // The footer sits at the bottom margin and not below the last band: 281 + 6 = 287 mm.
    EXPECT_EQ(lines.last(), "page 1/1 | PageFooterBand1#1 y=281.0 h=6.0 | QRSysData4=\"1\"");
}

TEST(ReportEngine, EndPageFromADetailStartsTheNextBandOnANewPageWithFooters) {
    Engine e(PageSetup{});
    e.setPageFooter(band("PageFooterBand1", 6));
    // Both rows end their page. The first makes the second row start page 2; the second has no
    // band after it, so there is no page 3.
    e.run(rowsOf({"A", "B"}), band("DetailBand1", 5, [](BandContext& c) { c.endPage(); }));
    const Document d = e.finish();
    EXPECT_EQ(dumpLines(d), (QStringList{"page 1/2 | DetailBand1#1", "page 1/2 | PageFooterBand1#1",
                                         "page 2/2 | DetailBand1#2", "page 2/2 | PageFooterBand1#2"}));
}

TEST(ReportEngine, EmptySubDetailPrintsHeaderOneEmptyRowAndFooter) {
    Engine e(PageSetup{});
    const BandDef h = band("GroupHeaderBand1", 5), r = band("QRSubDetail1", 4, [](BandContext& c) {
                          c.add(Item::label(QStringLiteral("IDCOMISSAO"), QRectF(0, 0, 20, 4), c.text(QStringLiteral("K"))));
                      }),
                  f = band("GroupFooterBand1", 2);
    // The third argument is called after the detail of a row has been printed, which is where
    // nested rows are placed. With no nested rows the band still prints once, and c.text() gives
    // an empty text.
    e.run(rowsOf({"A"}), band("DetailBand1", 5), [&](const Row*) { e.subDetail(&h, r, &f, rowsOf({})); });
    const Document d = e.finish();
    EXPECT_EQ(dumpLines(d), (QStringList{"page 1/1 | DetailBand1#1", "page 1/1 | GroupHeaderBand1#1",
                                         "page 1/1 | QRSubDetail1#1 | IDCOMISSAO=\"\"", "page 1/1 | GroupFooterBand1#1"}));
}

TEST(ReportEngine, PageHeaderSeesTheRowAboutToPrintAndTitleBandPrintsOnce) {
    Engine e(PageSetup{});
    e.setPageHeader(band("PageHeaderBand1", 20, [](BandContext& c) {
        c.add(Item::label(QStringLiteral("Primeiro"), QRectF(0, 0, 40, 4), c.text(QStringLiteral("K"))));
        c.add(Item::label(QStringLiteral("Pagina"), QRectF(100, 0, 40, 4), QString::number(c.pageNumber())));
    }));
    e.setTitleBand(band("TitleBand1", 10));
    // Header 20, title 10 and two rows of 120 take 270 of 277 mm, so row C opens page 2. The
    // header there shows C, the row that caused the break, and not B, the last one printed.
    e.run(rowsOf({"A", "B", "C"}), band("DetailBand1", 120));
    const Document d = e.finish();
    EXPECT_EQ(dumpLines(d), (QStringList{
                                "page 1/2 | PageHeaderBand1#1 | Primeiro=\"A\" | Pagina=\"1\"",
                                "page 1/2 | TitleBand1#1",
                                "page 1/2 | DetailBand1#1",
                                "page 1/2 | DetailBand1#2",
                                "page 2/2 | PageHeaderBand1#2 | Primeiro=\"C\" | Pagina=\"2\"",
                                "page 2/2 | DetailBand1#3",
                            }));
}

TEST(ReportEngine, PerInstanceColoursAndDisabledItemsAppearInTheDump) {
    Engine e(PageSetup{});
    BandDef det = band("DetailBand1", 5, [](BandContext& c) {
        const bool par = c.row()->integer(QStringLiteral("V")) % 2 == 0;
        c.setBackground(par ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xC0, 0xC0, 0xC0));
        // Row 1 has V = 1, so it turns grey and hides Extra; row 2 turns white and shows it. The
        // items belong to the band definition shared by both rows, so a change made for one
        // instance must not carry over to the next.
        c.setEnabled(QStringLiteral("Extra"), par);
        c.setText(QStringLiteral("K"), c.text(QStringLiteral("K")));
    });
    det.items = {Item::label(QStringLiteral("K"), QRectF(0, 0, 20, 4), {}),
                 Item::label(QStringLiteral("Extra"), QRectF(30, 0, 20, 4), QStringLiteral("par"))};
    e.run(rowsOf({"A", "B"}), det);
    EXPECT_EQ(dumpLines(e.finish()), (QStringList{"page 1/1 | DetailBand1#1 bg=#C0C0C0 | K=\"A\"",
                                                  "page 1/1 | DetailBand1#2 bg=#FFFFFF | K=\"B\" | Extra=\"par\""}));
}

TEST(ReportEngine, WordWrappedTextGrowsItsBand) {
    Engine e(PageSetup{});
    BandDef b = band("DetailBand1", 5);
    Item t = Item::label(QStringLiteral("Texto"), QRectF(0, 0, 30, 4),
                         QStringLiteral("uma linha que certamente não cabe em trinta milímetros de largura"));
    t.wordWrap = true;
    b.items = {t};
    e.band(b, nullptr);
    const Document d = e.finish();
    const BandInstance& inst = d.pages[0].bands[0];
    const int lines = int(wrapText(t.font, t.text, 30).size());
    // Makes sure the text really wrapped; with a single line the height check below would say
    // nothing about growth.
    EXPECT_GT(lines, 2);
    // The item starts at the top of the band and needs more than the 5 mm given, so the band's
    // height becomes that of the wrapped lines.
    EXPECT_NEAR(inst.rect.height(), lines * lineHeight(t.font), 0.01);
}

}  // namespace

namespace {

TEST(ReportEngine, ForceNewPageStartsABandOnAFreshPageUnlessThePageHoldsNothingYet) {
    Engine e(PageSetup{});
    e.setPageHeader(band("PageHeaderBand1", 20));
    BandDef nova = band("GroupHeaderBand1", 5);
    nova.forceNewPage = true;
    // A page header alone doesn't count as content, so the request for a new page is already met
    // here.
    e.band(nova, nullptr);          // first on its page: no empty page before it
    e.band(band("DetailBand1", 5), nullptr);
    e.band(nova, nullptr);
    // The same request made from the callback, before the band is placed. Page 2 already holds a
    // group header, so the band goes to page 3. Its number is 2 because instances are counted by
    // name, even across separate definitions.
    e.band(band("DetailBand1", 5, [](BandContext& c) { c.forceNewPage(); }), nullptr);
    EXPECT_EQ(dumpLines(e.finish()), (QStringList{"page 1/3 | PageHeaderBand1#1", "page 1/3 | GroupHeaderBand1#1",
                                                  "page 1/3 | DetailBand1#1", "page 2/3 | PageHeaderBand1#2",
                                                  "page 2/3 | GroupHeaderBand1#2", "page 3/3 | PageHeaderBand1#3",
                                                  "page 3/3 | DetailBand1#2"}));
}

}  // namespace

}  // namespace test_ReportEngine
