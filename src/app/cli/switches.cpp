// --option NAME of tivra-cli: the check-mark switches of the load and save path, by the names of
// their menu items, so that the load-time deletions and the save options run without a window.
#include <QTextStream>

#include "app/cli/commands.h"
#include "model/options.h"

QString OptionSwitchNames() {
  QStringList names;
  for (const tivra::OptionSwitch& s : tivra::OptionSwitches()) names << QString::fromLatin1(s.name);
  return names.join(QLatin1String(", "));
}

bool CheckOptionSwitch(const char* command, const QString& name) {
  if (tivra::FindOptionSwitch(name)) return true;
  QTextStream(stderr) << "tivra-cli " << command << ": unknown option '" << name << "' (one of "
                      << OptionSwitchNames() << ")\n";
  return false;
}

void ApplyOptionSwitches(const QStringList& names, tivra::EditorOptions* options) {
  for (const QString& name : names)
    if (const tivra::OptionSwitch* s = tivra::FindOptionSwitch(name)) options->*(s->field) = true;
}
