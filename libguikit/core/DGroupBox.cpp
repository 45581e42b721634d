#include "libguikit/core/DGroupBox.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>
#include <QVBoxLayout>

#include "libguikit/core/DCheckBox.h"
#include "libguikit/core/RoutinesGeneralesQt.h"

DGroupBox::DGroupBox(QString const &texte, bool cochable, QWidget *parent, bool texteRiche) : QWidget(parent)
{
    auto *colonne = new QVBoxLayout(this);
    if (cochable) {
        auto *rangee = new QHBoxLayout();
        colonne->addLayout(rangee);
        caseACocher = new DCheckBox(texte, this, texteRiche);
        caseACocher->installEventFilter(this);
        caseACocher->setObjectName(QStringLiteral("DGroupBoxTitre"));
        caseACocher->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        // The style sheets set the title in bold on the check box itself, which
        // draws a plain caption in its own font: no label is needed for it.
        rangee->addWidget(caseACocher);
        rangee->addStretch(1);
        setObjectName(QStringLiteral("DGroupBoxCochable"));
        connect(caseACocher, &DBoutonAbstrait::SignalCochageChangay, this, &DGroupBox::SignalCochageChangay,
                Qt::UniqueConnection);
        connect(caseACocher, &DBoutonAbstrait::SignalCochageChangay, this, &DGroupBox::PriseCochageChangay,
                Qt::UniqueConnection);
    } else {
        titre = new QLabel(texte, this);
        // A title from outside must not turn into markup by accident.
        if (!texteRiche)
            titre->setTextFormat(Qt::PlainText);
        else if (RoutinesGeneralesQt::DemandeTexteRiche(texte))
            titre->setTextFormat(Qt::RichText);
        // else a rich title that shows the same as plain text keeps the
        // automatic format: no rich-text document, and markup given later
        // still shows as markup.
        titre->setObjectName(QStringLiteral("DGroupBoxTitre"));
        colonne->addWidget(titre);
        setObjectName(QStringLiteral("DGroupBoxNonCochable"));
    }
    conteneur = new QGroupBox(this);
    conteneur->installEventFilter(this);
    installEventFilter(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(colonne);
    colonne->addWidget(conteneur);
    colonne->addStretch(1);
}

void DGroupBox::MetsLayout(QLayout *layout)
{
    conteneur->setLayout(layout);
}

bool DGroupBox::DonneEstCochay() const
{
    return caseACocher == nullptr || caseACocher->EstCochay();
}

void DGroupBox::MetsCochay(bool coche)
{
    if (caseACocher != nullptr)
        caseACocher->MetsCochay(coche);
}

void DGroupBox::MetsUtilisateurPeutChangerValeur(bool peut)
{
    if (caseACocher != nullptr)
        caseACocher->MetsUtilisateurPeutChangerValeur(peut);
}

void DGroupBox::MetsNomAccessible(QString const &nom)
{
    setAccessibleName(nom);
    if (caseACocher != nullptr)
        caseACocher->MetsNomAccessible(nom);
}

void DGroupBox::PriseCochageChangay(bool coche)
{
    conteneur->setEnabled(coche);
}

bool DGroupBox::PointeurSurCase(QPoint const &global) const
{
    return caseACocher != nullptr && caseACocher->rect().contains(caseACocher->mapFromGlobal(global));
}

bool DGroupBox::eventFilter(QObject *objet, QEvent *evenement)
{
    if (evenement->type() == QEvent::ToolTip) {
        QPoint const global = static_cast<QHelpEvent *>(evenement)->globalPos();
        bool masquer = false;
        if (objet == this)
            masquer = caseACocher != nullptr && !PointeurSurCase(global);
        else if (objet == conteneur)
            masquer = conteneur->toolTip().isEmpty() || (caseACocher != nullptr && !PointeurSurCase(global));
        if (masquer) {
            QToolTip::hideText();
            evenement->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(objet, evenement);
}
