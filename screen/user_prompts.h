#pragma once

#include <QString>

class QWidget;

namespace brinemark::screen {

// Everything that waits for the player goes through here, so tests can answer it.
class UserPrompts {
  public:
    virtual ~UserPrompts() = default;
    // A Yes/No question under its title, Yes the default, no icon; true for Yes.
    virtual bool AskYesNo(const QString& title, const QString& text) = 0;
    // An error that stops the program.
    virtual void ShowError(const QString& text) = 0;
};

// The real boxes, over the given window (may be null).
class MessageBoxPrompts : public UserPrompts {
  public:
    explicit MessageBoxPrompts(QWidget* parent = nullptr) : parent_(parent) {}
    bool AskYesNo(const QString& title, const QString& text) override;
    void ShowError(const QString& text) override;

  private:
    QWidget* parent_;
};

}  // namespace brinemark::screen
