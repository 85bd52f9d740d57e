// tivra-cli: headless use of the editor's core (reading, converting, listing texts).
#include <QCoreApplication>
#include <QTextStream>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <functional>
#include <map>

#include "app/cli/commands.h"

namespace {

struct Command {
  const char* usage;
  std::function<int(const QStringList&)> run;
};

const std::map<QString, Command>& Commands() {
  static const std::map<QString, Command> commands{
      {QStringLiteral("info"), {"info FILE [--codepage NAME]  read a subtitle file, print what was found as JSON", RunInfo}},
      {QStringLiteral("dump"), {"dump FILE [--codepage NAME]  the same with every cue", RunDump}},
      {QStringLiteral("convert"), {"convert FILE -o OUT [--format NAME] [--encoding ANSI|Unicode|UTF] [--codepage NAME] [--fps TEXT]\n                            save or export a subtitle file", RunConvert}},
      {QStringLiteral("formats"), {"formats                   list the export formats with their extensions", RunFormats}},
      {QStringLiteral("texts"), {"texts [--lang hu|en]      print the interface text table", RunTexts}},
  };
  return commands;
}

void PrintHelp(QTextStream& out) {
  out << "Usage: tivra-cli COMMAND [ARGS]\n"
         "       tivra-cli --help | --version\n\n"
         "Commands:\n";
  for (const auto& [name, cmd] : Commands()) out << "  " << cmd.usage << "\n";
  out << "\nExit status: 0 done, 1 the input could not be read as a subtitle, 2 usage error,\n"
         "3 the file cannot be opened, 4 the output could not be written.\n";
}

// Reading a large subtitle touches tens of megabytes of small allocations, and on virtual
// machines every 4 KB page fault is expensive. glibc's malloc takes transparent huge pages when
// its tunable says so, and reads tunables only at start-up: so the process restarts itself once
// with the tunable added. When it is already there, or exec fails, nothing changes.
void PreferHugePages(char** argv) {
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  if (tunables && std::strstr(tunables, "glibc.malloc.hugetlb")) return;
  std::string value = "glibc.malloc.hugetlb=1";
  if (tunables && *tunables) value = std::string(tunables) + ":" + value;
  ::setenv("GLIBC_TUNABLES", value.c_str(), 1);
  ::execv("/proc/self/exe", argv);
}

}  // namespace

int main(int argc, char** argv) {
  PreferHugePages(argv);
  QCoreApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  QTextStream out(stdout);
  QTextStream err(stderr);
  QStringList args = app.arguments().mid(1);
  if (args.isEmpty()) {
    PrintHelp(err);
    return 2;
  }
  const QString name = args.takeFirst();
  if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
    PrintHelp(out);
    return 0;
  }
  if (name == QLatin1String("--version")) {
    out << "tivra-cli " << TIVRA_VERSION << "\n";
    return 0;
  }
  const auto it = Commands().find(name);
  if (it == Commands().end()) {
    err << "tivra-cli: unknown command '" << name << "' (see tivra-cli --help)\n";
    return 2;
  }
  return it->second.run(args);
}
