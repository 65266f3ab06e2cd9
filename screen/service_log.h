#pragma once

#include <QImage>
#include <QWidget>

class QLabel;
class QPushButton;
class QWindow;

namespace brinemark::screen {

class Form1;
class GridTable;

/*
 * frmLog, the service log: every convoy of the campaign with the totals and, once the campaign
 * is over, the rank reached and the rating. A top-level window without an owner, built from the
 * state when it opens and not updated while it stays open; closing it unloads it (deletes it).
 * The main window opens it and must outlive it.
 */
class ServiceLogWindow : public QWidget {
    Q_OBJECT

  public:
    explicit ServiceLogWindow(Form1& form);

    // The load step: title, table and totals from the state; at the end of the campaign the
    // last promotion roll and the result.
    void Form_Load();

    QLabel* Label2 = nullptr;   // the title line
    GridTable* Grid = nullptr;  // the convoys and the totals
    QLabel* Label1 = nullptr;   // the result at the end of the campaign, empty before
    QPushButton* cmdOK = nullptr;

  signals:
    // The player went back to the main window: by closing this one, or by switching to the
    // main window while this one was the active window of the program.
    void ReturnedToMainWindow();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // "OK", Enter and Escape: ends the program after the campaign, else closes the window.
    void cmdOK_Click();
    void FocusWindowChanged(QWindow* focused);

    Form1& form_;
    QImage paper_;
    bool active_ = false;  // this was the last window of the program to have the focus
};

}  // namespace brinemark::screen
