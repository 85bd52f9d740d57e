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
