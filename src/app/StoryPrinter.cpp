#include "app/StoryPrinter.h"

#include "app/Pelmar.h"

#include <QPrinter>

namespace pelmar {

namespace {

// The console's printer, created on the first print command (asking the print system for its
// printers takes a moment) and owned by the console.
class PrinterHolder : public QObject {
public:
    static constexpr const char *Name = "StoryPrinter";
    explicit PrinterHolder(QObject *parent) : QObject(parent) { setObjectName(QLatin1String(Name)); }
    QPrinter printer{QPrinter::HighResolution};
};

} // namespace

QPrinter &StoryPrinter(TPelmarform &console)
{
    auto *holder = dynamic_cast<PrinterHolder *>(
        console.findChild<QObject *>(QLatin1String(PrinterHolder::Name), Qt::FindDirectChildrenOnly));
    if (!holder)
        holder = new PrinterHolder(&console);
    return holder->printer;
}

} // namespace pelmar
