#pragma once
// Drawing and exporting a prepared document. One page painter serves the
// preview, the printer and the PDF file; HTML, CSV and plain text are written
// from the document model.
#include <QByteArray>
#include <QString>
#include <functional>

#include "platform/report/Document.h"

class QPainter;
class QSaveFile;

namespace report {

// Paints one page with the paper's top left corner at the painter's origin;
// `pxPerMm` device pixels per millimetre.
void paintPage(QPainter& p, const Page& page, const PageSetup& setup, double pxPerMm);

// A PDF of every page (of every part, in order), fonts embedded with their
// Unicode map. Throws std::runtime_error when the file cannot be written.
void writePdf(const Composite& c, const QString& path);
// One HTML file, UTF-8, pictures inside it, no page links.
QByteArray toHtml(const Composite& c);
// One ";"-separated line per band instance, its texts left to right; Windows-1252.
QByteArray toCsv(const Composite& c);
// Each page as a grid of characters; Windows-1252.
QByteArray toText(const Composite& c);

// Writes the export the file name's extension names (.pdf, .html/.htm, .csv, .txt).
// Every export, writePdf's included, is written beside the target and only
// then put in its place: when anything fails, a file already at the path is
// left whole, no partial file remains, and std::runtime_error is thrown.
void saveAs(const Composite& c, const QString& path);

// Called with the finished temporary file just before it replaces the target,
// so that a test can make an export fail there (cancelWriting() or a throw)
// without a full disk or a read-only folder. Empty: nothing is done.
void setBeforeExportCommit(std::function<void(QSaveFile&)> hook);

}  // namespace report
