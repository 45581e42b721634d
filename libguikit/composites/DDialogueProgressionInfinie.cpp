/*
 * Shows a wait window whose progress bar has no known end. Both constructors pass through
 * MiseEnPlace, which creates the widgets, the refresh timer and, for a native centring widget, the
 * link that closes the window on its signal. The timer starts on showing and asks for a repaint of
 * the bar at each tick. Closing deletes the object, so it must be created with new and not used
 * afterwards.
 */
#include "libguikit/composites/DDialogueProgressionInfinie.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include "libguikit/composites/DMessageBox.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/desktop/HoteFenetreNative.h"

DDialogueProgressionInfinie::DDialogueProgressionInfinie(QWidget *parent, QString const &texte,
                                                         QString const &texteSecondaire, Qt::WindowFlags drapeaux)
    : QDialog(parent, drapeaux)
{
    MiseEnPlace(texte, texteSecondaire, parent);
}

DDialogueProgressionInfinie::DDialogueProgressionInfinie(BrenmarWidgetCentrageNatif *widget, QString const &texte,
                                                         QString const &texteSecondaire, Qt::WindowFlags drapeaux)
    : QDialog(widget ? widget->PreteHote() : nullptr, drapeaux)
{
    // The widget is passed on as the source because the dialog's parent is its host, not the
    // widget itself. A null widget gives no parent and no link.
    MiseEnPlace(texte, texteSecondaire, widget);
}

DDialogueProgressionInfinie::~DDialogueProgressionInfinie() = default;

void DDialogueProgressionInfinie::MiseEnPlace(QString const &textePrincipalDonne, QString const &texteSecondaireDonne,
                                              QObject *source)
{
    minuterie = new QTimer(this);
    minuterie->setInterval(kRafraichissementMs);
    connect(minuterie, &QTimer::timeout, this, &DDialogueProgressionInfinie::PriseRafraichir);
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("DialoguePatience"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);

    auto *const disposition = new QVBoxLayout(this);
    texte = new QLabel(textePrincipalDonne, this);
    progression = new QProgressBar(this);
    // Equal minimum and maximum put a QProgressBar in its busy state, without a percentage.
    progression->setRange(0, 0);
    progression->setTextVisible(false);
    // Ignoring the width hint lets the layout alone decide how wide the bar is.
    progression->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    texteSecondaire = new QLabel(texteSecondaireDonne, this);
    rangeeBoutons = new QFrame(this);
    auto *const dispositionBoutons = new QHBoxLayout(rangeeBoutons);
    RoutinesGeneralesQt::EnleveMargesDuLayout(dispositionBoutons);
    // The stretch comes first, so buttons added later by AjouterBouton gather on the right, in the
    // order of the calls.
    dispositionBoutons->addStretch();
    disposition->addWidget(texte);
    disposition->addWidget(progression);
    disposition->addWidget(texteSecondaire);
    disposition->addWidget(rangeeBoutons);
    // In a vertical layout a strut sets a minimum width, here 200 pixels, so short texts do not
    // shrink the window further.
    disposition->addStrut(200);

    // The type is tested at run time, so the link is also made when such a widget arrives through
    // the constructor that takes a plain parent.
    if (auto *const natif = qobject_cast<BrenmarWidgetCentrageNatif *>(source))
        connect(natif, &BrenmarWidgetCentrageNatif::SignalFermerDialogue, this,
                &DDialogueProgressionInfinie::PriseFermerDialogue);
}

void DDialogueProgressionInfinie::AjouterBouton(QAbstractButton *bouton)
{
    // Adding the button to the layout makes the row its parent, so it is destroyed with the
    // dialog.
    rangeeBoutons->layout()->addWidget(bouton);
}

void DDialogueProgressionInfinie::PrendsTexte(QString const &nouveau)
{
    texte->setText(nouveau);
}

void DDialogueProgressionInfinie::PrendsTexteSecondaire(QString const &nouveau)
{
    texteSecondaire->setText(nouveau);
}

void DDialogueProgressionInfinie::PriseFermerDialogue()
{
    close();
}

void DDialogueProgressionInfinie::PriseRafraichir()
{
    progression->update();
}

void DDialogueProgressionInfinie::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The Win32 step that puts the window out of the top-most band has no
    // equivalent here: the window manager decides the stacking.
    minuterie->start();
}
