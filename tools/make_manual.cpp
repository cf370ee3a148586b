// Writes the user manual "Rizoro dezeduv.pdf" from its Markdown source at build time.
//
//   make_manual <manual.md> <output.pdf>   the manual
//   make_manual --key-table                the key table as Markdown (for the README)
//
// The source may hold {{KEY_TABLE}}, {{KEYBOARD}} and {{VERSION}}: the key table and the
// keyboard picture are made from the program's own key table, so the manual never drifts from
// the keys the console answers to.

#include "aids/Bill.h"
#include "aids/KeyTable.h"

#include <QApplication>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <cstdio>

namespace {

// The keyboard window's picture, drawn at three times its size for print.
QImage keyboardPicture()
{
    pelmar::TFBill window;
    QWidget *picture = window.Image1;
    QPixmap pixmap(picture->size() * 3);
    pixmap.setDevicePixelRatio(3);
    pixmap.fill(Qt::white);
    picture->render(&pixmap);
    return pixmap.toImage();
}

// Tables with ruled cells and a shaded header; images at their drawn size.
void polish(QTextDocument &doc, const QSize &pictureSize)
{
    for (QTextFrame *frame : doc.rootFrame()->childFrames()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table)
            continue;
        QTextTableFormat format = table->format();
        format.setBorder(0.5);
        format.setBorderBrush(QColor(0x99, 0x99, 0x99));
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderCollapse(true);
        format.setCellPadding(3);
        format.setCellSpacing(0);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setHeaderRowCount(1);
        table->setFormat(format);
        for (int column = 0; column < table->columns(); ++column) {
            QTextTableCell cell = table->cellAt(0, column);
            QTextCharFormat header = cell.format();
            header.setBackground(QColor(0xe8, 0xe8, 0xe8));
            cell.setFormat(header);
        }
    }
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            image.setWidth(pictureSize.width());
            image.setHeight(pictureSize.height());
            QTextCursor cursor(&doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
        }
    }
}

int fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "make_manual: %s %s\n", what, qPrintable(detail));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 2 && args[1] == QLatin1String("--key-table")) {
        std::fputs(pelmar::KeyTableMarkdown().toUtf8().constData(), stdout);
        return 0;
    }
    if (args.size() != 3)
        return fail("usage:", QStringLiteral("make_manual <manual.md> <output.pdf> | make_manual --key-table"));

    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly))
        return fail("cannot read", args[1] + QStringLiteral(": ") + source.errorString());
    QString text = QString::fromUtf8(source.readAll());
    text.replace(QLatin1String("{{KEY_TABLE}}"), pelmar::KeyTableMarkdown());
    text.replace(QLatin1String("{{KEYBOARD}}"), QStringLiteral("![The keys of the console](keyboard.png)"));
    text.replace(QLatin1String("{{VERSION}}"), QStringLiteral(PELMAR_VERSION));

    QTextDocument doc;
    QFont body(QStringLiteral("Liberation Serif"));
    body.setPointSizeF(10.5);
    doc.setDefaultFont(body);
    doc.setDocumentMargin(0);
    doc.setMarkdown(text);
    // After the text: setting the text drops the resources added before.
    const QImage picture = keyboardPicture();
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("keyboard.png")), picture);
    polish(doc, picture.size() / 3);

    // Written whole or not at all, so a failed run never leaves half a manual behind.
    QSaveFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly))
        return fail("cannot write", args[2] + QStringLiteral(": ") + out.errorString());
    {
        QPdfWriter pdf(&out);
        pdf.setTitle(QStringLiteral("Pelmar: user manual"));
        pdf.setCreator(QStringLiteral("Pelmar ") + QStringLiteral(PELMAR_VERSION));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 18, 20, 18),
                                      QPageLayout::Millimeter));
        pdf.setResolution(300);
        doc.print(&pdf);
    }
    if (!out.commit())
        return fail("cannot write", args[2] + QStringLiteral(": ") + out.errorString());
    return 0;
}
