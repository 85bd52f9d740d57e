/*
 * Maps each message kind to its word; a value outside the three cases gives an empty string.
 */
#include "model/interfaces.h"

namespace tivra {

QString MessageKindName(MessageKind kind) {
  switch (kind) {
    case MessageKind::Info: return QStringLiteral("info");
    case MessageKind::Error: return QStringLiteral("hiba");
    case MessageKind::Question: return QStringLiteral("kerdes");
  }
  return QString();
}

}  // namespace tivra
