// tivra-cli: headless use of the editor's core (reading, converting, listing texts).
#include <QCoreApplication>
#include <QTextStream>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#include <functional>
#include <map>

#include "app/cli/commands.h"
#include "checks/overlap.h"

namespace {

// One entry of the command table. usage is the help text, printed verbatim after a two-space
// indent; its first word is the command's name, and its continuation lines are padded to the
// description column. run gets every argument after the command's name and returns the process's
// exit status.
struct Command {
  const char* usage;
  std::function<int(const QStringList&)> run;
};

// The table is a function-local static, built once on the first call and shared by the help text
// and by the dispatch in main. As a std::map keyed by QString, it keeps the commands sorted by
// name, so PrintHelp lists them alphabetically (associate, check, colours, convert, ...) whatever
// order the initialiser gives. A lookup matches only the exact, case-sensitive name.
const std::map<QString, Command>& Commands() {
  static const std::map<QString, Command> commands{
      {QStringLiteral("info"), {"info FILE [--codepage NAME] [--guess-encoding] [--option NAME]...\n"
                                "                            read a subtitle file, print what was found as JSON;\n"
                                "                            --guess-encoding reads a file without a mark that is not\n"
                                "                            UTF-8 in the code page its letters suggest", RunInfo}},
      {QStringLiteral("dump"), {"dump FILE [--codepage NAME] [--guess-encoding] [--option NAME]... [--second SECOND]\n"
                                "                            the same with every cue; --second reads SECOND (SubRip or\n"
                                "                            MicroDVD) into the rows by order and adds its \"text2\"", RunDump}},
      {QStringLiteral("convert"), {"convert FILE -o OUT [--format NAME] [--encoding ANSI|Unicode|UTF] [--codepage NAME]\n"
                                   "        [--fps TEXT] [--option NAME]... [--second SECOND --second-out OUT2]\n"
                                   "                            save or export a subtitle file in the format OUT names:\n"
                                   "                            .srt SubRip (time mode), .sub MicroDVD (frame mode), the\n"
                                   "                            timing mode converted with --fps; another extension is the\n"
                                   "                            one catalogue format that has it, or --format NAME, whose\n"
                                   "                            extension OUT must carry; --second reads a translation into\n"
                                   "                            the rows by order and writes it into OUT2 (.srt or .sub) in\n"
                                   "                            its own encoding", RunConvert}},
      {QStringLiteral("check"), {"check FILE [--repair] [--step 1|10] [--min-length] [--errors-only] [--stats] [--lang hu|en]\n"
                                 "        [-o OUT]\n"
                                 "                            the overlap check: equal starts, overlaps and inverted cues\n"
                                 "                            listed, or with --repair mended (step 1 or 10 ms, 1 or 5\n"
                                 "                            frames; --min-length lengthens cues under 0,5 s / 10 frames);\n"
                                 "                            --errors-only lists only the overlaps, --stats counts short cues", RunCheck}},
      {QStringLiteral("repair"), {"repair FILE --strategy end|middle|start [--lang hu|en] [-o OUT]\n"
                                  "                            mend every overlap: the start moves to the previous end (end),\n"
                                  "                            both meet in the middle (middle), or the previous end moves to\n"
                                  "                            the start (start)", RunRepair}},
      {QStringLiteral("list"), {"list FILE --kind short|half|empty|lines|threshold|reading|oneword [--threshold N]\n"
                                "        [--ms 40|50] [--lang hu|en]\n"
                                "                            one problem list of the Lista menu with its heading", RunList}},
      {QStringLiteral("colours"), {"colours FILE [--switch 38|3|58|reading40|reading50]... [--threshold N]\n"
                                   "                            the grid's background colour of every cell, per row and\n"
                                   "                            column, as #RRGGBB or null", RunColours}},
      {QStringLiteral("shift"), {"shift FILE --by AMOUNT [--row N (--up|--down) [--count N]] [--start] [--end] [-o OUT]\n"
                                 "                            move starts and ends by +/-hh:mm:ss,mmm (SubRip) or +/-N\n"
                                 "                            frames (MicroDVD): all cues, or from row N up or down for\n"
                                 "                            N rows; --start/--end pick the values (default both)", RunShift}},
      {QStringLiteral("stretch"), {"stretch FILE [--first-start T] [--last-start T] [--first ROW] [--last ROW]\n"
                                   "        [--keep-durations] [-o OUT]\n"
                                   "                            put the first and/or the last start on T and re-time the\n"
                                   "                            rows between in proportion", RunStretch}},
      {QStringLiteral("round"), {"round FILE [-o OUT]        round every time to 100 ms (half to even)", RunRound}},
      {QStringLiteral("lengthen"), {"lengthen FILE --to 0.5|0.75 [--lang hu|en] [-o OUT]\n"
                                    "                            lengthen cues shorter than 0,5 s or 0,75 s (13 frames)", RunLengthen}},
      {QStringLiteral("sort"), {"sort FILE [--lang hu|en] [-o OUT]\n"
                                "                            order the cues by start time, then check overlaps", RunSort}},
      {QStringLiteral("split"), {"split FILE --at ROW --new-start T\n"
                                 "                            write \"NAME cd1.EXT\" and \"NAME cd2.EXT\" beside FILE, the\n"
                                 "                            second starting at T; an existing one: exit status 4", RunSplit}},
      {QStringLiteral("join"), {"join FIRST SECOND --second-start T -o OUT\n"
                                "                            one subtitle of two parts, the second starting at T", RunJoin}},
      {QStringLiteral("fix"), {"fix FILE --op NAME [--op NAME]... [--threshold N] [--step 1|10] [--dash-second]\n"
                               "        [--lang hu|en] [-o OUT]\n"
                               "                            run the clean-up operations in the order given (names\n"
                               "                            below); sound-words and sound-words-extra remove sound\n"
                               "                            descriptions and speaker labels. break is the aggressive\n"
                               "                            line breaking at the threshold N (10-99, default 37),\n"
                               "                            split4 splits four-line cues, halve breaks 38-72 letter\n"
                               "                            lines, join-short joins short two-line cues, basic-errors\n"
                               "                            is the basic-error formatting (its Hungarian rules with\n"
                               "                            --lang hu). full-format runs the full formatting: the\n"
                               "                            overlap repair steps by 1 ms / 1 frame or with --step 10 by\n"
                               "                            10 ms / 5 frames; --dash-second runs its dash repair on the\n"
                               "                            second text", RunFix}},
      {QStringLiteral("find"), {"find FILE --text X [--whole-word] [--case] [--across-breaks] [--from ROW] [--back] [--all]\n"
                                "        [--lang hu|en]\n"
                                "                            the rows whose text holds X, as the search tab finds them:\n"
                                "                            the first after row ROW (--back: before it; without --from\n"
                                "                            from the edge of the table), or --all every one into the list;\n"
                                "                            \"found\" gives row, position (1-based), start, end, text", RunFind}},
      {QStringLiteral("replace"), {"replace FILE --find X --with Y [--whole-word] [--case] [--at-start] [--lang hu|en]\n"
                                   "        [-o OUT]\n"
                                   "                            replace all: the count, one change-log entry a replacement\n"
                                   "                            in the list, the cues; --at-start only at a text's beginning", RunReplace}},
      {QStringLiteral("effect"), {"effect FILE --row N (--typewriter | --karaoke RRGGBB) [-o OUT]\n"
                                  "                            turn cue N into one cue a letter that shows (typewriter) or\n"
                                  "                            colours (karaoke) its text step by step", RunEffect}},
      {QStringLiteral("formats"), {"formats                   list the export formats with their extensions", RunFormats}},
      {QStringLiteral("hash"), {"hash FILE                 the movie hash of a video (16 hexadecimal digits); a file\n"
                                "                            under 64 KiB has none (exit status 1)", RunHash}},
      {QStringLiteral("mediainfo"), {"mediainfo VIDEO [--no-library] [--lang hu|en]\n"
                                     "                            the video information, the stream items with their\n"
                                     "                            track descriptions and the media-information library's\n"
                                     "                            long report, as JSON; --no-library leaves the library\n"
                                     "                            out; not a video: exit status 1", RunMediaInfo}},
      {QStringLiteral("tracks"), {"tracks MKV                the subtitle tracks of a Matroska file, one a line: the\n"
                                  "                            caption of the track list, a tab, the track description", RunTracks}},
      {QStringLiteral("extract"), {"extract MKV --track DESC --out-dir DIR [--overwrite] [--load]\n"
                                   "                            export one subtitle track (a description from tracks, or\n"
                                   "                            its number) with mkvextract; progress on standard error, the\n"
                                   "                            written file on standard output. An existing file is kept\n"
                                   "                            unless --overwrite; --load reads the export as the editor\n"
                                   "                            would after it. Exit 1 when the export failed. mkvextract\n"
                                   "                            and mkvmerge come from TIVRA_MKVEXTRACT / TIVRA_MKVMERGE\n"
                                   "                            or the PATH", RunExtract}},
      {QStringLiteral("texts"), {"texts [--lang hu|en]      print the interface text table", RunTexts}},
      {QStringLiteral("online"), {"online search VIDEO [--endpoint URL] [--ca FILE] [--langs hun,eng] [--timeout MS]\n"
                                  "       [--lang hu|en]     search the online subtitle service by the video's hash\n"
                                  "                            and size: the results as JSON rows (exit 3 when the\n"
                                  "                            service cannot be reached or refuses the log-in)\n"
                                  "  online download VIDEO --rows 1,2 --dir DIR [same options]\n"
                                  "                            search, then download and unpack the given rows into\n"
                                  "                            DIR (never over an existing file); exit 4 when a row\n"
                                  "                            could not be downloaded", RunOnline}},
      {QStringLiteral("associate"), {"associate (--register | --unregister | --status) [EXT ...] [--program PATH] [--lang hu|en]\n"
                                     "                            make the editor the current user's opener of .srt,\n"
                                     "                            .sub, .ssa, .ass (all four without EXT); exit 4 on failure",
                                     RunAssociate}},
      {QStringLiteral("settings"), {"settings show             Settings.ini of the configuration folder (TIVRA_CONFIG_DIR)\n"
                                    "                            decoded as JSON; exit 1 when the editor would refuse it", RunSettings}},
      {QStringLiteral("recent"), {"recent                    the recent-file list and last folder of Directory.dat as JSON", RunRecent}},
  };
  // Returns a reference to the static, so each call gets the same map without copying its
  // std::function members.
  return commands;
}

// Writes the whole help to the stream it is given. main passes standard output for --help and
// standard error when no command is given, so only a requested help lands on standard output.
void PrintHelp(QTextStream& out) {
  out << "Usage: tivra-cli COMMAND [ARGS]\n"
         "       tivra-cli --help | --version\n\n"
         "Commands:\n";
  // The structured binding walks the map in key order. Each usage string already carries its own
  // line breaks and the padding of its continuation lines, so only the leading two spaces and the
  // final line break are added here.
  for (const auto& [name, cmd] : Commands()) out << "  " << cmd.usage << "\n";
  // The operation names are asked of FixOperationNames when the help is printed rather than
  // written into the fix usage string, so the help follows that function's list.
  out << "\nfix --op names: " << FixOperationNames() << "\n";
  // The switch names likewise come from OptionSwitchNames. The statuses listed after them match
  // main's own: 0 for help and version, 2 for a missing or unknown command.
  out << "\n--option NAME switches on a load or save option, named as its menu item; repeatable:\n  "
      << OptionSwitchNames()
      << "\n(MIuressortorles, MIkettocsillag and MIkottajel delete empty, \"* *\" and note-sign cues on\n"
         "load, MIszokoz a leading blank, MImax2 up to two leading line breaks; MIUresNe leaves empty cues\n"
         "out of a save. The switches of the window alone, MIBeolvas, MICbki and MIbefkezd, change\n"
         "nothing here.)\n"
         "\nExit status: 0 done, 1 the input could not be read as a subtitle or has no cues, 2 usage\n"
         "error, 3 the file cannot be opened, 4 the output could not be written.\n";
}

// Reading a large subtitle touches tens of megabytes of small allocations, and on virtual
// machines every 4 KB page fault is expensive. So malloc is told to serve everything, large
// buffers too, from one heap that grows in big steps, and that heap is marked for transparent
// huge pages: one fault then maps 2 MB. This is what glibc's malloc.hugetlb tunable does, without
// restarting the process to set it.
void PreferHugePages() {
  // The heap reserves its room at once (address space only: pages are touched as they are used),
  // because memory added to the heap later would not carry the mark.
  constexpr int kRoom = 512 << 20;
  // An allocation of 32 MiB (32 << 20 = 33 554 432 bytes) or more still gets its own mapping;
  // anything smaller now comes from the heap. Setting the threshold explicitly also stops glibc
  // from raising it on its own as large blocks are freed.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);  // glibc's largest
  // Each time the heap must grow, it asks the kernel for 512 MiB (kRoom = 536 870 912 bytes)
  // beyond what the request needs, so the first growth reserves the whole room in one step.
  mallopt(M_TOP_PAD, kRoom);
  // Free memory at the heap's top is returned to the kernel only once it exceeds the same 512 MiB.
  // Freeing the probe below therefore does not shrink the heap back and lose the range just
  // marked.
  mallopt(M_TRIM_THRESHOLD, kRoom);
  // One MiB is below the mapping threshold, so the heap serves it, and with the top pad the heap
  // grows by the request plus 512 MiB at this call.
  void* probe = std::malloc(size_t(1) << 20);  // more than the heap has free: it grows now
  // sbrk(0) returns the current program break without moving it. That is the end of the heap just
  // grown and the upper edge of the range to mark.
  char* top = static_cast<char*>(sbrk(0));
  // Two MiB, the huge page size the comments above count on. Only a 2 MiB block aligned to 2 MiB
  // can be backed by one huge page.
  const uintptr_t page = uintptr_t(2) << 20;
  // Rounds the probe's address up to the next 2 MiB boundary by adding page - 1 and clearing the
  // low bits. A probe at 0x1234567 gives 0x1434566, masked to 0x1400000; an address that is
  // already aligned stays where it is.
  char* from = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(probe) + page - 1) & ~(page - 1));
  // Only a non-empty range below the break is marked; if the aligned start is at or past the
  // break, nothing is advised. The part of the heap below the first boundary keeps ordinary pages.
  // The call's result is not looked at, so without transparent huge pages the process runs on with
  // ordinary pages.
  if (from < top) madvise(from, size_t(top - from), MADV_HUGEPAGE);
  // The probe goes back to malloc. With the trim threshold at 512 MiB, the reserved room stays in
  // the heap for the allocations that follow.
  std::free(probe);
}

}  // namespace

