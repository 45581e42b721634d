/*
 * Builds a frameless window from a vertical layout, with the title row first and the caller's
 * widgets after it. The mouse handlers work as a pair: the press stores the grab point that each
 * later move refers to. Escape and the close button both end in close(), which hides the window
 * but deletes it only if Qt::WA_DeleteOnClose is set.
 */
#include "libguikit/desktop/DFenSansDeco.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "libguikit/core/ModulateurFont.h"

DFenSansDeco::DFenSansDeco(QWidget *parent, QString const &titre)
    : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);

    rangeeTitre = new QFrame(this);
    auto *rangee = new QHBoxLayout(rangeeTitre);
    rangee->setContentsMargins(0, 0, 0, 0);
    auto *etiquette = new QLabel(titre, rangeeTitre);
    etiquette->setObjectName(QStringLiteral("FenSansDecoTitre"));
    QFont const base = parent != nullptr ? parent->font() : font();
    etiquette->setFont(RoutinesGeneralesQt::ModulateurFont::Instance()->DonneFontPointVersPixelsAvecDiff(base, 4.0));
    rangee->addWidget(etiquette);
    rangee->addStretch();
    auto *fermer = new QToolButton(rangeeTitre);
    fermer->setAutoRaise(true);
    fermer->setIcon(QIcon(QStringLiteral(":/Images/xfermer.png")));
    fermer->setObjectName(QStringLiteral("BoutonFermerFenSansDeco"));
    connect(fermer, &QToolButton::clicked, this, &QWidget::close, Qt::UniqueConnection);
    rangee->addWidget(fermer);
    disposition->addWidget(rangeeTitre);
}

void DFenSansDeco::AjouteContenu(QWidget *widget)
{
    // The layout makes the widget a child of this window, which then deletes it; a null pointer is
    // ignored.
    if (widget != nullptr)
        disposition->addWidget(widget);
}

void DFenSansDeco::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    // Every key stops here: the parent does not see it.
    event->accept();
}

void DFenSansDeco::mousePressEvent(QMouseEvent *event)
{
    positionAppui = event->position().toPoint();
    event->accept();
}

void DFenSansDeco::mouseMoveEvent(QMouseEvent *event)
{
    // Keeps the grabbed point under the cursor. With the window at (100,100), a press at (10,5)
    // and a move to (13,9) put it at (103,104). The cursor is then at (10,5) inside the window
    // again, so positionAppui needs no update.
    move(pos() + event->position().toPoint() - positionAppui);
    event->accept();
}
