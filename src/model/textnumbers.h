#pragma once
// Numbers of the interface texts that core code builds into lines of its own (problem-list
// entries, labels). Captions of controls are bound by number where the control is made.
namespace tivra::txt {

inline constexpr int kCharCountLabel = 301;   // "Karakterszám:"
inline constexpr int kCharCountUnit = 302;    // "betű"
inline constexpr int kProblemCause = 1121;    // "Hiba oka: sortöréssel kezdődő sor"
inline constexpr int kProblemInRow = 1122;    // "Ebben a sorban fordult elő a hiba:"
inline constexpr int kFrom = 1021;            // "Miről"
inline constexpr int kTo = 1022;              // "Mire"

// Message captions (caption table index) and message pairs used by the editing commands.
inline constexpr int kCaptionError = 1;        // "Hiba!"
inline constexpr int kCaptionResult = 2;       // "Eredmény"
inline constexpr int kCaptionInformation = 3;  // "Információ"
inline constexpr int kCaptionWarning = 7;      // "Figyelmeztetés"
inline constexpr int kCaptionDeleting = 9;     // "Törlés!"

inline constexpr int kPairNothingToModify = 35;  // "Nem találtam módosítandó táblát!"
inline constexpr int kPairInvalidInput = 73;     // "Helytelenül töltötte ki az adott mezőt!"
inline constexpr int kPairSlowShift = 82;        // "A 2. feliratban ... lelassult!" / "(Ez az üzenet csak egyszer ...)"
inline constexpr int kPairNoLineBreak = 119;     // "Nincs sortörés a sorban, ..."
inline constexpr int kPairNoBreakPlace = 120;    // "Ezen a felirattáblán nem hajtható végre a sortörés!"
inline constexpr int kPairOnlyFromSecond = 121;  // "Csak a 2. sortól lehet ilyen műveletet végrehajtani!"
inline constexpr int kPairNotTwoLines = 122;     // "Mivel ez a felirattábla nem 2 soros ..."
inline constexpr int kPairDone = 125;            // "Kész!"
inline constexpr int kPairOneCueLeft = 126;      // "Már csak 1 tábla maradt, ..."
inline constexpr int kPairSaveSecondHint = 129;  // "Kérem, mentse el a 2. feliratot, így gyorsabb lesz a program!"

inline constexpr int kMessageChangedRows = 12;   // template: "Ennyi sort módosítottam:" A / M1

}  // namespace tivra::txt

namespace tivra::txt {

// Saving.
inline constexpr int kSubtitlesFilter = 646;       // "Feliratok"
inline constexpr int kSaveSubtitleCaption = 649;   // "Felirat mentése"
inline constexpr int kAllFilesFilter = 650;        // "Minden file"
inline constexpr int kTypeMismatchPair = 22;       // "A file neve nem egyezik meg a típussal!"
inline constexpr int kFileSavedPair = 23;          // "A file-t elmentettem!"
inline constexpr int kNoteSignPair = 124;          // "Dallamjel (%s) van a feliratban ..."
inline constexpr int kLostCharacters = 949;        // characters an "ANSI" file cannot hold ("%s")
inline constexpr int kFileReady = 948;             // "Elkészült a file: "
inline constexpr int kProblemLineNumber = 1071;    // "SOR SZÁMA:"
inline constexpr int kProblemFirstSpace = 1077;    // first character is a space
inline constexpr int kProblemFirstBreak = 1078;    // first character is a line break

}  // namespace tivra::txt

namespace tivra::txt {

// Loading: message pairs, the problem-list caption and the problem-list entries of the readers.
inline constexpr int kPairPartlyRead = 0;          // "Hiba a file-ban!" / "Csak eddig tudtam betölteni a file-t!"
inline constexpr int kPairUnreadable = 2;          // "Hiba a file-ban! Lehet, hogy nincs a file-ban semmi!" / ...
inline constexpr int kPairCannotOpen = 4;          // "Hiba a file megnyitásakor!" / "Valami nincs rendben a file-al!"
inline constexpr int kProblemListCaption = 1023;   // "Hibák listája"
inline constexpr int kDeletedBecause = 1072;       // "Felirattábla törlése emiatt:"
inline constexpr int kDeletedEmpty = 1073;         // "Üres felirattábla miatt: felirattábla törlése"
inline constexpr int kArticle = 1074;              // "A/Az"
inline constexpr int kRowWasDeleted = 1075;        // ". sor lett törölve."
inline constexpr int kEndBeforeStartCause = 1076;  // "Hiba oka: a kezdő idő nagyobb mint a befejező idő"
inline constexpr int kMaybeNumberFormat = 1079;    // "A hiba abból is adódhat, hogy rossz a számformátum!"
inline constexpr int kTheLine = 1080;              // "A sor:"
inline constexpr int kFaultyLine = 1081;           // "A hibás sor:"
inline constexpr int kOverlapCause = 1082;         // "Hiba oka: a kezdő idő kevesebb mint az előző sor befejező ideje"
inline constexpr int kRowEndLabel = 1083;          // ". sor Befejező ideje"
inline constexpr int kRowStartLabel = 1084;        // ". sor Kezdő ideje"
inline constexpr int kFirstRowEndLabel = 1085;     // "Az 1. sor Befejező ideje:"
inline constexpr int kSecondRowStartLabel = 1086;  // "A 2. sor Kezdő ideje:"
inline constexpr int kSeparatorCause = 1087;       // "Hiba oka: sorelválasztó probléma"
inline constexpr int kNumberFormatCause = 1088;    // "Hiba oka: számformátumhiba"
inline constexpr int kNumberFormatExample = 1089;  // "Rossz számformátum /Pl.:0:00:01,135/:"
inline constexpr int kCorrectedLine = 1090;        // "Javított sor:"
inline constexpr int kSpaceDeletedCause = 1091;    // "Hiba oka: sor elején space van->törölve a space"
inline constexpr int kNewLine = 1092;              // "Új sor:"
inline constexpr int kSpaceWarningCause = 1093;    // "Hiba oka: sor elején space van->figyelmeztetés"
inline constexpr int kLineNumberCause = 1094;      // "Hiba oka: sorszámprobléma"
inline constexpr int kNoNumberBefore = 1095;       // "Ezelőtt a sor előtt nem volt sorszám:"
inline constexpr int kTimeFormatCause = 1096;      // "Hiba oka: Rossz időformátum"
inline constexpr int kOriginalTime = 1097;         // "Eredeti idő:"
inline constexpr int kCorrectedTime = 1098;        // "Javított idő:"

}  // namespace tivra::txt
