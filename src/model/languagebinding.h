#pragma once
// Keeps every translated caption and hint in step with the interface language. A window registers
// once, when it is built, how each of its texts is set (by text number); switching the language
// then re-applies all of them, also for windows that are not shown. Texts with "%d" or "%s" carry
// a formatter that fills them in each time they are applied.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

namespace tivra {

using TextFormatter = std::function<QString(const QString& text)>;

class LanguageBinding {
 public:
  // Sets the texts on the target: caption column and hint column, both already formatted.
  using Setter = std::function<void(const QString& caption, const QString& hint)>;

  static LanguageBinding& Instance();

  // Registers a binding owned by `owner` (it goes away with the owner) and applies it at once.
  // A number of 0 leaves that column out (its text is passed empty).
  void Bind(QObject* owner, int captionNumber, int hintNumber, Setter setter, TextFormatter format = {});
  // Registers a step that rebuilds something from the table as a whole (lists, headers) and runs it.
  void BindAction(QObject* owner, std::function<void()> apply);
  // Drops every binding of an owner.
  void Unbind(QObject* owner);

  // Switches the table to the language (1 Hungarian, 2 English) and re-applies every binding.
  void ApplyLanguage(int code);
  // Re-applies every binding in the current language (after a value used by formatters changed).
  void Reapply();
  // Re-applies the bindings of one owner.
  void Reapply(QObject* owner);

  int BindingCount() const;

 private:
  struct Entry {
    QPointer<QObject> owner;
    int caption = 0;
    int hint = 0;
    Setter setter;
    TextFormatter format;
    std::function<void()> action;
  };
  static void Run(const Entry& e);
  void Prune();
  std::vector<Entry> entries_;
};

// Replaces every "%d" by the number (the line-length threshold in captions and hints).
QString FillNumber(const QString& text, int value);
// Replaces every "%s" by the sign.
QString FillSign(const QString& text, const QString& sign);

}  // namespace tivra
