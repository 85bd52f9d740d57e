#pragma once
// The problem lists of the Lista menu: each walks the table once, fills the document's problem
// list and names its heading; a list without hits shows "Nem találtam ilyen sort!".
#include <QString>

#include "model/interfaces.h"

namespace tivra {

class SubtitleDocument;

enum class ProblemList {
  HalfSecond,  // MILista05mp: exactly the minimum length
  Short,       // MILista08mp: under 0.8 s / 13 frames
  Empty,       // MIListaUres
  ManyLines,   // MILista2sor: sor3 marked
  Threshold,   // MIListaKuszob: betu38 marked
  Reading,     // MIkevesolvasaslista: too little reading time
  OneWord,     // MI2sorban1: the second line is one word
};

struct ProblemListResult {
  int count = 0;      // cues listed
  int heading = 0;    // text number of the heading LHiba
  QString headingText;  // the heading as shown (the threshold list adds " /37/")
};

// readingMs is 40 or 50 (the reading-time choice). With `messages`, an empty result shows the
// "nothing found" message; the caller shows the list page when count > 0.
ProblemListResult RunProblemList(SubtitleDocument& doc, ProblemList kind, int readingMs, Messages* messages);

}  // namespace tivra
