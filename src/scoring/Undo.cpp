// Taking a point award back (tick) or giving it again (untick), each confirmed by the operator.
// The undo record is never changed here and no win is tested.

#include "app/Pelmar.h"

#include "platform/Controls.h"

namespace pelmar {

void TPelmarform::CLBUndoClickCheck()
{
    const int item = CLBUndo->currentRow();
    if (item < 0 || item >= Model->undoEntries().size())
        return;
    // A refusal (a decided bout, the question answered No) puts the tick back as it was.
    if (Command().undo(item, CLBUndo->isChecked(item)) != Bout::Refusal::None)
        CLBUndo->setChecked(item, Model->undoEntries()[item].takenBack);
}

} // namespace pelmar
