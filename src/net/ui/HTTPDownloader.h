#pragma once
#include "net/Download.h"
#include <QDialog>

class QLabel;
class QPushButton;

namespace net {

// "Internet-Download": shows the user the file being fetched for the update, its progress and
// a cancel button; starts by itself once shown and closes when done. A thin window over
// DownloadLogik; the close box and Esc cancel a running download.
class HTTPDownloader : public QDialog {
    Q_OBJECT
public:
    explicit HTTPDownloader(QWidget* parent = nullptr);

    DownloadLogik& logik() { return logik_; }

    QLabel* Label1 = nullptr;        // the address
    QLabel* Label4 = nullptr;        // "->"
    QLabel* Label2 = nullptr;        // the target file
    QPushButton* Command1 = nullptr; // "Download abbrechen"
    QWidget* Picture1 = nullptr;     // the progress bar
    QLabel* Label5 = nullptr;        // the byte counter

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void zeigeLogik();

    DownloadLogik logik_;
    bool gestartet_ = false;
};

// Shows the window over the main window and returns when it has closed; meanwhile the user's
// input reaches only this window and the STOP buttons, each of which ends the download.
void zeigDownloader();

} // namespace net
