#pragma once
// Running a batch operation of the Műveletek menu from the window: quietly, with the grid position
// kept, then the list heading, the result message and the list page when the result asks for it.
#include <functional>

#include "editing/batchpass.h"
#include "editing/rowops.h"

namespace tivra {

class TFelirat;

void RunBatchCommand(TFelirat& w, const std::function<BatchResult()>& op);

// After the program changed the table quietly, the grid and the current-cue boxes show the
// current row as it is now: a deleted or changed row must not stay in the boxes, where the next
// keystroke would store it over another cue.
void ShowCurrentRowAgain(TFelirat& w);

// The grid's second-text column chooses the second text for the commands that offer it.
TextColumn ChosenTextColumn(TFelirat& w);

}  // namespace tivra
