#pragma once
// Recording stand-ins for the message dialog and the save browser, and a table filler.
#include <QStringList>
#include <optional>

#include "formats/saving.h"
#include "model/interfaces.h"

struct RecordingMessages : tivra::Messages {
  struct Shown {
    QString caption;
    tivra::MessageKind kind;
    int number;  // 0 for ShowLines
    QStringList lines;
  };
  QList<Shown> shown;
  void ShowLines(const QString& caption, tivra::MessageKind kind, const QString& l1, const QString& l2,
                 const QString& l3) override {
    shown.append({caption, kind, 0, {l1, l2, l3}});
  }
  void ShowMessage(const QString& caption, tivra::MessageKind kind, int number, const QStringList& args) override {
    shown.append({caption, kind, number, args});
  }
};

struct FakeBrowser : tivra::SaveBrowser {
  std::optional<tivra::SaveBrowserAnswer> answer;
  QList<tivra::SaveBrowserRequest> requests;
  std::optional<tivra::SaveBrowserAnswer> AskSaveTarget(const tivra::SaveBrowserRequest& request) override {
    requests.append(request);
    return answer;
  }
};

// Fills the document with rows of start, end and text.
inline void Fill(tivra::SubtitleDocument& doc, const QList<QStringList>& rows,
                 tivra::TimingMode mode = tivra::TimingMode::Time) {
  doc.Reset();
  doc.setTimingMode(mode);
  for (const QStringList& r : rows) doc.AppendCue(r[0], r[1], r[2], true);
}