// Dispatches the first argument to the matching entry of Commands. Help, version and unknown names
// are turned into exit statuses here, and the process ends with _Exit once the command returns.
int main(int argc, char** argv) {
  // Called before the application object exists, so Qt's own start-up allocations already come
  // from the enlarged, marked heap.
  PreferHugePages();
  QCoreApplication app(argc, argv);
  // A save with --option MIMentAt lists the overlaps it writes, as the editor's save does.
  tivra::InstallSaveTimeOverlapCheck();
  // The C library's number formatting and parsing use '.' as the decimal separator whatever the
  // user's locale. This comes after the application object, which on Unix sets the locale from the
  // environment.
  std::setlocale(LC_NUMERIC, "C");
  // Both streams buffer, and they are flushed by hand at the end because _Exit skips their
  // destructors.
  QTextStream out(stdout);
  QTextStream err(stderr);
  // arguments() starts with the program's own path; mid(1) drops it, so args holds exactly what
  // follows tivra-cli on the command line.
  QStringList args = app.arguments().mid(1);
  // No arguments at all is a usage error: the help goes to standard error and the status is 2.
  if (args.isEmpty()) {
    PrintHelp(err);
    return 2;
  }
  // The first argument names the command and is removed. The command's run therefore gets only its
  // own arguments: "tivra-cli check a.srt --stats" passes "a.srt" and "--stats".
  const QString name = args.takeFirst();
  // --help and -h are recognised only in the command position. After a command name they reach
  // that command's own argument parsing.
  if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
    PrintHelp(out);
    return 0;
  }
  // Prints the program name and version on standard output and exits with status 0.
  if (name == QLatin1String("--version")) {
    out << "tivra-cli " << TIVRA_VERSION << "\n";
    return 0;
  }
  // Any other first argument must be a command name exactly. An option placed before the command,
  // as in "--lang hu check", is reported as an unknown command.
  const auto it = Commands().find(name);
  if (it == Commands().end()) {
    err << "tivra-cli: unknown command '" << name << "' (see tivra-cli --help)\n";
    return 2;
  }
  // The command's own status becomes the process's: 0 done, 1 unreadable subtitle, 2 usage, 3
  // cannot open, 4 cannot write, as the help lists them.
  const int status = it->second.run(args);
  // Everything is written and closed by now (saves commit before they return). Leaving without
  // the library and static teardown saves the milliseconds a large read leaves to clean up.
  out.flush();
  err.flush();
  // _Exit runs no atexit handlers and flushes no stdio buffers, so the C streams are flushed by
  // hand. fflush(nullptr) flushes every open output stream, including text the JSON writer sent to
  // stdout with fwrite.
  std::fflush(nullptr);
  // Ends the process at once with the command's status, skipping static destructors such as the
  // command table's.
  std::_Exit(status);
}
