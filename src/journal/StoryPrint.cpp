/*
 * Prints the story held in the console's memo as pages of wrapped text. Page setup and printing
 * both work on the printer that StoryPrinter gives, so settings made in one dialog carry over to
 * the other. PrintStory first lays out the whole text into a flat list of rows, because the footer
 * shows the page total and that must be known before the first page is drawn. It then paints the
 * rows page by page.
 */
#include "journal/StoryPrint.h"

#include "app/Pelmar.h"
#include "lang/Texts.h"
#include "platform/Dialogs.h"
#include "journal/StoryFiles.h"

#include <QFontMetricsF>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <vector>

namespace pelmar {

namespace {

QFont BodyFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10);
    return font;
}

} // namespace

void ShowPrinterSetup(TPelmarform &console)
{
    QPageSetupDialog dialog(&StoryPrinter(console), &console);
    dialog.exec();
}

void PrintStoryWithDialog(TPelmarform &console)
{
    QPrinter &printer = StoryPrinter(console);
    QPrintDialog dialog(&printer, &console);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only a negative result counts as a failure. The message names the output file when one is
    // set, otherwise the printer.
    if (PrintStory(printer, StoryLines(*console.Memo1), console.StoryFileName, QDate::currentDate()) < 0)
        ShowError(lang::say(lang::msg::PrintFailed, console.LanguageIndex)
                      .arg(printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName()));
}

int PrintStory(QPrinter &printer, const QStringList &lines, const QString &title, const QDate &date)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return -1;
    // The painter's origin is the top left of the printable area the page settings leave.
    const qreal width = printer.width();
    const qreal height = printer.height();
    const QFont body = BodyFont();
    QFont small = body;
    small.setPointSizeF(8);
    const QFontMetricsF bodyMetrics(body, &printer);
    const QFontMetricsF smallMetrics(small, &printer);
    const qreal band = 2 * smallMetrics.lineSpacing(); // header and footer
    const qreal lineHeight = bodyMetrics.lineSpacing();
    // One band stays free at the top and one at the bottom. With height 1000, band 40 and line
    // height 18 that is 920 / 18, so 51 rows. The minimum of 1 keeps the page count below from
    // dividing by zero.
    const int rowsPerPage = std::max(1, int((height - 2 * band) / lineHeight));

    // Every story line laid out to the page width; a row is one printed line of one of them.
    struct Row {
        int layout;
        int line; // -1: an empty story line
    };
    // QTextLayout cannot be copied, so the vector holds pointers; the layouts must live until the
    // rows are drawn.
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    std::vector<Row> rows;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString &text : lines) {
        auto layout = std::make_unique<QTextLayout>(text, body, &printer);
        layout->setTextOption(option);
        layout->beginLayout();
        int count = 0;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, 0));
            // layouts.size() is the index this layout will have once it is pushed after the loop.
            rows.push_back({int(layouts.size()), count++});
        }
        layout->endLayout();
        if (count == 0)
            rows.push_back({int(layouts.size()), -1});
        layouts.push_back(std::move(layout));
    }

    // Rounds up: 120 rows at 50 per page give 169 / 50 = 3 pages. An empty story still gets one
    // page.
    const int pages = std::max<int>(1, (int(rows.size()) + rowsPerPage - 1) / rowsPerPage);
    int first = 1;
    int last = pages;
    // The end is cut to the story: pages 2 to 9 of 3 print as 2 and 3.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage();
        last = std::min(pages, std::max(first, printer.toPage()));
    }
    const QString dateText = date.toString(QStringLiteral("yyyy.MM.dd."));
    int printed = 0;
    for (int page = first; page <= last; ++page) {
        // begin() has already opened the first page, so a new one is needed only between pages.
        if (printed > 0)
            printer.newPage();
        ++printed;
        painter.setFont(small);
        const qreal dateWidth = smallMetrics.horizontalAdvance(dateText);
        const QRectF head(0, 0, width, smallMetrics.lineSpacing());
        painter.drawText(head, Qt::AlignLeft | Qt::AlignVCenter,
                         smallMetrics.elidedText(title, Qt::ElideMiddle, width - dateWidth - band));
        painter.drawText(head, Qt::AlignRight | Qt::AlignVCenter, dateText);
        painter.drawLine(QPointF(0, 1.4 * smallMetrics.lineSpacing()), QPointF(width, 1.4 * smallMetrics.lineSpacing()));
        painter.drawText(QRectF(0, height - smallMetrics.lineSpacing(), width, smallMetrics.lineSpacing()),
                         Qt::AlignCenter, QStringLiteral("%1 / %2").arg(page).arg(pages));

        const int begin = (page - 1) * rowsPerPage;
        const int end = std::min<int>(int(rows.size()), begin + rowsPerPage);
        // Each line was laid out at (0, 0), so the offset given here alone decides its place on
        // the page.
        for (int r = begin; r < end; ++r)
            if (rows[r].line >= 0)
                layouts[rows[r].layout]->lineAt(rows[r].line).draw(&painter, QPointF(0, band + (r - begin) * lineHeight));
    }
    painter.end();
    return printed;
}

} // namespace pelmar
