#pragma once
// The auto-save countdown: 5, 10 or 15 minutes chosen in the menu, counted down once a second.
// At 60 seconds left the auto-save page comes forward; below 1 the clock reloads and the open
// subtitle is saved.
namespace tivra {

class AutoSaveClock {
 public:
  enum class Tick { Nothing, Warn, Save };

  // 0 off, 1 / 2 / 3 every 5 / 10 / 15 minutes (the values of the settings file).
  void SetChoice(int choice) {
    choice_ = (choice >= 1 && choice <= 3) ? choice : 0;
    left_ = Period();
  }
  int choice() const { return choice_; }
  bool running() const { return choice_ != 0; }
  int Period() const { return choice_ * 300; }
  int left() const { return left_; }
  void AddMinute() {
    if (running()) left_ += 60;
  }
  Tick Step() {
    if (!running()) return Tick::Nothing;
    --left_;
    if (left_ < 1) {
      left_ = Period();
      return Tick::Save;
    }
    return left_ == 60 ? Tick::Warn : Tick::Nothing;
  }

 private:
  int choice_ = 0;
  int left_ = 0;
};

}  // namespace tivra
