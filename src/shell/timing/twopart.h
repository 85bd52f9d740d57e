#pragma once
// The split and join pages of a two-part subtitle (TScd2 "1-->2", TScd1 "2-->1").
#include <QString>
#include <functional>

namespace tivra {

class TFelirat;

void InstallTwoPartPages(TFelirat& w);
// Replaces the file dialog of the join wizard's three browse buttons (tests answer with a name;
// an empty name is a cancelled dialog). A null picker goes back to the dialog.
void SetJoinFilePicker(std::function<QString(const QString& filter)> picker);

}  // namespace tivra
