#pragma once
// Hands messages to whatever message interface the main window has at the time of each call
// (tests replace it after the window is built). The answer token `valasz` travels both ways, so a
// question asked through the forwarder is answered to its caller.
#include "model/interfaces.h"
#include "shell/tfelirat.h"

namespace tivra {

class WindowMessages : public Messages {
 public:
  explicit WindowMessages(TFelirat& w) : w_(w) {}
  void ShowLines(const QString& caption, MessageKind kind, const QString& l1, const QString& l2,
                 const QString& l3) override {
    Messages& m = w_.messages();
    m.valasz = valasz;
    m.ShowLines(caption, kind, l1, l2, l3);
    valasz = m.valasz;
  }
  void ShowMessage(const QString& caption, MessageKind kind, int number, const QStringList& args) override {
    Messages& m = w_.messages();
    m.valasz = valasz;
    m.ShowMessage(caption, kind, number, args);
    valasz = m.valasz;
  }

 private:
  TFelirat& w_;
};

}  // namespace tivra
