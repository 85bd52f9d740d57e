#include <QTextStream>

#include "app/cli/commands.h"
#include "model/texts.h"

namespace {

// The escapes of the language files, so that the output reads back as one: "\#", "\\", "\n".
QString Escaped(QString text) {
  text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  text.replace(QLatin1Char('#'), QLatin1String("\\#"));
  text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
  return text;
}

}  // namespace

int RunTexts(const QStringList& args) {
  QTextStream out(stdout);
  QTextStream err(stderr);
  int language = tivra::kHungarian;
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--lang") && i + 1 < args.size()) {
      const QString code = args[++i];
      if (code == QLatin1String("hu")) language = tivra::kHungarian;
      else if (code == QLatin1String("en")) language = tivra::kEnglish;
      else {
        err << "tivra-cli texts: unknown language '" << code << "' (hu or en)\n";
        return 2;
      }
    } else {
      err << "tivra-cli texts: unexpected argument '" << args[i] << "'\n";
      return 2;
    }
  }
  for (int n = 1; n <= tivra::kTextCount; ++n) {
    if (!tivra::TxIsSet(language, n, 1) && !tivra::TxIsSet(language, n, 2)) continue;
    // The layout of the language files: number, "#", caption, "#", hint, the second "#" also
    // when the hint is empty.
    out << n << '#' << Escaped(tivra::TxIn(language, n, 1)) << '#' << Escaped(tivra::TxIn(language, n, 2)) << '\n';
  }
  return 0;
}
