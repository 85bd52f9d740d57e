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
