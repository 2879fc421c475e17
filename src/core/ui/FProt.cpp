/*
 * Shows the shared protocol model in one non-modal window and tells the model when that window
 * comes and goes. The constructor reports fensterLaden and closeEvent reports fensterEntladen, so
 * every way of closing has to pass through closeEvent. The list view holds no lines of its own; it
 * follows the model.
 */
#include "FProt.h"
#include "core/Protokoll.h"
#include "uibase/Dialoghilfen.h"
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QPointer<FProt>& fenster()
{
    // The window deletes itself after closing; the QPointer then becomes null and zeige builds a
    // new one.
    static QPointer<FProt> f;
    return f;
}
} // namespace

std::function<void()>& FProt::perEMailSenden()
{
    static std::function<void()> f;
    return f;
}

FProt::FProt(QWidget* parent) : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Protokoll"));
    setModal(false);

    Command2_ = new QPushButton(QStringLiteral("per EMail senden"), this);
    Command1_ = new QPushButton(QStringLiteral("schliessen"), this);
    // Read once: a function installed later enables the button only in the next window.
    Command2_->setEnabled(static_cast<bool>(perEMailSenden()));
    Command1_->setAutoDefault(false);
    Command2_->setAutoDefault(false);

    List1_ = new QListView(this);
    List1_->setModel(&core::protokoll());
    List1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1_->setUniformItemSizes(true);
    // A line with a path is often wider than the window: it is shown whole, scrolled sideways.
    uibase::zeigeGanzeZeilen(List1_);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Command2_);
    knoepfe->addWidget(Command1_);
    knoepfe->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(knoepfe);
    layout->addWidget(List1_, 1);

    connect(Command1_, &QPushButton::clicked, this, &QDialog::close);
    connect(Command2_, &QPushButton::clicked, this, [] {
        if (const auto& senden = perEMailSenden())
            senden();
    });
    connect(List1_, &QListView::doubleClicked, this, [] { core::protokoll().leerenOhneSchreiben(); });
    // With this as context the connection ends with the window, so the lambda cannot reach a
    // deleted List1_.
    connect(&core::protokoll(), &core::ZeilenListe::zeileGewaehlt, this, [this](int zeile) {
        const QModelIndex i = core::protokoll().index(zeile);
        List1_->setCurrentIndex(i);
        List1_->scrollTo(i);
    });

    resize(640, 420);
    core::protokoll().fensterLaden();
}

FProt* FProt::zeige(QWidget* parent)
{
    auto& f = fenster();
    if (!f)
        f = new FProt(parent);
    f->show();
    f->raise();
    f->activateWindow();
    // Rows count from 0: with 5 lines the last is row 4.
    if (const int n = core::protokoll().anzahl(); n > 0)
        f->List1_->scrollTo(core::protokoll().index(n - 1));
    return f;
}

void FProt::entlade()
{
    // close() reaches fensterEntladen through closeEvent; without a window the model is told
    // directly, if it still counts as loaded.
    if (auto& f = fenster())
        f->close();
    else if (core::protokoll().fensterGeladen())
        core::protokoll().fensterEntladen();
}

void FProt::closeEvent(QCloseEvent* event)
{
    core::protokoll().fensterEntladen();
    event->accept();
}
